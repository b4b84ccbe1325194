// Streamed playback: one looping buffer of four quarters that a worker thread of the stream
// refills, a quarter at a time, from a sound-file reader each time the play cursor leaves a
// quarter. The main thread opens, starts, stops and closes the stream; closing stops the buffer
// and waits for the worker's exit event before anything is released.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/dsound/dsound.h"
#include "platform/windef.h"

class aSoundReader;

// Results of Prepare besides the notification interface's error.
inline constexpr int kStreamReaderOpenFailed = -100;
inline constexpr int kStreamNotPcm = -101;
inline constexpr int kStreamNoBuffer = -102;
inline constexpr int kStreamRewindFailed = -103;

// Format codes: the reader a stream creates.
inline constexpr int kSoundWave = 0;
inline constexpr int kSoundWac = 1;
inline constexpr int kSoundWas = 2;
inline constexpr int kSoundMp3 = 3;

aSoundReader* NoiceCreateReader(int formatCode);

class CNoiceStream {
public:
    CNoiceStream() = default;
    ~CNoiceStream();
    CNoiceStream(const CNoiceStream&) = delete;
    CNoiceStream& operator=(const CNoiceStream&) = delete;

    // chunk > 0: the buffer holds chunk seconds; otherwise -chunk bytes. On failure the stream
    // stays closed and plays nothing.
    void Open(IDirectSound* device, const char* path, int chunk, int loop, int formatCode);
    void Start();
    void StopBuffer();
    void Close();
    bool IsOpen() const { return buffer != nullptr; }

    int Prepare(IDirectSound* device, const char* path, int chunk);
    void FillAll();
    int StartWorker();
    static DWORD Worker(void* stream);

    WAVEFORMATEX* format = nullptr;
    aSoundReader* reader = nullptr;
    IDirectSoundBuffer* buffer = nullptr;
    IDirectSoundNotify* notify = nullptr;
    uint32_t bufferSize = 0;
    uint32_t quarter = 0;
    uint32_t writePosition = 0;
    uint32_t played = 0;
    uint32_t lastPlayCursor = 0;
    uint32_t dataTotal = 0;
    std::atomic<int32_t> finished{0};
    int32_t loop = 0;
    int32_t endOfData = 0;
    int32_t firstPass = 1;
    DWORD workerId = 0;
    HANDLE events[2] = {nullptr, nullptr};  // notify, stop
    int32_t playing = 0;
    HANDLE exitEvent = nullptr;             // belongs to the owner
    bool workerRunning = false;             // main thread only: a worker was started and not yet joined
    std::atomic<uint32_t> refills{0};       // quarters the worker has written (for observers)

private:
    // Fills `size` bytes: a looping sound rewinds as often as needed, otherwise the rest is
    // silence. Returns the bytes the first read delivered.
    uint32_t ReadLooped(uint8_t* at, uint32_t size, bool countTotal);
    void UpdatePlayed();
    bool Refill();
    void EndWorker();
    uint8_t Silence() const;
};
