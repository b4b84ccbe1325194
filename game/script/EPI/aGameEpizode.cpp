// Chapter scripts: entering the spaces at their story points and the story codes of the spaces.
#include "game/script/EPI/aGameEpizode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/engine/base/aErr.h"
#include "platform/kernel/environment.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

namespace {

// Both ways into a space, EnterSpace and chapter 3's EnterSpace8, hand this same value to
// SouStoAll.
constexpr int kStopReason = 1024;
// The farthest a testing aid's start place may lie from the origin (the story's spaces lie
// within a few thousand units of it).
constexpr float kStartPlaceReach = 100000.0f;

// The automatic-camera files the chapters load as they enter the spaces.
constexpr const char* kCameras01 = ".\\data\\cameras\\01_camera01.A3D";
constexpr const char* kCameras02 = ".\\data\\cameras\\02_camera.A3D";
constexpr const char* kCameras03 = ".\\data\\cameras\\03_cameras.A3D";
constexpr const char* kCameras04 = ".\\data\\cameras\\04_cameras.A3D";
// Space 4 has two camera files: code 4 loads the one above, and code 3040002 loads this one over
// it once code 4 has run.
constexpr const char* kCranes04 = ".\\data\\cameras\\04_cameras_crane.A3D";
constexpr const char* kCameras06 = ".\\data\\cameras\\06_camera01.a3d";
constexpr const char* kCameras08 = ".\\data\\cameras\\08_camera.A3D";
// Chapter 3 enters space 8 with this file, chapter 1 with the one above; the two names differ by
// one letter.
constexpr const char* kCameras08Chapter3 = ".\\data\\cameras\\08_cameras.A3D";
constexpr const char* kCameras11 = ".\\data\\cameras\\11_camera.A3D";

}  // namespace

// Holds the nine file constants above. A file added for a chapter has to be added here too, or
// users of this list will not learn of it.
std::vector<const char*> ChapterCameraFiles() {
    return {kCameras01, kCameras02, kCameras03, kCameras04, kCranes04, kCameras06, kCameras08, kCameras08Chapter3, kCameras11};
}

// ---- shared steps

int aGameEpizodeBase::GameUserCall(aEvent e) {
    // UserCall answers false when its switch has no row for the code. That is no failure for the
    // caller: the code is logged under one of two wordings and the answer stays 0.
    if (!UserCall(e.p2)) {
        if (IsAcceptedStoryCode(id, e.p2)) aErr::Log2(0, "aGameEpizode::GameUserCall -> story code -> ", id, e.p2);
        else aErr::Log2(0, "aGameEpizode::GameUserCall -> unknown code -> ", id, e.p2);
    }
    return 0;
}

// Cameras go off before the space changes and are not turned on again here, so a row that wants
// automatic cameras must call Cameras afterwards. Running timers are left alone, unlike in
// EnterSpace8.
void aGameEpizodeBase::EnterSpace(int space) {
    SouStoAll(kStopReason);
    SetAutoCamerasOff();
    SetSpace(space, 0);
}

int aGameEpizodeBase::GameSetEpizode(aEvent e) {
    aErr::Log2(0, "aGameEpizode::GameSetEpizode -> chapter started -> ", id, e.p2);
    return 0;
}

// Runs another code of this same chapter as a direct call, so the row that uses it goes on with
// that code's effects already in place. The event carries the chapter in p1 and the code in p2,
// the field GameUserCall reads.
void aGameEpizodeBase::Call(int code) { GameUserCall(aEvent(kCauseChapterCall, id, code)); }

void aGameEpizodeBase::EndEntry() { ActorSetColHands(kPlayer, 0); }

void aGameEpizodeBase::Place(int actor, float x, float y, float z, float heading) {
    ObjPreSetPos(actor, 0, x, y, z);
    ObjPreSetOri(actor, 0, heading);
}

// Moves the actor below the scene as well as hiding it. The old position is not kept, so code that
// brings the actor back has to place it again.
void aGameEpizodeBase::Hide(int actor) {
    ObjPreHid(actor, 0);
    ObjPreSetPos(actor, 0, 0.0f, -90.0f, 0.0f);
}

