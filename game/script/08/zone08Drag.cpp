// Space 8's drags: the three number wheels of the lock box and the rows of the light-tuning
// panel. The right numbers (7, 9, 6 from left to right) open the box, which holds the panel key.
#include "game/script/08/aGameZone_08.h"
#include "game/script/aLightTuning.h"

namespace space08 {

int gWheelValue = 0;

namespace {

constexpr int kPositions = 11;  // a wheel shows 0 to 10
constexpr int kWheelClick = 242, kBoxOpens = 241;
constexpr int kShownDigit = 80060, kClickedDigit = 80061;

struct aWheel {
    int object, stored;
};
constexpr aWheel kWheels[] = {{AOBJ_08_LockBox_L, 80031}, {kLockBoxMiddle, 80032}, {AOBJ_08_LockBox_R, 80033}};

const aWheel* FindWheel(int object) {
    for (const aWheel& w : kWheels)
        if (w.object == object) return &w;
    return nullptr;
}

// One drag step: half the vertical move turns the wheel, down counting up.
void TurnWheel(aStoryApi& s, const aWheel& w) {
    if (s.DraMovNoY()) return;
    if (s.DraMovDown()) gWheelValue += s.DraGetDelY() / 2;
    else if (s.DraMovUp()) gWheelValue -= s.DraGetDelY() / 2;
    gWheelValue = (gWheelValue % kPositions + kPositions) % kPositions;
    s.ObjPreHid(w.object);
    s.ObjPreSho(w.object, gWheelValue);
    SetByte(s, kShownDigit, gWheelValue);
    if (Byte(s, kShownDigit) != Byte(s, kClickedDigit)) {
        Sound(s, kWheelClick);
        SetByte(s, kClickedDigit, gWheelValue);
    }
}

// The wheel let go: its number kept, and the box opened when all three are right.
void ReleaseWheel(aStoryApi& s, const aWheel& w) {
    SetByte(s, w.stored, gWheelValue);
    if (Byte(s, 80031) != 7 || Byte(s, 80032) != 9 || Byte(s, 80033) != 6) return;
    s.LocSetAct(89607, 0);
    Sound(s, kBoxOpens);
    s.VarSetDwrd(kPageToOpen, 89600);
    s.VarSetDwrd(kSubPageNoted, 89607);
    s.VarSetDwrd(kSubPage, 89607);
}

void DragWheel(aStoryApi& s, const aWheel& w, int phase) {
    // Touching the first wheel after the clue film counts as having seen the box.
    if (w.object == AOBJ_08_LockBox_L && Byte(s, 80012) == 1) SetByte(s, 80001, 1);
    if (phase == 1) {
        s.DraSetMod(2);
        gWheelValue = Byte(s, w.stored);
        if (w.object == AOBJ_08_LockBox_L) s.DraSetRec(207, 175, 799, 523);
    } else if (phase == 3) {
        TurnWheel(s, w);
    } else if (phase == 2) {
        ReleaseWheel(s, w);
    }
}

}  // namespace
}  // namespace space08

using namespace space08;

int aGameZone_08::GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) {
    (void)location, (void)e;
    const int id = FirstWord(object);
    if (const aWheel* w = FindWheel(id)) DragWheel(*this, *w, phase);
    else LightPanel().Drag(*this, id, HotSpotIndex(access), phase);
    return 0;
}
