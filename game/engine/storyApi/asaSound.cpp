// Story interface, sounds: creating the sounds of a space (finding the file and its load
// settings), playing, stopping, volumes, location sounds and short sounds at 3D positions. The
// sound layer owns the sounds; these operations find them by id and forward.
#include <algorithm>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler.h"
#include "game/engine/sound/aSoundHandler3DEmu.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace asa {
namespace {

constexpr int kSoundKindForLoading = 6;
constexpr int kDialogueKind = 5;
constexpr int kStaticChunk = 3;
constexpr float kRange3D = 70.0f;
constexpr int kLocationSoundAction = 2;
// Frames the location sound handler steps a fade in a second.
constexpr int kFadeStepsPerSecond = 25;

aZone* ActiveSpace() {
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    return zh ? zh->GetZonePtr(zh->activeZoneId) : nullptr;
}

// The common steps of both creating forms; storage 1 makes a static buffer. A static sound
// tries the extensions in the static order and always loads in chunks of 3.
int AddSound(int id, const char* name, int kind, int loadFrom, bool streamed, int chunk, const char* nullText,
             const char* existsText) {
    // Progress is counted before the first check, so a sound that fails to load still counts.
    aGame* game = aCurrentGame();
    if (game) {
        game->LoaProSetLab("SOUND:", id);
        game->LoaProAddKin(kSoundKindForLoading, game->GetSpace());
    }
    if (!name) {
        aErr::Log1(0, nullText, id);
        return 0;
    }
    // For kinds 1 to 5 an active configuration overrides the caller's source, and for streamed
    // sounds the chunk as well. Other kinds keep the values passed in.
    if (kind >= 1 && kind <= 5) {
        if (const aConfig* config = aConfig::Active()) {
            loadFrom = config->SoundSource(kind);
            if (streamed) chunk = config->SoundChunk(kind);
        }
    }
    if (!streamed) chunk = kStaticChunk;
    aZone* space = ActiveSpace();
    std::string file = name;
    // An empty name leaves the choice of file to the active space, which is asked by sound id.
    // Only this path requires a space; a named sound goes on without one, with zone id 0.
    if (file.empty()) {
        if (!space) {
            aErr::Log1(0, "aStoryApi::SouAdd -> No Zone Set Up -> ", id);
            return 0;
        }
        const char* fromSpace = space->GetSoundName(id);
        // A null answer becomes an empty string, because building a std::string from null is
        // undefined behaviour.
        file = fromSpace ? fromSpace : "";
    }
    // Only the part before the last dot is handed to the lookup, so the extension given does not
    // decide which file is taken: "door.wav" becomes "door", and "a.b.wav" becomes "a.b".
    const size_t dot = file.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const int zoneId = space ? space->id : 0;
    // Handed to the lookup to turn a candidate name into a path. Kind 5 is resolved as voice and
    // the others as sound; without a game the candidate is used unchanged.
    auto pathOf = [&](const std::string& candidate) {
        return game ? game->GetName(id, candidate.c_str(), zoneId, loadFrom, aGame::kFromFiles,
                                    kind == kDialogueKind ? aGame::kVoice : aGame::kSound, 1, 0, 0)
                    : candidate;
    };
    int format = 0;
    // The lookup also receives the address of format, whose value NoiceAdd is given below.
    const std::string found = NoiceLookUpFile(stem, pathOf, &format, !streamed);
    if (found.empty()) {
        // The path is rebuilt for the report with one extension, .wav for streamed and .mp3 for
        // static sounds, so it shows one candidate and not the whole search.
        aErr::Log1(0, "aStoryApi::SouAdd () WAV WAC WAS -> File does not exist -> ",
                   pathOf(stem + (streamed ? ".wav" : ".mp3")).c_str());
        return 0;
    }
    if (!NoiceAdd(id, kind, found.c_str(), loadFrom, format, streamed ? 1 : 0, chunk)) {
        aErr::Log1(0, existsText, id);
        return 0;
    }
    return 1;
}

aLocation* Location(int id) {
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    return lh ? lh->GetLocationPtr(id) : nullptr;
}

aSoundItem* LocationItem(aLocation* l, int soundId) {
    // A null location runs no iteration and gives null. Empty entries are skipped, and the first
    // item with the id wins if there are several.
    for (int i = 0; l && i < l->sounds.GetTop(); ++i)
        if (aSoundItem* it = l->sounds.Get(i); it && it->id == soundId) return it;
    return nullptr;
}

int Queue(int id, int mode, int forced) {
    // Playing goes through the event handler and not straight to the sound layer. Without a
    // handler nothing is triggered, yet the answer is still 1.
    if (gEventHandler) gEventHandler->Trigger(kCauseSoundPlay, id, mode, forced, 0);
    return 1;
}

}  // namespace

int SouAdd(int id, const char* name, int kind, int loadFrom, int storage, int chunk) {
    // Storage 1 becomes streamed = false, and AddSound then ignores the chunk passed here and uses
    // 3. Other storage values stream.
    return AddSound(id, name, kind, loadFrom, storage != 1, chunk, "aStoryApi::SouAdd(1)-> strName == NULL -> ",
                    "aStoryApi::SouAdd(1) -> Sound with that ID already exists ->");
}

int SouAdd(int id, int kind, int loadFrom, int storage, int chunk) { return SouAdd(id, "", kind, loadFrom, storage, chunk); }

