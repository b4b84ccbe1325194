// The movie player: one per open movie. It owns the movie file reader (and through it the
// stream decoder), the decoded image and the path text, holds the soundtrack streamer, and
// draws each decoded frame into the caller's back-buffer surface and presents it. Surfaces,
// the sound device and the window belong to the caller.
#pragma once

#include <cstdint>

#include "movieplayer/aMovSound.h"
#include "platform/ddraw/ddraw.h"

class aImage;
class aImageFileVexora;
class aString;
class aVexoraCompression;

using VexoraMovieFrameCallback = int16_t (*)(int32_t id, int32_t frame);

class aVexMov {
public:
    aVexMov() = default;
    ~aVexMov();
    aVexMov(const aVexMov&) = delete;
    aVexMov& operator=(const aVexMov&) = delete;

    int Init(IDirectDrawSurface7* back, IDirectDrawSurface7* front, IDirectSound* sound, HWND window,
             const char* folder, const char* file, uint8_t soundOn, uint8_t synchro, int channel, int abortKey,
             float frameRate, int bits);
    void ResetSynchro();
    bool ReadSound();
    bool SkipSound();
    int DrawFrame(int x, int y);
    int Present(int mode);
    void DeInit();

    int PlayFrame(int id, int x, int y, VexoraMovieFrameCallback callback, int direction, int mode);
    int Play(int id, int x, int y, VexoraMovieFrameCallback callback, int mode);
    int PlayNextFrame(int id, int x, int y, int mode);
    int PlayPreviousFrame(int id, int x, int y, int mode);
    int PlayExactFrame(int id, int frame, int x, int y, int mode);

    aImage* GetImagePtr() const { return image; }
    uint8_t* GetBufferPtr() const;
    // The frame period of the file's own rate, in milliseconds (40 for a rate of 0 or less).
    float FileMsPerFrame() const;
    // Opens the streamer for the selected channel; soundState 1 on success, else 2 and sound off.
    void OpenSound();

    aString* fileName = nullptr;
    IDirectDrawSurface7* backBuffer = nullptr;
    IDirectDrawSurface7* frontBuffer = nullptr;
    IDirectSound* soundDevice = nullptr;
    HWND window = nullptr;
    aImageFileVexora* imageFile = nullptr;
    aMovSound sound;
    uint8_t soundOn = 0;
    uint8_t synchro = 0;
    float msPerFrame = 0;
    int32_t soundChannel = 1;
    int32_t abortKey = -1;
    aVexoraCompression* cp = nullptr;
    aImage* image = nullptr;
    uint8_t restartSynchro = 1;
    uint32_t startTick = 0;
    uint8_t skipFrame = 0;
    int32_t frameCounter = 0;
    int32_t lastFrame = 0;
    int32_t previousFrame = 0;
    uint8_t soundState = 0;
    uint8_t firstStep = 1;
    float nextTime = 0;
    int32_t bits = 32;
    int32_t bufferChanged = 0;

private:
    int Fail(int code, const char* message, int logCode, int number);
    bool Position(uint32_t target);
    int Step(int id, int x, int y, int direction, int mode);
    int StepToFrame(int id, int target, bool fromSound, int direction, int x, int y, int mode);
    int Frames() const;
};
