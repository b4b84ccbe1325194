/*
 * Owns the sound list and the DirectSound device, and offers the sounds to the game by id, kind or
 * zone. A null NoiceDevice means the game runs silent: the list still works, and dialogue lines
 * still go to the player behind NoiceDialogue. Ends of sounds are reported through NoiceEventSink,
 * which by default triggers a game event. NoiceIdPlay arms a watch on the sound, and NoicePoll has
 * to be called regularly to notice that it has run out.
 */
#include "game/engine/sound/Noice.h"

#include <algorithm>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aIdIndex.h"
#include "game/engine/base/aPreFer.h"
#include "game/engine/base/aString.h"
#include "platform/kernel/file.h"
#include "platform/win/window.h"

IDirectSoundBuffer* NoicePrimaryBuffer = nullptr;

namespace {

constexpr int kDialogue = kNoiceDialogue;

// The list lives for the whole run; its sounds are deleted at the end once the device is gone
// (a sound deleted while the device exists releases its buffers first).
struct ListHolder {
    aDynArray<CNoice> list;
    ~ListHolder() {
        if (NoiceDevice == nullptr) list.DeleteAll();
    }
};

// The default sink. Without an application or an event handler the event is dropped.
void QueueEvent(int id, int kind, int reason) {
    aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr;
    if (events) events->Trigger(kNoiceEndCause, id, kind, reason, 0);
}

void Ended(const CNoice* s, int reason) { NoiceEventSink(s->id, s->kind, reason); }

bool DialogueRemove(int id) { return NoiceDialogue().remove && NoiceDialogue().remove(id); }
bool DialoguePlaying(int id) { return NoiceDialogue().isPlaying && NoiceDialogue().isPlaying(id); }

template <class F>
void ForEach(F f) {
    // The callback must not remove sounds: the index moves on regardless, so the sound behind a
    // removed one would be skipped. NoiceRemoveZone therefore has its own loop.
    aDynArray<CNoice>& list = NoiceList();
    for (int i = 0; i < list.GetTop(); ++i)
        if (CNoice* s = list.Get(i)) f(s);
}

// Stops the sounds that `select` picks: dialogue lines up to the first one whose subtitles the
// player still had (that one gets the event), other sounds when the device exists and they play.
template <class F>
void StopWhere(F select, int reason) {
    // With lines A, B and C selected and only B held by the player, A is stopped without an event,
    // B is stopped with one, and C is left alone.
    bool dialogueDone = false;
    ForEach([&](CNoice* s) {
        if (!select(s)) return;
        if (s->kind == kDialogue) {
            if (dialogueDone) return;
            if (NoiceDevice && s->IsPlaying()) s->Stop();
            // Asked even without a device, since the player can hold a line that makes no sound.
            if (DialogueRemove(s->id)) {
                Ended(s, reason);
                dialogueDone = true;
            }
        } else if (NoiceDevice && s->IsPlaying()) {
            s->Stop();
            Ended(s, reason);
        }
    });
}

// The factor is limited to 0..100, so 130 becomes 100. Without a device nothing is stored either,
// so a factor set then has no later effect.
template <class F>
void SetFactorWhere(F select, int factor) {
    if (!NoiceDevice) return;
    const int f = std::clamp(factor, 0, 100);
    ForEach([&](CNoice* s) {
        if (!select(s)) return;
        s->factor = f;
        s->ApplyVolumeAndPan();
    });
}

bool CreatePrimary() {
    // DirectSound takes no size and no format in the description of a primary buffer. The zeroed
    // fields provide that, and the format is set afterwards by SetFormat.
    DSBUFFERDESC desc{};
    desc.dwSize = DSBUFFERDESC_SIZE;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    if (NoiceDevice->CreateSoundBuffer(&desc, &NoicePrimaryBuffer, nullptr) != DS_OK || !NoicePrimaryBuffer) {
        NoicePrimaryBuffer = nullptr;
        return false;
    }
    WAVEFORMATEX f{};
    // 16-bit stereo: a frame is 2 * 2 = 4 bytes, and 22050 frames a second make 88200 bytes. These
    // fields have to agree with each other.
    f.wFormatTag = WAVE_FORMAT_PCM, f.nChannels = 2, f.nSamplesPerSec = 22050, f.nAvgBytesPerSec = 88200;
    f.nBlockAlign = 4, f.wBitsPerSample = 16;
    if (NoicePrimaryBuffer->Play(0, 0, DSBPLAY_LOOPING) != DS_OK || NoicePrimaryBuffer->SetFormat(&f) != DS_OK) {
        NoicePrimaryBuffer->Release();
        NoicePrimaryBuffer = nullptr;
        return false;
    }
    return true;
}

}  // namespace

