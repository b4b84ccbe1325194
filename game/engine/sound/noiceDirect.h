// The static buffer of a sound loaded whole: the file's format, its data (kept so that a lost
// buffer can be refilled) and the DirectSound buffer made from them.
#pragma once

#include <cstdint>

#include "platform/dsound/dsound.h"

// A static buffer holding `size` bytes of `data`; null when it cannot be created or filled.
IDirectSoundBuffer* NoiceCreateStaticBuffer(IDirectSound* device, WAVEFORMATEX* format, unsigned size, const uint8_t* data);

class NoiceDirectBuffer {
public:
    ~NoiceDirectBuffer() { Release(); }
    // Reads the RIFF WAVE file whole and makes the buffer from it; on failure no buffer remains.
    void Load(IDirectSound* device, const char* path);
    void RestoreIfLost();
    void Play(int loop);
    void Stop();
    void Release();

    WAVEFORMATEX* format = nullptr;
    IDirectSoundBuffer* buffer = nullptr;
    uint8_t* data = nullptr;
    uint32_t size = 0;
};