// With `on` false the file is still loaded but the automatic cameras stay off, which suits a row
// that shows one fixed location, such as code 21.
void aGameEpizodeBase::Cameras(const char* file, bool on) {
    SetAutoCameras(file, 0);
    if (on) SetAutoCamerasOn(0);
    else SetAutoCamerasOff();
}

// Affects the log wording and nothing else. The listed codes are issued by the scripts but have no
// row in UserCall: chapter 1's own rows call 5011102 and 4011106, and chapter 2 starts with 20300,
// 30400 or 10500. A code that gains a row no longer needs its entry here.
bool IsAcceptedStoryCode(int chapterId, int code) {
    static const int kChapter1[] = {4010101, 4010901, 4011106, 4080100, 4100100, 5011102, 8010601,
                                    8010602, 8010604, 8010809, 9901023, 70105000, 71000007};
    static const int kChapter2[] = {20300, 20310, 20311, 20320, 20330, 30400, 10500};
    if (chapterId == 1)
        for (int c : kChapter1)
            if (c == code) return true;
    if (chapterId == 2)
        for (int c : kChapter2)
            if (c == code) return true;
    return false;
}

// ---- chapter 1

int StartSpaceFromEnvironment() { return int(platform::EnvironmentNumber("BRACKWOOD_START_SPACE", 1, 11).value_or(1)); }

namespace {

// A list of at most `most` words separated by blanks from the environment value `name`, each
// read by `read` (which says why a word is wrong); empty when unset, or when the value is not
// such a list (reported on standard error, with `what` naming the words).
template <typename T, typename Read>
std::vector<T> ListFromEnvironment(const char* name, size_t most, const char* what, Read read) {
    // An unset variable gives an empty list silently. One that is set but empty still goes through
    // the loop once, with an empty word for `read` to judge.
    const char* text = std::getenv(name);
    if (!text) return {};
    std::vector<T> list;
    std::string why;
    // The words handed to `read` are views into this string, so it has to outlive the loop.
    const std::string all = text;
    // The bound is `<=` so that a blank at the very end yields a last, empty word instead of
    // passing unnoticed. For "5 12" (size 4) the words start at 0 and 2; then `at` becomes 5 and
    // the loop ends.
    for (size_t at = 0; at <= all.size() && why.empty();) {
        // When no blank is left, find answers npos, and min turns that into the end of the string.
        const size_t end = std::min(all.find(' ', at), all.size());
        // A refusing `read` must fill `why`: that is what ends the loop and reports the word. If
        // it returned nothing and left `why` empty, the word would be dropped silently.
        if (const auto item = read(std::string_view(all).substr(at, end - at), &why)) list.push_back(*item);
        at = end + 1;
    }
    if (why.empty() && list.size() > most) why = "it holds more than " + std::to_string(most) + " " + what;
    // One wrong word discards the whole list, including the good words before it, so a start is
    // never made with half of the requested values.
    if (!why.empty()) {
        std::fprintf(stderr, "%s=\"%s\" is ignored: %s.\n", name, text, why.c_str());
        std::fflush(stderr);
        return {};
    }
    return list;
}

}  // namespace

std::vector<aStartCall> StartCallsFromEnvironment() {
    return ListFromEnvironment<aStartCall>("BRACKWOOD_START_CALLS", 8, "codes",
                                           [](std::string_view word, std::string* why) -> std::optional<aStartCall> {
        // "C:CODE" names another chapter than the first, which the spaces call as well.
        int chapter = 1;
        // "2:10510" gives chapter 2 and code 10510; "5110401" has no colon and stays with chapter
        // 1. The chapter range 1 to 8 matches the chapters NewGameEpizode can make.
        if (const size_t colon = word.find(':'); colon != std::string_view::npos) {
            const auto id = platform::ParseWholeNumber(word.substr(0, colon), 1, 8, why);
            if (!id) return std::nullopt;
            chapter = int(*id);
            word = word.substr(colon + 1);
        }
        const auto code = platform::ParseWholeNumber(word, 1, 999999999, why);
        if (!code) return std::nullopt;
        return aStartCall{chapter, int(*code)};
    });
}