NoiceEventFunction NoiceEventSink = &QueueEvent;

aDynArray<CNoice>& NoiceList() {
    // Built at the first call, so code that runs during static initialisation already finds a
    // list.
    static ListHolder holder;
    return holder.list;
}

NoiceDialogueLink& NoiceDialogue() {
    static NoiceDialogueLink link;
    return link;
}

void NoiceInit(HWND window) {
    aPreFerTargets& t = aPreFer::Targets();
    // Set before the device check, so the targets are in place without a device too. They receive
    // the factor first and the kind second, and the lambdas swap the two.
    t.setKindVolume = [](int factor, int kind) { NoiceSetKindVolume(kind, factor); };
    t.setOtherKindsVolume = [](int factor, int kind) { NoiceSetOtherKindsVolume(kind, factor); };
    if (NoiceDevice) return;
    if (DirectSoundCreate(nullptr, &NoiceDevice, nullptr) != DS_OK || NoiceDevice == nullptr) {
        NoiceDevice = nullptr;
        aErr::Log(10000, "NoiceInit -> no sound device, the game runs without sound");
        return;
    }
    // Must come before CreatePrimary, because DirectSound refuses SetFormat on the primary buffer
    // at the normal cooperative level.
    NoiceDevice->SetCooperativeLevel(window, DSSCL_EXCLUSIVE);
    if (!CreatePrimary()) {
        aErr::Log(10000, "NoiceInit -> primary buffer not created, the game runs without sound");
        // Without a primary buffer the device is given up as well, so that a null NoiceDevice
        // stays the one test for a silent game.
        NoiceDevice->Release();
        NoiceDevice = nullptr;
    }
}

// Sounds are stopped and unloaded while the device still exists. They stay in the list, and later
// calls take the path without a device.
void NoiceRelease() {
    if (!NoiceDevice) return;
    ForEach([](CNoice* s) { s->Stop(); });
    ForEach([](CNoice* s) { s->Unload(); });
    if (NoicePrimaryBuffer) NoicePrimaryBuffer->Release();
    NoicePrimaryBuffer = nullptr;
    NoiceDevice->Release();
    NoiceDevice = nullptr;
}

int NoiceIsDevice() { return NoiceDevice ? 1 : 0; }

namespace {

// The place of the first sound of each id in the list; forgotten when sounds are removed.
aIdIndex<CNoice>& Index() {
    static aIdIndex<CNoice> index;
    return index;
}

// Has to be called whenever sounds leave the list, because the places of those behind them shift.
void ForgetIndex() { Index().Forget(); }

}  // namespace

CNoice* NoiceFind(int id) {
    // The first sound of the id.
    const aDynArray<CNoice>& list = NoiceList();
    CNoice* const* items = list.items;
    return Index().Find(
        id, size_t(list.GetTop()), [items](size_t i) { return items[i]; }, [](const CNoice&) { return true; },
        CNoice::Destroyed());
}

