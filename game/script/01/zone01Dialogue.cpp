// The dialogue-choice rules of space 1: sequences chained to sequences and scenes, the camera and
// the player placed while a conversation goes on, story steps when a sequence ends, and the
// answer-order conversation in which four answers must come in one order.
#include "game/engine/proj/ekWinMain.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/01/zone01Steps.h"
#include "game/script/aGameDef.h"

namespace {

// Sorts dialogue events by the kind in p1 and hands on the ended sequence from p2, or the element
// or line from p3. Conversations are chains: the end of one sequence starts the next in
// SequenceEnded, sometimes with a movie, a fade or a story variable between. As lines start and
// end, two range tables choose where the player stands and which view is shown. The answer-order
// conversation keeps its place between events in space01::answerStep, which must be reset before
// its sequence starts.
constexpr int kSequenceEnded = 1, kLineChosen = 2, kExitChosen = 4, kLineStarted = 8, kLineSoundEnded = 16;
constexpr float kFade = 0.5f;
// SequenceEnded has the same number as a literal case, so the two must change together.
constexpr int kAnswerSequence = 10171;

// ---- the player placed for a conversation in scene 9

struct aSetUp {
    float x, y, z, heading;
    int view;
};
// Entry 0 is a filler: SetUpOf returns 0 for a line without a set-up, so the real ones count from
// 1.
constexpr aSetUp kSetUps[5] = {
    {0, 0, 0, 0, 0},
    {-1635.5f, 282.3f, -171.9f, 113.6f, 10906},
    {-1635.1f, 282.3f, -171.8f, 118.4f, 10907},
    {-1636.7f, 282.3f, -173.1f, 108.5f, 10908},
    {-1630.5f, 282.3f, -169.7f, 118.3f, 10901},
};

// Takes n from 1 to 4. Entry 0 would put the player at the origin with location 0, and a larger n
// reads past the array; both callers test for 0 first.
void SetUp(aStoryApi& s, int n) {
    const aSetUp& u = kSetUps[n];
    space01::Place(s, kPlayer, u.x, u.y, u.z, u.heading);
    s.ActorSetLookAtChar(kPlayer, 0x32000008);
    s.LocSetAct(u.view, 0);
}

// Both ends are included, so a single line has first equal to last.
struct aLineRange {
    int first, last, setUp;
};
// The set-up each line takes when it starts (choice lines) or when its sound ends.
constexpr aLineRange kWhenStarted[] = {
    {10335, 10340, 1}, {10359, 10360, 1}, {10363, 10363, 1}, {10370, 10376, 1},
};
// Grouped by set-up, not by line number, and the ranges do not overlap. A line may be in both
// tables: 10335 takes set-up 1 when it starts and 3 when its sound ends. A line in neither, such
// as 10354, leaves player and view alone.
constexpr aLineRange kWhenEnded[] = {
    {10332, 10332, 1}, {10342, 10342, 1}, {10346, 10346, 1}, {10351, 10351, 1}, {10356, 10356, 1},
    {10367, 10367, 1}, {10380, 10380, 1}, {10385, 10385, 1}, {10387, 10387, 1},
    {10337, 10337, 2}, {10340, 10340, 2},
    {10333, 10333, 3}, {10335, 10336, 3}, {10338, 10339, 3}, {10343, 10343, 3}, {10347, 10347, 3},
    {10352, 10352, 3}, {10355, 10355, 3}, {10359, 10360, 3}, {10363, 10363, 3}, {10370, 10376, 3},
    {10381, 10381, 3}, {10386, 10386, 3},
    {10334, 10334, 4}, {10341, 10341, 4}, {10344, 10345, 4}, {10348, 10350, 4}, {10353, 10353, 4},
    {10357, 10357, 4}, {10361, 10362, 4}, {10364, 10364, 4}, {10369, 10369, 4}, {10377, 10379, 4},
    {10382, 10384, 4}, {10388, 10388, 4},
};

template <int N>
int SetUpOf(const aLineRange (&ranges)[N], int line) {
    for (const aLineRange& r : ranges)
        if (line >= r.first && line <= r.last) return r.setUp;
    return 0;
}

// An object put away like this needs both ObjPreSho and a new position to be seen again, as
// LineSoundEnded does for 5029.
void Hide(aStoryApi& s, int object) {
    s.ObjPreHid(object);
    s.ObjPreSetPos(object, 0, 0.0f, -90.0f, 0.0f);  // out of sight below the floor
}

// ---- sequence ended

void SequenceEnded(aStoryApi& s, int sequence) {
    switch (sequence) {
        case 10117: s.ObjSetAccOn(15032, 1, 1); break;
        case 10170: s.SedSta(10428); break;
        case 10171: s.SouPla(10468, 1); break;
        case 10186: s.ObjSetAccOn(15070, 2, 2); break;
        case 10194: s.ObjSetAccOn(15070, 3, 3); break;
        case 10200: s.ObjSetAccOn(15070, 4, 4); break;
        case 10204:
            s.LocSetAct(10603, 0);
            s.EpiUseCal(1, 8010601);
            break;
        case 10230: s.SedSta(10235); break;
        case 10235: s.SedSta(10248); break;
        case 10248:
            s.ActorSetLookAtOff(kPlayer);
            s.ActorSetLookAtOff(5028);
            s.MoviePlay("E08A01S06AN09", 0, 0);
            // Switched off before the view is set, so the automatic choice cannot replace 10603.
            s.SetAutoCamerasOff();
            s.LocSetAct(10603, 0);
            GameFadeOut(kFade);  // black until the chain of lines 10260, 10261, 10307 ends
            Hide(s, 5029);
            s.SouPla(10260, 1);
            break;
        case 10317:
            GameFadeOut(kFade);
            GameFadeIn(kFade);
            s.SedSta(10322);
            break;
        case 10322:
            s.MoviePlay("E08A01S08AN02", 0, 0);
            s.SedSta(10326);
            break;
        case 10326:
            ActionIconShow(6);
            s.ActorSetLookAtOff(kPlayer);
            break;
        case 10332:
            // The end of this line's sound brings set-up 4, which returns the view to 10901.
            s.SouPla(10341, 1);
            s.VarSetByte(kProgressByte, 10);
            break;
        case 10355:
            s.SouPla(10366, 1);
            s.VarSetByte(kProgressByte, 20);
            s.EpiUseCal(1, 71000007);
            break;
        case 10367:
            s.SedSta(10389);
            GameFadeOut(kFade);
            s.ActorAddDefaultMove(5030);
            // 5030 is moved and turned between the two fades, so the jump is not seen.
            s.ObjPreSetPos(5030, 0, -1658.9723f, 282.0653f, -160.2712f);
            s.ActorAdvance(5030);
            s.ActorBlendingBreak(5030);
            s.ObjPreSetOri(5030, 0, -90.0f);
            GameFadeIn(kFade);
            ActorPoseStart(5030);
            ActorPoseDefaultMove(5030);
            AddTopic(1400199);
            break;
        case 10389:
            GameFadeOut(kFade);
            s.EpiUseCal(1, 70105000);
            GameFadeIn(kFade);
            break;
        case 10428: s.SedSta(10439); break;
        case 10439:
            // Must come before the sequence starts: with -1 left from a wrong answer, even the
            // right first answer would count as wrong.
            space01::answerStep = 0;
            s.SedSta(kAnswerSequence);
            break;
        case 10473:
            GameFadeOut(kFade);
            GameFadeIn(kFade);
            s.SedSta(10482);
            break;
        case 10482: s.VarSetByte(10064, 2); break;
        case 10485:
            GameFadeOut(kFade);
            space01::Place(s, 5033, -1563.0232f, 282.0875f, -167.0592f, -90.0f);
            s.ActorSetLookAtOff(5033);
            s.ActorSetLookAtChar(5033, 0x32000007);
            s.ActorBlocked(5033, 1);
            s.MoviePlay("E05A01s12An01", 0, 0);
            GameFadeIn(kFade);
            s.LocSetAct(11201, 0);
            s.SedSta(10488);
            break;
        case 10488:
            GameFadeOut(kFade);
            // Progress 18 is the value PassageTail waits for at sequence 7036.
            s.VarSetByte(kProgressByte, 18);
            s.BagAdd(5063, 1);
            StartChapterOrHint(8);
            Hide(s, 5029);
            Hide(s, 5033);
            s.SwitchAutoActor(kPlayer, 1);
            space01::Place(s, kPlayer, -1582.0312f, 281.9614f, -171.9576f, 45.0f);
            s.LocSetAct(10104, 0);
            s.SetAutoCamerasOn(0);
            GameFadeIn(kFade);
            for (int topic : {1400411, 1400601, 1400602}) AddTopic(topic);
            break;
        case 10516: {
            // MachineStep sets stage 3 and then starts 10516, so the usual result is 3 + 2 = 5,
            // the machine on in its second phase. If it was switched off meanwhile, the stage is 2
            // and becomes 4, off in the second phase, and the block below is skipped.
            const int stage = s.VarGetByte(10065) + 2;
            s.VarSetByte(10065, static_cast<uint8_t>(stage));
            if (stage == 5) {
                s.VarSetByte(10068, 1);
                s.ObjSetAccOn(15106);
            }
            break;
        }
        case 10556: s.VarSetByte(10068, 3); break;
        case 10568:
            s.ObjPreSetPos(5032, 0, 0.0f, -90.0f, 0.0f);
            s.EpiUseCal(1, 8010602);
            break;
        case 111533:
            // Byte 10068 stays 0 through 111534 and 111535 as far as these cases go, and becomes 2
            // when the last one ends.
            s.VarSetByte(10068, 0);
            s.SedSta(111534);
            break;
        case 111534: s.SedSta(111535); break;
        case 111535:
            s.VarSetByte(10068, 2);
            s.ObjPreSho(15106, 10);
            break;
        default: break;
    }
}

// ---- the answer-order conversation: 501110204, 501110203, 501110201, 501110202

struct aAnswer {
    int element, expected, line;
};
// The expected steps must run from 0 without gaps, since Answer moves on by one. The element
// numbers do not follow that order.
constexpr aAnswer kAnswers[] = {
    {501110204, 0, 10464},
    {501110203, 1, 10443},
    {501110201, 2, 10443},
    {501110202, 3, 10445},
};

// A right answer moves the step on; a wrong one stops the sequence, which starts again from its
// beginning when the answer's line has ended. The line plays either way.
void Answer(aStoryApi& s, const aAnswer& a) {
    // The right order takes the step 0, 1, 2, 3, 4. Choosing 501110201 at step 1 fails, because it
    // expects 2, and sets -1. No entry expects -1, so further answers are wrong too until the step
    // is reset.
    if (space01::answerStep == a.expected) {
        space01::answerStep = a.expected + 1;
    } else {
        s.SedSto();
        space01::answerStep = -1;
    }
    s.SouPla(a.line, 1);
}

void LineChosen(aStoryApi& s, int element) {
    // The ordered answers are tried first and return on a match; the elements in the switch below
    // leave answerStep untouched.
    for (const aAnswer& a : kAnswers)
        if (a.element == element) {
            Answer(s, a);
            return;
        }
    switch (element) {
        case 501110101: s.SouPla(10442, 1); break;
        case 501110102: s.SouPla(10444, 1); break;
        case 501110103: s.SouPla(10462, 1); break;
        case 501110104: s.SouPla(10463, 1); break;
        case 8011101:
            // A fixed animation, outside the range 0x310000C2 to 0x310000C8 that the random picks
            // for 5032 draw from.
            s.ObjPreSet3DAni(5032, 0, 0x310000CA, 1.0f);
            s.SedSta(10568);
            break;
        default: break;
    }
}

void LineStarted(aStoryApi& s, int line) {
    switch (line) {
        case 10117:
        case 10119:
        case 10121:
        case 10125:
        case 10126: s.ObjPreSet3DAni(5032, 0, 0x310000C2 + s.GetRandom(6), 1.0f); return;
        default: break;
    }
    // The condition is false for 0, so a line without a set-up moves nobody.
    if (const int n = SetUpOf(kWhenStarted, line)) SetUp(s, n);
}

void LineSoundEnded(aStoryApi& s, int line) {
    if (line == 10176) {
        ScreenFadeOut(255, 255, 255, 0.1f, 1);  // a white flash
        s.VarSetWord(10107, 0);
        // The twelve objects 15057 to 15068 vanish while the screen is white, between the two
        // fades.
        for (int object = 15057; object <= 15068; ++object) s.ObjPreHid(object, 0);
        ScreenFadeIn(255, 255, 255, 0.5f, 1);
        return;
    }
    if (line == 10229) {
        s.SouSetVol(309, 90);
        s.SouPla(309, 1);
        // The companion 5029 comes in.
        s.ActorStopAnimation(5029);
        s.ActorReset(5029);
        s.ObjPreSho(5029);
        s.ActorSetMoverMode(5029, 4);
        space01::Place(s, 5029, -1558.3878f, 229.2822f, -201.6432f, 180.0f);
        // The event of 1601 makes the player and 5028 look round and starts scene 10230; 5029 is
        // hidden again when 10248 ends.
        s.ActorSeqPlay(5029, 1601);
        s.ActorSetLookAtChar(5029, 0x32000001);
        ActorPoseStart(5029);
        ActorPoseDefaultMove(5029);
        return;
    }
    if (const int n = SetUpOf(kWhenEnded, line)) SetUp(s, n);
}

}  // namespace

int aGameZone_01::GameSeduction(aEvent e) {
    // The kinds are separate bits but are compared whole, so a value combining two of them would
    // match no case.
    switch (e.p1) {
        case kSequenceEnded: SequenceEnded(*this, e.p2); break;
        case kLineChosen: LineChosen(*this, e.p3); break;
        case kExitChosen:
            if (e.p3 == 10175) ActionIconShow(6);
            break;
        case kLineStarted: LineStarted(*this, e.p3); break;
        case kLineSoundEnded: LineSoundEnded(*this, e.p3); break;
        default: break;
    }
    return 0;
}
