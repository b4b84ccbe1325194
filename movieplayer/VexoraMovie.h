// The exported interface of the movie-player library. A movie is named by an id of 1 to 99;
// 0 is never an id and negative results are error codes whose text VexoraMovieGetErrorString
// gives. Every platform object (surfaces, sound device, window) comes from the caller and is
// never released here. All calls come from one thread.
#pragma once

#include <cstdint>

#include "platform/ddraw/ddraw.h"
#include "platform/dsound/dsound.h"

// C linkage keeps the exported names unmangled, and default visibility keeps them exported when
// the rest of the library is built hidden.
#define VEXORA_MOVIE_EXPORT extern "C" __attribute__((visibility("default")))

using VexoraMovieId = int32_t;
// Called with the id and the 0-based frame counter; a result of 0 stops the movie.
using VexoraMovieFrameCallback = int16_t (*)(int32_t id, int32_t frame);

// The window is passed by pointer and may be null; the handle is read during the call. A positive
// result stays valid until VexoraMovieClose.
VEXORA_MOVIE_EXPORT VexoraMovieId VexoraMovieInit(IDirectDrawSurface7* back, IDirectDrawSurface7* front,
                                                  IDirectSound* sound, HWND* window, const char* folder,
                                                  const char* file, int32_t bits);
// Blocks until the movie ends. An abortKey of -1 means no key. A positive result only reports
// success: the movie is already closed, so that id must not be used for further calls.
VEXORA_MOVIE_EXPORT int32_t VexoraMoviePlay(IDirectDrawSurface7* back, IDirectDrawSurface7* front, IDirectSound* sound,
                                            HWND* window, const char* folder, const char* file, uint8_t soundOn,
                                            uint8_t synchro, int32_t channel, int32_t x, int32_t y, int32_t abortKey,
                                            float frameRate, int32_t presentMode, int32_t bits,
                                            VexoraMovieFrameCallback callback);
VEXORA_MOVIE_EXPORT int32_t VexoraMoviePlayNextFrame(VexoraMovieId id, int32_t x, int32_t y, int32_t presentMode);
VEXORA_MOVIE_EXPORT int32_t VexoraMoviePlayPreviousFrame(VexoraMovieId id, int32_t x, int32_t y, int32_t presentMode);
VEXORA_MOVIE_EXPORT int32_t VexoraMoviePlayExactFrame(VexoraMovieId id, int32_t frame, int32_t x, int32_t y,
                                                      int32_t presentMode);
// Needed once for each id from VexoraMovieInit, and not for the result of VexoraMoviePlay.
VEXORA_MOVIE_EXPORT int32_t VexoraMovieClose(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieSetSynchroOff(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieSetSynchroEveryFrame(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieSetSynchroGlobal(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieSetSoundOff(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieSetSoundOn(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMoviePauseSound(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieResumeSound(VexoraMovieId id);
// Zero or less restores the file's own rate; 50 sets 20 ms per frame.
VEXORA_MOVIE_EXPORT int32_t VexoraMovieSetGlobalFrameRate(VexoraMovieId id, float framesPerSecond);
// An unknown id gives -18.0, and a frame length of zero gives 0.
VEXORA_MOVIE_EXPORT float VexoraMovieGetGlobalFrameRate(VexoraMovieId id);
// Like the frame count and size queries, gives 0 when the player has no file open.
VEXORA_MOVIE_EXPORT int32_t VexoraMovieGetDuration(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieGetNumberOfFrames(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieGetWidth(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieGetHeight(VexoraMovieId id);
// The text lies in a static buffer that the next call reuses for any movie; copy it to keep it.
VEXORA_MOVIE_EXPORT const char* VexoraMovieGetVersion(VexoraMovieId id);
VEXORA_MOVIE_EXPORT const char* VexoraMovieGetAuthor(VexoraMovieId id);
// Asking for a channel the file lacks while sound is on turns the sound off, selects channel 1 and
// still returns 0.
VEXORA_MOVIE_EXPORT int32_t VexoraMovieSetSoundChannel(VexoraMovieId id, int32_t channel);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieGetSoundChannel(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieGetMaxSoundChannel(VexoraMovieId id);
VEXORA_MOVIE_EXPORT uint8_t VexoraMovieIsStream(VexoraMovieId id);
// Returns constant text that must not be freed.
VEXORA_MOVIE_EXPORT const char* VexoraMovieGetErrorString(int32_t code);
// Logs the text with code 0. A result of 0 does not prove that the line was written, as a log that
// cannot be opened gives 0 too.
VEXORA_MOVIE_EXPORT int32_t VexoraMovieWriteString(const char* text);
VEXORA_MOVIE_EXPORT void* VexoraMovieGetImagePtr(VexoraMovieId id);
VEXORA_MOVIE_EXPORT void* VexoraMovieGetBufferPtr(VexoraMovieId id);
VEXORA_MOVIE_EXPORT int32_t VexoraMovieIsBufferChanged(VexoraMovieId id);
// Returns 1 when the value was stored and 0 for an unknown id.
VEXORA_MOVIE_EXPORT int32_t VexoraMovieSetBufferChanged(VexoraMovieId id, int32_t value);
