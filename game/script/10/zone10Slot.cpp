// Space 10's coins: the coin pile, the candle box that takes four of them, and the slot machine
// whose three reels pay its fixed prizes at plays that depend on how many coins were taken.
#include "game/script/10/zone10Families.h"

#include "game/script/aGameDef.h"

namespace space10 {
namespace {

constexpr int kCoins = 100028;          // AVAR_BYTE_10_Coins_Inventory
constexpr int kTakes = 100064;          // coins taken from the pile so far (0 .. 3)
constexpr int kCandleStage = 100030;    // coins put into the candle box (0 .. 4)
constexpr int kPlayed = 100099;         // coins put into the slot machine
// The coin total the fixed prizes are counted from: the coins held when coins were last taken.
// A story byte that the space defines and no other rule uses, so it is saved with the game and
// saves made before it held the total still load (the count of the saved bytes is unchanged).
constexpr int kCoinTotal = 100096;
constexpr int kWinDue = 100095;
constexpr int kDueSymbol = 100103;
constexpr int kPaidSix = 100092, kPaidNine = 100093, kPaidThree = 100094;
constexpr int kCoinPrizeShown = 100021;
constexpr int kCoin = 5157;             // the coins in the bag
constexpr int kPile = 100017, kCandleBox = 100011, kCandle = 100023, kSlot = 100015, kHandle = 100008;
constexpr int kReturnedCoin = 100007, kCoinPrize = 100021;
constexpr int kRunning = 99;            // a reel's stop symbol while it runs

// The three reels, left to right: object, start timer, stage timer, and their story bytes.
struct aReel {
    int object, startTimer, stageTimer;
    int stage, stop, runOn;
};
constexpr aReel kReels[3] = {{100004, 1004, 1024, 100086, 100089, 100102},
                             {100005, 1005, 1025, 100087, 100090, 100100},
                             {100006, 1006, 1026, 100088, 100091, 100101}};

void AddCoins(aStoryApi& s, int count) { SetByte(s, kCoins, Byte(s, kCoins) + count); }

void TakeCoins(aStoryApi& s, int index) {
    const int takes = Byte(s, kTakes);
    if (takes > 2) return;
    Sound(s, 294);
    s.ObjPreSho(kPile, takes);
    if (takes > 0) s.ObjPreHid(kPile, takes - 1);  // the first take has no smaller pile to hide
    s.BagIsInSedSta(kCoin);
    s.BagAdd(kCoin, 1);
    SetByte(s, kTakes, takes + 1);
    AddCoins(s, 4 + s.GetRandom(3));
    if (index >= 0 && index <= 2) {
        SpotOff(s, kPile, index);
        if (index < 2) SpotOn(s, kPile, index + 1);
    }
    SetByte(s, kCoinTotal, Byte(s, kCoins));
}

void CandleBox(aStoryApi& s) {
    const bool coinHeld = Holds(s, kCoin);
    // One coin a stage, as long as enough coins are held for the stages still to come.
    for (int stage = 0; stage < 3; ++stage) {
        if (Byte(s, kCandleStage) != stage || Byte(s, kCoins) < 4 - stage || !coinHeld) continue;
        s.ObjSetAccOff(kCandleBox);
        Sound(s, 297);
        AddCoins(s, -1);
        SetByte(s, kCandleStage, stage + 1);
    }
    if (Byte(s, kCandleStage) == 3) {
        if (Byte(s, kCoins) < 1 || !coinHeld) return;
        s.ObjSetAccOff(kCandleBox);
        Sound(s, 297);
        AddCoins(s, -1);
        SetByte(s, kCandleStage, 4);
        s.ObjPreSho(kCandleBox, 0, 1);
        SpotOn(s, kCandle, 0);
    }
    s.BagResObj();
    if (Byte(s, kCoins) == 0) s.BagRem(kCoin);
}

void CandleClick(aStoryApi& s, int index) {
    if (index == 0) {
        s.ObjPreSho(kCandle, 0);
        s.ObjPreSho(kCandle, 1);
        Sound(s, 235);
        s.LocSetAct(109906);
        s.LocSetDeAct(109606);
        s.ObjSetAccOff(kCandle);
        s.ObjSetAccOn(kCandle, 1, 2);
        SpotOff(s, kStrip, 0);
        s.BagAdd(5097, 1);
    } else if (index == 1) {
        s.ObjPreSho(kCandle, 0);
        s.ObjPreHid(kCandle, 1);
        s.LocSetDeAct(109906);
        s.LocSetAct(109606);
        s.ObjSetAccOff(kCandle);
        SpotOn(s, kStrip, 0);
        s.ActIcoHid();
        AddDBase("CS", 9);
        AddDBase("SB", 10);
        AddDBase("MK", 9);
    }
}

void InsertCoin(aStoryApi& s) {
    if (!Holds(s, kCoin)) return;
    if (Byte(s, kCoins) >= 1) {
        AddCoins(s, -1);
        SetByte(s, kPlayed, Byte(s, kPlayed) + 1);
        Sound(s, 296);
        s.ObjSetAccOn(kHandle);
        s.ObjSetAccOff(kSlot);
    }
    // The last coin is in: nothing is left to hold.
    if (Byte(s, kCoins) == 0) {
        s.BagResObj();
        s.ObjSetAccOff(kSlot);
    }
}

void Due(aStoryApi& s, int symbol) {
    SetByte(s, kWinDue, 1);
    SetByte(s, kDueSymbol, symbol);
}

void PullHandle(aStoryApi& s) {
    const int total = Byte(s, kCoinTotal);
    const int win1 = total % 4 + 1, win2 = total / 2, win3 = total - 1;
    s.ObjPreSho(kHandle, 0);
    Sound(s, 300);
    s.TimSta(1034, 500);
    s.ObjSetAccOff(kHandle);
    s.TimSta(1004, 100);
    s.TimSta(1005, 150);
    s.TimSta(1006, 200);
    const int play = Byte(s, kPlayed);
    if (play == win1) {
        Due(s, 3);
    } else if (play == win2) {
        Due(s, 9);
    } else if (play == win3) {
        Due(s, 6);
    } else if (play == total) {
        // The last coin pays the first fixed prize still unpaid.
        const int symbol = Byte(s, kPaidNine) != 1 ? 9 : Byte(s, kPaidThree) != 1 ? 3 : Byte(s, kPaidSix) != 1 ? 6 : 0;
        if (symbol) {
            Due(s, symbol);
            s.BagResObj();
            s.BagRem(kCoin);
        }
    } else {
        SetByte(s, kDueSymbol, 1 + s.GetRandom(9));
    }
}

void ShowCoinPrize(aStoryApi& s) {
    s.ObjPreSho(kCoinPrize, 0);
    s.ObjSetAccOn(kCoinPrize);
    SetByte(s, kCoinPrizeShown, 1);
}

// A fixed prize in the tray the first time its triple comes up; later the slot opens again.
void FixedPrize(aStoryApi& s, int paid, int prize) {
    if (Byte(s, paid) == 0) {
        s.ObjPreSho(prize);
        s.ObjSetAccOn(prize);
        SetByte(s, paid, 1);
    } else {
        s.ObjSetAccOn(kSlot);
    }
}

void StopsRunning(aStoryApi& s) {
    for (const aReel& r : kReels) SetByte(s, r.stop, kRunning);
}

void PayOut(aStoryApi& s) {
    const int a = Byte(s, kReels[0].stop), b = Byte(s, kReels[1].stop), c = Byte(s, kReels[2].stop);
    if (a == b && b == c) {
        Sound(s, 304);
        switch (a) {
            case 6: FixedPrize(s, kPaidSix, 100020); break;
            case 9: FixedPrize(s, kPaidNine, 100018); break;
            case 3:
                if (Byte(s, kPaidThree) == 0) {
                    s.ObjPreSho(100019, 0);
                    s.ObjSetAccOn(100019);
                    SetByte(s, kPaidThree, 1);
                } else {
                    ShowCoinPrize(s);
                }
                break;
            default:
                if (Byte(s, kCoinPrizeShown) == 0) ShowCoinPrize(s);
                else s.ObjSetAccOn(kSlot);
                break;
        }
        StopsRunning(s);
        SetByte(s, kWinDue, 0);
    } else if (a != b && b != c && a != c) {
        s.ObjSetAccOn(kSlot);
        StopsRunning(s);
    } else {
        s.ObjPreSho(kReturnedCoin, 0);
        s.ObjPreSho(kReturnedCoin, 1);
        StopsRunning(s);
        Sound(s, 296);
        s.ObjSetAccOn(kSlot);
    }
}

// A prize taken from the tray: the win sound silenced, the prize gone, the slot open again.
void TakePrize(aStoryApi& s, int prize, int sound, int item) {
    StopIfPlaying(s, 304);
    Sound(s, sound);
    s.ObjPreHid(prize);
    s.ObjSetAccOff(prize);
    s.ObjSetAccOn(kSlot);
    s.BagAdd(item, 1);
}

}  // namespace

bool SlotClick(aStoryApi& s, const aHit& h) {
    switch (h.object) {
        case kPile: TakeCoins(s, h.index); break;
        case kCandleBox: CandleBox(s); break;
        case kCandle: CandleClick(s, h.index); break;
        case kSlot: InsertCoin(s); break;
        case kHandle:
            if (h.index == 0) PullHandle(s);
            break;
        case kReturnedCoin:
            if (h.index != 0) break;
            s.ObjPreHid(kReturnedCoin, 0);
            s.ObjPreHid(kReturnedCoin, 1);
            s.BagIsInSedSta(kCoin);
            s.BagAdd(kCoin, 1);
            AddCoins(s, 1);
            Sound(s, 302);
            SpotOff(s, kReturnedCoin, 0);
            s.ObjSetAccOn(kSlot);
            break;
        case 100020: TakePrize(s, 100020, 219, 5158); break;
        case 100018: TakePrize(s, 100018, 236, 5116); break;
        case 100019:
            if (h.index == 0) {
                StopIfPlaying(s, 304);
                Sound(s, 236);
                s.ObjPreHid(100019, 0);
                s.LocSetAct(109910);
            } else if (h.index == 2) {
                s.LocSetDeAct(109910);
                s.LocSetAct(109611);
                s.ObjSetAccOff(100019);
                s.ObjSetAccOn(kSlot);
                s.BagAdd(5075, 1);
            }
            break;
        case kCoinPrize:
            StopIfPlaying(s, 304);
            Sound(s, 236);
            s.ObjPreHid(kCoinPrize, 0);
            s.ObjSetAccOff(kCoinPrize);
            s.ObjSetAccOn(kSlot);
            AddCoins(s, s.GetRandom(10));
            s.BagIsInSedSta(kCoin);
            s.BagAdd(kCoin, 1);
            SetByte(s, kCoinPrizeShown, 0);
            SetByte(s, kCoinTotal, Byte(s, kCoins));
            break;
        default: return false;
    }
    return true;
}

bool SlotTimer(aStoryApi& s, int timer) {
    if (timer == 1034) {
        s.TimSto(1034);
        s.ObjPreHid(kHandle);
        return true;
    }
    for (const aReel& r : kReels) {
        if (timer == r.startTimer) {
            s.TimSto(timer);
            s.ObjPreSho(r.object, 0);
            s.ObjPreHid(r.object, 2);
            s.ObjPreUnPauAni(r.object, 2);
            SetByte(s, r.stage, 0);
            s.TimSta(r.stageTimer, 1000 + s.GetRandom(1000));
            return true;
        }
        if (timer != r.stageTimer) continue;
        s.TimSto(timer);
        const int stage = Byte(s, r.stage);
        if (stage == 2) {
            // The fastest stage stops on the symbol it shows, or runs on to the due one.
            s.ObjPrePauAni(r.object, 2);
            SetByte(s, r.stop, s.ObjPrePauGetActive(r.object, 2));
            if (Byte(s, kWinDue) == 1 && Byte(s, kDueSymbol) != Byte(s, r.stop)) {
                s.ObjPreUnPauAni(r.object, 2);
                SetByte(s, r.runOn, 1);
                SetByte(s, r.stop, kRunning);
            }
        } else {
            s.ObjPreHid(r.object, stage);
            s.ObjPreSho(r.object, stage + 1);
            SetByte(s, r.stage, stage + 1);
            s.TimSta(timer, 1000 + s.GetRandom(2000));
        }
        return true;
    }
    return false;
}

void SlotFrame(aStoryApi& s) {
    for (const aReel& r : kReels) {
        if (Byte(s, r.runOn) != 1) continue;
        s.ObjPrePauAni(r.object, 2);
        const int frame = s.ObjPrePauGetActive(r.object, 2);
        if (Byte(s, kDueSymbol) == frame) {
            SetByte(s, r.stop, frame);
            SetByte(s, r.runOn, 0);
        } else {
            s.ObjPreUnPauAni(r.object, 2);
        }
    }
    for (const aReel& r : kReels)
        if (Byte(s, r.stop) == kRunning) return;
    PayOut(s);
}

}  // namespace space10
