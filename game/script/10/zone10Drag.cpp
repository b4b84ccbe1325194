// Space 10's drags: the three rotating dials of page 109603, which open the door of the page
// when they rest at 6, 12 and 18, and the light-tuning panel, whose level, range and position
// rows place and turn character 5031 here instead of tuning the light.
#include "game/script/10/zone10Rules.h"
#include "game/script/aLightTuning.h"

namespace space10 {
namespace {

constexpr int kPanelRows = 105017;
constexpr int kShown = 100084, kSounded = 100085, kSolved = 100068;
constexpr int kPositions = 24;

struct aDial {
    int object, position, solution;
};
// Top to bottom.
constexpr aDial kDials[3] = {{100042, 100065, 6}, {100041, 100066, 12}, {100040, 100067, 18}};

int Wrap(int position) {
    position %= kPositions;
    return position < 0 ? position + kPositions : position;
}
// The nearest of the four rest positions 0, 6, 12 and 18.
int RestPosition(int position) { return (position + 3) / 6 % 4 * 6; }

void Show(aStoryApi& s, int dial, int position) {
    s.ObjPreHid(dial);
    s.ObjPreSho(dial, position);
}

void OpenWhenSolved(aStoryApi& s) {
    if (Byte(s, kSolved) != 0) return;
    for (const aDial& d : kDials)
        if (Byte(s, d.position) != d.solution) return;
    for (const aDial& d : kDials) SpotOff(s, d.object, 0);
    Sound(s, 233);
    s.ObjPreSho(100010, 0);
    SpotOn(s, 100010, 2);
    SpotOn(s, 100010, 4);
    SetByte(s, kSolved, 1);
}

void DialDrag(aStoryApi& s, const aDial& d, int phase) {
    if (phase == 1) {
        s.DraSetMod(2);
        gWords.dial = Byte(s, d.position);
    } else if (phase == 3) {
        if (s.DraMovNoX()) return;
        // A step of less than three pixels turns nothing.
        if (s.DraMovLeft()) gWords.dial -= s.DraGetDelX() / 3;
        else if (s.DraMovRight()) gWords.dial += s.DraGetDelX() / 3;
        gWords.dial = Wrap(gWords.dial);
        Show(s, d.object, gWords.dial);
        SetByte(s, kShown, gWords.dial);
        if (Byte(s, kShown) != Byte(s, kSounded)) {
            Sound(s, 363);
            SetByte(s, kSounded, gWords.dial);
        }
    } else if (phase == 2) {
        SetByte(s, d.position, gWords.dial);
        const int rest = RestPosition(gWords.dial);
        Show(s, d.object, rest);
        SetByte(s, d.position, rest);
        OpenWhenSolved(s);
    }
}

// A row of the panel that moves character 5031: its value among space 10's own, its bounds.
struct aOwnRow {
    int row, value;
    bool bounded;
    float lower, upper;
};
constexpr aOwnRow kOwnRows[] = {{3, kHeadingA, true, -180, 180}, {7, kFreeValue, true, -10, 10},
                                {11, kHeadingB, true, -180, 180}, {12, kPanelX, false, 0, 0},
                                {13, kPanelY, false, 0, 0},       {14, kPanelZ, false, 0, 0}};

const aOwnRow* OwnRow(int row) {
    for (const aOwnRow& r : kOwnRows)
        if (r.row == row) return &r;
    return nullptr;
}

void OwnStep(aStoryApi& s, const aOwnRow& r) {
    float& value = dMag.further[r.value];
    const float step = kLightPanelRows[r.row].step;
    // The bound is tested before the step.
    if (s.DraMovLeft()) {
        if (r.bounded && !(value > r.lower)) return;
        value -= step;
    } else if (s.DraMovRight()) {
        if (r.bounded && !(value < r.upper)) return;
        value += step;
    } else {
        return;
    }
    const float* own = dMag.further;
    if (r.value == kHeadingA || r.value == kHeadingB) s.ObjPreSetOri(kMuvellina, 0, value);
    else if (r.value >= kPanelX) s.ObjPreSetPos(kMuvellina, 0, own[kPanelX], own[kPanelY], own[kPanelZ]);
}

void PanelDrag(aStoryApi& s, int row, int phase) {
    const aOwnRow* own = phase == 3 ? OwnRow(row) : nullptr;
    if (own) OwnStep(s, *own);
    else LightPanel().Drag(s, kPanelRows, row, phase);
    PanelReadOut(s);
}

}  // namespace

}  // namespace space10

int aGameZone_10::GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) {
    using namespace space10;
    const aHit h = ReadHit(object, access, location, e);
    if (h.object == kPanelRows) {
        PanelDrag(*this, h.spot, phase);
        return 0;
    }
    for (const aDial& d : kDials)
        if (h.object == d.object && h.spot == 0) DialDrag(*this, d, phase);
    return 0;
}
