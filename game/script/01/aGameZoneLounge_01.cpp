// Click rules of the lounge (location 12001 and its close-up pages): the things on the table,
// the ice, the butter, the drinks cabinet whose bottles are taken one at a time, the glass
// that drinks are poured into for the bird, and the sideboard with the tin.
#include "game/script/01/aGameZoneRules_01.h"

namespace space01 {
namespace {

constexpr int kPoured = 10006;   // drinks poured into the glass
constexpr int kBottle = 10007;   // the bottle held, 0 to 4; 6 for none
constexpr int kNoBottle = 6;
constexpr int kTinTaken = 10008;
constexpr int kCabinet = 15036;  // hot spot b takes bottle b, b + 5 puts it back
constexpr int kBird = 5032;
constexpr int kBirdSips = 0x310000C8, kBirdDrunk = 0x310000C9;
constexpr int kStopper = 5119;
// The bag object each bottle gives (bottle 1 gives its stopper too).
constexpr int kBottleObject[5] = {5125, 5128, 5127, 5126, 5125};

void RemoveBottles(aStoryApi& s) { BagRemove(s, {5125, 5126, 5127, 5128}); }

// The held bottle v goes back to its place in the cabinet.
void ReturnBottle(aStoryApi& s, int v) {
    s.ObjPreHid(kCabinet, v);
    SpotOff(s, kCabinet, v + 5);
    SpotOn(s, kCabinet, v);
}

void TakeBottle(aStoryApi& s, int b) {
    SpotOff(s, kCabinet, b);
    s.ObjPreSho(kCabinet, b);
    SpotOn(s, kCabinet, b + 5);
    if (const int v = Byte(s, kBottle); v != kNoBottle) {
        ReturnBottle(s, v);
        if (b != 1 && s.BagIsIn(5128) && s.BagIsIn(kStopper)) s.ObjPreSho(kCabinet, 5);
        RemoveBottles(s);
    }
    if (b == 1) {
        s.ObjPreHid(kCabinet, 5);
        s.BagAdd(5128, 1);
        SetByte(s, kBottle, 1);
        s.BagAdd(kStopper, 1);
    } else {
        s.BagAdd(kBottleObject[b], 1);
        SetByte(s, kBottle, b);
    }
}

void PutBottleBack(aStoryApi& s, int b) {
    SpotOff(s, kCabinet, b + 5);
    s.ObjPreHid(kCabinet, b);
    if (b == 1) s.ObjPreHid(kCabinet, 5);
    SpotOn(s, kCabinet, b);
    SetByte(s, kBottle, kNoBottle);
    // Bottle 1 stands in its place without the stopper while the stopper is in the bag.
    if (b == 1 && s.BagIsIn(kStopper)) s.ObjPreSho(kCabinet, 5);
    RemoveBottles(s);
}

// The bird's answer to the glass: sips for the first drinks, drunk from the fourth.
void BirdDrinks(aStoryApi& s) {
    if (Byte(s, kPoured) < 3) {
        s.ObjPreSet3DAni(kBird, 0, kBirdSips, 1.0f);
    } else {
        s.ObjPreSet3DAni(kBird, 0, kBirdDrunk, 1.0f);
        Sound(s, 10129);
    }
}

void Glass(aStoryApi& s) {
    const int held = Held(s);
    if (held >= 5125 && held <= 5128) {
        Sound(s, 387);
        s.ObjPreHid(15029);
        s.ObjPreSho(15029, 1);
        if (Byte(s, kPoured) > 0) {
            Sound(s, 382 + s.GetRandom(3));
            BirdDrinks(s);
        }
        IncByte(s, kPoured);
        s.BagResObj();
    } else if (held == 5123) {  // the ice
        s.BagRem(5123);
        if (Byte(s, kPoured) == 0) Sound(s, 10128);
        else BirdDrinks(s);
        s.BagResObj();
    } else if (held != 0) {
        s.BagResObj();
    }
}

void CabinetPassage(aStoryApi& s) {
    Sound(s, 386);
    const int v = Byte(s, kBottle);
    if (v == kNoBottle) {
        OpenPage(s, 12009, 12001);
        return;
    }
    ReturnBottle(s, v);
    SetByte(s, kBottle, kNoBottle);
    if (s.BagIsIn(5128) && s.BagIsIn(kStopper)) s.ObjPreSho(kCabinet, 5);
    RemoveBottles(s);
    s.TimSta(110, 300);  // its rule goes to page 12009
}

}  // namespace

bool LoungeClick(aStoryApi& s, const aHit& h) {
    const int i = h.index, p = h.param;
    switch (h.object) {
        case 15028:  // three things on the table
            if (p < 0 || p > 2) return true;
            if (p == 0) {
                Sound(s, 377);
            } else if (p == 1) {
                SoundNow(s, 378);
                Clip(s, "A01_YOL_E01");
                if (Byte(s, kProgress) == 1) {
                    Sound(s, 10115);
                    s.ObjPreSet3DAni(kBird, 0, 0x310000C5, 1.0f);
                }
            } else {
                Sound(s, 219);
                s.BagAdd(5090, 1);
            }
            s.ObjPreSho(15028, p);
            SpotOff(s, 15028, p);
            return true;
        case 15030:
            Sound(s, 386);
            OpenPage(s, 12008, 12001);
            return true;
        case 15031:
            Sound(s, 386);
            OpenPage(s, 12009, 12001);
            return true;
        case 15032:
            s.ObjSetAccOff(15032);
            s.SedSta(i == 0 ? 10117 : 110117);
            return true;
        case 15033:
            if (i == 0) {
                OpenPage(s, 12006, 12001);
            } else if (i == 1) {  // the ice can be taken again and again
                Sound(s, 389);
                s.ObjPreSho(15033);
                s.BagAdd(5123, 1);
            }
            return true;
        case 15034:
            if (i == 0) {
                OpenPage(s, 12007, 12001);
            } else if (i == 1) {
                Sound(s, 219);
                s.ObjPreSho(15034);
                s.BagAdd(5092, 1);
                SpotOff(s, 15034, 1);
            }
            return true;
        case 15035:
            if (i == 0) {
                Sound(s, 386);
                OpenPage(s, 12009, 12001);
            } else if (i == 1) {
                CabinetPassage(s);
            } else if (i == 2 || i == 3) {
                OpenPage(s, 12008, 12001);
            }
            return true;
        case kCabinet:
            if (i >= 0 && i <= 4) TakeBottle(s, i);
            else if (i >= 5 && i <= 9) PutBottleBack(s, i - 5);
            return true;
        case 15037:
            if (i == 0) {  // the glass in the cabinet goes to the table
                s.ObjSetAccOff(15037);
                s.ObjPreSho(15037);
                Sound(s, 390);
                s.ObjPreHid(15029);
                s.ObjPreSho(15029, 0);
                SpotOn(s, 15037, 1);
                GoBack(s, 12001);
            } else {
                Glass(s);
            }
            return true;
        case 15040:  // the sideboard
            if (i == 0) {
                s.AccSetOn(10044);
                s.ObjPreHid(15040);
                GoBack(s, 10203);
            } else if (i == 1) {
                Sound(s, 10630);
                s.BagAdd(5085, 1);
                SetByte(s, kTinTaken, 1);
                s.ObjPreHid(15040, 0);
                s.ObjPreSho(15040, 1);
                SpotOff(s, 15040, 1);
            } else if (i == 2) {
                Sound(s, 10634);
                if (Byte(s, kTinTaken) == 0) {
                    s.ObjPreSho(15040, 0);
                    SpotOn(s, 15040, 1);
                } else {
                    s.ObjPreSho(15040, 1);
                }
                SpotOff(s, 15040, 2);
            }
            return true;
        case 15041:
            if (p == 1) {
                StopSound(s, 10034);
                s.ObjPreHid(15041);
                s.ObjSetAccOff(15041);
            }
            return true;
        default: return false;
    }
}

}  // namespace space01
