/*
 * Loads a wave file whole into a static DirectSound buffer and plays it from there. Play does not
 * check for a lost buffer, so RestoreIfLost has to come before it.
 */
#include "game/engine/sound/noiceDirect.h"

#include <cstring>

#include "game/engine/sound/noiceWave.h"

namespace {

// Copies the sample data into the whole buffer.
bool Fill(IDirectSoundBuffer* buffer, const uint8_t* data, unsigned size) {
    void *part1 = nullptr, *part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    // A locked region that wraps comes in two parts, the second continuing the data at bytes1.
    if (buffer->Lock(0, size, &part1, &bytes1, &part2, &bytes2, 0) != DS_OK) return false;
    std::memcpy(part1, data, bytes1);
    if (part2) std::memcpy(part2, data + bytes1, bytes2);
    buffer->Unlock(part1, bytes1, part2, bytes2);
    return true;
}

}  // namespace

IDirectSoundBuffer* NoiceCreateStaticBuffer(IDirectSound* device, WAVEFORMATEX* format, unsigned size, const uint8_t* data) {
    if (device == nullptr) return nullptr;
    DSBUFFERDESC desc{};
    desc.dwSize = DSBUFFERDESC_SIZE;
    // Volume and pan can be changed later only if the buffer is created with these control flags.
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = size;
    desc.lpwfxFormat = format;
    IDirectSoundBuffer* buffer = nullptr;
    if (device->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK || buffer == nullptr) return nullptr;
    if (!Fill(buffer, data, size)) {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

void NoiceDirectBuffer::Load(IDirectSound* device, const char* path) {
    Release();
    if (NoiceWaveLoad(path, &size, nullptr, &format, &data) != 0) return;
    buffer = NoiceCreateStaticBuffer(device, format, size, data);
    if (buffer == nullptr) Release();
}

void NoiceDirectBuffer::RestoreIfLost() {
    DWORD status = 0;
    if (buffer == nullptr || buffer->GetStatus(&status) != DS_OK || !(status & DSBSTATUS_BUFFERLOST)) return;
    // Restore gives back the memory but not the sound. If it fails, the Lock in Fill fails too,
    // and a later call can try again.
    buffer->Restore();
    Fill(buffer, data, size);
}

void NoiceDirectBuffer::Play(int loop) {
    if (buffer == nullptr) return;
    // DirectSound would otherwise resume where the last Stop left off.
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
}

void NoiceDirectBuffer::Stop() {
    if (buffer) buffer->Stop();
}

// Also runs on objects never loaded or already released, so each step must accept empty fields.
void NoiceDirectBuffer::Release() {
    if (buffer) {
        buffer->Stop();
        buffer->Release();
    }
    buffer = nullptr;
    NoiceWaveFreeFormat(&format);
    delete[] data;
    data = nullptr;
    size = 0;
}
