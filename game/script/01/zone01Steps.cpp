/*
 * Turns rows of constant steps into story calls, made in row order with no wait between them. A
 * kDoor step is what carries a chain over time: it stores a door number and starts timer 109,
 * whose rule finds the row for that number and runs it here. Placing an actor and the door sounds
 * are also called directly by rules that use no rows.
 */
#include "game/script/01/zone01Steps.h"

#include <cstdio>

namespace space01 {

void Place(aStoryApi& s, int actor, float x, float y, float z, float heading) {
    s.ObjPreSetPos(actor, 0, x, y, z);
    s.ObjPreSetOri(actor, 0, heading);
}

void DoorSound(aStoryApi& s, bool opening) { s.SouPla((opening ? 316 : 318) + s.GetRandom(2), 1); }

// Steps a table row leaves out default to kEnd, so short rows stop by themselves; a row with all
// ten steps, like door 6, ends with the array.
void RunSteps(aStoryApi& s, const aStep (&steps)[kMaxSteps]) {
    for (const aStep& step : steps) {
        switch (step.op) {
            case aOp::kEnd: return;
            case aOp::kPlay: s.ActorSeqPlay(step.a, step.b); break;
            case aOp::kStop: s.ActorSeqStop(step.a, step.b); break;
            case aOp::kView: s.LocSetAct(step.a, 0); break;
            case aOp::kOn: s.AccSetOn(step.a); break;
            case aOp::kOff: s.AccSetOff(step.a); break;
            case aOp::kShow: s.ObjPreSho(step.a, step.b); break;
            case aOp::kHide: s.ObjPreHid(step.a, step.b); break;
            case aOp::kCamerasOff: s.SetAutoCamerasOff(); break;
            case aOp::kCamerasOn: s.SetAutoCamerasOn(step.a); break;
            case aOp::kCameras: {
                char file[48];
                // A step with a = 3 names 01_camera03.A3D; the buffer holds the path even for the
                // longest int.
                std::snprintf(file, sizeof file, ".\\data\\cameras\\01_camera%02d.A3D", step.a);
                s.SetAutoCameras(file, 0);
                s.SetAutoCamerasOn(0);
                break;
            }
            case aOp::kOpenSound: DoorSound(s, true); break;
            case aOp::kCloseSound: DoorSound(s, false); break;
            case aOp::kDoor:
                s.VarSetDwrd(kDoorBeingPassed, step.a);
                s.TimSta(kDoorTimer, step.b);
                break;
            case aOp::kByte: s.VarSetByte(step.a, static_cast<uint8_t>(step.b)); break;
            case aOp::kStory: s.EpiUseCal(1, step.a); break;
        }
    }
}

}  // namespace space01
