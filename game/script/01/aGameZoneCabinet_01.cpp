// The compartment cabinet of page 12063 and its lock panel, page 12076: four digit wheels and
// two selector rows. Compartments 1 and 3 open once the wheels were set right and row 1 is in
// its right position, compartments 2 and 4 while row 2 is.
#include "game/script/01/aGameZoneRules_01.h"

namespace space01 {
namespace {

constexpr int kCabinet = 15096, kWheelsObject = 15097, kContents = 15098;
constexpr int kWheelsSet = 10101, kRow1Right = 10102, kRow2Right = 10103;
constexpr int kCompartmentState = 15;

// View state 15 makes the back band play the closing sound and reset the state before it leaves
// for 12063.
void ShowCompartment(aStoryApi& s, int page) {
    s.LocSetAct(page);
    Sound(s, 10584);
    SetReturn(s, 12063);
    SetByte(s, kViewState, kCompartmentState);
}

bool FirstPairOpens(aStoryApi& s) { return Byte(s, kRow1Right) > 0 && Byte(s, kWheelsSet) > 0; }

// Page 0 stands for locked. For compartments 1, 3 and 4 the taken byte picks the page: with 10104
// at 0 compartment 1 opens on 12067, and once Contents has set it, on 12071.
void Compartment(aStoryApi& s, int p) {
    int page = 0;
    switch (p) {
        case 1: page = FirstPairOpens(s) ? (Byte(s, 10104) == 0 ? 12067 : 12071) : 0; break;
        case 2: page = Byte(s, kRow2Right) > 0 ? 12069 : 0; break;
        case 3: page = FirstPairOpens(s) ? (Byte(s, 10105) == 0 ? 12068 : 12073) : 0; break;
        case 4: page = Byte(s, kRow2Right) > 0 ? (Byte(s, 10106) == 0 ? 12070 : 12072) : 0; break;
        default: return;
    }
    if (page) ShowCompartment(s, page);
    else Sound(s, 10005);  // locked
}

// A selector row set to position `position` (0 to 3); `right` is its right position.
void SelectRow(aStoryApi& s, int firstPicture, int position, int right, int variable) {
    Sound(s, 10587);
    for (int k = 0; k < 4; ++k) s.ObjPreHid(kCabinet, firstPicture + k);
    s.ObjPreSho(kCabinet, firstPicture + position);
    // The row is judged again at each click, so moving it off its right position locks its
    // compartments again.
    if (position == right) {
        Sound(s, 10589);
        SetByte(s, variable, 1);
    } else {
        SetByte(s, variable, 0);
    }
}

void Cabinet(aStoryApi& s, int p) {
    if (p >= 1 && p <= 4) {
        Compartment(s, p);
    } else if (p == 11) {  // the way to the panel
        // An open compartment is closed here, or the back band on the panel would still act on
        // state 15.
        if (Byte(s, kViewState) == kCompartmentState) {
            Sound(s, 10583);
            SetByte(s, kViewState, 0);
        }
        SetReturn(s, 12063);
        s.LocSetAct(12076);
    } else if (p >= 30 && p <= 33) {
        // Parameter 32 gives position 2, the right one for row 1; row 2 uses pictures 4 to 7 and
        // is right at parameter 40.
        SelectRow(s, 0, p - 30, 2, kRow1Right);
    } else if (p >= 40 && p <= 43) {
        SelectRow(s, 4, p - 40, 0, kRow2Right);
    }
}

void Wheel(aStoryApi& s, int p) {
    Sound(s, 10587);
    if (p >= 0 && p <= 3) gWheels[p] = (gWheels[p] + 1) % 10;
    else if (p >= 4 && p <= 7) gWheels[p - 4] = (gWheels[p - 4] + 9) % 10;
    s.ObjPreHid(kWheelsObject);
    // Each wheel has ten pictures, so wheel 2 at digit 7 shows picture 27.
    for (int w = 0; w < 4; ++w) s.ObjPreSho(kWheelsObject, 10 * w + gWheels[w]);
    const int* g = gWheels;
    // Both 1221 and 2112 are accepted. Nothing here clears the flag, so turning the wheels on
    // afterwards does not lock the compartments again.
    if ((g[0] == 1 && g[1] == 2 && g[2] == 2 && g[3] == 1) || (g[0] == 2 && g[1] == 1 && g[2] == 1 && g[3] == 2)) {
        Sound(s, 10589);
        SetByte(s, kWheelsSet, 1);
    }
}

void Contents(aStoryApi& s, int p) {
    struct Row {
        int object, page, taken;
    };
    // Each page is the one Compartment chooses once that row's taken byte is set.
    static const Row kRows[3] = {{5050, 12071, 10104}, {5051, 12073, 10105}, {5052, 12072, 10106}};
    if (p >= 0 && p <= 2) {
        Sound(s, 10585);
        s.BagAdd(kRows[p].object, 1);
        s.LocSetAct(kRows[p].page);
        SetByte(s, kRows[p].taken, 1);
    }
    SetReturn(s, 12063);
    SetByte(s, kViewState, kCompartmentState);
}

}  // namespace

// True ends the caller's search through the families, even when the parameter matched no rule.
bool CabinetClick(aStoryApi& s, const aHit& h) {
    switch (h.object) {
        case kCabinet: Cabinet(s, h.param); return true;
        case kWheelsObject: Wheel(s, h.param); return true;
        case kContents: Contents(s, h.param); return true;
        default: return false;
    }
}

}  // namespace space01
