// Sound objects: one playable sound of the game (file, script id, kind, volume, factor, pan).
// CNoiceD loads its whole RIFF WAVE file into a static buffer; CNoiceS streams its file through
// a CNoiceStream. Used on the main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/engine/sound/noiceDirect.h"
#include "game/engine/sound/noiceStream.h"

class aString;

// Sound kinds.
inline constexpr int kNoiceBackgroundMusic = 1;  // BGRMUS
inline constexpr int kNoiceAmbientMusic = 2;     // AMBMUS
inline constexpr int kNoiceAmbientEffect = 3;    // AMBEFE
inline constexpr int kNoiceEffect = 4;           // EFE
inline constexpr int kNoiceDialogue = 5;         // DIA

// The sound device (null without one) and the factor applied to every sound's volume.
extern IDirectSound* NoiceDevice;
extern float NoiceGlobalVolume;

// DirectSound volume and pan of the sound units (volume and factor 0..100, pan -100..100).
LONG NoiceAttenuation(int volume, int factor, float global);
LONG NoicePanValue(int pan);

class CNoice;
// Where a sound's file lies; by default the game's path of the sound (an empty text when the
// game cannot name it).
using NoicePathFunction = std::string (*)(const CNoice& sound);
extern NoicePathFunction NoicePathSource;
std::string NoiceGamePath(const CNoice& sound);

class CNoice {
public:
    virtual ~CNoice();
    // How many sounds were ever destroyed.
    static uint64_t Destroyed() { return destroyed; }

private:
    static inline uint64_t destroyed = 0;

public:
    virtual void SetBufferVolume(LONG volume) = 0;
    virtual void SetBufferPan(LONG pan) = 0;
    virtual int IsPlaying() = 0;
    virtual void Release() = 0;
    virtual void Play(int loop) = 0;
    virtual void Stop() = 0;
    virtual void Preload() = 0;
    virtual void Unload() = 0;
    virtual int IsPreloaded() = 0;

    void Init(int id, int kind, const char* name, int8_t location);
    void SetVolume(int volume);
    void SetPan(int pan);
    void ApplyVolumeAndPan();
    std::string Path() const { return NoicePathSource(*this); }

    int32_t id = 0;
    int32_t kind = 0;
    aString* fileName = nullptr;
    int32_t endWatch = 0;
    int8_t location = 2;
    int32_t volume = 100;
    int32_t factor = 100;
    int32_t pan = 0;
    int32_t loop = 0;
    int32_t formatCode = 0;
    int32_t zone = 0;

protected:
    static void BufferVolume(IDirectSoundBuffer* buffer, LONG volume);
    static void BufferPan(IDirectSoundBuffer* buffer, LONG pan);
    static int BufferPlaying(IDirectSoundBuffer* buffer);
    // The path when the file exists; empty (with a report naming `who`) otherwise.
    std::string ExistingPath(const char* who) const;
};

class CNoiceD : public CNoice {
public:
    ~CNoiceD() override { direct.Release(); }
    void SetBufferVolume(LONG v) override { BufferVolume(direct.buffer, v); }
    void SetBufferPan(LONG p) override { BufferPan(direct.buffer, p); }
    int IsPlaying() override { return BufferPlaying(direct.buffer); }
    void Release() override { direct.Release(); }
    void Play(int loop) override;
    void Stop() override;
    void Preload() override;
    void Unload() override;
    int IsPreloaded() override { return preloaded; }

    NoiceDirectBuffer direct;
    int32_t preloaded = 0;
};

class CNoiceS : public CNoice {
public:
    CNoiceS();
    ~CNoiceS() override;
    void SetBufferVolume(LONG v) override { BufferVolume(stream.buffer, v); }
    void SetBufferPan(LONG p) override { BufferPan(stream.buffer, p); }
    int IsPlaying() override { return BufferPlaying(stream.buffer); }
    void Release() override;
    void Play(int loop) override;
    void Stop() override;
    void Preload() override {}
    void Unload() override {}
    int IsPreloaded() override { return 0; }

    CNoiceStream stream;
    int32_t chunk = 2;
};
