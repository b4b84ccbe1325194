/*
 * Streams queued sound blocks through a looping DirectSound buffer. Open creates the buffer and
 * its notification interface, AddBlock appends data to a linked queue, and Start fills the whole
 * buffer, starts the worker thread and begins to play. The worker is then woken at segment ends
 * and refills from the queue, which the lock guards against the thread that adds blocks. Close
 * stops the buffer, waits for the worker to leave and only then releases the buffer and the blocks
 * still queued.
 */
#include "movieplayer/aMovSound.h"

#include <cstring>

#include "game/engine/base/aErr.h"
#include "movieplayer/aGlobalMem.h"

aMovSound::aMovSound() {
    InitializeCriticalSection(&lock_);
    // Auto-reset: a successful wait consumes the signal, so it has to be set again before another
    // wait can pass.
    finished = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

aMovSound::~aMovSound() {
    // Close must come first, because a running worker still uses the lock and the finished event.
    Close();
    if (finished) CloseHandle(finished);
    DeleteCriticalSection(&lock_);
}

int aMovSound::Open(IDirectSound* device, int channels, int bits, int rate, int size) {
    Close();
    // Marks that no worker is running yet; Start clears it again before playback.
    SetEvent(finished);
    format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WORD(channels);
    format.nSamplesPerSec = DWORD(rate);
    format.wBitsPerSample = WORD(bits);
    // Bytes in one sample frame: 2 channels of 16 bits give 4, which at 22050 Hz makes 88200 bytes
    // a second.
    format.nBlockAlign = WORD(channels * bits / 8);
    format.nAvgBytesPerSec = DWORD(format.nBlockAlign) * DWORD(rate);
    format.cbSize = 0;
    paused = 0;
    // A format without whole sample frames cannot be cut into segments.
    if (device == nullptr || format.nBlockAlign == 0 || channels < 1 || rate < 1) return 0;
    // A size of -16384 asks for 16384 bytes, that is, four segments of 4096.
    const uint64_t total = size > 0 ? uint64_t(format.nAvgBytesPerSec) * uint64_t(size) : uint64_t(-int64_t(size));
    uint64_t segment = total / 4;
    // Rounds up to whole sample frames so that no segment boundary splits one: 4098 bytes with a
    // block of 4 become 4100.
    if (segment % format.nBlockAlign) segment += format.nBlockAlign - segment % format.nBlockAlign;
    // A total below 4 bytes ends with a zero segment and is refused. The size test runs in 64
    // bits, before the value is narrowed.
    if (segment == 0 || 4 * segment > DSBSIZE_MAX) return 0;
    segmentSize = uint32_t(segment);
    bufferSize = 4 * segmentSize;
    DSBUFFERDESC desc{};
    desc.dwSize = DSBUFFERDESC1_SIZE;
    desc.dwFlags = 0x101E0;
    desc.dwBufferBytes = bufferSize;
    desc.lpwfxFormat = &format;
    if (device->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK || buffer == nullptr) {
        buffer = nullptr;
        return 0;
    }
    writePosition = 0;
    void* out = nullptr;
    // The worker wakes only on notifications, so a buffer without this interface is given up
    // again.
    const HRESULT r = buffer->QueryInterface(IID_IDirectSoundNotify, &out);
    if (r == S_OK && out != nullptr) {
        notify = static_cast<IDirectSoundNotify*>(out);
        ended = 0;
        return 1;
    }
    aErr::Log(0, r == E_NOINTERFACE ? ">> NO INTERFACE"
                 : r == E_FAIL      ? ">> SOUND GENERIC"
                 : r == E_INVALIDARG ? ">> INVALID PARAM"
                                     : ">> HALO?");
    buffer->Release();
    buffer = nullptr;
    notify = nullptr;
    return 0;
}

void aMovSound::AddBlock(void* block, uint32_t size) {
    if (buffer == nullptr) {
        aGlobalFree(block);
        return;
    }
    Node* node = new Node{nullptr, block, size};
    EnterCriticalSection(&lock_);
    // Walking the links themselves handles an empty queue and the tail alike. Appending at the end
    // keeps the blocks in order of arrival.
    Node** at = &queue_;
    while (*at) at = &(*at)->next;
    *at = node;
    LeaveCriticalSection(&lock_);
}

// readOffset remembers how much of the first block is used up. With a block of 6000 bytes and
// segments of 4096, one call copies 4096 and the next takes the remaining 1904 before moving on to
// the following block.
int aMovSound::Fill(uint8_t* dst, uint32_t n) {
    if (n == 0) return 1;
    EnterCriticalSection(&lock_);
    while (n > 0 && queue_ != nullptr) {
        Node* first = queue_;
        const uint32_t k = first->size - readOffset < n ? first->size - readOffset : n;
        std::memcpy(dst, static_cast<uint8_t*>(first->data) + readOffset, k);
        dst += k;
        n -= k;
        readOffset += k;
        if (readOffset >= first->size) {
            queue_ = first->next;
            aGlobalFree(first->data);
            delete first;
            readOffset = 0;
        }
    }
    LeaveCriticalSection(&lock_);
    if (n == 0) return 1;
    // 8-bit PCM is unsigned and rests at 0x80; wider samples are signed and rest at zero.
    std::memset(dst, format.wBitsPerSample == 8 ? 0x80 : 0, n);
    return 0;
}

void aMovSound::Start() {
    // PlayFrame calls Start after each sound block it queues, so calls during playback must do
    // nothing.
    if (buffer == nullptr || playing) return;
    readOffset = 0;
    silenceBudget = int32_t(bufferSize);
    void* p = nullptr;
    DWORD got = 0;
    // All four segments are filled here while writePosition stays put; in a newly opened buffer
    // that is 0, so the first boundary refills the first segment, which has just been played.
    if (LockRegion(0, bufferSize, &p, &got)) {
        Fill(static_cast<uint8_t*>(p), got);
        UnlockRegion(p, got);
    }
    StartWorker();
    buffer->SetCurrentPosition(0);
    // The volume is in hundredths of a decibel: a factor of 1 gives 0, 0.5 gives -5000 and 0 gives
    // -10000.
    buffer->SetVolume(LONG(-10000 - int(volumeFactor * -10000.0f)));
    ResetEvent(finished);
    ended = 0;
    playing = 1;
    const HRESULT r = buffer->Play(0, 0, DSBPLAY_LOOPING);
    paused = 0;
    playing = r == DS_OK ? 1 : 0;
    // Without a worker nothing would signal the end: Close must not wait for one.
    if (thread_ == nullptr) SetEvent(finished);
}

int aMovSound::LockRegion(uint32_t offset, uint32_t bytes, void** region, DWORD* length) {
    return buffer && buffer->Lock(offset, bytes, region, length, nullptr, nullptr, 0) == DS_OK ? 1 : 0;
}

void aMovSound::UnlockRegion(void* region, DWORD length) {
    if (buffer) buffer->Unlock(region, length, nullptr, 0);
}

int aMovSound::StartWorker() {
    events[0] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    events[1] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DSBPOSITIONNOTIFY positions[5];
    for (int i = 0; i < 4; ++i) {
        // Each offset is the end of a segment. The last is moved back one byte, since the buffer's
        // own size lies outside it: 4096, 8192, 12288 and 16383 for segments of 4096.
        positions[i].dwOffset = DWORD(segmentSize * (i + 1)) - (i == 3 ? 1 : 0);
        positions[i].hEventNotify = events[0];
    }
    positions[4].dwOffset = DSBPN_OFFSETSTOP;
    positions[4].hEventNotify = events[1];
    // The positions are in place before the worker can see a notification.
    HRESULT r = notify ? notify->SetNotificationPositions(5, positions) : E_FAIL;
    if (r == DS_OK) {
        thread_ = CreateThread(nullptr, 0, &aMovSound::Worker, this, 0, &workerId);
        if (thread_ != nullptr) return 0;
        r = -1;
    }
    CloseEvents();
    return int(r);
}

DWORD aMovSound::Worker(LPVOID self) {
    static_cast<aMovSound*>(self)->RunWorker();
    return 1;
}

void aMovSound::Refill() {
    void* p = nullptr;
    DWORD got = 0;
    // A failed lock changes neither position nor budget, so the next boundary tries the same
    // segment again.
    if (!LockRegion(writePosition, segmentSize, &p, &got)) return;
    const int onlyData = Fill(static_cast<uint8_t*>(p), got);
    UnlockRegion(p, got);
    uint32_t next = writePosition + got;
    if (next >= bufferSize) next -= bufferSize;
    writePosition = next;
    if (onlyData) {
        silenceBudget = int32_t(bufferSize);
    } else {
        // With segments of 4096 the budget falls from 16384 by 4096 at each refill that runs
        // short, and the fourth in a row sets ended. A refill made wholly of data restores it, so
        // a short gap in supply does not end the sound.
        silenceBudget -= int32_t(segmentSize);
        if (silenceBudget <= 0) ended = 1;
    }
}

void aMovSound::RunWorker() {
    // The worker sleeps until a segment boundary or a stop is notified. Each boundary refills
    // the segment just played; once the data has run out (ended), any wake is the stop.
    for (;;) {
        // If both events are signalled, the lower index is returned, so a segment boundary is
        // served before a stop.
        const DWORD w = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (w != WAIT_OBJECT_0 && w != WAIT_OBJECT_0 + 1) break;
        if (ended) break;
        if (w == WAIT_OBJECT_0 + 1) {
            // The stop that Pause caused, seen while paused or only after a Resume that came
            // at once and set the buffer playing again, is no end.
            if (paused || Playing()) continue;
            break;
        }
        Refill();
    }
    ended = 1;
    buffer->Stop();
    // Signalled after the worker's last use of the buffer, because Close waits for this.
    SetEvent(finished);
}

bool aMovSound::Playing() {
    DWORD status = 0;
    return buffer->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING) != 0;
}