int SouAdd(int id, const char* name, int kind, int loadFrom) {
    return AddSound(id, name, kind, loadFrom, false, kStaticChunk, "aStoryApi::SouAdd -> strName == NULL -> ",
                    "aStoryApi::SouAdd -> Sound with that ID already exists -> ");
}

int SouAdd(int id, int kind, int loadFrom) { return SouAdd(id, "", kind, loadFrom); }

int SouPla(int id, int mode) { return Queue(id, mode, 0); }
// The forced value of 1 is the only difference from SouPla.
int SouPlaSub(int id, int mode) { return Queue(id, mode, 1); }

int SouPlaImm(int id, int mode) {
    // Skips the event queue and calls the sound layer at once. Mode 1 is passed on as 0 and other
    // modes as 1, so mode 2, for example, gives 1.
    NoiceIdPlay(id, mode != 1 ? 1 : 0, 0);
    return 1;
}

int SouPlaSubImm(int id, int mode) {
    NoiceIdPlay(id, mode != 1 ? 1 : 0, 1);
    return 1;
}

int SouSto(int id, int reason) {
    NoiceIdStop(id, reason);
    return 1;
}

int SouStoKin(int kind, int reason) {
    NoiceStopKind(kind, reason);
    return 1;
}

int SouStoAll(int reason) {
    NoiceStopAll(reason);
    return 1;
}

int SouSetVol(int id, int volume) {
    // Out-of-range volumes are pulled to the nearest end, not refused: 130 becomes 100 and -5
    // becomes 0.
    NoiceIdSetVolume(id, std::clamp(volume, 0, 100));
    return 1;
}

int SouSetPan(int id, int pan) {
    // Pan runs to both sides of 0, so the lower limit is -100 here and not 0.
    NoiceIdSetPan(id, std::clamp(pan, -100, 100));
    return 1;
}

int SouSetKinVol(int kind, int volume) {
    NoiceSetKindVolume(kind, std::clamp(volume, 0, 100));
    return 1;
}

int SouSetOthVol(int kind, int volume) {
    NoiceSetOtherKindsVolume(kind, std::clamp(volume, 0, 100));
    return 1;
}

int SouPreLoa(int id) {
    NoiceIdPreload(id);
    return 1;
}

int SouIsPla(int id) { return NoiceIdIsPlaying(id); }
int SouKinIsPla(int kind) { return NoiceKindIsPlaying(kind); }

int AddSou3D(int id, float x, float y, float z, int, int loopMode) {
    // The range is fixed at 70 and the unnamed argument is ignored. Without a handler nothing
    // plays, but the answer is 1 all the same.
    if (aSoundHandler3DEmu* h = gApplication ? gApplication->GetActorSoundHandler3DEmu() : nullptr)
        h->PlayAt(id, x, y, z, kRange3D, loopMode);
    return 1;
}

int AddSouLoc(int locationId, int soundId, int action, int volume, int flag, int, int, int) {
    // Actions other than 2 are ignored but answered with 1, so the caller sees no failure.
    if (action != kLocationSoundAction) return 1;
    // A missing location is passed over without a report, whereas SetSouLoc logs it and answers 0.
    if (aLocation* l = Location(locationId)) l->AddSound(soundId, volume, flag);
    return 1;
}

int SetSouLoc(int locationId, int soundId, int action, int volume, int pan, int, int, int) {
    if (action != kLocationSoundAction) return 1;
    aLocation* l = Location(locationId);
    if (!l) {
        aErr::Log1(0, "aStoryApi::SetSouLoc -> No location with that id -> ", locationId);
        return 0;
    }
    aSoundItem* item = LocationItem(l, soundId);
    if (!item) {
        aErr::Log1(0, "aStoryApi::SetSouLoc -> No sound with that id -> ", soundId);
        return 0;
    }
    item->Rebind(soundId);
    item->SetVolume(volume);
    item->SetPan(pan);
    return 1;
}

int StopSouLoc(int locationId, int soundId, int action, int mode, int time) {
    if (action != kLocationSoundAction) return 1;
    aLocation* l = Location(locationId);
    if (!l) {
        aErr::Log1(0, "aStoryApi::StopSouLoc -> No location with that id -> ", locationId);
        return 0;
    }
    aSoundItem* item = LocationItem(l, soundId);
    if (!item) {
        aErr::Log1(0, "aStoryApi::StopSouLoc -> No sound with that id -> ", soundId);
        return 0;
    }
    if (mode == 1) {
        // Down from the current volume to the floor, one step a frame, over the time given.
        const int steps = std::max(1, time * kFadeStepsPerSecond / 1000);
        // With time 2000 there are 2000 * 25 / 1000 = 50 steps, so a fade from volume 80 to floor
        // 30 takes 1.0 a step. A time under 40 divides to 0 steps, which the max raises to 1 and
        // so keeps this division from having a zero divisor.
        item->SetFadeStep((float(item->volume) - item->floor) / float(steps));
        item->SetFadeRange(item->volume, int(item->floor));
        // Given last, when the step and range of the fade are already set.
        item->SetCommand(kSoundFadeOutDisable);
        return 1;
    }
    // Mode 2 does not use the time argument.
    if (mode == 2) {
        item->SetCommand(kSoundStop);
        return 1;
    }
    aErr::Log1(0, "aStoryApi::StopSouLoc -> Unknown action -> ", mode);
    return 0;
}

}  // namespace asa
