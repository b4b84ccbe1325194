// Click rules of the pages of scenes 07 to 12: the book leafed through, the box opened with
// object 5052, the drawer and the voice recordings, the video recorder, the documents, the
// pages of scene 10 with the passage to location 11002, the book with the key and the recipe,
// and the pages of scenes 11 and 12.
#include "game/script/01/aGameZoneRules_01.h"

namespace space01 {
namespace {

// Set to 1 when object 5078 is handed over in RecipeBook; from then on an empty-handed click is
// enough to open page 12099.
constexpr int kFishGiven = 10069;
constexpr int kDocuments = 15099;

void Book(aStoryApi& s, int p) {
    if (p == 0) {
        Sound(s, 10584);
        s.LocSetAct(12031);
        Topics({1400013});
    } else if (p == 1 || p == 2) {  // the neighbouring page, whatever its id
        Sound(s, 10578);
        // The target is computed from the location now shown, so pages that are leafed through
        // must have consecutive ids: from 12031, parameter 2 leads to 12032.
        s.LocSetAct(s.GetLocAct() + (p == 1 ? -1 : 1));
    }
}

// A step through what the box holds (object 15089): its sound, hot spot `used` off, `next` on.
void NextSpot(aStoryApi& s, int sound, int used, int next) {
    Sound(s, sound);
    SpotOff(s, 15089, used);
    SpotOn(s, 15089, next);
}

// The taking steps unlock one another by hot spot: step 12 turns on 13, step 13 turns on 14, and
// step 14 turns on nothing more. Parameters without a branch change nothing.
void Box(aStoryApi& s, int p) {
    if (p == 1) {
        // An empty hand or any other held object ends the click silently. Object 5052 is only
        // checked here, not removed from the bag.
        if (Held(s) != 5052) return;
        Sound(s, 10609);
        s.LocSetAct(12052);
        SetByte(s, kViewState, 11);
        SetReturn(s, 12051);
    } else if (p >= 2 && p <= 4) {
        Sound(s, 10609);
        // Parameters 2 to 4 give pages 12053 to 12055. Their back band leads to 12052, the page
        // that parameter 1 opened.
        s.LocSetAct(12051 + p);
        SetByte(s, kViewState, 11);
        SetReturn(s, 12052);
    } else if (p == 5) {
        NextSpot(s, 10577, 5, 7);
        s.ObjPreSho(15089, 0);
        Topics({1400421, 1401312, 1401399});
    } else if (p == 8) {
        NextSpot(s, 10577, 8, 10);
        s.ObjPreSho(15089, 1);
        SetByte(s, kViewState, 12);
        Topics({1400422});
    } else if (p == 9) {
        NextSpot(s, 10577, 9, 11);
        s.ObjPreSho(15089, 2);
        SetByte(s, kViewState, 13);
        Topics({1400423, 1400499, 1400599});
        s.VarSetDwrd(10062, 1);
    } else if (p == 12) {
        NextSpot(s, 10585, 12, 13);
        s.BagAdd(5114, 1);
        // The pictures follow the taking order: this step swaps 5 for 4 and 3, the next hides 3,
        // and the last hides 4.
        s.ObjPreHid(15089, 5);
        s.ObjPreSho(15089, 4);
        s.ObjPreSho(15089, 3);
    } else if (p == 13) {
        NextSpot(s, 10585, 13, 14);
        s.BagAdd(5117, 1);
        s.BagAdd(5116, 0);
        s.BagAdd(5115, 0);
        s.ObjPreHid(15089, 3);
        s.ObjPreSho(15089, 4);
    } else if (p == 14) {
        Sound(s, 10585);
        SpotOff(s, 15089, 14);
        s.BagAdd(5053, 1);
        s.ObjPreHid(15089, 4);
    }
}

void Recordings(aStoryApi& s, int p) {
    switch (p) {
        case 0:
            // TakeItem gets no `taken` byte here, so no story byte records the taking; the hot
            // spot going off is what ends it. Hot spot 5 goes off with it.
            TakeItem(s, 15092, 0, 5120, 0);
            SpotOff(s, 15092, 5);
            break;
        case 1: TakeItem(s, 15092, 1, 5121, 1); break;
        case 2: OpenPage(s, 12060, 12058); break;
        case 3:
            // The hot spot goes off as the recording starts, so it cannot be started again until
            // parameter 6 turns it back on.
            SpotOff(s, 15092, 3);
            Sound(s, 10308);
            break;
        case 4:
            SpotOff(s, 15092, 4);
            Sound(s, 10309);
            break;
        case 6:
            // Stops the voice line, then returns to the state where hot spot 3 is on and 4 is off.
            // The range must be switched off first, or hot spot 3 would end up off as well.
            s.SouStoKin(5, 1024);
            s.ObjSetAccOff(15092, 3, 4);
            SpotOn(s, 15092, 3);
            s.ObjPreHid(15092, 2, 3);
            break;
        default: break;
    }
}

// Two ways to use the recorder: with object 5071, which is used up, or with an empty hand while
// the story progress is exactly 1. Any other held object does nothing. Both ways switch off the
// hot spots of 15093 and 15125.
void VideoRecorder(aStoryApi& s) {
    const int held = Held(s);
    if (held == 5071) {
        Sound(s, 10591);
        s.ObjSetAccOff(15093);
        s.ObjSetAccOff(15125);
        s.BagRem(5071);
        s.VarSetDwrd(40, 100000);
    } else if (held == 0 && Byte(s, kProgress) == 1) {
        s.ObjSetAccOff(15093);
        s.ObjSetAccOff(15125);
        Sound(s, 10310);
        s.ObjPreSho(15093, 0);
    }
}

// Documents of pages 12080 and 12074: a parameter opens a picture and its further hot spots.
void Documents(aStoryApi& s, int p) {
    struct Row {
        int param, picture, onFirst, onLast, topic;
    };
    // Parameter 8, for example, shows picture 2, turns on hot spots 9 to 13 and adds topic
    // 1400420. A topic of 0 means that the row adds none.
    static const Row kRows[] = {{1, 5, 4, 4, 0},   {2, 3, 6, 6, 0},   {3, 1, 8, 8, 0},     {4, 6, 5, 5, 0},
                                {6, 4, 7, 7, 0},   {8, 2, 9, 13, 1400420}, {15, 7, 16, 16, 0}, {16, 8, 17, 17, 0}};
    s.ObjPreHid(kDocuments);  // every click closes the open picture first
    for (const Row& r : kRows) {
        // A parameter without a row, such as 7, leaves the loop with the pictures hidden and
        // kDocumentOpen unchanged.
        if (r.param != p) continue;
        SetByte(s, kDocumentOpen, 1);
        s.ObjPreSho(kDocuments, r.picture);
        // Clearing the hot spots before the row's range goes on keeps those of the document opened
        // before from staying active.
        s.ObjSetAccOff(kDocuments);
        s.ObjSetAccOn(kDocuments, r.onFirst, r.onLast);
        if (r.topic) Topics({r.topic});
        return;
    }
}

void Passage(aStoryApi& s) {
    s.LocSetAct(12091);
    // The way through needs progress exactly 16 and byte 10064 at 2. Progress then becomes 17, so
    // this branch cannot run again while that value stands; a click that fails the test shows page
    // 12091 and plays a sound.
    if (Byte(s, kProgress) == 16 && Byte(s, 10064) == 2) {
        s.SwitchAutoActor(5033, 1);
        s.EpiUseCal(1, 501010999);
        s.EpiUseCal(1, 5011201);
        SetByte(s, kProgress, 17);
        GoBack(s, 11002);
    } else {
        Sound(s, 10397);
    }
}

void Slides(aStoryApi& s, int p) {
    struct Row {
        int param, returnTo, page;
    };
    // Parameter 2 is the exception: it shows 12094 with the back band leading to 12095, while the
    // other rows lead back to 12086. A parameter without a row, such as 3, changes nothing.
    static const Row kRows[] = {
        {0, 12086, 12092}, {1, 12086, 12093}, {2, 12095, 12094}, {4, 12086, 12096}, {5, 12086, 12097}};
    for (const Row& r : kRows) {
        if (r.param != p) continue;
        SetReturn(s, r.returnTo);
        s.LocSetAct(r.page);
        return;
    }
}

void RecipeBook(aStoryApi& s, int p) {
    constexpr int kBook = 15107;
    if (p == 0) {
        const int held = Held(s);
        if (held == 5078) {  // the fish
            s.BagRem(5078);
            SetByte(s, kFishGiven, 1);
            Sound(s, 268);
            s.LocSetAct(12099);
        } else if (held == 0) {
            // The clip plays only while the fish is neither given nor in the bag. With the fish in
            // the bag but not in hand, the click has no effect, so the player has to use it on the
            // book.
            if (Byte(s, kFishGiven) == 0 && !s.BagIsIn(5078)) Clip(s, "A01_Wez_E02");
            if (Byte(s, kFishGiven) == 1) s.LocSetAct(12099);
        }
    } else if (p == 1) {
        Sound(s, 234);
        // Pictures 0 and 1 are the two alternative views of the book. Both are hidden before one
        // is shown, here and for parameter 4, so they never overlap.
        s.ObjPreHid(kBook, 0, 1);
        s.ObjPreSho(kBook, 0);
        SetReturn(s, 12099);
        s.LocSetAct(12100);
        SpotOn(s, kBook, 2);
        SpotOff(s, kBook, 1);
        s.ObjSetAccOff(kBook, 5, 6);
        // Hot spot 4 gives object 5077, so it is offered only while that object is not in the bag.
        if (!s.BagIsIn(5077)) SpotOn(s, kBook, 4);
    } else if (p == 3) {
        Sound(s, 231);
        s.ObjPreSho(kBook, 2);
        SpotOff(s, kBook, 3);
        SpotOn(s, kBook, 1);
        s.BagAdd(5062, 1);
    } else if (p == 4) {
        Sound(s, 235);
        s.ObjPreHid(kBook, 0, 1);
        s.ObjPreSho(kBook, 1);
        s.LocSetAct(12100);
        s.ObjPreSho(kBook, 3);
        // The reverse of the parameter 1 view: hot spots 2 and 4 go off, 1 comes on to lead back
        // there, and 5 and 6 are active only in this view.
        SpotOff(s, kBook, 2);
        SpotOff(s, kBook, 4);
        SpotOn(s, kBook, 1);
        s.ObjSetAccOn(kBook, 5, 6);
        s.BagAdd(5077, 1);
        Topics({1400505});
    }
}

}  // namespace

// Dispatches on the object and returns true for each one handled here, even when the parameter has
// no rule. False means only that the object belongs to another family.
bool PagesClick(aStoryApi& s, const aHit& h) {
    const int p = h.param;
    switch (h.object) {
        case 15074: Clip(s, "A01_DAX_E01"); return true;
        case 15076: Book(s, p); return true;
        case 15089: Box(s, p); return true;
        case 15091:
            if (p == 0) {
                Sound(s, 10584);
                s.ObjPreSho(15091, 0);
                // Each step turns its own hot spot off and the next one on, so 0, 1 and 2 are
                // reached in that order and the topic is added only at the second step.
                SpotOff(s, 15091, 0);
                SpotOn(s, 15091, 1);
                SetByte(s, kViewState, 16);
            } else if (p == 1) {
                Sound(s, 10577);
                s.ObjPreSho(15091, 1);
                SpotOff(s, 15091, 1);
                SpotOn(s, 15091, 2);
                Topics({1400501});
            }
            return true;
        case 15092: Recordings(s, p); return true;
        case 15093: VideoRecorder(s); return true;
        case kDocuments: Documents(s, p); return true;
        case 15100:
            if (p == 0) {
                s.LocSetAct(12090);
                Topics({1400104, 1400302, 1400407});
            }
            return true;
        case 15101:
            if (p == 0 || p == 1) {
                s.ObjPreSho(15101, p);
                // Parameter 0 shows picture 0 and turns on hot spot 2; parameter 1 shows picture 1
                // and turns on hot spot 3.
                SpotOn(s, 15101, p + 2);
            }
            return true;
        case 15102: Passage(s); return true;
        case 15103:
            if (p == 1) {
                s.ObjSetAccOff(15103, 0, 1);
                Sound(s, 388);
                Sound(s, 10395);
                s.ObjPreSho(15103, 1);
            } else if (p == 2) {
                Clip(s, "A01_VOB_E01");
            } else if (p == 3) {
                s.ObjPreSho(15103, 1);
                s.ObjPreSho(15103, 2);
            } else if (p == 4) {
                s.ObjPreSho(15103, 0);
                SpotOn(s, 15103, 5);
                Topics({1400103});
            }
            return true;
        case 15104: Slides(s, p); return true;
        case 15107: RecipeBook(s, p); return true;
        case 15108:
            if (p == 0) {
                Sound(s, 219);
                s.ObjPreSho(15108, 0);
                SpotOff(s, 15108, 0);
                SpotOn(s, 15108, 1);
            } else if (p == 1) {
                Sound(s, 218);
                s.ObjPreHid(15108, 0);
                s.ObjPreSho(15108, 1);
                // All hot spots of the object go off before 5078 enters the bag, so it is taken
                // once. This is the fish that RecipeBook asks for.
                s.ObjSetAccOff(15108);
                s.BagAdd(5078, 1);
            }
            return true;
        case 15109:
            if (p == 2) {
                s.ObjPreSho(15109, 0);
                SpotOn(s, 15109, 3);
            } else if (p == 3) {
                s.ObjPreHid(15109, 0);
                s.ObjPreSho(15109, 1);
                SpotOff(s, 15109, 3);
                SpotOn(s, 15109, 4);
            }
            return true;
        case 15110: Sound(s, 10417); return true;
        case 15112:
            if (p == 0) {
                Sound(s, 227);
                s.ObjPreSho(15112);
                SetReturn(s, 12111);
                s.LocSetAct(12112);
            }
            return true;
        case 15113:
            Sound(s, 386);
            SetReturn(s, 12111);
            s.LocSetAct(12113);
            return true;
        default: return false;
    }
}

}  // namespace space01