std::vector<int> StartBagFromEnvironment() {
    return ListFromEnvironment<int>("BRACKWOOD_START_BAG", 8, "objects",
                                    [](std::string_view word, std::string* why) -> std::optional<int> {
        const auto id = platform::ParseWholeNumber(word, uint64_t(kFirstInventoryObject), uint64_t(kLastInventoryObject), why);
        if (!id) return std::nullopt;
        return int(*id);
    });
}

std::optional<std::array<float, 4>> StartPlaceFromEnvironment() {
    const char* text = std::getenv("BRACKWOOD_START_PLACE");
    if (!text) return std::nullopt;
    std::array<float, 4> at{};
    int used = 0;
    // sscanf does not count %n in its answer, so 4 means four numbers read and `used` set; the
    // later tests rely on that order. For "10 0 -20 90" `used` is 11 and text[11] is the end. A
    // trailing blank or letter fails the end test, and a fourth number written as "nan", "inf" or
    // "4." fails the digit test.
    const bool numbers = std::sscanf(text, "%f %f %f %f%n", &at[0], &at[1], &at[2], &at[3], &used) == 4 &&
                         text[used] == '\0' && std::isdigit(static_cast<unsigned char>(text[used - 1]));
    // Starting from `numbers` matters: after a failed read the array still holds zeros, which
    // would pass the range test.
    bool inside = numbers;
    // The digit test above sees just the fourth number, so "inf" or "nan" among the first three is
    // caught here. The heading is held to the same limit as the coordinates.
    for (float v : at) inside = inside && std::isfinite(v) && std::fabs(v) <= kStartPlaceReach;
    if (!inside) {
        std::fprintf(stderr, "BRACKWOOD_START_PLACE=\"%s\" is ignored: %s.\n", text,
                     numbers ? "a number lies outside the story's extent" : "it is not four numbers x y z heading");
        std::fflush(stderr);
        return std::nullopt;
    }
    return at;
}

// 0 can stand for "no sequence" because the accepted range starts at 1; GameSetEpizode tests the
// answer as a condition.
int StartSequenceFromEnvironment() {
    return int(platform::EnvironmentNumber("BRACKWOOD_START_SEQUENCE", 1, 65535).value_or(0));
}

int aGameEpizode_01::GameSetEpizode(aEvent e) {
    aGameEpizodeBase::GameSetEpizode(e);
    EpiUseCal(1, 1);
    LocSetAct(10101, 0);
    // The player stands in the manor's hall, where the first view's lights shine, just inside
    // the front door, facing into the house.
    Place(kPlayer, kManorStart[0], kManorStart[1], kManorStart[2], kManorStartHeading);
    // A test that plays another space starts there, entered by the chapter's own call.
    if (const int space = StartSpaceFromEnvironment(); space != 1) EpiUseCal(1, space);
    // The codes are issued after the start space is entered, in the order in which the variable
    // lists them.
    for (const aStartCall& call : StartCallsFromEnvironment()) EpiUseCal(call.chapter, call.code);
    for (const int object : StartBagFromEnvironment()) BagAdd(object, 0);
    // Comes after the start codes because some of them, such as 3040002 and 11102, place the
    // player themselves.
    if (const auto at = StartPlaceFromEnvironment()) Place(kPlayer, (*at)[0], (*at)[1], (*at)[2], (*at)[3]);
    if (const int sequence = StartSequenceFromEnvironment()) ActorSeqPlay(kPlayer, sequence);
    return 0;
}

// The closing steps come before the code is looked up, so they take effect even for a code that
// has no row.
int aGameEpizode_01::GameUserCall(aEvent e) {
    // Every code first closes what a page or a panel may have left open.
    LocSetDeAct(9604);
    ObjSetAccOff(115018);
    ObjPreHid(115018);
    ObjPreHid(115019);
    ActionIconHide();
    return aGameEpizodeBase::GameUserCall(e);
}

