// The global space's helpers that the space scripts call: the action icon, the topics of the
// conversation sequence, the companions' poses, chapter screens and hints, and the hint
// telephone's answers.
#include <cstring>

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/script/aGameDef.h"

namespace {

// Shared by the free functions below, which belong to no zone or chapter class and so reach the
// story calls through this object.
aStoryApi story;
// Type last passed to ActionIconShow, or 0 after ActionIconHide; it lets repeated calls for the
// same icon stay silent.
int gActionIconType = 0;

constexpr int kIconSound = 243;
constexpr int kBusyTone = 409;
constexpr int kTopicSequence = 1400;
constexpr int kPoseStateBase = 29;  // byte 29 + slot
constexpr int kPoseActorBase = 33;  // dword 33 + slot
constexpr int kStandardIdle = 0x31000006;
constexpr int kPoseIdle = 0x310000c1;
constexpr int kChapterShownByte = 27;
constexpr int kChapterWantedByte = 28;
constexpr int kHintBase = 14;
constexpr int kChapterTimer = 29;
constexpr int kHintTimer = 30;
constexpr int kChapterPage = 9693;

void DefaultFade(bool out, float seconds) {
    if (out) ScreenFadeOut(0, 0, 0, seconds, 1);
    else ScreenFadeIn(0, 0, 0, seconds, 1);
}

// Actors other than these three share slot 0, for which Pose records the state but plays no
// sequence.
int PoseSlot(int actor) {
    switch (actor) {
        case kPlayer: return 1;
        case 5030: return 2;
        case 5029: return 3;
        default: return 0;
    }
}

// Sets the pose state and plays the pose's sequence (base + slot - 1 for the three actors).
void Pose(int actor, int state, int sequenceBase) {
    // For actor 5030 the slot is 2, so ActorPoseStart stores the actor in dword 35, state 1 in
    // byte 31 and plays sequence 11111.
    const int slot = PoseSlot(actor);
    story.VarSetDwrd(kPoseActorBase + slot, actor);
    story.VarSetByte(kPoseStateBase + slot, state);
    if (slot) story.ActorSeqPlay(actor, sequenceBase + slot - 1);
}

// Locations where a chapter screen waits: scenes that must not be interrupted.
bool ChapterScreenWaitsAt(int location) {
    // Both bounds are exclusive here (119601 to 119998), while the ranges below include their
    // ends.
    if (location > 119600 && location < 119999) return true;
    const int ranges[][2] = {{110103, 110117}, {30016, 30019}, {30052, 30060}, {30076, 30078}, {39606, 39610}};
    for (const auto& r : ranges)
        if (location >= r[0] && location <= r[1]) return true;
    return false;
}

void PlayOnce(int sound) { story.SouPla(sound, 1); }
void Busy() { story.SouPla(kBusyTone, 2); }

}  // namespace

// Called without a null check, so whatever replaces the default must be a real function; its first
// argument is true for fading out.
aGameFadeHook gGameFade = DefaultFade;
void GameFadeOut(float seconds) { gGameFade(true, seconds); }
void GameFadeIn(float seconds) { gGameFade(false, seconds); }

void ActionIconShow(int type) {
    if (type != gActionIconType) {
        // Indexed by icon type; types 2 and 3 share presentation 1.
        static const int kPresentation[7] = {-1, 0, 1, 1, 2, 3, 4};
        story.SouPla(kIconSound, 1);
        if (type >= 1 && type <= 6) story.ObjPreSho(kActionIcon, kPresentation[type]);
    }
    gActionIconType = type;
}

void ActionIconHide() {
    story.ObjPreHid(kActionIcon);
    // Clearing the type makes the next ActionIconShow sound and show again, even for the same
    // icon.
    gActionIconType = 0;
}

int ActionIconType() { return gActionIconType; }

void ZoneFlag(bool on) {
    if (!gApplication) return;
    if (on) gApplication->ZoneFlagOn();
    else gApplication->ZoneFlagOff();
}

namespace {
const char* const kTopicCodes[15] = {"Rg", "MR", "WJ", "WS", "RM", "AS", "JA", "BL",
                                     "KK", "SB", "CJ", "MK", "SF", "CS", "WM"};
}  // namespace

// Splits a choice id into topic code and number: 1400312 gives local 312, hence code 3 ("WS") and
// number 12. The range check keeps the index within the 15 codes.
void AddTopic(int choice) {
    const int local = choice - 1400000;
    if (local < 0 || local >= 1500) return;
    AddDBase(kTopicCodes[local / 100], local % 100);
}

void AddDBase(const char* code, int n) {
    const char* const* kCodes = kTopicCodes;
    int k = -1;
    for (int i = 0; code && i < 15 && k < 0; ++i)
        if (std::strcmp(code, kCodes[i]) == 0) k = i;
    if (k < 0) return;
    const int choice = 1400000 + 100 * k + n;
    // Done before the check for a running sequence, so the choice is switched on even when another
    // conversation prevents the topics from opening.
    story.ChoSetIdActOn(kTopicSequence, choice);
    story.Wait(100);
    const int running = story.SedGetAct();
    if (running != 0 && running != kTopicSequence) return;
    // A topic sequence already running is stopped and started again at the new choice.
    if (running == kTopicSequence) story.SedSto();
    story.SedSta(kTopicSequence, choice);
}

