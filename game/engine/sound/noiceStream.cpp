/*
 * Streams a sound file through a DirectSound buffer used as a ring of four quarters. Open prepares
 * the reader and fills the whole buffer. Start launches a worker thread, which refills one quarter
 * each time the play cursor passes a quarter mark. Once the data is used up the worker writes
 * silence until all of it has been heard, then stops the buffer. Close joins the worker before it
 * frees the reader and buffer that the worker uses.
 */
#include "game/engine/sound/noiceStream.h"

#include <cstring>

#include "game/engine/sound/aSecComSou.h"
#include "game/engine/sound/noiceWave.h"
#include "game/engine/sound/noicempx.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/thread.h"

// The caller owns the reader. Any code without a case of its own is read as a wave file.
aSoundReader* NoiceCreateReader(int formatCode) {
    switch (formatCode) {
        case kSoundWac:
        case kSoundWas: return new aSoundReaderSecCom(formatCode);
        case kSoundMp3: return new aSoundReaderMpx;
        default: return new aSoundReaderWave;
    }
}

CNoiceStream::~CNoiceStream() { Close(); }

// 8-bit PCM is unsigned with its middle at 0x80, while wider samples are signed around 0.
uint8_t CNoiceStream::Silence() const { return format && format->wBitsPerSample == 8 ? 0x80 : 0; }

// Fills all of size but returns only what the first read gave, so that callers can see the data
// end. If 1000 bytes are wanted, the first read gives 300 and the sound loops, 700 more are read
// after a rewind and the result is still 300.
uint32_t CNoiceStream::ReadLooped(uint8_t* at, uint32_t size, bool countTotal) {
    unsigned first = 0;
    reader->Read(size, at, &first);
    if (first > size) first = size;
    if (countTotal) dataTotal += first;
    uint32_t count = first;
    if (count < size && loop) {
        // Rewind as often as the rest needs; a sound that yields nothing even right after a
        // rewind (an empty file) ends the loop so that the rest becomes silence.
        while (count < size) {
            if (reader->Rewind() != 0) break;
            unsigned more = 0;
            reader->Read(size - count, at + count, &more);
            if (more == 0) break;
            count += more > size - count ? size - count : more;
        }
    }
    if (count < size) std::memset(at + count, Silence(), size - count);
    return first;
}

void CNoiceStream::Open(IDirectSound* device, const char* path, int chunk, int loopFlag, int formatCode) {
    Close();
    loop = loopFlag;
    reader = NoiceCreateReader(formatCode);
    // Prepare has already closed the reader when it fails. With buffer left null, Start does
    // nothing.
    if (Prepare(device, path, chunk) != 0) {
        delete reader;
        reader = nullptr;
        format = nullptr;
    }
}

int CNoiceStream::Prepare(IDirectSound* device, const char* path, int chunk) {
    if (reader->Open(path, &format) != 0) return kStreamReaderOpenFailed;
    auto fail = [&](int code) {
        reader->Close(&format);
        return code;
    };
    // A block alignment of 0 cannot be cut into quarters.
    if (format == nullptr || format->wFormatTag != WAVE_FORMAT_PCM || format->nBlockAlign == 0) return fail(kStreamNotPcm);
    if (reader->Rewind() != 0) return fail(kStreamRewindFailed);

    const uint32_t a = format->nBlockAlign, rate = format->nSamplesPerSec;
    // A positive chunk is in seconds, a negative one in bytes. Two seconds of 22050 Hz 16-bit
    // stereo make 4 * 22050 * 2 = 176400 bytes and a quarter of 44100. A chunk of 0 gives an empty
    // quarter and is refused below.
    const uint32_t q = chunk > 0 ? a * rate * uint32_t(chunk) : uint32_t(-int64_t(chunk));
    quarter = q / 4;
    // Quarters must hold whole frames. A chunk of -1000 gives 250, which a block alignment of 4
    // raises to 252, for a buffer of 1008 bytes.
    if (quarter % a != 0) quarter += a - quarter % a;
    if (quarter == 0 || quarter > DSBSIZE_MAX / 4) return fail(kStreamNoBuffer);
    bufferSize = 4 * quarter;

    DSBUFFERDESC desc{};
    desc.dwSize = DSBUFFERDESC_SIZE;
    desc.dwFlags = DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = bufferSize;
    desc.lpwfxFormat = format;
    if (device == nullptr || device->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK || buffer == nullptr) {
        buffer = nullptr;
        return fail(kStreamNoBuffer);
    }
    endOfData = 0;
    writePosition = 0;
    const HRESULT r = buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify));
    if (r != S_OK || notify == nullptr) {
        buffer->Release();
        buffer = nullptr;
        notify = nullptr;
        return fail(r != S_OK ? int(r) : kStreamNoBuffer);
    }
    firstPass = 1;
    FillAll();
    finished = 0;
    return 0;
}

void CNoiceStream::FillAll() {
    void *part1 = nullptr, *part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    dataTotal = 0;
    if (buffer->Lock(0, bufferSize, &part1, &bytes1, &part2, &bytes2, 0) != DS_OK) return;
    const uint32_t count = ReadLooped(static_cast<uint8_t*>(part1), bytes1, true);
    // Only a sound shorter than one quarter is marked as ended here. For a longer one, a later
    // Refill reads short and sets the mark.
    if (count < bytes1 && !loop && count < quarter) endOfData = 1;
    buffer->Unlock(part1, bytes1, part2, bytes2);
    // A full fill wraps back to 0, so the first refill goes to the first quarter, just after it
    // has been played.
    writePosition = (writePosition + bytes1) % bufferSize;
    played = 0;
    lastPlayCursor = 0;
    refills = 0;
}