int NoiceAdd(int id, int kind, const char* name, int location, int formatCode, int streamed, int chunk) {
    // Ids are unique in the list. A second add returns 0 and leaves the first sound unchanged.
    if (NoiceFind(id)) return 0;
    CNoice* s;
    if (streamed) {
        CNoiceS* stream = new CNoiceS;
        stream->chunk = chunk;
        s = stream;
    } else {
        s = new CNoiceD;
    }
    s->formatCode = formatCode;
    s->factor = 100;
    s->volume = 100;
    s->pan = 0;
    s->Init(id, kind, name, int8_t(location));
    aGame* game = aCurrentGame();
    // The zone active now marks the sound for NoiceRemoveZone. Without a game or zone handler it
    // is zone 0.
    s->zone = game && game->GetZoneHandler() ? game->GetZoneHandler()->activeZoneId : 0;
    NoiceList().Add(s);
    return 1;
}

void NoicePoll() {
    ForEach([](CNoice* s) {
        if (!s->endWatch || s->IsPlaying()) return;
        // Cleared before the event goes out, so each end is reported once. If the sink plays the
        // sound again, the watch set by that play also survives.
        s->endWatch = 0;
        s->Stop();
        if (s->kind != kDialogue) Ended(s, kNoiceEndedByItself);
    });
}

void NoiceIdPlay(int id, int loop, int forceSubtitles) {
    // The call waits here for as long as Escape is held down, even when the id turns out to be
    // unknown.
    while (GetAsyncKeyState(VK_ESCAPE) & 0x8000) {
    }
    CNoice* s = NoiceFind(id);
    if (!s) return;
    if (s->kind == kDialogue) {
        // A new dialogue line stops the dialogue kind, while any other sound stops only its own
        // earlier run.
        NoiceStopKind(kDialogue, kNoiceRestarted);
    } else if (!NoiceDevice) {
        // With no device the sound ends at once, so whoever waits for its end event still gets it.
        Ended(s, kNoiceRestarted);
        return;
    } else if (s->IsPlaying()) {
        s->Stop();
        Ended(s, kNoiceRestarted);
    }
    if (s->kind == kDialogue) {
        aGame* game = aCurrentGame();
        const std::string name =
            game ? game->GetName(s->id, s->fileName ? s->fileName->Text() : "", s->zone, s->location,
                                 aGame::kFromFiles, aGame::kVoice, 2, 0, 0)
                 : std::string(s->fileName ? s->fileName->Text() : "");
        // The player must accept the line before any sound starts. A refusal is reported as an
        // end, and nothing plays.
        if (!NoiceDialogue().add || !NoiceDialogue().add(s->id, name.c_str(), s->zone, forceSubtitles)) {
            aErr::Log1(10000, "NoiceIdPlay -> Can not Init DIALOG -> ", name.c_str());
            Ended(s, kNoiceRestarted);
            return;
        }
    }
    // Without a device a dialogue line stays with the player, but neither its sound nor the
    // player's start call follows.
    if (!NoiceDevice) return;
    s->Play(loop);
    s->endWatch = 1;
    if (s->kind == kDialogue && NoiceDialogue().start) NoiceDialogue().start(s->id);
}

// Unlike NoiceIdStop, this sends no end event and does not take a dialogue line from the player.
void NoiceIdStopNow(int id) {
    CNoice* s = NoiceDevice ? NoiceFind(id) : nullptr;
    if (s && s->IsPlaying()) s->Stop();
}

void NoiceIdStop(int id, int reason) {
    CNoice* s = NoiceFind(id);
    if (!s) return;
    // Selecting by pointer puts a single sound under the same dialogue and event rules as a whole
    // kind.
    StopWhere([s](CNoice* other) { return other == s; }, reason);
}

void NoiceIdPreload(int id) {
    CNoice* s = NoiceDevice ? NoiceFind(id) : nullptr;
    if (s) s->Preload();
}

void NoiceIdSetVolume(int id, int volume) {
    CNoice* s = NoiceDevice ? NoiceFind(id) : nullptr;
    if (s) s->SetVolume(volume);
}

void NoiceIdSetPan(int id, int pan) {
    CNoice* s = NoiceDevice ? NoiceFind(id) : nullptr;
    if (s) s->SetPan(pan);
}

