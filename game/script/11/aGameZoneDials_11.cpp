// The number dials of page 119613 and the magnifier of page 119615. Of the combination 3, 5, 2
// only the third dial turns: a vertical drag of d pixels a step turns it by d / 3 digits (whole
// digits, up for an upward drag), wrapping from above 9 to 0 and from below 0 to 9; releasing it
// on 2 opens the cover's place. The lens follows the pointer and shows the page three times
// enlarged around it.
#include "game/script/11/aGameZone_11.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

using namespace space11;

namespace {

constexpr int kDragStart = 1, kDragEnd = 2, kDragStep = 3;
constexpr float kSolution = 2.0f;
constexpr int kLensReach = 136, kLensScale = 3;

// The digit shown is the value's whole part; a value from outside 0 to 9 (a damaged saved game)
// shows 0 rather than an undefined conversion.
void ShowDial(aStoryApi& s, float value) {
    s.ObjPreHid(AOBJ_A11_Dial3);
    s.ObjPreSho(AOBJ_A11_Dial3, value >= 0.0f && value <= 9.0f ? static_cast<int>(value) : 0);
}

// One drag step of the third dial (the caller has left out a step that kept y).
float TurnDial(aStoryApi& s, float value) {
    const int digits = s.DraGetDelY() / 3;
    if (s.DraMovUp()) {
        value += static_cast<float>(digits);
        if (value > 9.0f) value = 0.0f;
    } else if (s.DraMovDown()) {
        value -= static_cast<float>(digits);
        if (value < 0.0f) value = 9.0f;
    }
    return value;
}

// The dials are solved: two films, then the magnifier page, and the cover's place opens.
void DialsSolved(aStoryApi& s) {
    s.ObjSetAccOff(AOBJ_A11_Dial1);
    s.ObjSetAccOff(AOBJ_A11_Dial2);
    s.ObjSetAccOff(AOBJ_A11_Dial3);
    s.ObjPreSho(AOBJ_A11_DialsSpot, 0);
    s.LocSetAct(110103, 0);
    s.MoviePlay("E02A11S01An01", 0, 0);
    s.ObjPreHid(5034);
    s.ObjPreSetPos(5034, 0, 0, -90, 0);
    s.StopSouLoc(110103, 216, 3, 0, 0);
    s.MoviePlay("E02A11S01An08", 0, 0);
    s.LocSetAct(119615);
    s.ObjPreSho(AOBJ_A11_Magnifier);
    s.VarSetDwrd(AVAR_DWRD_11_Return, 110103);
    s.AccSetOn(110028);
    s.VarSetByte(AVAR_BYTE_11_Cover, 1);
    s.ActorBlocked(kPlayer, 0);
}

}  // namespace

int aGameZone_11::GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) {
    (void)location, (void)e;
    const int o = FirstWord(object);
    if (o == AOBJ_A11_PanelRows) {
        LightPanel().Drag(*this, o, HotSpotIndex(access), phase);
        return 0;
    }
    if (o != AOBJ_A11_Dial3) return 0;
    const float value = VarGetFloa(AVAR_FLOA_11_Dial);
    if (phase == kDragStart) {
        DraSetMod(2);
        DraSetRec(402, 185, 470, 274);
        ShowDial(*this, value);
    } else if (phase == kDragStep) {
        if (DraMovNoY()) return 0;
        const float turned = TurnDial(*this, value);
        VarSetFloa(AVAR_FLOA_11_Dial, turned);
        ShowDial(*this, turned);
    } else if (phase == kDragEnd && value == kSolution) {
        DialsSolved(*this);
    }
    return 0;
}

int aGameZone_11::GameMouseLeftMove(void* object, void* access, void* location, aEvent e) {
    (void)access, (void)location;
    const int o = FirstWord(object);
    // The back strip covers the lens page's bottom rows: the lens follows there too.
    if (o == AOBJ_A11_BackStrip || o == AOBJ_A11_Magnifier) MoveLens(*this, AOBJ_A11_Magnifier, e.p1, e.p2, kLensReach, kLensScale);
    return 0;
}
