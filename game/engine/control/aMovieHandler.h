// The movie handler: plays cut-scene movies modally through the movie library, onto the game's
// back surface and with the game's sound device. A movie is centred with black borders (or put
// at a given corner), its subtitles come from its ".dia" file through the dialogue player, its
// separate ".mp3" soundtrack is played in place of its own sound when one exists, Escape ends
// it, and the keys pressed during it are thrown away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/dsound/dsound.h"

class CeKGLDevice;

// Whether Escape is held down now.
bool aEscapeDown();
// Waits until Escape is up, handing the window messages on meanwhile.
void aWaitEscapeUp();

// The movie library's calls the handler makes, in one table so that a test can stand in for
// the library.
struct aMovieLibrary {
    int32_t (*Init)(IDirectDrawSurface7* back, IDirectDrawSurface7* front, IDirectSound* sound, HWND* window,
                    const char* folder, const char* file, int32_t bits);
    const char* (*GetErrorString)(int32_t code);
    int32_t (*GetNumberOfFrames)(int32_t id);
    int32_t (*SetSynchroGlobal)(int32_t id);
    int32_t (*SetGlobalFrameRate)(int32_t id, float framesPerSecond);
    int32_t (*SetSoundChannel)(int32_t id, int32_t channel);
    int32_t (*GetWidth)(int32_t id);
    int32_t (*GetHeight)(int32_t id);
    int32_t (*SetBufferChanged)(int32_t id, int32_t value);
    int32_t (*SetSoundOff)(int32_t id);
    int32_t (*PlayNextFrame)(int32_t id, int32_t x, int32_t y, int32_t presentMode);
    int32_t (*IsBufferChanged)(int32_t id);
    int32_t (*Close)(int32_t id);

    // VexoraMovieM's functions.
    static const aMovieLibrary& Library();
};

struct aMovieRecord {
    std::string name;        // without folder or extension
    float frameRate = 0;     // frames per second; 0: the file's own timing
    int32_t channel = 1;
    int32_t x = -1, y = -1;  // -1, -1: centred
    int32_t background = 0;  // draw the active locations under the movie (no script sets it)
};

class aMovieHandler {
public:
    aMovieHandler();
    ~aMovieHandler();
    aMovieHandler(const aMovieHandler&) = delete;
    aMovieHandler& operator=(const aMovieHandler&) = delete;

    int Init();
    // Plays the movie at once and returns when it has ended: 1.
    int Play(const char* name, int x, int y, int background, int channel, float frameRate);
    // Plays the queued movies in order until none is left: 1.
    int Render(CeKGLDevice* context);

    // The library the handler calls (VexoraMovieM unless a test put another one in).
    const aMovieLibrary* library;
    // Where the movie draws: the back surface of the context's port (a test may give another).
    IDirectDrawSurface7* (*backSurface)(CeKGLDevice* context);

private:
    void PlayFirst(CeKGLDevice* context);

    std::vector<aMovieRecord*> records;
};
