// The motel's three puzzles: the colour pieces placed into the slots of page 39665, the cards
// put back on their stand on page 39673, and the two dial locks turned by dragging on pages
// 39629 (two wheels) and 39645 (a 21-step dial).
#include "game/script/03/zone03Steps.h"
#include "game/script/aLightTuning.h"

namespace space03 {

// Working position of the dial being dragged, shared by the three dials. GameMouseLeftDrag loads
// it from the dial's stored byte in phase 1, Turn changes it and Drop writes it back; turning
// without that load would carry on from another dial's number.
int gDragPosition = 0;

namespace {

using enum aOp;

// ---- colour slots

constexpr int kSlotPage = 39665;
constexpr int kShelf = 35158, kSlots = 35159, kTakeBack = 35160, kCabinet = 35156, kClosedLid = 35157;
constexpr int kFirstPiece = 35161;  // blue, yellow, green, orange, red
// The held colour is an index from 0, but a slot byte holds the index plus 1, so that 0 can mean
// an empty slot. Each move between hand and slot has to convert.
constexpr int kPieceHeld = 30066, kHeldColour = 30067, kFirstSlot = 30068, kSolved = 30063;
constexpr int kFirstTaken = 30064, kSecondTaken = 30065, kCompartmentOpen = 30098, kLidOpen = 30099;
constexpr int kFirstThing = 35154, kSecondThing = 35155;
constexpr int kColours = 5;
// The colour (index + 1) each slot wants: green, orange, red, blue, yellow.
constexpr int kAnswer[kColours] = {3, 4, 5, 1, 2};

void SolutionTest(aStoryApi& s) {
    for (int slot = 0; slot < kColours; ++slot)
        if (Byte(s, kFirstSlot + slot) != kAnswer[slot]) return;
    Sound(s, 272);
    SetByte(s, kSolved, 1);
    // With all five slots right the pieces are fixed in place, as TakeFromSlot is reached only
    // through this object's hot spots.
    s.ObjSetAccOff(kTakeBack);
    SpotOn(s, kCabinet, 1);
}

void PickFromShelf(aStoryApi& s, int k) {
    if (Byte(s, kPieceHeld) != 0 || k < 0 || k >= kColours) return;
    Sound(s, 284);
    SetByte(s, kHeldColour, k);
    SetByte(s, kPieceHeld, 1);
    s.ObjPreSho(kFirstPiece + k);
    SpotOn(s, kShelf, k);
    s.ObjPreSho(kShelf, k);
    SpotOff(s, kShelf, k);
}

void DropIntoSlot(aStoryApi& s, int slot) {
    if (Byte(s, kPieceHeld) != 1 || slot < 0 || slot >= kColours) return;
    const int k = Byte(s, kHeldColour);
    if (Byte(s, kFirstSlot + slot) == 0 && k < kColours) {
        Sound(s, 276);
        SetByte(s, kPieceHeld, 0);
        s.ObjPreHid(kFirstPiece + k);
        // Object kSlots has one presentation for each pairing of colour and slot. Orange (k 3)
        // dropped into slot 1 shows 5 * 3 + 1 = 16, and the slot byte becomes 4, which is what
        // kAnswer wants there.
        s.ObjPreSho(kSlots, kColours * k + slot);
        SetByte(s, kFirstSlot + slot, k + 1);
        SpotOff(s, kSlots, slot);
        s.ObjSetAccOn(kTakeBack);
        SpotOff(s, kShelf, k);
    }
    SolutionTest(s);
}

void TakeFromSlot(aStoryApi& s, int slot) {
    if (Byte(s, kPieceHeld) != 0 || slot < 0 || slot >= kColours) return;
    const int colour = Byte(s, kFirstSlot + slot);
    if (colour == 0) return;  // an empty slot has nothing to give back
    Sound(s, 282);
    // Hides the slot's picture in each of the five colours, whichever is on show: slot 2 clears 2,
    // 7, 12, 17 and 22.
    for (int k = 0; k < kColours; ++k) s.ObjPreHid(kSlots, slot + kColours * k);
    SetByte(s, kPieceHeld, 1);
    SetByte(s, kHeldColour, colour - 1);
    SetByte(s, kFirstSlot + slot, 0);
    SpotOff(s, kTakeBack, slot);
    SpotOn(s, kSlots, slot);
    s.ObjPreSho(kFirstPiece + colour - 1);
}

void Cabinet(aStoryApi& s, int p) {
    const bool opening = p == 1;  // hot spot 1 opens the compartment, 2 closes it
    if (p == 0) {
        RunSteps(s, {{kSound, 219}, {kByte, kLidOpen, 1}, {kSpotOff, kCabinet, 0}, {kShowOne, kCabinet, 0}, {kHide, kClosedLid}});
        return;
    }
    if (p != 1 && p != 2) return;
    // Opening the compartment turns the things' hot spots off and closing it turns them on again.
    // A thing already taken is passed over, or closing would make it clickable once more.
    if (Byte(s, kFirstTaken) == 0) opening ? s.ObjSetAccOff(kFirstThing) : s.ObjSetAccOn(kFirstThing);
    if (Byte(s, kSecondTaken) == 0) opening ? s.ObjSetAccOff(kSecondThing) : s.ObjSetAccOn(kSecondThing);
    if (opening) {
        RunSteps(s, {{kSound, 248}, {kShowOne, kCabinet, 1}, {kOff, kCabinet}, {kSpotOn, kCabinet, 2},
                     {kByte, kCompartmentOpen, 1}, {kTopics, 30061, 1401304}});
    } else {
        RunSteps(s, {{kSound, 247}, {kHideOne, kCabinet, 1}, {kOff, kCabinet}, {kSpotOn, kCabinet, 1}, {kByte, kCompartmentOpen, 0}});
    }
}

// ---- cards

constexpr int kStand = 35152, kFinished = 35149, kCardsBack = 30062;
struct aCardPlace {
    int target, card;
};
constexpr aCardPlace kPlaces[] = {{35169, 5178}, {35166, 5175}, {35167, 5176}, {35168, 5177}};
constexpr int kCards[] = {5175, 5176, 5177, 5178};

void TakeCards(aStoryApi& s) {
    s.ObjSetAccOff(kStand);
    s.ObjPreSho(kStand);
    for (int target : {35166, 35167, 35168, 35169}) s.ObjSetAccOn(target);
    for (int card : kCards) s.BagAdd(card, 1);
}

// A wrong card changes nothing on the stand but still reaches BagResObj. The right one leaves the
// bag and its target's hot spots go off, so each card is counted once and the fourth shows
// kFinished.
void PutCard(aStoryApi& s, const aCardPlace& place) {
    const int held = Held(s);
    if (held == 0) return;
    if (held == place.card) {
        s.BagRem(place.card);
        s.ObjPreSho(place.target);
        s.ObjSetAccOff(place.target);
        SetByte(s, kCardsBack, Byte(s, kCardsBack) + 1);
        if (Byte(s, kCardsBack) == 4) s.ObjPreSho(kFinished);
    }
    s.BagResObj();
}

// ---- dials

struct aDial {
    int object, param;  // param -1: any hot spot
    // Presentations firstPicture to firstPicture + positions - 1 belong to the dial. The two
    // wheels share object 35061, one with 0 to 9 and the other with 10 to 19, so Turn can hide one
    // wheel's range without touching the other.
    int stored, firstPicture, positions, stepPixels;
    bool leftRaises;  // a step to the left raises the position
    int sound;
};
constexpr aDial kDials[] = {
    {35061, 1, 30030, 0, 10, 4, true, 286},
    {35061, 2, 30031, 10, 10, 4, true, 286},
    {35130, -1, 30007, 0, 21, 3, false, 287},
};
constexpr int kReached = 30102, kClicked = 30103;

void TurningSound(aStoryApi& s, int position, int sound) {
    SetByte(s, kReached, position);
    if (Byte(s, kReached) == Byte(s, kClicked)) return;
    Sound(s, sound);
    SetByte(s, kClicked, position);
}

void Turn(aStoryApi& s, const aDial& d) {
    if (s.DraMovNoX()) return;
    const int steps = s.DraGetDelX() / d.stepPixels;
    const bool left = s.DraMovLeft();
    if (!left && !s.DraMovRight()) return;
    gDragPosition += (left == d.leftRaises) ? steps : -steps;
    // C++ keeps the sign of a negative remainder, hence the addition and second remainder: one
    // step down from 0 on a wheel gives -1, then 9. The picture number relies on a result from 0
    // to positions - 1.
    gDragPosition = ((gDragPosition % d.positions) + d.positions) % d.positions;
    s.ObjPreHid(d.object, d.firstPicture, d.firstPicture + d.positions - 1);
    s.ObjPreSho(d.object, d.firstPicture + gDragPosition);
    TurningSound(s, gDragPosition, d.sound);
}

void Drop(aStoryApi& s, const aDial& d) {
    SetByte(s, d.stored, gDragPosition);
    if (d.object == 35130) {
        if (gDragPosition != 17) return;
        RunSteps(s, {{kSound, 263}, {kOff, 35130}, {kOff, 35131}, {kShow, 35122}, {kOn, 35122}});
        return;
    }
    // The lock's wheels: 4 and 3.
    const int flag = d.param == 1 ? 30032 : 30033;
    // Written as 0 or 1 at each drop, so moving a wheel off its number clears its flag. The wheels
    // can be set in either order; the steps below run on the drop that leaves both flags at 1.
    SetByte(s, flag, gDragPosition == (d.param == 1 ? 4 : 3) ? 1 : 0);
    if (Byte(s, 30032) == 1 && Byte(s, 30033) == 1)
        RunSteps(s, {{kSpotOff, 35061, 1}, {kSpotOff, 35061, 2}, {kTopics, 0, 1400906}, {kSound, 340}});
}

}  // namespace

void ReturnHeldPiece(aStoryApi& s, const aHit& h) {
    if (h.location != kSlotPage || Byte(s, kPieceHeld) != 1) return;
    for (int keeps : {kFirstThing, kShelf, kSlots, kTakeBack})
        if (h.object == keeps) return;
    const int k = Byte(s, kHeldColour);
    Sound(s, 277);
    s.ObjPreHid(kFirstPiece + k);
    SpotOn(s, kShelf, k);
    s.ObjPreHid(kShelf, k);
    SetByte(s, kPieceHeld, 0);
}

void HeldPieceFollows(aStoryApi& s, int x, int y) {
    if (Byte(s, kPieceHeld) > 0) s.ObjPreSetImgPos(kFirstPiece + Byte(s, kHeldColour), 0, x - 28, y - 25);
}

// True means the object belongs to a puzzle, even when its handler refused the click, as with a
// shelf click while a piece is held. False leaves the click to the caller.
bool PuzzleClick(aStoryApi& s, const aHit& h) {
    switch (h.object) {
        case kShelf: PickFromShelf(s, h.param); return true;
        case kSlots: DropIntoSlot(s, h.param); return true;
        case kTakeBack: TakeFromSlot(s, h.param); return true;
        case kCabinet: Cabinet(s, h.param); return true;
        case kFirstThing:
            RunSteps(s, {{kSound, 219}, {kBag, 5139}, {kByte, kFirstTaken, 1}, {kOff, kFirstThing}, {kShow, kFirstThing}});
            return true;
        case kSecondThing:
            RunSteps(s, {{kSound, 219}, {kBag, 5140}, {kByte, kSecondTaken, 1}, {kHide, kSecondThing}, {kOff, kSecondThing}});
            return true;
        case kFinished: s.LocSetAct(39673); return true;
        case kStand: TakeCards(s); return true;
        default: break;
    }
    for (const aCardPlace& p : kPlaces)
        if (p.target == h.object) {
            PutCard(s, p);
            return true;
        }
    return false;
}

// The last number of each kIf counts the steps it guards, 5 for the compartment and 4 for the lid,
// so adding a step to a block means raising its count. The compartment goes first because its kOff
// clears every cabinet hot spot, including spot 0, which the lid block turns on.
void SlotPageTidyUp(aStoryApi& s) {
    RunSteps(s, {{kIf, kCompartmentOpen, 1, 5}, {kSound, 247}, {kHideOne, kCabinet, 1}, {kOff, kCabinet},
                 {kSpotOn, kCabinet, 1}, {kByte, kCompartmentOpen, 0}, {kIf, kLidOpen, 1, 4}, {kSound, 262},
                 {kByte, kLidOpen, 0}, {kSpotOn, kCabinet, 0}, {kShow, kClosedLid}, {kIf, kFirstTaken, 0, 1},
                 {kOn, kFirstThing}, {kIf, kSecondTaken, 0, 1}, {kOn, kSecondThing}});
}

void CardStandReset(aStoryApi& s) {
    bool left = false;
    // One card still in the bag is enough to undo the whole puzzle, placed cards included. With
    // none there nothing changes, so a finished stand stays finished.
    for (int card : kCards) left = left || s.BagIsIn(card);
    if (!left) return;
    for (int card : kCards) s.BagRem(card);
    s.BagResObj();
    s.ObjSetAccOn(kStand);
    for (int target : {35166, 35167, 35168, 35169}) s.ObjSetAccOff(target);
    for (int object : {kStand, 35166, 35167, 35168, 35169}) s.ObjPreHid(object);
    // Left at 2, say, the count would reach 4 after only two cards of the next attempt.
    SetByte(s, kCardsBack, 0);
}

}  // namespace space03

int aGameZone_03::GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) {
    using namespace space03;
    const aHit h = ReadHit(object, access, location, e);
    if (LightPanel().Drag(*this, h.object, h.index, phase)) return 0;
    for (const aDial& d : kDials) {
        if (d.object != h.object || (d.param >= 0 && d.param != h.param)) continue;
        // The phases do not run in numeric order: 1 loads the stored position, 3 turns the dial,
        // and 2 stores the result and tests the lock.
        if (phase == 1) {
            DraSetMod(2);
            gDragPosition = Byte(*this, d.stored);
        } else if (phase == 3) {
            Turn(*this, d);
        } else if (phase == 2) {
            Drop(*this, d);
        }
        break;
    }
    return 0;
}