// Two kinds of rows share this switch. The rows that enter a space leave it by `break` and pass
// through EndEntry at the bottom; the story rows return true at once and skip it. A new row must
// pick its exit accordingly.
bool aGameEpizode_01::UserCall(int code) {
    auto colliders = [&](std::initializer_list<int> ids, bool on) {
        for (int c : ids) on ? AccSetOn(c) : AccSetOff(c);
    };
    switch (code) {
        case 1:
            EnterSpace(1);
            Cameras(kCameras01, true);
            break;
        case 2:
            EnterSpace(2);
            SetAutoCameras(kCameras02, 0);
            // Passes 1 where Cameras would pass 0, which is why this row does not use that helper.
            SetAutoCamerasOn(1);
            ObjPreHid(25008);
            break;
        case 3:
            EnterSpace(3);
            Cameras(kCameras03, true);
            break;
        case 4:
            EnterSpace(4);
            Cameras(kCameras04, true);
            break;
        // No camera file is loaded here: EnterSpace has turned the automatic cameras off, and the
        // fixed location gives the view. Codes 51, 7 and 9 work the same way.
        case 5:
            EnterSpace(5);
            LocSetAct(50009, 0);
            break;
        case 6:
            EnterSpace(6);
            Cameras(kCameras06, true);
            break;
        case 7:
            EnterSpace(7);
            LocSetAct(79601, 0);
            break;
        case 8:
            EnterSpace(8);
            Cameras(kCameras08, true);
            break;
        case 9:
            EnterSpace(9);
            LocSetAct(90001, 0);
            break;
        // Chooses neither a location nor cameras; the automatic ones stay off after EnterSpace.
        case 10:
            EnterSpace(10);
            break;
        case 11:
            EnterSpace(11);
            Cameras(kCameras11, true);
            // Sequence 11302 of space 11 shows this presentation just before it leaves for space
            // 3, so entering again by this code takes it away.
            ObjPreHid(110001, 2);
            break;
        case 21:
            EnterSpace(2);
            LocSetAct(20002, 0);
            Cameras(kCameras02, false);
            break;
        case 41:
            EnterSpace(4);
            LocSetAct(40025, 0);
            break;
        case 51:
            EnterSpace(5);
            LocSetAct(50010, 0);
            break;
        // Unlike code 6 it loads no cameras. Space 11 uses it at sequence 11162, where the player
        // goes through the door and the walk 11163 carries on in space 6.
        case 61:
            EnterSpace(6);
            break;
        // The move sequences in space 11's GameActor drive these three codes: 112 comes at
        // sequence 11301, 113 at 3200 and 111 at 3201. Code 112 leaves collider 30271 as it is.
        case 111: colliders({110006, 30270, 30271}, true); return true;
        case 112: colliders({110006, 30270}, false); return true;
        case 113: ObjPreSho(110001, 3); return true;
        case 10402: LocSetAct(40012, 0); return true;
        case 11002: LocSetAct(100001, 0); return true;
        case 11102: Place(kPlayer, -326.938f, 30.3686f, -870.59f, 180.0f); return true;
        case 666666:
            // The telephone of the global space.
            LocSetAct(9691, 0);
            ObjPreSho(kTelephoneKeypad);
            return true;
        case 1010209:
            Hide(5032);
            for (int o : {15032, 15031, 15030, 15037}) ObjSetAccOff(o);
            return true;
        case 1060109:
            colliders({60005, 60007, 60024, 60006}, false);
            Hide(5029);
            return true;
        case 3040001:
            colliders({40014, 40016, 40017, 40018, 40019, 40031, 40013}, true);
            AccSetOff(40027);
            ColSetLayOn(2, 40120);
            ColSetLayOn(2, 40111);
            ColSetLayOff(2, 40110);
            ObjPreSho(45006);
            VarSetByte(40006, 0);
            VarSetByte(40004, 2);
            return true;
        // Issued by space 11 at sequence 6301, when the progress byte goes from 7 to 8. The whole
        // change of place happens between the fade-out and the fade-in.
        case 3040002:
            StartChapterOrHint(103);
            GameFadeOut(0.5f);
            VarSetByte(13, 1);
            // Must come before the voice line and the crane cameras below: entering space 4 stops
            // the sounds and loads that space's usual camera file, which would undo both.
            Call(4);
            TimSta(409, 3000);
            AccSetOff(110011);
            SouPla(40013, 2);
            SetAutoCameras(kCranes04, 0);
            Place(kPlayer, 174.0f, 118.0f, -202.0f, -156.0f);
            LocSetAct(40002, 0);
            SetAutoCamerasOn(0);
            GameFadeIn(0.5f);
            return true;
        // Turns on again the collider that 3040002 turned off, one of space 11's ways to space 4.
        case 3040003: AccSetOn(110011); return true;
        // Follows the final conversation of space 11, whose GameSeduction has already faded out,
        // so this row just fades in.
        case 5011101:
            Hide(5035);
            colliders({110038, 110039}, false);
            Call(5011102);
            Call(4011106);
            Call(1);
            ObjPreSetOri(kPlayer, 0, 90.0f);
            GameFadeIn(0.5f);
            VarSetByte(10064, 0);
            // Releases the player, whom space 11 blocked when the wooden arm was given. Without
            // this the player would stay blocked in space 1.
            ActorBlocked(kPlayer, 0);
            LocSetAct(10104, 0);
            return true;
        case 5110401:
            GameFadeOut(0.5f);
            AccSetOn(110039);
            ObjPreSetOri(5035, 0, -55.0f);
            ObjPreSho(5035, 0);
            ObjPreSetOri(5032, 0, -45.0f);
            ObjPreSho(5032, 0);
            ActorSetLookAtChar(5035, 0x32000001);
            ActorSetLookAtChar(kPlayer, 0x3200000d);
            ObjPreSet3DAni(5032, 0, 0x310000c2, 1.0f);
            Call(11102);
            Call(11);
            // Space 11's GameTimer answers each tick of this timer with the bird's line and flap,
            // until ActionWithArm stops it.
            TimSta(1101, 25000);
            GameFadeIn(0.5f);
            return true;
        case 6011101:
            GameFadeOut(0.5f);
            SetAutoCamerasOff();
            LocSetAct(11102, 0);
            Call(5011102);
            Call(4011106);
            ObjPreSetOri(kPlayer, 0, 170.0f);
            ActorSetLookAtChar(kPlayer, 0x3200000e);
            ActorSetLookAtChar(5036, 0x32000001);
            GameFadeIn(0.5f);
            VarSetByte(10065, 1);
            // The line depends on the bag: 10514 when object 5151, the machine from space 11's
            // shed, is in it, otherwise 10513.
            SouPla(BagIsIn(5151) ? 10514 : 10513, 1);
            return true;
        case 7010100:
            ObjPreSho(75002, 4);
            ObjPreSho(75002, 5);
            ObjSetAccOn(75002, 4, 5);
            return true;
        case 7010900:
            VarSetByte(AVAR_PROGRESS, 22);
            VarSetByte(43, 1);
            ActorStopAnimation(kPlayer);
            ActorPlayAnimation(kPlayer, 0x3100008d, 1, 1.0f, 0, 0, 0, 0, 0);
            Object3dSetParent(100050);
            ObjPreSetPos(100050, 0, 1052.0f, 150.0f, 185.0f);
            ColSetLayOff(2, 120);
            ActorSetRun(kPlayer, 1);
            ActorSetJump(kPlayer, 1);
            ActorSetTurnLeft(kPlayer, 1);
            ActorSetTurnRight(kPlayer, 1);
            ActorReset(kPlayer);
            ActorAddDefaultMove(kPlayer);
            ActorSetMoveAnis(kPlayer, 0x31000007, 0x31000008, 0x31000009, 0x3100000a);
            LocSetAct(10105, 0);
            ObjPreSetOri(kPlayer, 0, -170.0f);
            Cameras(kCameras01, false);
            GameFadeIn(0.5f);
            // Comes last because the row of code 1 enters space 1 and turns its automatic cameras
            // on; until then location 10105 is shown with them off.
            Call(1);
            return true;
        case 9901021: colliders({20004, 10002}, false); return true;
        case 9901022: colliders({20004, 10002}, true); return true;
        // Opens the passage between spaces 11 and 6 for a move sequence: four colliders go off
        // while the player is led through. Code 9906022 turns the same four on again, so the two
        // lists have to stay alike.
        case 9906021:
            colliders({60001, 110014, 60030, 110012}, false);
            ObjPreSho(110001, 4);
            return true;
        case 9906022:
            colliders({60001, 110014, 60030, 110012}, true);
            ObjPreHid(110001);
            return true;
        // Starts a chain that ends in space 11's GameActor: sequence 6002 leads to 6001, which
        // issues 9906022 and hides the presentation 0 shown here.
        case 9906023:
            LocSetAct(110902, 0);
            ObjPreSho(110001, 0);
            ActorSeqPlay(kPlayer, 6002);
            return true;
        default: return false;
    }
    // The entry rows end here.
    EndEntry();
    return true;
}

