// The actor-event and frame-animation rules of space 1. Most door passages are chains of actor
// sequences: the walk to the door names the door and starts the door timer, the timer opens it
// and starts the walk through, and the last sequence's event closes the door behind the player.
// Other sequences start scenes and story steps when they end; four frame animations act when
// they reach certain frames.
#include "game/engine/base/aErr.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/01/zone01Steps.h"
#include "game/script/aGameDef.h"

namespace {

using space01::aOp;
using space01::aStepRow;

// Reacts to two kinds of engine event. GameActor decodes a sequence number and looks for its row
// in kPassages; a row's steps run first, then PassageTail adds what depends on the story's state.
// A number without a row goes to OtherSequence, and one that neither knows is logged. The links of
// a passage are joined only by events: a kPlay step starts a sequence whose own event finds the
// next row, so what must last between links is kept in story variables and the scene.
// Game2DAnimation stands apart and acts on exact frame numbers.
constexpr int kArrivalHint = 1;
// The last argument of the kDoor steps, except in row 1072, which passes 500.
constexpr int kDoorPeriod = 700;

// The door passages, by the sequence that raised the event. Conditional tails follow in
// PassageTail.
constexpr aStepRow kPassages[] = {
    {1002,
     {{aOp::kOpenSound}, {aOp::kStory, 9901021}, {aOp::kStory, 9901023}, {aOp::kPlay, kPlayer, 1001},
      {aOp::kStory, 21}}},  // the front door: chapter 1 takes the player into space 2
    {1021, {{aOp::kPlay, kPlayer, 1022}, {aOp::kDoor, 8, kDoorPeriod}}},
    {1023,
     {{aOp::kCameras, 2}, {aOp::kStop, kPlayer, 1022}, {aOp::kView, 10201}, {aOp::kOn, 10005}, {aOp::kOn, 10006},
      {aOp::kCloseSound}, {aOp::kByte, kArrivalHint, 2}}},
    {1024, {{aOp::kPlay, kPlayer, 1025}, {aOp::kShow, 15002, 0}, {aOp::kDoor, 9, kDoorPeriod}}},
    {1026, {{aOp::kCameras, 1}, {aOp::kCloseSound}, {aOp::kHide, 15002, 0}, {aOp::kOn, 10004}, {aOp::kOn, 10005}}},
    {1041, {{aOp::kPlay, kPlayer, 1042}, {aOp::kDoor, 3, kDoorPeriod}}},
    {1042, {{aOp::kPlay, kPlayer, 1043}, {aOp::kOff, 10009}}},
    {1043,
     {{aOp::kCameras, 4}, {aOp::kView, 10406}, {aOp::kOn, 10008}, {aOp::kOn, 10009}, {aOp::kCloseSound},
      {aOp::kByte, kArrivalHint, 4}}},
    {1044, {{aOp::kPlay, kPlayer, 1045}, {aOp::kShow, 15003, 0}, {aOp::kDoor, 4, kDoorPeriod}}},
    {1046, {{aOp::kCloseSound}, {aOp::kHide, 15003, 0}, {aOp::kOn, 10007}, {aOp::kOn, 10008}}},
    {1071, {{aOp::kView, 10702}, {aOp::kOn, 10073}, {aOp::kCamerasOff}}},
    {1072, {{aOp::kPlay, kPlayer, 1073}, {aOp::kDoor, 7, 500}}},
    {1081, {{aOp::kCloseSound}, {aOp::kOn, 10013}, {aOp::kOn, 10014}, {aOp::kView, 10801}}},
    {1082, {{aOp::kPlay, kPlayer, 1085}, {aOp::kDoor, 1, kDoorPeriod}}},
    {1083,
     {{aOp::kCloseSound}, {aOp::kOn, 10013}, {aOp::kOn, 10012}, {aOp::kHide, 15005, 0}, {aOp::kCamerasOn, 0}}},
    {1084, {{aOp::kPlay, kPlayer, 1086}, {aOp::kDoor, 2, kDoorPeriod}}},
    {1085, {{aOp::kCamerasOff}, {aOp::kOff, 10013}, {aOp::kOff, 10014}, {aOp::kPlay, kPlayer, 1081}}},
    {1091, {{aOp::kPlay, kPlayer, 1092}, {aOp::kDoor, 10, kDoorPeriod}}},
    {1092, {{aOp::kPlay, kPlayer, 1093}, {aOp::kOff, 10017}}},
    {1093, {{aOp::kCamerasOff}, {aOp::kView, 10901}, {aOp::kOn, 10016}, {aOp::kOn, 10017}, {aOp::kCloseSound}}},
    {1094, {{aOp::kCamerasOff}, {aOp::kPlay, kPlayer, 1095}, {aOp::kDoor, 11, kDoorPeriod}}},
    {1096, {{aOp::kCameras, 1}, {aOp::kCloseSound}, {aOp::kOn, 10016}, {aOp::kOn, 10015}, {aOp::kHide, 15006, 0}}},
    {1101, {{aOp::kPlay, kPlayer, 1102}, {aOp::kDoor, 5, kDoorPeriod}}},
    {1102, {{aOp::kPlay, kPlayer, 1103}, {aOp::kByte, kArrivalHint, 10}}},
    {1103, {{aOp::kView, 11001}, {aOp::kOn, 10019}, {aOp::kOn, 10020}, {aOp::kCloseSound}}},
    {1104,
     {{aOp::kCamerasOff}, {aOp::kPlay, kPlayer, 1105}, {aOp::kPlay, 5033, 1995}, {aOp::kDoor, 6, kDoorPeriod}}},
    {1994,
     {{aOp::kCamerasOff}, {aOp::kPlay, kPlayer, 1105}, {aOp::kPlay, 5033, 1995}, {aOp::kDoor, 6, kDoorPeriod}}},
    {1106,
     {{aOp::kCameras, 1}, {aOp::kCloseSound}, {aOp::kOn, 10019}, {aOp::kOn, 10018}, {aOp::kOn, 10162},
      {aOp::kHide, 15007, 0}}},
    {1996,
     {{aOp::kCameras, 1}, {aOp::kCloseSound}, {aOp::kOn, 10019}, {aOp::kOn, 10018}, {aOp::kOn, 10162},
      {aOp::kHide, 15007, 0}}},
    {1111, {{aOp::kPlay, kPlayer, 1112}, {aOp::kDoor, 12, kDoorPeriod}}},
    {1112, {{aOp::kPlay, kPlayer, 1113}, {aOp::kByte, kArrivalHint, 11}}},
    {1113, {{aOp::kView, 11101}, {aOp::kOn, 10022}, {aOp::kOn, 10023}, {aOp::kCloseSound}}},
    {1114, {{aOp::kCamerasOff}, {aOp::kPlay, kPlayer, 1115}, {aOp::kDoor, 13, kDoorPeriod}}},
    {1116, {{aOp::kCameras, 1}, {aOp::kCloseSound}, {aOp::kOn, 10022}, {aOp::kOn, 10021}, {aOp::kHide, 15008, 0}}},
    {1121, {{aOp::kPlay, kPlayer, 1122}, {aOp::kDoor, 14, kDoorPeriod}}},
    {1122, {{aOp::kPlay, kPlayer, 1123}, {aOp::kOff, 10026}}},
    {1123, {{aOp::kView, 11201}, {aOp::kOn, 10025}, {aOp::kOn, 10026}, {aOp::kCloseSound}}},
    {1124, {{aOp::kCamerasOff}, {aOp::kPlay, kPlayer, 1125}, {aOp::kDoor, 15, kDoorPeriod}}},
    {1126, {{aOp::kCameras, 1}, {aOp::kCloseSound}, {aOp::kOn, 10025}, {aOp::kOn, 10024}, {aOp::kHide, 15009, 0}}},
    {7031, {{aOp::kPlay, kPlayer, 7032}, {aOp::kDoor, 16, kDoorPeriod}}},
    {7032, {{aOp::kPlay, kPlayer, 7033}, {aOp::kOff, 10032}}},
    {7033,
     {{aOp::kView, 10301}, {aOp::kOn, 10031}, {aOp::kOn, 10032}, {aOp::kCloseSound}, {aOp::kByte, kArrivalHint, 3}}},
    {7034, {{aOp::kCamerasOff}, {aOp::kPlay, kPlayer, 7035}, {aOp::kDoor, 17, kDoorPeriod}}},
    {7036, {{aOp::kCloseSound}, {aOp::kOn, 10031}, {aOp::kOn, 10030}, {aOp::kHide, 15011, 0}}},
};

// The player stops where he is.
void StopPlayer(aStoryApi& s) {
    // The 1 sets the block that MachineStep lifts with 0. Nothing here or in PassageTail lifts it,
    // so whoever calls this relies on a later step to free the player.
    s.ActorBlocked(kPlayer, 1);
    s.ActorReset(kPlayer);
    s.ActorStopAnimation(kPlayer);
}

// What some passages do after their steps, by the story's state.
void PassageTail(aStoryApi& s, int sequence) {
    // GameActor calls this after RunSteps, so a change the row's steps made to the progress byte
    // is already in this copy. The copy is not read again when case 7036 writes 19.
    const int progress = s.VarGetByte(kProgressByte);
    switch (sequence) {
        case 1023:
            if (progress == 1) {
                // SpotEntered draws one of seven animations for 5032 from the same base with
                // GetRandom(7). The 5 here keeps the pick to the first five, 0x310000C2 to
                // 0x310000C6.
                s.ObjPreSet3DAni(5032, 0, 0x310000C2 + s.GetRandom(5), 1.0f);
                s.SouPla(10126, 1);
            }
            if (progress == 16) {
                // From progress 16 on, action-spot area 10051 replaces 10049, so the icon depends
                // on touching spot 10052 and no longer 10050.
                s.AccSetOn(10051);
                s.AccSetOff(10043);
                s.AccSetOff(10044);
                s.AccSetOff(10049);
            }
            break;
        case 1046:
            // This case leaves the progress as it is, so coming through again while it is still 11
            // makes the same call again.
            if (progress == 11) StartChapterOrHint(7);
            break;
        // The order of the tests is a priority, and at most one conversation starts. With bytes 41
        // and 42 both above zero, 10332 starts and 10355 does not. What follows is in
        // SequenceEnded: the end of 10332 sets the progress to 10, and the end of 10355 sets it to
        // 20.
        case 1093:
            // A conversation may wait in 10901.
            if (s.VarGetByte(41) > 0) {
                s.VarSetByte(kArrivalHint, 9);
                StopPlayer(s);
                s.SedSta(10332);
            } else if (s.VarGetByte(42) > 0) {
                s.TimSto(100);
                StopPlayer(s);
                // The third conversation also needs byte 11 to be zero. Case 1501 in OtherSequence
                // sets that byte to 1, which shuts this branch.
                s.SedSta(10355);
            } else if (s.VarGetByte(43) > 0 && s.VarGetByte(11) == 0) {
                StopPlayer(s);
                s.SedSta(10367);
            }
            break;
        case 1113:
            // The row has just set view 11101; at progress 16 this replaces it with 11102 and
            // moves the player between the fades, so the jump is not seen. The end of 10170 then
            // leads through 10428 and 10439 to the answer-order conversation.
            if (progress == 16) {
                GameFadeOut(0.5f);
                s.LocSetAct(11102, 0);
                space01::Place(s, kPlayer, -1527.98f, 282.079f, -123.71f, 170.0f);
                GameFadeIn(0.5f);
                s.SedSta(10170);
            }
            break;
        case 1123:
            // Byte 10065 is the machine stage of the bag rules, and only stage 2 is rewritten.
            // Stage 5 is one MachineStep can switch off, to 4; stage 1 falls to its default, so
            // using the machine then changes no stage.
            if (s.VarGetByte(10065) == 2) s.VarSetByte(10065, s.BagIsIn(5151) ? 5 : 1);
            s.VarSetByte(kArrivalHint, 12);
            break;
        case 7036:
            // Progress 18 is what the end of dialogue sequence 10488 sets. Writing 19 at once
            // keeps the block from running again on the next pass, even though bytes 48 and 49
            // stay above zero.
            if (s.VarGetByte(49) > 0 && s.VarGetByte(48) > 0 && progress == 18) {
                s.VarSetByte(kProgressByte, 19);
                StartChapterOrHint(105);
                s.EpiUseCal(1, 6011101);
            }
            break;
        default: break;
    }
}

// The other sequences; false for one without a rule.
bool OtherSequence(aStoryApi& s, int sequence) {
    // True means the number is known, not that something was done: a case whose condition fails
    // still returns true, so GameActor does not log it.
    switch (sequence) {
        case 1000:
            // The companion walks on as an agent.
            s.ActorSetSmoothMovement(5028);
            s.AgentAddGoAt(5028, 3, 0, 1);
            s.AgentStart(5028);
            return true;
        // Both are played elsewhere, 1073 by row 1072 and 1600 by PlaceCompanion. They need no
        // reaction and are listed only to keep them out of the log.
        case 1073:
        case 1600: return true;
        case 1501:
            // Events are matched by sequence number, not by actor. Case 11130 plays 1501 on 5030,
            // and the event of that sequence sets the player going here: 1502, then 1503, which
            // changes the location.
            if (s.LocIsAct(10501)) {
                ActorPoseHold(kPlayer);
                s.VarSetByte(11, 1);
                s.ActorSeqPlay(kPlayer, 1502);
            }
            return true;
        case 1502: s.ActorSeqPlay(kPlayer, 1503); return true;
        case 1503:
            s.VarSetDwrd(10079, 12027);
            s.LocSetAct(12027, 0);
            s.TimSta(107, 100);
            return true;
        case 1504: ActorPoseHold(kPlayer); return true;
        case 1601:
            s.ActorSetLookAtChar(kPlayer, 0x32000007);
            s.ActorSetLookAtChar(5028, 0x32000007);
            s.SedSta(10230);
            return true;
        case 2003:
            space01::DoorSound(s, false);
            s.EpiUseCal(1, 9901022);
            // Read after story step 9901022, so a progress change made by that step counts for
            // this test.
            if (s.VarGetByte(kProgressByte) == 9) {
                s.MoviePlay("E04A01S01An01", 0, 0);
                s.EpiUseCal(1, 4010101);
            }
            return true;
        case 11110:
            if (s.LocIsAct(10501)) ActorPoseEnd(kPlayer);
            return true;
        case 11130:
            if (s.LocIsAct(10501)) {
                s.SouPla(10180, 1);
                s.ActorAddDefaultMove(5030, 0x3100008E, 131);
                s.ActorSeqPlay(5030, 1501);
            }
            return true;
        default: return false;
    }
}

}  // namespace

