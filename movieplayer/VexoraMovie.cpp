/*
 * Keeps movie players in a file-wide table and lets the exported functions reach them by small
 * integer ids. VexoraMovieInit claims a slot and leaves its player open for the stepping, setting
 * and query calls until VexoraMovieClose; VexoraMoviePlay claims, plays and frees within one call.
 * An id that names no player is answered with -18 by the control calls, but with 0 or an empty
 * text by some of the queries. The table and the two text buffers have no lock, so all calls must
 * stay on one thread.
 */
#include "movieplayer/VexoraMovie.h"

#include <cmath>
#include <cstring>
#include <new>

#include "movieplayer/aErrorLog.h"
#include "movieplayer/aImage.h"
#include "movieplayer/aImageFileVexora.h"
#include "movieplayer/aVexMov.h"
#include "platform/kernel/time.h"
#include "platform/win/window.h"

namespace {

// An id of 0 marks the slot free; a taken slot holds its own index. The slot owns the player,
// which is still null between GetFreeID and the assignment that follows it.
struct MovieSlot {
    int32_t id;
    aVexMov* player;
};

// Slot 0 is never handed out because an id of 0 means free, which leaves 99 usable slots.
constexpr int kSlots = 100;
MovieSlot movieTable[kSlots] = {};
// Shared by all movies: the next version query, for whichever id, overwrites the text returned
// before.
char versionText[32] = {};
char authorText[128] = {};

// Claims the slot as well as finding it, so a caller that gives up must clear the id again. The
// lowest free slot wins: with 1 and 2 open, closing 1 makes the next id 1 again.
int GetFreeID() {
    for (int i = 1; i < kSlots; ++i) {
        if (movieTable[i].id == 0) {
            movieTable[i].id = i;
            return i;
        }
    }
    return -15;
}

// The range is tested before the table is indexed, so an arbitrary integer from a caller gives
// null instead of a read outside the table.
aVexMov* GetMovieByID(int id) {
    if (id < 1 || id >= kSlots || movieTable[id].id == 0) return nullptr;
    return movieTable[id].player;
}

// Does no range check: id must come from GetFreeID or have passed GetMovieByID. A null player is
// fine, since deleting null does nothing.
void FreeSlot(int id) {
    delete movieTable[id].player;
    movieTable[id].player = nullptr;
    movieTable[id].id = 0;
}

// A header text copied into a buffer: at most the field, at most the buffer, always terminated.
const char* CopyText(char* out, size_t outSize, const uint8_t* field, size_t fieldSize) {
    size_t n = 0;
    while (n < fieldSize && n + 1 < outSize && field[n]) ++n;
    std::memcpy(out, field, n);
    out[n] = 0;
    return out;
}

// Closes the sound only in state 1 and then returns to state 0; state 2 is kept. Without a device
// or an open file, or with a channel above the file's maximum, just the flag is cleared.
void SoundOff(aVexMov* m) {
    if (m->soundDevice && m->imageFile && m->soundChannel <= m->imageFile->MaxSoundChannel()) {
        m->soundOn = 0;
        if (m->soundState != 2) {
            if (m->soundState == 1) m->sound.Close();
            m->soundState = 0;
        }
    } else {
        m->soundOn = 0;
    }
}

// A restart is requested only when the old mode was 0; going from 1 to 2 keeps the running timing.
int SetSynchro(int id, uint8_t mode) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    if (m->synchro == 0) m->restartSynchro = 1;
    m->synchro = mode;
    return 0;
}

}  // namespace