// ---- chapter 2

int aGameEpizode_02::GameSetEpizode(aEvent e) {
    aGameEpizodeBase::GameSetEpizode(e);
    BagAdd(5118, 0);
    dMag.ColorDiffuse[DCRed] = 0.3f;
    dMag.ColorDiffuse[DCGreen] = 0.3f;
    dMag.ColorDiffuse[DCBlue] = 0.4f;
    for (int c : {DCRed, DCGreen, DCBlue}) dMag.ColorAmbient[c] = 0.09f;
    // Under the usual three-term formula the divisor is 1 + 0·d + 0·d², so the light does not
    // weaken with distance d inside its range.
    dMag.Attenuation[0] = 1.0f;
    dMag.Attenuation[1] = 0.0f;
    dMag.Attenuation[2] = 0.0f;
    dMag.Range = 300.0f;
    dMag.x = -734.0f, dMag.y = 310.0f, dMag.z = -94.0f;
    dMag.targetObject = 35007;
    dMag.targetPresentation = 0;
    // p2 picks the point at which the chapter starts; other values add nothing to the set-up
    // above. The three codes have no row in UserCall below and are on the accepted list.
    switch (e.p2) {
        case 3: EpiUseCal(2, 20300); break;
        case 4: EpiUseCal(2, 30400); break;
        case 5: EpiUseCal(2, 10500); break;
        default: break;
    }
    return 0;
}