// The table takes precedence: a number given a row in kPassages no longer reaches its case in
// OtherSequence. Extra behaviour for a sequence with a row therefore belongs in PassageTail. The
// result is 0 on every path, also for an unknown sequence.
int aGameZone_01::GameActor(aEvent e) {
    // Every step kind of a sequence runs the sequence's row.
    const int sequence = DecodeActorStep(e.p3).sequence;
    if (const aStepRow* row = space01::FindRow(kPassages, sequence)) {
        space01::RunSteps(*this, row->steps);
        PassageTail(*this, sequence);
    } else if (!OtherSequence(*this, sequence)) {
        aErr::Log4(0, "aGameZone_01::GameActor - ", e.p1, e.p2, e.p3, e.p4);
    }
    return 0;
}

// Frames are compared for equality and nothing is remembered, so a rule runs each time its frame
// is reported. 15014 and 15016 wait for the last frame, which the event brings in p5, while 15004
// and 15005 act at fixed frames within the animation.
int aGameZone_01::Game2DAnimation(aEvent e) {
    const int animation = e.p1, frame = e.p4, last = e.p5;
    switch (animation) {
        case 15014:
            if (frame == last) {
                // The variable and the location get different numbers here, unlike case 1503 in
                // OtherSequence, which writes 12027 to both.
                VarSetDwrd(10079, 12085);
                LocSetAct(12088, 0);
                ObjPreHid(15103, 1, 2);
            }
            break;
        case 15004:
            if (frame == 13) {
                AccSetOff(10011);
                VarSetByte(10094, 2);
                // Leads on to row 1071, which sets view 10702, switches camera area 10073 on and
                // turns the automatic cameras off.
                ActorSeqPlay(kPlayer, 1071);
            }
            break;
        case 15005:
            if (frame == 3) {
                ObjPrePauAni(15002, 0);
                ObjPreHid(15002, 0);
                ObjPreSho(15002, 1);
                VarSetByte(10095, 2);
            }
            break;
        case 15016:
            if (frame == last) {
                ObjSetAccOff(15039, 7, 7);
                ObjSetAccOn(15039, 6, 6);
            }
            break;
        default: break;
    }
    return 0;
}
