// The kitchen's pie: page 12004 (object 15038: the sideboard, the filling bowl and the oven)
// and page 12005 (object 15039: the sugars, the baking dish and the mixing bowl). The oven and
// the sideboard are never open together; the baking itself ends in the timer rule of timer 112.
#include "game/script/01/aGameZoneRules_01.h"

namespace space01 {
namespace {

// The two pages share their state: a step on one often changes pictures and hot spots of the
// other, so both objects must be kept in step.
constexpr int kWorktop = 15038, kTable = 15039;
// 1 once the compartment has been emptied; 0 keeps its hot spot available when the sideboard
// opens.
constexpr int kLowerEmptied = 10009, kUpperEmptied = 10010;
// Apart from 0 and 100, each state has the number of the worktop picture that shows it, so 12 goes
// with picture 12.
constexpr int kOven = 10011;
// 1 after the fruit slices, 2 after the lemon slice; MixingBowl accepts them only in that order.
constexpr int kFruit = 10012;
// 5 is plain fruit, 6 has sugar, 7 has cinnamon, 8 has both and 9 is stirred. These values also
// match the worktop pictures.
constexpr int kFilling = 10013;
constexpr int kGreased = 10014;
// Becomes 1 when the filling is in the dish and rises by one for each of three ingredients; at 4
// the mixture can be stirred.
constexpr int kCrumble = 10015;
constexpr int kOvenOn = 10019;
constexpr int kPoisoned = 10020;
// Oven states.
constexpr int kClosedWithDish = 0, kClosedEmpty = 11, kOpenEmpty = 12, kClosedFilled = 13, kClosedPie = 16,
              kOpenPie = 17, kOpenWithDish = 23, kFinished = 100;
constexpr int kCasterSugar = 5079, kBrownSugar = 5080, kTin = 5085, kLemon = 5086, kTeaSpoon = 5087,
              kLargeSpoon = 5088, kFlour = 5091, kButter = 5092, kCinnamon = 5093, kFruitSlices = 5094,
              kLemonSlice = 5095, kPie = 5096;

// Either spoon will do for both stirring steps, and neither is used up.
bool Spoon(int held) { return held == kTeaSpoon || held == kLargeSpoon; }

void HideOvenStates(aStoryApi& s) {
    // Pictures 18 to 22 lie between these two ranges and are left out on purpose: they show the
    // dish and the mixing bowl on the worktop, not the oven.
    s.ObjPreHid(kWorktop, 11, 17);
    s.ObjPreHid(kWorktop, 23, 23);
}

void OvenHotSpotsClosed(aStoryApi& s) {
    s.ObjSetAccOff(kWorktop, 7, 10);
    SpotOn(s, kWorktop, 7);
}

// Closes the open oven; `showAgain`: the closing from the oven door itself shows the closed
// empty oven once more.
void CloseOven(aStoryApi& s, bool showAgain) {
    switch (Byte(s, kOven)) {
        case kOpenEmpty:
            HideOvenStates(s);
            s.ObjPreSho(kWorktop, 11);
            SetByte(s, kOven, kClosedEmpty);
            if (showAgain) s.ObjPreSho(kWorktop, 11);
            break;
        case kOpenPie:
            s.ObjPreHid(kWorktop, 17, 17);
            s.ObjPreSho(kWorktop, 16, 16);
            SetByte(s, kOven, kClosedPie);
            break;
        case kOpenWithDish:
            HideOvenStates(s);
            SetByte(s, kOven, kClosedWithDish);
            break;
        // In any other state there is nothing to close, and the early return leaves the hot spots
        // alone. OpenSideboard relies on this, as it calls here without checking the oven first.
        default: return;
    }
    OvenHotSpotsClosed(s);
}

void HideSideboard(aStoryApi& s) {
    for (int p = 0; p <= 3; ++p) s.ObjPreHid(kWorktop, p);
}

void OpenSideboard(aStoryApi& s) {
    Sound(s, 10634);
    SpotOn(s, kWorktop, 7);
    s.ObjSetAccOff(kWorktop, 8, 10);
    CloseOven(s, false);
    // The picture depends on both bytes: with the lower compartment emptied and the upper one
    // full, lower is 1 and upper is 0, which selects picture 3.
    const int lower = Byte(s, kLowerEmptied), upper = Byte(s, kUpperEmptied);
    if (lower <= 1 && upper <= 1) {
        if (upper == 0) SpotOn(s, kWorktop, 3);  // the upper compartment
        if (lower == 0) SpotOn(s, kWorktop, 4);
        s.ObjSetAccOn(kWorktop, 5, 6);
        // Both full, the upper one emptied, the lower one emptied, both emptied.
        s.ObjPreSho(kWorktop, lower == 0 ? (upper == 0 ? 0 : 2) : (upper == 0 ? 3 : 1));
        Sound(s, 10629);
    }
    // Off while the sideboard is open; closing it by hot spot 5 or 6, or opening the oven, turns
    // this one on again.
    SpotOff(s, kWorktop, 2);
}

// The worktop's hot spots of an open oven: the door's own and `inside`, the one over what it holds.
void OvenOpenSpots(aStoryApi& s, int inside) {
    s.ObjSetAccOff(kWorktop, 7, 10);
    SpotOn(s, kWorktop, 8);
    SpotOn(s, kWorktop, inside);
}

void OpenOven(aStoryApi& s) {
    // The sideboard is put back to its closed state before the oven state is looked at, so this
    // happens even when the oven has no case below and stays shut.
    SpotOn(s, kWorktop, 2);
    s.ObjSetAccOff(kWorktop, 3, 6);
    HideSideboard(s);
    // The sound is not started again while it is still playing from an earlier click.
    if (!s.SouIsPla(10633)) Sound(s, 10633);
    switch (Byte(s, kOven)) {
        case kClosedWithDish:
            HideOvenStates(s);
            SetByte(s, kOven, kOpenWithDish);
            s.ObjPreSho(kWorktop, 23, 23);
            OvenOpenSpots(s, 9);
            break;
        case kClosedEmpty:
            Sound(s, 10630);
            HideOvenStates(s);
            s.ObjPreSho(kWorktop, 12);
            SetByte(s, kOven, kOpenEmpty);
            OvenOpenSpots(s, 10);
            break;
        case kClosedPie:
            s.ObjPreHid(kWorktop, 16);
            s.ObjPreSho(kWorktop, 17);
            SetByte(s, kOven, kOpenPie);
            OvenOpenSpots(s, 9);
            break;
        default: break;
    }
}

void TakeFromOven(aStoryApi& s) {
    switch (Byte(s, kOven)) {
        case kOpenWithDish:  // the empty dish goes to page 12005
            HideOvenStates(s);
            s.ObjPreSho(kWorktop, 12);
            s.ObjPreSho(kWorktop, 18);
            s.ObjPreSho(kTable, 1);
            // The dish has left the oven, so from here on the door switches between the two empty
            // states. Hot spot 4 of the table, turned on next, is where the dish is greased.
            SetByte(s, kOven, kOpenEmpty);
            SpotOn(s, kTable, 4);
            SpotOff(s, kWorktop, 9);
            SpotOn(s, kWorktop, 10);
            Sound(s, 10629);
            break;
        case kOpenPie:  // the pie: both pages are done with
            Sound(s, 10630);
            s.ObjPreHid(kWorktop, 17, 17);
            s.ObjPreSho(kWorktop, 12, 12);
            SetByte(s, kOven, kOpenEmpty);
            s.BagAdd(kPie, 1);
            s.ObjSetAccOff(kTable);
            s.ObjSetAccOff(kWorktop);
            s.ObjPreHid(kWorktop);
            s.ObjPreHid(kTable);
            // Replaces the state set a few lines above. Neither OpenOven nor CloseOven has a case
            // for this value, so the oven no longer reacts.
            SetByte(s, kOven, kFinished);
            s.AccSetOff(10043);
            GoBack(s, 10203);
            break;
        default: break;
    }
}

void EmptyCompartment(aStoryApi& s, bool upper) {
    HideSideboard(s);
    SpotOff(s, kWorktop, upper ? 3 : 4);
    SetByte(s, upper ? kUpperEmptied : kLowerEmptied, 1);
    s.BagAdd(kLemon, 1);
    s.BagAdd(kLargeSpoon, 1);
    // The picture has to agree with the choice in OpenSideboard: 2 when only the upper compartment
    // is empty, 3 when only the lower one is, 1 when both are.
    const int other = Byte(s, upper ? kLowerEmptied : kUpperEmptied);
    if (other == 0) s.ObjPreSho(kWorktop, upper ? 2 : 3);
    else if (other == 1) s.ObjPreSho(kWorktop, 1);
    // The upper compartment supplies the filling bowl, without which the fruit cannot be moved
    // over from the table; the lower one supplies the mixing bowl and turns on its hot spot.
    if (upper) {
        s.ObjPreSho(kWorktop, 4);
    } else {  // the mixing bowl
        s.ObjPreSho(kWorktop, 22);
        s.ObjPreSho(kTable, 0);
        SpotOn(s, kTable, 7);
    }
    Sound(s, 10629);
}

// A held object used on the filling bowl of page 12004: the sugar and cinnamon, then a spoon.
void SeasonFilling(aStoryApi& s, int held) {
    const int f = Byte(s, kFilling);
    // Sugar and cinnamon may come in either order: the value goes from 5 through 6 or 7 to 8. Only
    // at 8 does a spoon take it to 9.
    auto season = [&](int to, int hide, int show) {
        SetByte(s, kFilling, to);
        Sound(s, 10641);
        s.ObjPreHid(kWorktop, hide);
        s.ObjPreSho(kWorktop, show);
    };
    if (held == kCasterSugar && f == 5) {
        season(6, 5, 6);
        s.BagRem(kCasterSugar);
    } else if (held == kCinnamon && f == 5) {
        season(7, 5, 7);
        s.BagRem(kCinnamon);
    } else if ((held == kCinnamon && f == 6) || (held == kCasterSugar && f == 7)) {
        season(8, 6, 8);
        s.BagRem(kCinnamon);
        s.BagRem(kCasterSugar);
    } else if (Spoon(held) && f == 8) {
        Sound(s, 10643);
        s.ObjPreHid(kWorktop, 8);
        s.ObjPreSho(kWorktop, 9);
        // Seasoning is finished: hot spot 13 gives way to 12, which moves the filling into the
        // dish.
        SpotOff(s, kWorktop, 13);
        SpotOn(s, kWorktop, 12);
        SetByte(s, kFilling, 9);
    }
}

void Worktop(aStoryApi& s, int i) {
    // A held object never reaches the empty-handed rules below. Only hot spot 13 makes use of it,
    // and the held object is reset whether it was accepted or not.
    if (const int held = Held(s)) {
        if (i == 13) SeasonFilling(s, held);
        s.BagResObj();
        return;
    }
    switch (i) {
        case 1: s.LocSetAct(12005); break;
        case 2: OpenSideboard(s); break;
        case 3: EmptyCompartment(s, true); break;
        case 4: EmptyCompartment(s, false); break;
        case 5:
        case 6:
            // Clicks made while the closing sound still plays are ignored.
            if (!s.SouIsPla(10624)) {
                Sound(s, 10624);
                for (int p : {3, 2, 1, 0}) s.ObjPreHid(kWorktop, p);
                s.ObjSetAccOff(kWorktop, 3, 6);
                SpotOn(s, kWorktop, 2);
            }
            break;
        case 7: OpenOven(s); break;
        case 8:
            if (!s.SouIsPla(10623)) Sound(s, 10623);
            CloseOven(s, true);
            break;
        case 9: TakeFromOven(s); break;
        case 11:
            SetByte(s, kOvenOn, 1);
            // Turned off at once so that a second click cannot start timer 112 again.
            SpotOff(s, kWorktop, 11);
            s.ObjPreHid(kWorktop, 13);
            s.ObjPreSho(kWorktop, 10);
            s.ObjPreSho(kWorktop, 15);
            Sound(s, 10645);
            s.TimSta(112, 10000);
            break;
        case 12:  // the seasoned filling goes into the greased dish
            // Both conditions are needed: the dish greased with butter and the filling stirred.
            // Otherwise the click does nothing.
            if (Byte(s, kGreased) == 1 && Byte(s, kFilling) == 9) {
                Sound(s, 10629);
                SpotOff(s, kWorktop, 12);
                // The mixing bowl is used a second time, now for the crumble; kCrumble at 1 is
                // what lets MixingBowl accept its ingredients.
                SpotOn(s, kTable, 7);
                for (int p = 4; p <= 9; ++p) s.ObjPreHid(kWorktop, p);
                s.ObjPreSho(kWorktop, 4);
                s.ObjPreSho(kTable, 3);
                s.ObjPreSho(kWorktop, 20);
                SetByte(s, kCrumble, 1);
            }
            break;
        default: break;  // 0, 10, 13 and 14 have no rule of their own
    }
}

// A held object used on the mixing bowl of page 12005.
void MixingBowl(aStoryApi& s, int held) {
    // The tin only sets this byte: there is no sound or picture, the tin stays in the bag, and
    // neither the fruit nor the crumble moves on.
    if (held == kTin && Byte(s, kPoisoned) == 0) SetByte(s, kPoisoned, 1);
    if (held == kFruitSlices && Byte(s, kFruit) == 0) {
        SetByte(s, kFruit, 1);
        Sound(s, 10636);
        s.ObjPreSho(kTable, 5);
        s.BagRem(kFruitSlices);
    } else if (held == kLemonSlice && Byte(s, kFruit) == 1) {
        SetByte(s, kFruit, 2);
        Sound(s, 10642);
        s.ObjPreSho(kTable, 6);
        s.BagRem(kLemonSlice);
    }
    // The three ingredients may come in any order. Bytes 10016 to 10018 keep each from counting
    // twice, so flour, butter and sugar take kCrumble from 1 through 2 and 3 to 4.
    if (const int c = Byte(s, kCrumble); c >= 1 && c <= 3) {
        auto add = [&](int done, int sound) {
            SetByte(s, done, 1);
            IncByte(s, kCrumble);
            Sound(s, sound);
            s.BagRem(held);
        };
        if (held == kBrownSugar && Byte(s, 10016) == 0) {
            add(10016, 10641);
        } else if (held == kFlour && Byte(s, 10017) == 0) {
            add(10017, 10639);
        } else if (held == kButter && Byte(s, 10018) == 0) {
            s.ObjPreSho(kTable, 7);
            add(10018, 10638);
        }
    }
    // The byte is read afresh because `add` may just have raised it. Stirring still takes a click
    // of its own, as the object held for that last ingredient is not a spoon.
    if (Byte(s, kCrumble) == 4 && Spoon(held)) {
        Sound(s, 10643);
        SpotOff(s, kTable, 7);
        // Hot spot 3 is the one that puts the finished dish into the oven.
        SpotOn(s, kTable, 3);
        s.ObjPreHid(kWorktop, 20);
        s.ObjPreSho(kWorktop, 21);
        s.ObjPreHid(kTable, 3);
        s.ObjPreSho(kTable, 4);
    }
}

void Table(aStoryApi& s, int i) {
    if (const int held = Held(s)) {
        if (i == 4 && held == kButter) {  // the dish greased; the butter stays in the bag
            Sound(s, 10632);
            SpotOff(s, kTable, 4);
            s.ObjPreHid(kWorktop, 18);
            s.ObjPreSho(kWorktop, 19);
            s.ObjPreHid(kTable, 1);
            s.ObjPreSho(kTable, 2);
            SetByte(s, kGreased, 1);
        } else if (i == 7) {
            MixingBowl(s, held);
        }
        s.BagResObj();
        return;
    }
    switch (i) {
        case 0: s.LocSetAct(12004); break;
        case 1:
            Sound(s, 10649);
            s.BagAdd(kBrownSugar, 1);
            SpotOff(s, kTable, 1);
            break;
        case 2:
            Sound(s, 10649);
            s.BagAdd(kCasterSugar, 1);
            SpotOff(s, kTable, 2);
            break;
        case 3:  // the dish goes into the oven
            SpotOff(s, kTable, 3);
            for (int p = 1; p <= 4; ++p) s.ObjPreHid(kTable, p);
            // Clears the dish and both empty-oven pictures, so that the filled oven, picture 13,
            // is the one left showing whether the door was open or closed.
            for (int p : {18, 19, 20, 21, 11, 12}) s.ObjPreHid(kWorktop, p);
            s.ObjPreSho(kWorktop, 13);
            SetByte(s, kOven, kClosedFilled);
            s.ObjSetAccOff(kWorktop, 7, 10);
            SpotOn(s, kWorktop, 11);
            s.LocSetAct(12004);
            break;
        case 6:  // the fruit goes into the bowl of page 12004
            // The filling bowl comes from the upper compartment, so until that is emptied there is
            // nothing to put the fruit into.
            if (Byte(s, kUpperEmptied) == 1) {
                SpotOff(s, kTable, 6);
                SpotOn(s, kWorktop, 13);
                s.ObjPreHid(kWorktop, 4);
                s.ObjPreSho(kWorktop, 5);
                SetByte(s, kFilling, 5);
                s.LocSetAct(12004);
                Sound(s, 10625);
            }
            break;
        default: break;
    }
}

}  // namespace

// These rules work with the hot spot's index, not the script parameter that PagesClick uses. An
// index of -1 matches no rule, though a held object is still reset.
bool RecipeClick(aStoryApi& s, const aHit& h) {
    if (h.object == kWorktop) Worktop(s, h.index);
    else if (h.object == kTable) Table(s, h.index);
    else return false;
    return true;
}

}  // namespace space01