bool aGameEpizode_02::UserCall(int code) {
    switch (code) {
        // Enters no space, so the sounds, the timers and the current space stay as the caller left
        // them.
        case 10510:
            for (int v : {50036, 50031, 50037}) VarSetByte(v, 0);
            VarSetByte(50029, 2);
            ObjPreHid(55036);
            ObjPreHid(55027);
            ObjPreSho(55027, 0);
            for (int c : {50018, 50019, 50021, 50023, 50039, 50002}) AccSetOn(c);
            for (int c : {50044, 50009, 50010}) AccSetOff(c);
            ObjPreSetAsyKeyFocOn(kPlayer, 0);
            ActorAddDefaultMove(kPlayer);
            Place(kPlayer, -381.0f, 144.0f, -460.0f, 50.0f);
            LocSetAct(50005, 0);
            return true;
        case 30340:
            ObjPreHid(35025);
            AccSetOff(30122);
            AccSetOff(30199);
            return true;
        default: return false;
    }
}

// ---- chapter 3

void aGameEpizode_03::EnterSpace8() {
    // Timers stop here too, which the shared EnterSpace does not do. A row that needs a timer in
    // space 8 must start it after this call.
    TimStoAll();
    SouStoAll(kStopReason);
    SetAutoCamerasOff();
    SetSpace(8, 0);
    Cameras(kCameras08Chapter3, true);
}

