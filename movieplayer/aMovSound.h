// Soundtrack of an open movie: PCM blocks are queued and streamed through one looping sound
// buffer of four segments; a worker thread refills the segment just played at each segment
// boundary and stops the buffer once the data has run out and three segments of silence have
// followed. Boundaries come as position notifications of the caller's sound device; the worker
// never polls.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/dsound/dsound.h"
#include "platform/kernel/thread.h"

class aMovSound {
public:
    aMovSound();
    ~aMovSound();
    aMovSound(const aMovSound&) = delete;
    aMovSound& operator=(const aMovSound&) = delete;

    // size > 0: seconds of sound; size <= 0: -size bytes. 1 on success, 0 on failure.
    int Open(IDirectSound* device, int channels, int bitsPerSample, int samplesPerSec, int size);
    // Takes ownership of a block from aGlobalAlloc (freed at once when no buffer exists).
    void AddBlock(void* block, uint32_t size);
    void Start();
    void Pause();
    void Resume();
    void Close();

    // Copies queued data into dst; the rest is silence. 1 when only data was written.
    int Fill(uint8_t* dst, uint32_t n);
    // Locks one region of the buffer (no second region); 1 when the lock succeeded.
    int LockRegion(uint32_t offset, uint32_t bytes, void** region, DWORD* length);
    void UnlockRegion(void* region, DWORD length);

    WAVEFORMATEX format{};
    IDirectSoundBuffer* buffer = nullptr;
    IDirectSoundNotify* notify = nullptr;
    uint32_t bufferSize = 0;
    uint32_t segmentSize = 0;
    std::atomic<uint32_t> writePosition{0};  // the worker's refill position, watched from outside
    int32_t silenceBudget = 0;
    uint32_t readOffset = 0;
    std::atomic<uint32_t> ended{0};
    DWORD workerId = 0;
    HANDLE events[2] = {nullptr, nullptr};  // notify event, stop event
    HANDLE finished = nullptr;
    uint32_t playing = 0;
    std::atomic<uint32_t> paused{0};
    float volumeFactor = 1.0f;

private:
    struct Node {
        Node* next;
        void* data;
        uint32_t size;
    };
    int StartWorker();
    void Refill();
    static DWORD Worker(LPVOID self);
    void RunWorker();
    bool Playing();
    void CloseEvents();
    void FreeQueue();

    Node* queue_ = nullptr;
    CRITICAL_SECTION lock_{};
    HANDLE thread_ = nullptr;
};
