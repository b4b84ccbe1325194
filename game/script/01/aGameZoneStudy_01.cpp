// Click rules of the study pages (scenes 03 to 06): the desk and its four locked drawers, each
// opened by its own puzzle (the code panel, the stamp on a photo, object 5109 and the right
// cigar in the slot box), the papers in the drawers, the photo wall, the boxes that hand out
// objects, the books, the cupboard and the viewing pages.
#include <string>

#include "game/script/01/aGameZoneRules_01.h"

namespace space01 {
namespace {

constexpr int kDrawerToOpen = 10027;  // the drawer timer 102 opens
constexpr int kSlot = 10032;          // what lies in the slot of the box of page 12013
constexpr int kBoxEmptied = 10033;
constexpr int kCode = 10092;          // the last five buttons pressed
constexpr int kStampUsed = 49;        // global
constexpr int kDesk = 15043, kPapers = 15042;
constexpr int kRightCigar = 5107;
constexpr const char* kSolution = "01234";

// Timer 102 opens the drawer (its rule sets the view state and the papers' hot spots).
void OpenDrawer(aStoryApi& s, int drawer, int delay) {
    SetByte(s, kDrawerToOpen, drawer);
    s.TimSta(102, delay);
}

void Desk(aStoryApi& s, int p) {
    if (p == 4 || p == 5 || p == 7) {
        Sound(s, 10005);  // locked
    } else if (p == 6) {
        const int held = Held(s);
        if (held == 5109) {
            Sound(s, 10589);
            OpenDrawer(s, 3, 50);
            SpotOff(s, kDesk, 6);
            SpotOn(s, kDesk, 10);
            SetByte(s, 10030, 1);
        } else if (held == 0) {
            Sound(s, 10005);
        }
    } else if (p >= 8 && p <= 11) {
        OpenDrawer(s, p - 7, 50);
    }
}

// A paper of a drawer taken out: show its picture, set the view state, move its hot spots on.
struct aPaperRow {
    int param;
    int sound;
    int hide, show;  // pictures of 15043, -1 for none
    int viewState;   // 0: unchanged
    int offFirst, offLast, onFirst, onLast;
    std::initializer_list<int> topics;
    int bagObject;
};
const aPaperRow kPaperRows[] = {
    {11, 10587, -1, 1, 2, 0, 0, 1, 1, {}, 0},
    {12, 10587, 1, 2, 2, 1, 1, 2, 2, {1400301, 1400417}, 0},
    {21, 10588, -1, 4, 0, 3, 3, 4, 5, {}, 5076},
    {22, 10587, -1, 5, 4, 4, 5, 6, 6, {1400415, 1401110}, 0},
    {23, 10587, -1, 7, 4, 4, 5, 8, 8, {}, 0},
    {24, 10587, 5, 6, 4, 6, 6, 7, 7, {}, 0},
    {26, 10587, 7, 8, 4, 8, 8, 9, 9, {}, 0},
    {31, 10587, -1, 10, 6, 10, 10, 11, 11, {}, 0},
    {32, 10587, 10, 11, 6, 11, 11, 12, 12, {1401406, 1401499, 1400413, 1400414, 1401207, 1401201}, 0},
    {41, 10587, -1, 13, 7, 13, 13, 14, 14, {}, 0},
    {42, 10587, 13, 14, 7, 14, 14, 15, 15, {}, 0},
};

void Paper(aStoryApi& s, int p) {
    for (const aPaperRow& r : kPaperRows) {
        if (r.param != p) continue;
        Sound(s, r.sound);
        if (r.hide >= 0) s.ObjPreHid(kDesk, r.hide);
        s.ObjPreSho(kDesk, r.show);
        if (r.bagObject) s.BagAdd(r.bagObject, 1);
        if (r.viewState) SetByte(s, kViewState, r.viewState);
        s.ObjSetAccOff(kPapers, r.offFirst, r.offLast);
        s.ObjSetAccOn(kPapers, r.onFirst, r.onLast);
        Topics(r.topics);
        return;
    }
}

// The code panel of page 12011: the last five presses; 0-1-2-3-4 opens drawer 1.
void CodeButton(aStoryApi& s, int digit) {
    const char* stored = s.VarGetStrg(kCode);
    std::string code = stored ? stored : "";
    if (!code.empty()) code.erase(0, 1);
    code += static_cast<char>('0' + digit);
    s.VarSetStrg(kCode, code.c_str());
    Sound(s, 10622);
    if (code != kSolution) return;
    s.ObjPreSetPos(kPlayer, 0, -1582.75f, 285.85587f, -196.85641f);
    s.ObjPreSetOri(kPlayer, 0, 0.0f);
    s.LocSetAct(12010);
    SetReturn(s, 10302);
    SetByte(s, 10028, 1);
    Sound(s, 10615);
    OpenDrawer(s, 1, 500);
}

void PhotoWall(aStoryApi& s, int p) {
    if (p == 2 || p == 7) {
        s.LocSetAct(Byte(s, kStampUsed) == 0 ? 12016 : 12021);
        SetByte(s, kViewState, 0);
        SetReturn(s, 12014);
    } else if (p == 10) {
        if (Held(s) != 5121) return;  // the stamp
        SetByte(s, kStampUsed, 1);
        Sound(s, 10621);
        s.ObjPreSho(15045, 0);
        s.LocSetAct(12021);
        SetReturn(s, 12014);
        SetByte(s, 10029, 1);
        SetByte(s, kDrawerToOpen, 2);
        SetByte(s, kViewState, 1);
        s.TimSta(102, 500);
    } else if (p >= 0 && p < 10) {
        s.LocSetAct(12014 + p);
        SetByte(s, kViewState, 0);
        SetReturn(s, 12014);
    }
}

// The object lying in the slot, by the slot's state 1 to 4 (5 is the right cigar, kept).
constexpr int kSlotObject[5] = {0, 5104, 5105, 5106, 5108};
// The picture of 15047 that shows each slot state.
constexpr int kSlotPicture[6] = {-1, 1, 2, 5, 4, 3};

void ReturnSlotContent(aStoryApi& s) {
    const int in = Byte(s, kSlot);
    if (in <= 0) return;
    if (in <= 4) s.BagAdd(kSlotObject[in], 1);
    SetByte(s, kSlot, 0);
}

void Slot(aStoryApi& s) {
    const int held = Held(s);
    if (held == 0) {
        ReturnSlotContent(s);
        s.ObjPreHid(15047, 1, 5);
        return;
    }
    s.ObjPreHid(15047, 1, 5);
    ReturnSlotContent(s);
    for (int state = 1; state <= 4; ++state) {
        if (held != kSlotObject[state]) continue;
        s.BagRem(held);
        SetByte(s, kSlot, state);
        s.ObjPreSho(15047, kSlotPicture[state]);
    }
    if (held == kRightCigar) {  // the slot closes and drawer 4 opens
        Sound(s, 10589);
        s.BagRem(kRightCigar);
        SetByte(s, kSlot, 5);
        s.ObjPreSho(15047, 3);
        SpotOff(s, 15047, 2);
        OpenDrawer(s, 4, 50);
        SpotOff(s, kDesk, 7);
        SpotOn(s, kDesk, 11);
        SetByte(s, 10031, 1);
    }
    s.BagResObj();
}

void SlotBox(aStoryApi& s, int p) {
    if (p == 0) {
        OpenPage(s, 12013, 12010);
    } else if (p == 1) {  // the box opens
        Sound(s, 10580);
        s.ObjPreSho(15047, 0);
        SetByte(s, kViewState, 5);
        SpotOff(s, 15047, 1);
        const int in = Byte(s, kSlot);
        if (in == 5) {
            s.ObjPreSho(15047, 3);
            SpotOff(s, 15047, 2);
        } else {
            if (in >= 1 && in <= 4) s.ObjPreSho(15047, kSlotPicture[in]);
            SpotOn(s, 15047, 2);
        }
    } else if (p == 2) {
        Slot(s);
    }
}

void CigarBox(aStoryApi& s, int p) {
    if (p == 0) {
        s.LocSetAct(12012);
        SetReturn(s, 12010);
        SpotOff(s, 15048, 2);
        SpotOn(s, 15048, 1);
    } else if (p == 1) {
        Sound(s, 10580);
        s.ObjPreSho(15048, 0);
        SetByte(s, kViewState, 5);
        SpotOff(s, 15048, 1);
        if (Byte(s, kBoxEmptied) > 0) {
            s.ObjPreSho(15048, 8);
            SpotOff(s, 15048, 2);
        } else {
            SpotOn(s, 15048, 2);
        }
    } else if (p == 2) {  // timer 104 hands out 5105 to 5108
        Sound(s, 219);
        s.BagAdd(5104, 1);
        SetByte(s, kBoxEmptied, 1);
        s.ObjPreSho(15048, 1);
        s.TimSta(104, 200);
        s.ObjSetAccOff(15125);
        gHandOut = 1;
        SpotOff(s, 15048, 2);
    }
}

// A book or paper opened: its first picture and the hot spots that leaf on.
void OpenBook(aStoryApi& s, int object, int sound, int picture, int onFirst, int onLast, int viewState) {
    Sound(s, sound);
    s.ObjPreSho(object, picture);
    s.ObjSetAccOn(object, onFirst, onLast);
    SetByte(s, kViewState, viewState);
}

void Cupboard(aStoryApi& s, int p) {
    switch (p) {
        case 0:
            Sound(s, 10585);
            s.BagAdd(5090, 1);
            s.ObjPreSho(15056, 2);
            SpotOff(s, 15056, 0);
            break;
        case 1:
            Sound(s, 10582);
            s.ObjPreSho(15056, 0);
            SpotOff(s, 15056, 1);
            if (Byte(s, 10035) == 0) SpotOn(s, 15056, 2);
            else s.ObjPreSho(15056, 1);
            if (Byte(s, 10034) == 0) SpotOn(s, 15056, 3);
            else s.ObjPreSho(15056, 3);
            SetByte(s, kViewState, 10);
            break;
        case 2: TakeItem(s, 15056, 1, 5091, 2, 10035); break;
        case 3: TakeItem(s, 15056, 3, 5093, 3, 10034); break;
        default: break;
    }
}

// The clip of the viewing page, played in its frame on the page.
void PageClip(aStoryApi& s, const char* movie) { s.MoviePlay(movie, 312, 305, 0, 0.0f); }

// A hot spot of the viewing page used up: its clip where it has one, then back to the study
// with the conversation that follows.
void ViewAndLeave(aStoryApi& s, int spot, const char* movie, int sequence) {
    SpotOff(s, 15070, spot);
    if (movie != nullptr) PageClip(s, movie);
    GoBack(s, 10604);
    s.SedSta(sequence);
}

void ViewingPage(aStoryApi& s, int p) {
    constexpr int kPage = 15070;
    switch (p) {
        case 0:
            SpotOff(s, kPage, 0);
            SpotOn(s, kPage, 1);
            s.ObjPreSho(kPage, 0);
            break;
        case 1: ViewAndLeave(s, 1, "A01S06P01_E08A01S06AN03A", 10186); break;
        case 2: ViewAndLeave(s, 2, nullptr, 10194); break;
        case 3:
            s.ObjPreHid(kPage, 1);
            ViewAndLeave(s, 3, "A01S06P01_E08A01S06AN03B", 10200);
            break;
        case 4:
            SpotOff(s, kPage, 4);
            PageClip(s, "A01S06P01_E08A01S06AN03B");
            SetReturn(s, 12028);
            s.LocSetAct(12029);
            s.TimSta(107, 100);
            SpotOn(s, kPage, 5);
            break;
        case 5:
            SetReturn(s, 12028);
            s.TimSta(107, 100);
            s.LocSetAct(12029);
            break;
        default: break;
    }
}

}  // namespace

bool StudyClick(aStoryApi& s, const aHit& h) {
    const int p = h.param;
    switch (h.object) {
        case kDesk: Desk(s, p); return true;
        case kPapers: Paper(s, p); return true;
        case 15044:
            if (h.index >= 0 && h.index <= 4) CodeButton(s, h.index);
            return true;
        case 15045: PhotoWall(s, p); return true;
        case 15046:
            if (p == 0) {  // timer 106 hands out 5110 to 5113
                Sound(s, 10586);
                s.BagAdd(5109, 1);
                s.ObjSetAccOff(15046);
                s.ObjPreSho(15046, 0);
                s.ObjPreSho(15046, 1);
                s.TimSta(106, 200);
                s.ObjSetAccOff(15125);
                gHandOut = 1;
            } else {
                OpenPage(s, 12013, 12010);
            }
            return true;
        case 15047: SlotBox(s, p); return true;
        case 15048: CigarBox(s, p); return true;
        case 15050:
            if (p == 0) {
                OpenBook(s, 15050, 10577, 0, 1, 2, 8);
            } else if (p == 2) {
                Sound(s, 10578);
                s.ObjPreHid(15050, 0);
                SpotOff(s, 15050, 2);
                s.ObjPreSho(15050, 1);
                SpotOn(s, 15050, 3);
                SetByte(s, kViewState, 8);
            }
            return true;
        case 15051:
            if (p == 0) OpenBook(s, 15051, 10587, 0, 1, 3, 8);
            return true;
        case 15052:
            if (p == 0) OpenBook(s, 15052, 10577, 0, 1, 2, 9);
            return true;
        case 15053:
            if (p == 0) {
                OpenBook(s, 15053, 10577, 0, 1, 2, 9);
            } else if (p == 1) {
                Sound(s, 10578);
                s.ObjPreSho(15053, 1);
                SpotOff(s, 15053, 2);
                SpotOn(s, 15053, 3);
                SetByte(s, kViewState, 9);
            }
            return true;
        case 15081:
            if (p == 0) {
                Sound(s, 10579);
                s.ObjPreSho(15081);
                s.BagAdd(5151, 1);
                s.ObjSetAccOff(15081);
            }
            return true;
        case 15056: Cupboard(s, p); return true;
        case 15069:
            if (p == 1) {
                SpotOff(s, 15069, 1);
                s.BagAdd(5053, 1);
                s.EpiUseCal(1, 8010901);
            }
            return true;
        case 15070: ViewingPage(s, p); return true;
        case 15071:
            if (p == 1) {
                SpotOff(s, 15071, 1);
                s.SedSta(10204);
            }
            return true;
        default: return false;
    }
}

}  // namespace space01
