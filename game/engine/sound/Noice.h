// The front of the sound layer: the sound device and the list of every sound object by id, the
// operations by id and by kind, the per-frame poll that raises the sound-ended events, and the
// movie soundtrack stream. Main thread only.
#pragma once

#include <functional>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/application/aEvent.h"
#include "game/engine/base/aDynArray.h"
#include "game/engine/sound/CNoice.h"
#include "platform/windef.h"

// Event cause and reasons of the sound-ended event (words: id, kind, reason, 0).
inline constexpr int kNoiceEndCause = 12;
inline constexpr int kNoiceEndedByItself = 4097;
inline constexpr int kNoiceRestarted = 32;

extern IDirectSoundBuffer* NoicePrimaryBuffer;
aDynArray<CNoice>& NoiceList();

// The dialogue player's side of dialogue lines (kind 5): creating and starting a line's
// subtitles, removing them, and whether they run. Unset entries count as "no subtitles": a line
// then cannot start and ends at once.
struct NoiceDialogueLink {
    // Creates the line's subtitles from its voice file's name and hands them to the player;
    // false when they cannot be made.
    bool (*add)(int id, const char* name, int zone, int forceSubtitles) = nullptr;
    // Restarts the line's subtitle clock.
    void (*start)(int id) = nullptr;
    // Removes the line's subtitles; true when the player still had them.
    bool (*remove)(int id) = nullptr;
    bool (*isPlaying)(int id) = nullptr;
    bool (*isAnyPlaying)() = nullptr;
};
NoiceDialogueLink& NoiceDialogue();

// Where sound-ended events go; by default the application's event queue.
using NoiceEventFunction = void (*)(int id, int kind, int reason);
extern NoiceEventFunction NoiceEventSink;

void NoiceInit(HWND window);
void NoiceRelease();
int NoiceIsDevice();
CNoice* NoiceFind(int id);
int NoiceAdd(int id, int kind, const char* name, int location, int formatCode, int streamed, int chunk);
void NoicePoll();
void NoiceIdPlay(int id, int loop, int forceSubtitles);
void NoiceIdStopNow(int id);
void NoiceIdStop(int id, int reason);
void NoiceIdPreload(int id);
void NoiceIdSetVolume(int id, int volume);
void NoiceIdSetPan(int id, int pan);
void NoiceStopKind(int kind, int reason);
void NoiceStopAll(int reason);
void NoiceSetKindVolume(int kind, int factor);
void NoiceSetOtherKindsVolume(int kind, int factor);
int NoiceIdIsPlaying(int id);
int NoiceKindIsPlaying(int kind);
void NoiceRemoveZone(int zone);
// A streamed ".mp3" dialogue sound outside the list, owned by the caller; null without a device.
CNoiceS* NoiceCreateMovieStream(const char* name, int unused = 0);
// Looks for a sound's file: the stem with ".mp3", ".was", ".wac" and ".wav", in this order; the
// first whose path (as pathOf gives it for the name) names an existing file wins. Returns the
// name with its extension and sets *formatCode; an empty text when none exists.
// The first of stem + ".mp3", ".was", ".wac", ".wav" (the static sounds' order: ".wav", ".wac",
// ".was", ".mp3") whose path exists; "" when none does. *formatCode gets its format.
std::string NoiceLookUpFile(const std::string& stem, const std::function<std::string(const std::string& name)>& pathOf,
                            int* formatCode, bool staticOrder = false);
// Deletes every sound of the list (program end; tests).
void NoiceClearList();

// The dialogue line's stop before a load of the running chapter; the last stop code given.
inline int gNoiceDialogStopCode = 0;
inline void NoiceStopDialog(int code) { gNoiceDialogStopCode = code; }

// The sound section of the save file: the global volume, the volume, factor and pan of every
// sound of the list (in list order, without ids), then the id and loop flag of every sound that
// was playing. Mode 1 loads, any other mode saves. A load stops every sound and keeps the
// playing ones for NoiceRestartSaved, which the loader calls once the rest of the game is back.
// A load fails when the list does not hold as many sounds as the save. A save can only be read
// back into a list with the same sounds in the same order.
bool NoiceLoadSave(aFileIo* file, int mode, int, int);
// Plays again, from the start, every sound the last load noted; then forgets them.
void NoiceRestartSaved();

struct NoicePendingPlay {
    int32_t id = 0;
    int32_t loop = 0;
};
// The sounds a load noted for restarting; absent outside a load and its restart.
std::optional<std::vector<NoicePendingPlay>>& NoicePendingPlays();
