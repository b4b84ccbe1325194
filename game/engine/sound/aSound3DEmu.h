// Sound items: one sound of the sound list bound by id, with the volume, pan and playOnEntry state
// it has where it is used, a pending command and a fade. aSoundItem3D adds a world position and
// places its sound by software: a volume from the distance to the listener and a pan from the
// direction in which the listener hears it.
#pragma once

#include <cstdint>

class CNoice;

// The part of a sound item that every kind of item shares, with the operations on its sound.
// Without a sound device the operations change neither the sound nor the stored values.
struct aSoundItemCore {
    int32_t command = 0;
    int32_t id = 0;
    CNoice* sound = nullptr;  // not owned
    int32_t volume = 0;
    int32_t pan = 0;
    int32_t reserved[2] = {0, 0};
    uint8_t playOnEntry = 0;  // enabled; a location item plays when its location is entered
    int32_t count = 0;
    float level = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    float floor = 70.0f;       // the level below which a fade-out ends
    float panDivisor = 5.0f;
    int32_t loop = 1;

    // False, changing nothing, when the sound list has no such sound or count is below 2.
    bool Init(int soundId, int volume, int pan, uint8_t enabled, int reserved0, int reserved1, int count);
    void SetVolume(int value);
    void SetPan(int value);
    // Restarts the sound from its beginning with the stored volume and pan and watches its end.
    void Play();
    void Stop();
    void Enable() { playOnEntry = 1; }
    void Disable() { playOnEntry = 0; }
    void SetLevel(float value) { level = value; }
    // One step of a fade: the level moves by the step and becomes the volume. True when a
    // fade-out has gone below the floor, or a fade-in has reached its target.
    bool FadeOutStep();
    bool FadeInStep();
    void Clear();
};

struct aSoundItem3D : aSoundItemCore {
    int32_t outOfRange = 0;
    float position[3] = {0.0f, 0.0f, 0.0f};

    ~aSoundItem3D() { Clear(); }
    bool Init(int soundId, int volume, int pan, float x, float y, float z, uint8_t playOnEntry, int reserved0, int reserved1,
              int count);
    // Volume and pan of the position as heard through the view matrix `listener` (row-vector
    // convention, element (r, c) at [4 r + c]) within `range`; starts the sound when it comes
    // into range and stops it when it leaves.
    void Place(const float* listener, int range);
};