bool aGameEpizode_03::UserCall(int code) {
    switch (code) {
        case 8: EnterSpace8(); return true;
        case 30802003: ObjSetAccOn(85007); return true;
        case 30801003:
            EnterSpace8();
            // EnterSpace8 has just turned the automatic cameras on; this row wants them off, while
            // 40801004 keeps them.
            SetAutoCamerasOff();
            // The byte 80029 and the collider 80029 in the list below share nothing but the
            // number. The byte gets 3 here and 4 in row 40801004.
            VarSetByte(80029, 3);
            ObjSetAccOn(85007);
            for (int c : {80951, 80900, 80901, 80903, 80904, 80905, 80029, 80906, 80023}) AccSetOn(c);
            for (int c : {80902, 80035, 80032, 80027, 80033, 80034, 80024, 80025, 80952}) AccSetOff(c);
            // The two groups of layers are exchanged as a pair: 80111 to 80113 on, 80121 to 80123
            // off. Changing one loop alone would leave both groups on or both off.
            for (int l : {80111, 80112, 80113}) ColSetLayOn(2, l);
            for (int l : {80121, 80122, 80123}) ColSetLayOff(2, l);
            AccSetLookAtOff(80023);
            AccSetLookAtOff(80027);
            ObjSetAccOn(85207, 0, 0);
            ObjSetAccOff(85210, 0, 0);
            ObjSetAccOff(85205, 0, 2);
            ObjPreHid(85210, 0);
            ObjPreHid(85210, 1);
            ObjPreHid(85205, 0);
            ObjPreHid(85221, 0);
            ObjPreHid(85101, 0);
            ObjPreSho(85222, 0);
            ObjPreSho(85222, 1);
            return true;
        case 30803003:
            LocSetAct(80002, 0);
            Place(kPlayer, 515.0f, 129.0f, -375.0f, -80.0f);
            return true;
        case 40801004:
            EnterSpace8();
            VarSetByte(80029, 4);
            ObjPreSho(85210, 0);
            ObjPreSho(85205, 0);
            ObjSetAccOn(85210, 0, 0);
            // Restores hot spot 0 alone, although 30801003 turned off 0 to 2 of this object.
            ObjSetAccOn(85205, 0, 0);
            AccSetOn(80902);
            AccSetOn(80903);
            // Takes back most of what 30801003 turned on; of that row's colliders, 80951 and 80903
            // are not turned off here.
            for (int c : {80035, 80904, 80032, 80905, 80901, 80031, 80023, 80906, 80029, 80030, 80900, 80024,
                          80025, 80952, 80027})
                AccSetOff(c);
            ObjSetAccOff(85207, 0, 0);
            ObjPreHid(85207, 0);
            ObjSetAccOff(85224, 0, 2);
            ObjPreSho(85221, 0);
            ObjPreSho(85222, 0);
            ObjPreSho(85222, 1);
            ObjPreSho(85101, 0);
            return true;
        case 71001007:
            ActorStopAnimation(5029);
            ActorReset(5029);
            ObjPreSho(5029, 0);
            ActorAddDefaultMove(5029, 0x310000be, 0);
            ActorPoseStart(5029);
            ActorPoseDefaultMove(5029);
            Place(5029, 1089.0f, 150.0f, 115.0f, -3.9f);
            ActorAdvance(5029);
            ActorBlendingBreak(5029);
            SetAutoCamerasOff();
            VarSetByte(100075, 7);
            ActorReset(5029);
            ActorStopAnimation(5029);
            AccSetOn(100114);
            VarSetByte(100078, 1);
            return true;
        default: return false;
    }
}

// The caller owns the new object. An id outside 1 to 8 gives null, so the answer must be tested
// before use.
aEpizode* NewGameEpizode(int chapterId) {
    switch (chapterId) {
        case 1: return new aGameEpizode_01;
        case 2: return new aGameEpizode_02;
        case 3: return new aGameEpizode_03;
        case 4: return new aGameEpizode_04;
        case 5: return new aGameEpizode_05;
        case 6: return new aGameEpizode_06;
        case 7: return new aGameEpizode_07;
        case 8: return new aGameEpizode_08;
        default: return nullptr;
    }
}