void aMovSound::CloseEvents() {
    for (HANDLE& e : events) {
        if (e) CloseHandle(e);
        e = nullptr;
    }
}

void aMovSound::Pause() {
    if (buffer == nullptr || paused) return;
    // Set before Stop, whose notification the worker would otherwise take for the end of the
    // sound.
    paused = 1;
    buffer->Stop();
}

void aMovSound::Resume() {
    if (buffer == nullptr || !paused) return;
    paused = 0;
    playing = buffer->Play(0, 0, DSBPLAY_LOOPING) == DS_OK ? 1 : 0;
}

// Takes no lock: Close calls it once the worker has ended.
void aMovSound::FreeQueue() {
    while (queue_) {
        Node* next = queue_->next;
        aGlobalFree(queue_->data);
        delete queue_;
        queue_ = next;
    }
    readOffset = 0;
}

void aMovSound::Close() {
    if (buffer == nullptr) return;
    if (playing) {
        // Clears paused first, since the worker disregards a stop while it is set.
        Resume();
        playing = 0;
        buffer->Stop();
    }
    if (thread_ != nullptr) {
        // A worker that has not seen a stop (a Play that failed after the worker started, so
        // that the buffer never ran) is woken by its stop event.
        if (WaitForSingleObject(finished, 0) != WAIT_OBJECT_0) {
            paused = 0;
            if (events[1]) SetEvent(events[1]);
            WaitForSingleObject(finished, INFINITE);
        }
        // The finished signal comes shortly before the thread returns, so the thread itself is
        // awaited before its events and the buffer are released.
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
        CloseEvents();
    }
    if (notify) notify->Release();
    notify = nullptr;
    buffer->Release();
    buffer = nullptr;
    FreeQueue();
}