void ActorPoseStart(int actor) { Pose(actor, 1, 11110); }

void ActorPoseHold(int actor) {
    story.ActorAddDefaultMove(actor, kStandardIdle, 0);
    Pose(actor, 2, 11120);
}

void ActorPoseEnd(int actor) { Pose(actor, 3, 11130); }

void ActorPoseDefaultMove(int actor) { story.ActorAddDefaultMove(actor, kPoseIdle, 3); }

// States 1, 2 and 3 all count as being in a pose; only 0 does not.
int ActorInPose(int actor) { return story.VarGetByte(kPoseStateBase + PoseSlot(actor)) != 0 ? 1 : 0; }

// Values below 100 select a hint, the others a chapter screen. A hint's byte is 14 + n, so n must
// stay below 13 to keep clear of bytes 27 and 28, which the chapter branch uses.
void StartChapterOrHint(int n) {
    if (n < 100) {
        if (story.VarGetByte(kHintBase + n) == 0) {
            // Raising hint 3 clears bytes 14 to 16 and sets 17; bytes of higher hints are left
            // alone.
            for (int i = kHintBase; i < kHintBase + n; ++i) story.VarSetByte(i, 0);
            story.VarSetByte(kHintBase + n, 1);
        }
        if (!story.TimIsAct(kHintTimer)) story.TimSta(kHintTimer, 60000);
        return;
    }
    // Chapter numbers only move forward, so a repeated or late request for an earlier one does
    // nothing.
    if (story.VarGetByte(kChapterShownByte) >= n) return;
    // Stored before the waiting check because the global space's GameTimer reads this byte to
    // repeat the call when timer 29 fires.
    story.VarSetByte(kChapterWantedByte, static_cast<uint8_t>(n));
    if (story.SedGetAct() != 0 || story.SouKinIsPla(5) || ChapterScreenWaitsAt(story.GetLocAct())) {
        if (!story.TimIsAct(kChapterTimer)) story.TimSta(kChapterTimer, 1000);
        return;
    }
    GameFadeOut(0.5f);
    story.ActorBlocked(kPlayer, 1);
    story.LocSetAct(kChapterPage, 0);
    // Chapter 102 shows presentation 17 and then 13, while 101 shows only 12. The object has
    // presentations 0 to 23, so 108 is the highest number that fits.
    if (n > 101) {
        story.ObjPreSho(kChapterScreens, n - 85);
        GameFadeIn(0.3f);
        story.Wait(10000);
        GameFadeOut(0.3f);
        story.ObjPreHid(kChapterScreens, n - 85);
    }
    story.ObjPreSho(kChapterScreens, n - 89);
    GameFadeIn(0.2f);
    story.Wait(10000);
    GameFadeOut(0.5f);
    story.ObjPreHid(kChapterScreens);
    GameFadeIn(0.5f);
    story.LocSetDeAct(kChapterPage);
    // Recorded only after the screens have run; a postponed call returns earlier and can therefore
    // be retried.
    story.VarSetByte(kChapterShownByte, static_cast<uint8_t>(n));
    story.ActorBlocked(kPlayer, 0);
}

bool PhoneAllowedHere() {
    // Not during a call, and only from a 3D view of a story space (not from its pages).
    if (story.VarGetByte(48) != 0) return false;
    const int location = story.GetLocAct();
    // A location is the space times 10000 plus a local part: 30016 is local 16 and passes, 39606
    // is local 9606 and is refused.
    const int local = location % 10000;
    return location >= 10000 && location < 120000 && local < 9000;
}

// Runs when the ringing sound 405 ends by itself. The sounds started here continue in
// GameSoundEnd: 124, 125 and 188 lead to the busy tone, 126 to a further message chosen from the
// same progress and bytes.
void PlayHintDialogue() {
    const int dialled = story.VarGetByte(kTelephoneByte);
    const int progress = story.VarGetByte(AVAR_PROGRESS);
    auto set = [](int id) { return story.VarGetByte(id) != 0; };
    switch (dialled) {
        case 1:
            if (progress < 16) PlayOnce(124);
            else if (!set(11)) PlayOnce(188);
            else Busy();
            return;
        case 2:
            // Branch order matters: progress 8 with byte 9 set starts the conversation, but with
            // only byte 7 set it falls through to sound 126, which GameSoundEnd follows with 131.
            if (progress == 8 && set(9)) story.SedSta(134);
            else if (progress == 9 || progress == 10) PlayOnce(126);
            else if (progress == 11) story.SedSta(181);
            else if (progress > 11) Busy();
            else if (progress >= 5 && (set(6) || set(7) || set(8) || set(9))) PlayOnce(126);
            else if (progress <= 4 && (set(3) || set(4) || set(5))) PlayOnce(126);
            else Busy();
            return;
        case 3:
            if (progress == 8 && set(9)) story.SedSta(145);
            else Busy();
            return;
        default:
            PlayOnce(125);
            return;
    }
}
