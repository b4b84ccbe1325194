// Space 10's click rules of the close-up pages: the purse and the book, the dial page's door,
// the drawer, the wardrobe, the vanity case with its letters and card, the coin pile's page
// and the grave of page 109613, and the strip that leaves a page.
#include "game/script/10/zone10Families.h"

#include "game/script/aGameDef.h"

namespace space10 {
namespace {

constexpr int kPurse = 100001, kBook = 100003, kLooseItem = 100033;
// These are script bytes, numbered apart from the objects: 100014 is the byte kCaseStage here and
// also the object in EngravingClick, and 100039 is both kPurseEmptied and the door shown in
// LeavePage.
constexpr int kPurseOpen = 100041, kPurseTaken = 100042, kPurseEmptied = 100039, kLooseTaken = 100063;
constexpr int kCase = 100013, kCaseStage = 100014, kSealed = 100032, kUnsealed = 100029, kJoseph = 100030,
              kCard = 100031;
constexpr int kSealedTaken = 100016, kUnsealedTaken = 100017, kCardHeld = 100049;

// Held gives 0 when no item from the bag is in hand, which matches none of the three, so merely
// owning a knife is not enough.
bool HoldsAKnife(aStoryApi& s) {
    const int held = Held(s);
    return held == 5120 || held == 5131 || held == 5139;
}

// The purse closed again on page 109618: its hot spot 7 and the book's back, the loose item
// while it lies there, and once the purse is emptied its topics (and hot spot 7 off again).
void PurseClosed(aStoryApi& s) {
    // All of the purse's spots go off first, so whatever was on while it lay open cannot remain
    // clickable beside spot 7.
    s.ObjSetAccOff(kPurse);
    SpotOn(s, kPurse, 7);
    SpotOn(s, kBook, 0);
    if (Byte(s, kLooseTaken) == 0) s.ObjSetAccOn(kLooseItem);
    if (Byte(s, kPurseEmptied) == 1) {
        AddDBase("CS", 8);
        AddDBase("CS", 1);
        AddDBase("AS", 8);
        SpotOff(s, kPurse, 7);
    }
}

// The purse goes through three bytes: kPurseOpen while it is being handled, kPurseTaken once item
// 5156 is out, and kPurseEmptied once item 5155 is out of the lining. Index 3 cuts the lining,
// timer 1023 opens it, index 4 takes what is inside and index 5 closes the purse.
void PurseClick(aStoryApi& s, int index) {
    // Both items are among those HoldsAKnife accepts. They are added before the index is looked
    // at, so a click on another part of the purse gives them as well.
    s.BagAdd(5120, 1);
    s.BagAdd(5131, 1);
    switch (index) {
        case 0:
            // The stage serves as picture number and as base of the next spot: with kPurseTaken at
            // 1 the purse shows picture 1 and spot 2 comes on, which skips the step that gives
            // 5156. The strip goes off so that the page cannot be left with the purse open.
            for (int stage : {0, 1}) {
                if (Byte(s, kPurseTaken) != stage) continue;
                Sound(s, 295);
                s.ObjPreSho(kPurse, stage);
                s.ObjSetAccOff(kPurse);
                SpotOn(s, kPurse, stage + 1);
                SpotOff(s, kStrip, 0);
            }
            SetByte(s, kPurseOpen, 1);
            break;
        case 1:
            Sound(s, 219);
            s.ObjPreSho(kPurse, 1);
            s.ObjSetAccOff(kPurse);
            SpotOn(s, kPurse, 2);
            SpotOff(s, kStrip, 0);
            s.BagAdd(5156, 1);
            SetByte(s, kPurseTaken, 1);
            break;
        case 2: case 7:
            Sound(s, 237);
            s.LocSetAct(109643);
            s.ObjSetAccOff(kPurse);
            SpotOn(s, kPurse, 3);
            SpotOn(s, kPurse, 5);
            SpotOff(s, kStrip, 0);
            SpotOff(s, kBook, 0);
            break;
        case 3:
            // Without a knife in hand nothing changes, and the spot stays on for another try.
            if (!HoldsAKnife(s)) break;
            Sound(s, 303);
            s.ObjPreSho(kPurse, 3);
            s.ObjSetAccOff(kPurse);
            SpotOn(s, kPurse, 5);
            s.TimSta(1023, 500);
            // Timer 1023 is shared with the wardrobe, so the page is stored for OpeningTimer to
            // tell them apart: 109643 less the base of 100000 gives 9643. That branch shows
            // picture 4 and switches on spots 4 and 6.
            SetDword(s, kTimerLocation, s.GetLocAct() - kSpaceBase);
            s.BagResObj();
            s.ActIcoHid();
            break;
        case 4:
            s.ObjPreHid(kPurse, 4);
            Sound(s, 305);
            s.ObjPreSho(kPurse, 5);
            s.ObjSetAccOff(kPurse);
            s.ObjSetAccOn(kPurse, 5, 6);
            SetByte(s, kPurseEmptied, 1);
            SetByte(s, kProgress, 15);
            s.BagAdd(5155, 1);
            break;
        case 5:
            s.ObjPreHid(kPurse, 0, 5);
            s.LocSetDeAct(109643);
            s.LocSetAct(109618);
            Sound(s, 238);
            SpotOff(s, kPurse, 5);
            Sound(s, 226);
            SpotOn(s, kStrip, 0);
            // PurseClosed reads kPurseEmptied, so the same closing step leaves spot 7 on for a
            // purse still to be emptied and off for one that is done.
            PurseClosed(s);
            SetByte(s, kPurseOpen, 0);
            break;
        default: break;
    }
}

void BookClick(aStoryApi& s, int index) {
    if (index == 0) {
        SpotOff(s, kBook, 0);
        s.ObjPreSho(kBook, 0);
        s.LocSetAct(109905);
        Sound(s, 254);
        SpotOn(s, kBook, 1);
        // The purse's first spot is off while the book is open; PurseSpots decides on closing
        // which one comes back.
        SpotOff(s, kPurse, 0);
    } else if (index == 2) {
        Sound(s, 254);
        s.LocSetDeAct(109905);
        s.LocSetAct(109618);
        s.ObjPreHid(kBook, 0);
        SpotOn(s, kBook, 0);
        SpotOff(s, kBook, 1);
        // While the purse itself is open its spots belong to PurseClick, and setting them again
        // here would disturb the step it is at.
        if (Byte(s, kPurseOpen) != 1) PurseSpots(s);
        SpotOn(s, kStrip, 0);
    }
}

// OpenWhenSolved in zone10Drag.cpp opens this door first, with spots 2 and 4. Index 2 goes through
// to page 109604, index 3 closes the door and gives the strip back, and index 1 opens it again.
void DoorClick(aStoryApi& s, int index) {
    constexpr int kDoor = 100010;
    if (index == 1) {
        s.ObjPreSho(kDoor, 0);
        Sound(s, 268);
        SpotOff(s, kDoor, 1);
        SpotOn(s, kDoor, 4);
        SpotOn(s, kDoor, 2);
    } else if (index == 2) {
        s.LocSetAct(109604);
        Sound(s, 236);
        SpotOff(s, kStrip, 0);
        SpotOff(s, kDoor, 2);
        SpotOn(s, kDoor, 4);
    } else if (index == 3) {
        s.ObjPreHid(kDoor, 0);
        Sound(s, 236);
        s.ObjSetAccOff(kDoor);
        SpotOn(s, kStrip, 0);
    }
}

// The cupboard runs in one direction, each step switching its own spot off and the next one on:
// open it, take item 5047, close it.
void CupboardClick(aStoryApi& s, int index) {
    constexpr int kCupboard = 100025;
    if (index == 0) {
        s.ObjPreSho(kCupboard, 0);
        // One sound serves opening and closing at different volumes, so each step sets the volume
        // before it plays.
        s.SouSetVol(277, 90);
        Sound(s, 277);
        SpotOff(s, kCupboard, 0);
        SpotOn(s, kCupboard, 1);
    } else if (index == 1) {
        s.ObjPreSho(kCupboard, 1);
        s.ObjPreHid(kCupboard, 0);
        Sound(s, 236);
        SpotOff(s, kCupboard, 1);
        SpotOn(s, kCupboard, 2);
        s.BagAdd(5047, 1);
    } else if (index == 2) {
        s.ObjPreHid(kCupboard, 1);
        s.SouSetVol(277, 100);
        Sound(s, 277);
        SpotOff(s, kCupboard, 2);
        // Only the closed cupboard gives back the door's spot 3 and the strip, which were left off
        // while the player was busy with it.
        SpotOn(s, 100010, 3);
        SpotOn(s, kStrip, 0);
    }
}

constexpr int kDrawer = 100012;
// The two things in the drawer and the inventory objects they are.
constexpr int kDrawerThings[2][2] = {{100024, 5043}, {100034, 5115}};

void DrawerClick(aStoryApi& s, int index) {
    if (index == 0) {
        // Sound 100015 belongs to the first opening alone; the byte keeps it from playing again.
        if (Byte(s, 100019) == 0) {
            Sound(s, 100015);
            SetByte(s, 100019, 1);
        }
        s.ObjPreSho(kDrawer, 0);
        Sound(s, 291);
        SpotOff(s, kDrawer, 0);
        SpotOn(s, kDrawer, 1);
        SpotOff(s, kStrip, 0);
        // The bag decides what is still in the drawer. A thing not yet owned gets its hot spot,
        // while an owned one shows picture 0, the same picture DrawerThingClick shows when it is
        // taken.
        for (const auto& t : kDrawerThings)
            if (!s.BagIsIn(t[1])) SpotOn(s, t[0], 0);
        for (const auto& t : kDrawerThings)
            if (s.BagIsIn(t[1])) s.ObjPreSho(t[0], 0);
    } else if (index == 1) {
        s.ObjPreHid(kDrawer, 0);
        Sound(s, 292);
        s.ObjPreHid(100024, 0);
        s.ObjPreHid(100034, 0);
        SpotOff(s, kDrawer, 1);
        SpotOn(s, kDrawer, 0);
        SpotOn(s, kStrip, 0);
    }
}

// A thing taken out of the drawer: its picture, the take sound, the drawer closable again. The
// lower thing switches its own spot off first and opens the drawer's twice.
void DrawerThingClick(aStoryApi& s, int object, int item) {
    s.ObjPreSho(object, 0);
    Sound(s, 308);
    if (object == 100034) {
        SpotOff(s, object, 0);
        SpotOn(s, kDrawer, 1);
        SpotOn(s, kDrawer, 1);
    } else {
        SpotOn(s, kDrawer, 1);
        SpotOff(s, object, 0);
    }
    s.BagAdd(item, 1);
}

// The engraving answers only to item 5153, which GateMarkerClick gives. Using it switches on the
// vanity case's first spot, so the case cannot be reached through here without the wardrobe.
void EngravingClick(aStoryApi& s, int index) {
    constexpr int kEngraving = 100014;
    if (index != 0 || !Holds(s, 5153)) return;
    Sound(s, 298);
    s.ObjPreSho(kEngraving, 0);
    SpotOn(s, kCase, 0);
    SpotOff(s, kEngraving, 0);
    s.BagResObj();
}

// Index 0 opens the case on page 109640 and index 1 goes on to the contents. kCaseStage remembers
// how they were left: 1 seen, 2 sealed letter lifted with the card still there, 3 card lifted
// before a letter was taken, 4 Joseph's letter opened.
void CaseClick(aStoryApi& s, int index) {
    if (index == 0) {
        Sound(s, 307);
        s.LocSetAct(109640);
        SpotOff(s, kCase, 0);
        SpotOn(s, kCase, 1);
        return;
    }
    if (index != 1) return;
    Sound(s, 248);
    if (Byte(s, kCaseStage) == 0) {
        s.LocSetAct(109641);
        SpotOff(s, kCase, 1);
        SpotOn(s, kSealed, 0);
        SpotOn(s, kCard, 0);
        SpotOn(s, kCase, 2);
        SetByte(s, kCaseStage, 1);
    }
    // The byte is read again here, so a first opening, which has just raised it from 0 to 1, goes
    // on into case 1 in the same click.
    switch (Byte(s, kCaseStage)) {
        case 1: s.LocSetAct(109641); break;
        case 2: s.ObjPreSho(kSealed, 0); break;
        case 3:
            // Items 5098 and 5099 are the sealed and the opened form of the same letter; with
            // either in the bag the letter must not be shown in the case again.
            if (s.BagIsIn(5098) || s.BagIsIn(5099)) {
                s.LocSetAct(109642);
                s.ObjSetAccOff(kCase);
                SpotOn(s, kCase, 2);
                s.ObjPreSho(kCard, 1);
            } else {
                s.LocSetAct(109641);
                s.ObjPreSho(kSealed, 1);
            }
            s.ObjSetAccOff(kCard);
            break;
        case 4:
            s.LocSetAct(109642);
            s.ObjSetAccOff(kCase);
            SpotOn(s, kCase, 2);
            break;
        default: break;
    }
}

// After either letter is taken: Joseph's letter can be picked up, and the card too while it lies.
void LetterTaken(aStoryApi& s) {
    // While the card still lies in the case its spot 1 comes on too; once it is taken only
    // Joseph's letter is left.
    const int card = Byte(s, kCardHeld);
    if (card == 0) {
        SpotOn(s, kJoseph, 0);
        SpotOn(s, kCard, 1);
    } else if (card == 1) {
        SpotOn(s, kJoseph, 0);
    }
}

void SealedClick(aStoryApi& s, int index) {
    if (index == 0) {
        SpotOff(s, kSealed, 0);
        // From here the letter goes one of two ways: index 1 cuts it open with a knife and leads
        // to item 5099, index 2 takes it sealed as item 5098. Both switch all its spots off, which
        // closes the other way.
        s.ObjSetAccOn(kSealed, 1, 2);
        const int card = Byte(s, kCardHeld);
        if (card == 0) {
            s.ObjSetAccOff(kCard);
            s.ObjPreSho(kSealed, 0);
            s.ObjPreSho(kSealed, 2);
            Sound(s, 234);
            SetByte(s, kCaseStage, 2);
        } else if (card == 1) {
            s.ObjSetAccOff(kCard);
            SpotOff(s, kSealed, 0);
            s.ObjPreSho(kSealed, 1);
            s.ObjPreSho(kSealed, 2);
            s.ObjPreHid(kCard, 1);
            s.ObjPreSho(kCard, 2);
            Sound(s, 236);
        }
    } else if (index == 1) {
        if (!HoldsAKnife(s)) return;
        s.ObjSetAccOff(kSealed);
        s.ObjPreHid(kSealed, 2);
        s.ObjPreSho(kUnsealed, 0);
        s.LocSetAct(109901);
        s.BagResObj();
    } else if (index == 2) {
        SetByte(s, kSealedTaken, 1);
        s.BagAdd(5098, 1);
        s.ObjPreHid(kSealed, 2);
        s.ObjSetAccOff(kSealed);
        LetterTaken(s);
    }
}

void UnsealedClick(aStoryApi& s, int index) {
    // Indexes 0 and 1 both take the opened letter and differ only in this first step. Another
    // index returns before the bag and the byte are touched.
    if (index == 1) StopIfPlaying(s, 100807);
    else if (index == 0) SpotOff(s, kUnsealed, 0);
    else return;
    s.LocSetAct(109641);
    s.LocSetDeAct(109901);
    s.ObjPreHid(kUnsealed, 0);
    s.BagAdd(5099, 1);
    SetByte(s, kUnsealedTaken, 1);
    LetterTaken(s);
}

void CardClick(aStoryApi& s, int index) {
    if (index == 0) {
        // With neither letter taken, the lifted card is recorded as stage 3, from which CaseClick
        // rebuilds the picture at the next opening.
        if (Byte(s, kSealedTaken) == 0 && Byte(s, kUnsealedTaken) == 0) {
            s.ObjPreSho(kCard, 1);
            s.ObjSetAccOff(kCard);
            SetByte(s, kCaseStage, 3);
        }
    } else if (index == 1) {
        if (Byte(s, kUnsealedTaken) == 1 || Byte(s, kSealedTaken) == 1) {
            s.ObjPreSho(kJoseph, 2);
            s.ObjPreHid(kCard);
            s.ObjPreSho(kCard, 2);
            s.ObjSetAccOff(kCard);
        }
        // This spot takes the card before the common end takes it again.
        SetByte(s, kCardHeld, 1);
        s.BagAdd(5049, 1);
    } else if (index == 2) {
        s.LocSetAct(109642);
        s.ObjPreSho(kJoseph, 2);
        s.ObjPreHid(kCard, 1, 2);
        s.ObjPreSho(kCard, 0);
        s.ObjSetAccOff(kCard);
    }
    // Any hot spot of the card takes it.
    Sound(s, 236);
    SetByte(s, kCardHeld, 1);
    s.BagAdd(5049, 1);
}

// What lies around the letter depends on the card. With the card still there, index 0 only moves
// the letter aside and frees the card's spot 2; with the card taken, it opens the letter on page
// 109902. Index 1 closes the letter and puts item 5100 in the bag.
void JosephClick(aStoryApi& s, int index) {
    const int card = Byte(s, kCardHeld);
    if (index == 0) {
        if (card == 0) {
            s.ObjSetAccOff(kCard);
            SpotOn(s, kCard, 2);
            SpotOff(s, kJoseph, 0);
            Sound(s, 236);
            s.ObjPreSho(kJoseph, 0);
            SpotOn(s, kJoseph, 2);
        } else if (card == 1) {
            SpotOff(s, kJoseph, 0);
            SpotOn(s, kJoseph, 2);
            SpotOn(s, kCase, 2);
            SetByte(s, kCaseStage, 4);
            s.ObjPreHid(kJoseph, 2);
            s.ObjPreSho(kJoseph, 1);
            s.LocSetAct(109902);
        }
    } else if (index == 1) {
        s.ObjPreHid(kJoseph, 1);
        SpotOn(s, kCase, 2);
        s.LocSetDeAct(109902);
        // The page behind the letter has to match the contents: 109641 while the card is there,
        // 109642 once it is gone.
        if (card == 0) s.LocSetAct(109641);
        else if (card == 1) s.LocSetAct(109642);
        Sound(s, 234 + s.GetRandom(2));
        StopIfPlaying(s, 100808);
        s.BagAdd(5100, 1);
        AddDBase("CS", 10);
        AddDBase("AS", 9);
        AddDBase("RM", 10);
        s.MoviePlay("E03A06S02AN02_CAR", 0, 0);
        SetByte(s, kCaseStage, 4);
    }
}

void CoinPileBookClick(aStoryApi& s, int index) {
    constexpr int kBookOnPile = 100044;
    if (index == 0) {
        Sound(s, 227);
        s.LocSetAct(109907);
        s.ObjPreSho(kBookOnPile, 0);
        SpotOff(s, kBookOnPile, 0);
        SpotOn(s, kBookOnPile, 1);
        // The strip is off while the book covers the page, so the book has to be closed before the
        // page can be left.
        SpotOff(s, kStrip, 0);
    } else if (index == 1) {
        Sound(s, 226);
        SpotOn(s, kStrip, 0);
        s.LocSetDeAct(109907);
        s.ObjPreHid(kBookOnPile, 0);
    }
}

constexpr int kWardrobe = 100002, kWardrobeBook = 100045, kGateMarker = 100022;

// First link of the wardrobe's chain: the open door frees the book's spot, the book starts timer
// 1023, and OpeningTimer changes page 109612 for 109908, where the gate marker is taken.
void WardrobeClick(aStoryApi& s) {
    s.ObjPreSho(kWardrobe, 0);
    Sound(s, 266 + s.GetRandom(2));
    SpotOff(s, kWardrobe, 0);
    SpotOn(s, kWardrobeBook, 0);
}

void WardrobeBookClick(aStoryApi& s) {
    s.TimSta(1023, 400);
    // For page 109612 this stores 9612, the value OpeningTimer checks before it stops the timer
    // and turns to the book's page.
    SetDword(s, kTimerLocation, s.GetLocAct() - kSpaceBase);
    s.ObjPreSho(kWardrobeBook, 0);
    Sound(s, 254);
    SpotOff(s, kWardrobeBook, 0);
}

void GateMarkerClick(aStoryApi& s, int index) {
    if (index == 0) {
        Sound(s, 234);
        s.ObjPreSho(kGateMarker, 0);
        s.BagIsInSedSta(5153);
        s.BagAdd(5153, 1);
        SpotOff(s, kGateMarker, 0);
        SpotOn(s, kGateMarker, 1);
        s.LocSetDeAct(109908);
        s.LocSetAct(109909);
    } else if (index == 1) {
        Sound(s, 255);
        Sound(s, 226);
        s.ObjPreSho(kWardrobe, 0);
        s.ObjPreHid(kGateMarker, 0);
        // Both pictures of the book are hidden, the one from the click and the one OpeningTimer
        // added, so that page 109612 comes back with the wardrobe merely open.
        s.ObjPreHid(kWardrobeBook, 0, 1);
        SpotOff(s, kGateMarker, 1);
        s.LocSetDeAct(109909);
        s.LocSetAct(109612);
    }
}

constexpr int kGraveItem = 100028, kGraveViews = 100047, kGraveItemTaken = 100053;

void GraveItemClick(aStoryApi& s) {
    s.ObjPreHid(kGraveItem, 0);
    s.ObjPreSho(kGraveItem, 1);
    Sound(s, 306);
    s.BagAdd(5154, 1);
    SetByte(s, kGraveItemTaken, 1);
    // Progress 12 is the value at which PlayerChain lets the church door open after sequence
    // 10002.
    SetByte(s, kProgress, 12);
    SpotOff(s, kGraveItem, 0);
}

// The two close views of page 109613: hot spots 0 and 1 open view 0 or 1, 2 and 3 close it.
void GraveViewsClick(aStoryApi& s, int index) {
    // ReadHit gives -1 when no hot spot was hit. Without this test -1 % 2 would be -1, and the
    // page worked out below would be 109902, the one of Joseph's letter.
    if (index < 0 || index > 3) return;
    // Index 1 gives view 1, page 109904 and closing spot 3; index 3 gives the same three values
    // and so closes what index 1 opened.
    const int view = index % 2, page = 109903 + view, back = 2 + view;
    if (index < 2) {
        SpotOff(s, kStrip, 0);
        SpotOn(s, kGraveViews, back);
        Sound(s, 234 + s.GetRandom(2));
        s.ObjPreSho(kGraveViews, view);
        s.LocSetAct(page);
        SpotOff(s, kGraveViews, view);
        return;
    }
    Sound(s, 234 + s.GetRandom(2));
    s.LocSetDeAct(page);
    s.ObjPreHid(kGraveViews);
    s.LocSetAct(109613);
    SpotOff(s, kGraveViews, back);
    SpotOn(s, kStrip, 0);
    // The byte decides the item's look on returning to the page, so an item already taken is set
    // to picture 1 again.
    if (Byte(s, kGraveItemTaken) == 1) {
        s.ObjPreHid(kGraveItem, 0);
        s.ObjPreSho(kGraveItem, 1);
    }
}

void HideCaseContents(aStoryApi& s) {
    for (int object : {kSealed, kUnsealed, kJoseph, kCard}) s.ObjPreHid(object);
}

}  // namespace

// The purse's hot spots after the book or the purse spot: what is left to do in it.
void PurseSpots(aStoryApi& s) {
    // A purse not yet taken gets spot 0, a taken one that still has something in the lining gets
    // spot 7, and one taken and emptied gets none.
    const bool emptied = Byte(s, kPurseEmptied) == 1, taken = Byte(s, kPurseTaken) == 1;
    if (!emptied && taken) {
        s.ObjSetAccOff(kPurse);
        SpotOn(s, kPurse, 7);
    } else if (emptied && taken) {
        s.ObjSetAccOff(kPurse);
    } else {
        SpotOn(s, kPurse, 0);
    }
}

// The functions test h.index, which ReadHit fills from HotSpotParam, and not h.spot. BookClick,
// for instance, switches on spot 1 but closes on index 2. True ends the search in GameMouseLeftUp
// even when the click had no effect.
bool PageClick(aStoryApi& s, const aHit& h) {
    switch (h.object) {
        case kPurse: PurseClick(s, h.index); break;
        case kLooseItem:
            s.ObjPreSho(kLooseItem, 0);
            SetByte(s, kLooseTaken, 1);
            s.ObjSetAccOff(kLooseItem);
            // The object's own number goes into the bag here, unlike the other pages' things,
            // which have separate item numbers. kLooseTaken keeps PurseClosed from switching the
            // spot on again.
            s.BagAdd(kLooseItem, 1);
            break;
        case kBook: BookClick(s, h.index); break;
        case 100010: DoorClick(s, h.index); break;
        case 100025: CupboardClick(s, h.index); break;
        case kDrawer: DrawerClick(s, h.index); break;
        case 100024: DrawerThingClick(s, 100024, 5043); break;
        case 100034: DrawerThingClick(s, 100034, 5115); break;
        case 100014: EngravingClick(s, h.index); break;
        case kCase: CaseClick(s, h.index); break;
        case kSealed: SealedClick(s, h.index); break;
        case kUnsealed: UnsealedClick(s, h.index); break;
        case kCard: CardClick(s, h.index); break;
        case kJoseph: JosephClick(s, h.index); break;
        case 100044: CoinPileBookClick(s, h.index); break;
        case kWardrobe: WardrobeClick(s); break;
        case kWardrobeBook: WardrobeBookClick(s); break;
        case kGateMarker: GateMarkerClick(s, h.index); break;
        case kGraveItem: GraveItemClick(s); break;
        case kGraveViews: GraveViewsClick(s, h.index); break;
        case kStrip: LeavePage(s); break;
        default: return false;
    }
    return true;
}

void LeavePage(aStoryApi& s) {
    // The page is read once, before the branches move on to another location, so later tests still
    // mean the page being left.
    const int page = s.GetLocAct();
    switch (page) {
        case 109604:
            s.LocSetAct(109603);
            // Page 109603 comes back with its door still open, so the strip stays off until
            // DoorClick closes the door.
            SpotOff(s, kStrip, 0);
            return;
        case 109605:
            Go(s, 100208);
            s.ObjPreHid(100014, 0);
            CamerasOff(s);
            return;
        case 109640:
            Sound(s, 301);
            s.ObjPreSho(100014, 0);
            Go(s, 109605);
            s.ObjPreHid(kCase, 0);
            HideCaseContents(s);
            SpotOff(s, kCase, 3);
            SpotOn(s, kCase, 0);
            SpotOn(s, 100014, 1);
            return;
        case 109641: case 109642:
            s.ObjPreHid(kCase, 1, 2);
            HideCaseContents(s);
            Sound(s, 247);
            // Leaving by 109641 makes the contents reachable again through the case's spot 1;
            // leaving by 109642 does not touch that spot.
            if (page == 109641) SpotOn(s, kCase, 1);
            Go(s, 109640);
            return;
        case 109608:
            Go(s, 100204);
            CamerasOff(s);
            return;
        case 109643:
            PurseClosed(s);
            s.LocSetAct(109618);
            return;
        case 109618:
            s.ObjPreHid(kPurse, 1, 5);
            // Takes back what sequence 10043 or 10061 set up: the byte is cleared, and the door at
            // 100039 changes from picture 0 to picture 1. The player is placed by hand because no
            // sequence leads out of the page.
            SetByte(s, 100045, 0);
            s.AccSetOn(100901);
            s.AccSetOn(100217);
            s.ObjPreSetPos(kPlayer, 0, 1086, 150.2f, -4.7f);
            s.ObjPreSetOri(kPlayer, 0, 131.5f);
            s.ObjPreHid(100039, 0);
            s.ObjPreSho(100039, 1);
            Sound(s, 256);
            Go(s, 100205);
            CamerasOff(s);
            return;
        case 109621: case 109622: case 109623: case 109624: case 109625: case 109626: {
            // The graveyard's page pairs return to 100101, 100102 and 100103; each silences its line.
            const int line = 100824 - (page - 109621);
            if (page == 109621) StopIfPlaying(s, line);
            // Two pages share each location through the integer division: 109623 and 109624 both
            // give 1 and return to 100102. The sound number counts down instead, from 100824 for
            // page 109621 to 100819 for 109626.
            Go(s, 100101 + (page - 109621) / 2);
            if (page != 109621) StopIfPlaying(s, line);
            return;
        }
        case 109638:
            Go(s, 100301);
            s.ActorPlayAnimation(kPlayer, 0x31000058, 1, 1.0f, 0, 17, 0, kPlayer, 1008);
            s.ActorAddDefaultMove(kPlayer);
            s.ObjSetAccOn(105027);
            AddDBase("RM", 9);
            AddDBase("CS", 7);
            s.AccSetOff(100316);
            return;
        case 109611:
            s.BagResObj();
            CamerasOn(s);
            Go(s, 100402);
            return;
        default: break;
    }
    if (page >= 109630 && page <= 109637) {
        // The byte picks the collider to switch back on: a value of 3 gives 100953.
        s.AccSetOn(100950 + Byte(s, 100070));
        Go(s, 100105);
    } else if (page > 109599) {
        CamerasOn(s);
        // For close-up pages without a branch above, the way back is put together from the two
        // bytes stored on the way in: scene 2 and camera 5 give 100000 + 200 + 5, location 100205.
        Go(s, kSpaceBase + 100 * Byte(s, kBackScene) + Byte(s, kBackCamera));
        StopIfPlaying(s, 100807);
    }
}

}  // namespace space10