void NoiceStopKind(int kind, int reason) {
    StopWhere([kind](CNoice* s) { return s->kind == kind; }, reason);
}

void NoiceStopAll(int reason) {
    StopWhere([](CNoice*) { return true; }, reason);
}

void NoiceSetKindVolume(int kind, int factor) {
    SetFactorWhere([kind](CNoice* s) { return s->kind == kind; }, factor);
}

void NoiceSetOtherKindsVolume(int kind, int factor) {
    SetFactorWhere([kind](CNoice* s) { return s->kind != kind; }, factor);
}

int NoiceIdIsPlaying(int id) {
    CNoice* s = NoiceFind(id);
    if (!s) return 0;
    // For dialogue the player decides, not the buffer, so a line can count as playing without a
    // device.
    if (s->kind == kDialogue) return DialoguePlaying(id) ? 1 : 0;
    return NoiceDevice ? s->IsPlaying() : 0;
}

int NoiceKindIsPlaying(int kind) {
    if (!NoiceDevice) {
        return kind == kDialogue && NoiceDialogue().isAnyPlaying && NoiceDialogue().isAnyPlaying() ? 1 : 0;
    }
    int playing = 0;
    ForEach([&](CNoice* s) {
        // ForEach cannot be left early, so once one is found the rest are only passed over.
        if (!playing && s->kind == kind) playing = kind == kDialogue ? DialoguePlaying(s->id) : s->IsPlaying();
    });
    return playing ? 1 : 0;
}

void NoiceRemoveZone(int zone) {
    ForgetIndex();
    aDynArray<CNoice>& list = NoiceList();
    for (int i = 0; i < list.GetTop();) {
        CNoice* s = list.Get(i);
        if (s && s->zone == zone) {
            s->Unload();
            // The next sound moves into place i, so the index stays.
            list.RemoveAt(i, 1);
        } else {
            ++i;
        }
    }
}

CNoiceS* NoiceCreateMovieStream(const char* name, int) {
    if (!NoiceDevice) return nullptr;
    // The stream is not put in the list, so NoicePoll, NoiceStopAll and the volume functions do
    // not reach it. It is the caller's to keep.
    CNoiceS* s = new CNoiceS;
    int location = 2, chunk = 2;
    if (gApplication) {
        // Kinds count from 1 and the rows of the table from 0. Without an application the values
        // above apply.
        chunk = gApplication->GetConfig().sound[kDialogue - 1][0];
        location = gApplication->GetConfig().sound[kDialogue - 1][1];
    }
    s->Init(0, kDialogue, name, int8_t(location));
    s->chunk = chunk;
    s->formatCode = kSoundMp3;
    s->volume = s->factor = 100;
    s->pan = 0;
    return s;
}

std::string NoiceLookUpFile(const std::string& stem, const std::function<std::string(const std::string& name)>& pathOf,
                            int* formatCode, bool staticOrder) {
    struct Candidate {
        const char* extension;
        int code;
    };
    static constexpr Candidate kStreamed[] = {
        {".mp3", kSoundMp3}, {".was", kSoundWas}, {".wac", kSoundWac}, {".wav", kSoundWave}};
    static constexpr Candidate kStatic[] = {
        {".wav", kSoundWave}, {".wac", kSoundWac}, {".was", kSoundWas}, {".mp3", kSoundMp3}};
    // The first file that exists wins. With both door.wav and door.mp3 present, the static order
    // gives door.wav and the streamed order door.mp3. When none exists the result is empty and
    // formatCode is not written.
    for (const auto& candidate : staticOrder ? kStatic : kStreamed) {
        const std::string name = stem + candidate.extension;
        const std::string path = pathOf(name);
        if (!path.empty() && access_win(path.c_str(), 0) == 0) {
            *formatCode = candidate.code;
            return name;
        }
    }
    return "";
}

void NoiceClearList() {
    ForgetIndex();
    aDynArray<CNoice>& list = NoiceList();
    while (list.GetTop() > 0) list.RemoveAt(list.GetTop() - 1, 1);
}