VexoraMovieId VexoraMovieInit(IDirectDrawSurface7* back, IDirectDrawSurface7* front, IDirectSound* sound, HWND* window,
                              const char* folder, const char* file, int32_t bits) {
    const int id = GetFreeID();
    if (id < 0) return id;
    movieTable[id].player = new (std::nothrow) aVexMov;
    if (movieTable[id].player == nullptr) {
        // GetFreeID has already marked the slot as taken, so it is given back here or it would
        // stay lost.
        movieTable[id].id = 0;
        return -16;
    }
    // The constants stand where VexoraMoviePlay passes its caller's values: sound on, synchro mode
    // 2, channel 1, no abort key and frame rate 0.
    const int r = movieTable[id].player->Init(back, front, sound, window ? *window : nullptr, folder, file, 1, 2, 1,
                                              -1, 0.0f, bits);
    if (r != 0) {
        FreeSlot(id);
        return r;
    }
    return id;
}

int32_t VexoraMoviePlay(IDirectDrawSurface7* back, IDirectDrawSurface7* front, IDirectSound* sound, HWND* window,
                        const char* folder, const char* file, uint8_t soundOn, uint8_t synchro, int32_t channel,
                        int32_t x, int32_t y, int32_t abortKey, float frameRate, int32_t presentMode, int32_t bits,
                        VexoraMovieFrameCallback callback) {
    // Waits until the abort key reads as released, so that a press left over from before the call
    // does not count against this movie.
    if (abortKey != -1)
        while (GetAsyncKeyState(abortKey) != 0) Sleep(1);
    const int id = GetFreeID();
    if (id < 0) return id;
    int r;
    aVexMov* m = new (std::nothrow) aVexMov;
    // Stored before Init and Play run, so calls made with this id during playback find the player.
    movieTable[id].player = m;
    if (m == nullptr) {
        r = -16;
    } else {
        r = m->Init(back, front, sound, window ? *window : nullptr, folder, file, soundOn, synchro, channel, abortKey,
                    frameRate, bits);
        if (r == 0) r = m->Play(id, x, y, callback, presentMode);
    }
    // Reached on success and on failure alike, also with a null player. A positive result is
    // replaced by the id, which by then no longer names an open movie; zero and negative results
    // pass through.
    FreeSlot(id);
    return r > 0 ? id : r;
}

int32_t VexoraMoviePlayNextFrame(VexoraMovieId id, int32_t x, int32_t y, int32_t mode) {
    aVexMov* m = GetMovieByID(id);
    return m ? m->PlayNextFrame(id, x, y, mode) : -18;
}

int32_t VexoraMoviePlayPreviousFrame(VexoraMovieId id, int32_t x, int32_t y, int32_t mode) {
    aVexMov* m = GetMovieByID(id);
    return m ? m->PlayPreviousFrame(id, x, y, mode) : -18;
}

int32_t VexoraMoviePlayExactFrame(VexoraMovieId id, int32_t frame, int32_t x, int32_t y, int32_t mode) {
    aVexMov* m = GetMovieByID(id);
    return m ? m->PlayExactFrame(id, frame, x, y, mode) : -18;
}

int32_t VexoraMovieClose(VexoraMovieId id) {
    // The lookup guards FreeSlot, and makes a second close of the same id return -18 as long as
    // the id was not handed out again.
    if (GetMovieByID(id) == nullptr) return -18;
    FreeSlot(id);
    return 0;
}

int32_t VexoraMovieSetSynchroOff(VexoraMovieId id) { return SetSynchro(id, 0); }
int32_t VexoraMovieSetSynchroEveryFrame(VexoraMovieId id) { return SetSynchro(id, 1); }
int32_t VexoraMovieSetSynchroGlobal(VexoraMovieId id) { return SetSynchro(id, 2); }

int32_t VexoraMovieSetSoundOff(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    SoundOff(m);
    return 0;
}

int32_t VexoraMovieSetSoundOn(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    // The flag is recomputed, not just set: if one condition fails, sound ends up off and the call
    // still returns 0. State 2 rules sound out.
    m->soundOn = m->soundDevice && m->imageFile && m->soundChannel <= m->imageFile->MaxSoundChannel() &&
                         m->soundState != 2
                     ? 1
                     : 0;
    return 0;
}

int32_t VexoraMoviePauseSound(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    m->sound.Pause();
    return 0;
}