void CNoiceStream::Start() {
    if (buffer == nullptr) return;
    // DirectSound accepts notification positions only while the buffer is stopped, so this comes
    // before Play.
    StartWorker();
    buffer->SetCurrentPosition(0);
    finished = 0;
    // The buffer always loops because it is a ring. Whether the sound repeats is decided in
    // ReadLooped.
    playing = buffer->Play(0, 0, DSBPLAY_LOOPING) == DS_OK ? 1 : 0;
}

int CNoiceStream::StartWorker() {
    if (exitEvent == nullptr) return -1;
    events[0] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    events[1] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // The last mark is one byte early because offset 4 * quarter lies outside the buffer. A
    // quarter of 44100 gives 44100, 88200, 132300 and 176399.
    DSBPOSITIONNOTIFY positions[5] = {{quarter, events[0]},
                                      {2 * quarter, events[0]},
                                      {3 * quarter, events[0]},
                                      {4 * quarter - 1, events[0]},
                                      {DSBPN_OFFSETSTOP, events[1]}};
    // The positions are set before the worker runs, so that a refusal leaves no worker behind.
    HRESULT r = events[0] && events[1] ? notify->SetNotificationPositions(5, positions) : E_FAIL;
    HANDLE thread = nullptr;
    if (r == S_OK) {
        thread = CreateThread(nullptr, 0, &CNoiceStream::Worker, this, 0, &workerId);
        if (thread == nullptr) r = -1;
    }
    if (r != S_OK) {
        for (HANDLE& e : events) {
            if (e) CloseHandle(e);
            e = nullptr;
        }
        return int(r);
    }
    // Closing the handle does not end the thread. Its end is announced through exitEvent.
    CloseHandle(thread);
    workerRunning = true;
    return 0;
}

void CNoiceStream::UpdatePlayed() {
    DWORD play = 0, write = 0;
    buffer->GetCurrentPosition(&play, &write);
    // A cursor below the last one has wrapped: from 132300 to 100 in a buffer of 176400 is 44200
    // bytes. This must run at least once per round, or a whole round goes uncounted.
    played += play >= lastPlayCursor ? play - lastPlayCursor : bufferSize + play - lastPlayCursor;
    lastPlayCursor = play;
}

bool CNoiceStream::Refill() {
    UpdatePlayed();
    void *part1 = nullptr, *part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    if (buffer->Lock(writePosition, quarter, &part1, &bytes1, &part2, &bytes2, 0) != DS_OK) return false;
    uint8_t* region = static_cast<uint8_t*>(part1);
    if (!endOfData) {
        if (ReadLooped(region, bytes1, firstPass != 0) < bytes1) {
            firstPass = 0;
            if (!loop) endOfData = 1;
        }
    } else {
        std::memset(region, Silence(), bytes1);
        // Data read earlier may still be playing when the reader runs dry, so the end waits until
        // everything counted has been heard. The worker leaves at its next wake-up.
        if (played >= dataTotal) finished = 1;
    }
    buffer->Unlock(part1, bytes1, part2, bytes2);
    writePosition = (writePosition + quarter) % bufferSize;
    ++refills;
    return true;
}

DWORD CNoiceStream::Worker(void* argument) {
    CNoiceStream* s = static_cast<CNoiceStream*>(argument);
    for (;;) {
        // When both events are set the refill comes first, and the stop is seen at the next wait.
        const DWORD w = WaitForMultipleObjects(2, s->events, FALSE, INFINITE);
        if (w == WAIT_FAILED) break;
        if (s->finished) {
            s->UpdatePlayed();
            break;
        }
        if (w == WAIT_OBJECT_0) {
            if (!s->Refill()) break;
        } else if (w == WAIT_OBJECT_0 + 1) {
            break;
        }
    }
    s->finished = 1;
    s->buffer->Stop();
    // This must be the worker's last use of the object, because EndWorker releases the buffer as
    // soon as it sees the signal.
    SetEvent(s->exitEvent);
    return 0;
}

void CNoiceStream::StopBuffer() {
    if (playing) {
        playing = 0;
        buffer->Stop();
    }
}

// Stops the buffer, joins the worker and releases the buffer. The main thread owns the worker's
// two events and closes them once the worker has signalled its exit, so that waking a worker
// that never saw a stop (its buffer failed to play) cannot touch a closed handle.
void CNoiceStream::EndWorker() {
    if (buffer == nullptr) return;
    StopBuffer();
    if (workerRunning) {
        SetEvent(events[1]);
        WaitForSingleObject(exitEvent, INFINITE);
        workerRunning = false;
        for (HANDLE& e : events) {
            if (e) CloseHandle(e);
            e = nullptr;
        }
    }
    if (notify) notify->Release();
    notify = nullptr;
    buffer->Release();
    buffer = nullptr;
}

void CNoiceStream::Close() {
    // The worker reads through reader, so it must have ended before the reader is closed and
    // deleted.
    EndWorker();
    if (reader) {
        reader->Close(&format);
        delete reader;
        reader = nullptr;
    }
    format = nullptr;
}
