// The sound machine (object 15106), an overlay over any location: four buttons each play an
// effect, a knob of five positions replays the chosen one, and by the story phase of the
// machine an effect starts a choice sequence, a character's answer, or moves the phase on.
#include "game/script/01/aGameZoneRules_01.h"

namespace space01 {
namespace {

constexpr int kMachine = 15106;
constexpr int kStage = 10065;  // lowered by each close
constexpr int kButton = 10066;
constexpr int kKnob = 10067;
constexpr int kPhase = 10068;
constexpr int kEffects[5] = {0, 376, 391, 385, 374};  // by button 1 to 4

bool EffectPlaying(aStoryApi& s) {
    for (int b = 1; b <= 4; ++b)
        if (s.SouIsPla(kEffects[b])) return true;
    return s.SouKinIsPla(5) != 0;  // a voice line
}

void Close(aStoryApi& s) {
    // Lowered without going below 0 (a byte would wrap to 255).
    if (const int stage = Byte(s, kStage); stage > 0) SetByte(s, kStage, stage - 1);
    s.ObjPreHid(kMachine);
    s.ActorBlocked(kPlayer, 0);
    s.ObjSetAccOff(kMachine);
    for (int b = 1; b <= 4; ++b) StopSound(s, kEffects[b]);
    s.TimSto(113);
}

// The answer a voice line gives in phase 2, by 10 x button + knob value.
int PhaseTwoAnswer(int c) {
    switch (c) {
        case 21: case 22: return 10550;
        case 23: case 24: return 10551;
        case 25: return 10552;
        case 31: case 32: return 10547;
        case 33: case 34: return 10548;
        case 35: return 10549;
        case 41: case 42: return 10553;
        case 43: case 44: return 10554;
        case 45: return 10555;
        default: return 0;
    }
}

void Answer(aStoryApi& s) {
    const int v = Byte(s, kButton);
    if (v == 0) return;
    const int w = Byte(s, kKnob);
    switch (Byte(s, kPhase)) {
        case 1: s.SedSta(MachineSequence(v, w)); break;
        case 2: {
            const int c = 10 * v + w;
            if (c >= 11 && c <= 15) s.SedSta(10556);
            else if (const int line = PhaseTwoAnswer(c)) Sound(s, line);
            break;
        }
        case 3:
            Sound(s, 10559);
            SetByte(s, kPhase, 4);
            break;
        case 4:
            Sound(s, 10560);
            SetByte(s, kPhase, 5);
            break;
        default: break;
    }
}

}  // namespace

int MachineSequence(int button, int knob) { return 111500 + 10 * button + (button == 3 && knob > 2 ? 3 : 1); }

bool MachineClick(aStoryApi& s, const aHit& h) {
    if (h.object != kMachine) return false;
    const int p = h.param;
    if (p == 0) {
        Close(s);
        return true;
    }
    if (EffectPlaying(s)) return true;
    if (p >= 1 && p <= 4) {
        Sound(s, kEffects[p]);
        s.ObjPreHid(kMachine, 1, 9);
        s.ObjPreSho(kMachine, p);
        s.ObjPreSho(kMachine, 5);
        SetByte(s, kButton, p);
        SetByte(s, kKnob, 1);
    } else {
        Sound(s, 342);
        s.ObjPreHid(kMachine, 5, 9);
        s.ObjPreSho(kMachine, p);
        SetByte(s, kKnob, p - 3);
        if (const int b = Byte(s, kButton); b >= 1 && b <= 4) Sound(s, kEffects[b]);
    }
    s.TimSta(113, 3000);
    Answer(s);
    return true;
}

}  // namespace space01