int32_t VexoraMovieResumeSound(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    m->sound.Resume();
    return 0;
}

int32_t VexoraMovieSetGlobalFrameRate(VexoraMovieId id, float rate) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    // A rate of 25 gives 40 ms per frame; zero or a negative rate goes back to the file's own
    // frame length.
    if (rate > 0)
        m->msPerFrame = float(1000.0L / rate);
    else
        m->msPerFrame = m->FileMsPerFrame();
    // The frame length has changed, so synchronisation has to start afresh.
    m->restartSynchro = 1;
    return 0;
}

float VexoraMovieGetGlobalFrameRate(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18.0f;
    return m->msPerFrame == 0 ? 0.0f : 1000.0f / m->msPerFrame;
}

int32_t VexoraMovieGetDuration(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    // The file's figure times ten, so 500 becomes 5000. The product is unsigned, so an oversized
    // value wraps instead of being undefined signed overflow.
    return m->imageFile ? int32_t(uint32_t(m->imageFile->Duration()) * 10u) : 0;
}

int32_t VexoraMovieGetNumberOfFrames(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    return m->imageFile ? m->imageFile->NumberOfFrames() : 0;
}

int32_t VexoraMovieGetWidth(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    return m->imageFile ? m->imageFile->Width() : 0;
}

int32_t VexoraMovieGetHeight(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    return m->imageFile ? m->imageFile->Height() : 0;
}

const char* VexoraMovieGetVersion(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return aEmptyText;
    // Null means the player exists but has no file open, as opposed to the empty text for an
    // unknown id.
    if (m->imageFile == nullptr) return nullptr;
    return CopyText(versionText, sizeof versionText, m->imageFile->header + movie_header::kVersion, 8);
}

const char* VexoraMovieGetAuthor(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return aEmptyText;
    if (m->imageFile == nullptr) return nullptr;
    return CopyText(authorText, sizeof authorText, m->imageFile->header + movie_header::kAuthor, 120);
}

int32_t VexoraMovieSetSoundChannel(VexoraMovieId id, int32_t channel) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    // Out-of-range channels are not refused: 5 is treated as 1.
    if (channel < 1 || channel > 3) channel = 1;
    // A released player has no header to compare with: it keeps sound off.
    if (m->soundOn && (m->imageFile == nullptr || channel > m->imageFile->MaxSoundChannel())) {
        // SoundOff compares the old channel with the file's maximum, so the channel may be reset
        // only after it.
        SoundOff(m);
        m->soundChannel = 1;
    } else {
        m->soundChannel = channel;
    }
    return 0;
}

int32_t VexoraMovieGetSoundChannel(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    return m ? m->soundChannel : -18;
}

int32_t VexoraMovieGetMaxSoundChannel(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return -18;
    return m->imageFile ? int32_t(m->imageFile->MaxSoundChannel()) : 0;
}

uint8_t VexoraMovieIsStream(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    return m && m->imageFile ? m->imageFile->IsStream() : 0;
}

const char* VexoraMovieGetErrorString(int32_t code) { return aMovieErrorText(code); }

int32_t VexoraMovieWriteString(const char* text) { return aMovieLog(0, text); }

void* VexoraMovieGetImagePtr(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    // Not null but 256 constant zero bytes, which the caller may only read.
    if (m == nullptr) return const_cast<char*>(aEmptyText);
    return m->GetImagePtr();
}

void* VexoraMovieGetBufferPtr(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return const_cast<char*>(aEmptyText);
    return m->GetBufferPtr();
}

int32_t VexoraMovieIsBufferChanged(VexoraMovieId id) {
    aVexMov* m = GetMovieByID(id);
    return m ? m->bufferChanged : 0;
}

int32_t VexoraMovieSetBufferChanged(VexoraMovieId id, int32_t value) {
    aVexMov* m = GetMovieByID(id);
    if (m == nullptr) return 0;
    m->bufferChanged = value;
    // Success is 1 here and an unknown id is 0, unlike the other setters.
    return 1;
}
