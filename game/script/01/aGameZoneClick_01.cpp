// The manor's left-button release: the callback hands the hit to the rule family of its object
// (each family in its own unit), then always puts back the held bag object, so an object is
// never kept on the pointer across a click. It answers 0 whatever a rule did, so the global
// space's click rule runs as well. This unit also holds the rules that serve every page: the
// back band, the overlay picture 15094 and the tuning panel's print row.
#include "game/script/01/aGameZoneRules_01.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

namespace space01 {

int gHandOut = 1;
int gGrabX = 0, gGrabY = 0;
int gWheels[4] = {0, 9, 1, 5};

void ResetScriptIntegers() {
    gHandOut = 1;
    selection = 0;
    gGrabX = gGrabY = 0;
    const int wheels[4] = {0, 9, 1, 5};
    for (int k = 0; k < 4; ++k) gWheels[k] = wheels[k];
}

aHit ReadHit(void* object, void* access, void* location, const aEvent& e) {
    aHit h;
    h.object = FirstWord(object);
    h.index = HotSpotIndex(access);
    h.param = HotSpotParam(access);
    h.location = FirstWord(location);
    h.x = e.p1;
    h.y = e.p2;
    return h;
}

void Clip(aStoryApi& s, const char* movie) {
    s.SouPlaImm(359, 1);
    s.MoviePlay(movie, 0, 0.0f);
}

void Topics(std::initializer_list<int> choices) {
    for (int c : choices) AddTopic(c);
}

int Held(aStoryApi& s) { return s.ObjIsTakFroBag() ? s.BagGetObj() : 0; }

namespace {

constexpr int kBackBand = 15125;
constexpr int kOverlay = 15094;
constexpr int kSlideViewerOpen = 10025;
constexpr int kStudy = 10302;

// Leaving a page for the return location, unless a pending flag or an open document keeps it.
void Leave(aStoryApi& s) {
    if (s.VarGetDwrd(kReturnLocation) == kStudy) {
        // The objects the two study boxes handed out go back, and the boxes close.
        s.ObjPreHid(15046);
        BagRemove(s, {5109, 5110, 5111, 5112, 5113});
        s.ObjSetAccOn(15046);
        BagRemove(s, {5104, 5105, 5106, 5107, 5108});
        SetByte(s, 10033, 0);
        s.ObjSetAccOn(15048, 0, 1);
        s.ObjSetAccOff(15048, 2, 2);
        s.ObjPreHid(15048);
    }
    StopSound(s, 10573);
    s.ObjSetAccOff(15101, 2, 3);
    s.ObjSetAccOff(15103, 5, 5);
    s.ObjPreHid(15103, 0, 0);
    s.ObjPreHid(15109, 0, 1);
    s.ObjSetAccOff(15109, 3, 4);
    s.ObjPreHid(15088, 0, 2);
    if (const int n = Byte(s, kPending); n > 0) {
        SetByte(s, kPending + n, 1);
        SetByte(s, kPending, 0);
        return;
    }
    if (Byte(s, kDocumentOpen) > 0) {
        SetByte(s, kDocumentOpen, 0);
        s.ObjPreHid(15099);
        s.ObjSetAccOff(15099);
        s.ObjSetAccOn(15099, 0, 3);
        s.ObjSetAccOn(15099, 14, 15);
        return;
    }
    s.TimSto(108);
    s.ObjPreHid(15053, 0);
    s.ObjPreHid(15101);
    for (int line = 10007; line <= 10089; ++line) StopSound(s, line);
    GoBack(s, s.VarGetDwrd(kReturnLocation));
}

// A paper of a desk drawer put back: the drawer stays open (view state 1).
void ClosePaper(aStoryApi& s, std::initializer_list<int> pictures, int on, int offFirst, int offLast) {
    Sound(s, 10587);
    for (int p : pictures) s.ObjPreHid(15043, p);
    s.ObjSetAccOn(15042, on, on == 4 ? 5 : on);
    s.ObjSetAccOff(15042, offFirst, offLast);
    SetByte(s, kViewState, 1);
}

// An opened book or paper closed: the object back to its first hot spot alone.
void CloseToFirst(aStoryApi& s, int object) {
    s.ObjPreHid(object);
    s.ObjSetAccOff(object);
    s.ObjSetAccOn(object, 0, 0);
}

// The two open books of a page closed, the back band then leading to `back`.
void CloseTwoBooks(aStoryApi& s, int first, int second, int back) {
    Sound(s, 10577);
    CloseToFirst(s, first);
    CloseToFirst(s, second);
    SetByte(s, kViewState, 0);
    SetReturn(s, back);
}

// A leaf of the scene-08 papers closed back to the first: its hot spot `off` off, `on` on, its
// picture hidden, the back band left to close the papers.
void CloseLeaf(aStoryApi& s, int off, int on, int picture) {
    Sound(s, 10587);
    SpotOff(s, 15089, off);
    SpotOn(s, 15089, on);
    s.ObjPreHid(15089, picture);
    SetByte(s, kViewState, 10);
}

void BackBand(aStoryApi& s) {
    switch (Byte(s, kViewState)) {
        case 1:  // a desk drawer closes
            Sound(s, 224);
            s.ObjPreHid(15043);
            s.ObjSetAccOff(15042);
            s.ObjSetAccOff(15043);
            s.ObjSetAccOn(15043, 0, 3);
            for (int k = 8; k <= 11; ++k) {
                const int open = Byte(s, 10020 + k) > 0 ? k : k - 4;
                s.ObjSetAccOn(15043, open, open);
            }
            SetByte(s, kViewState, 0);
            SetReturn(s, kStudy);
            Sound(s, 10583);
            return;
        case 2: ClosePaper(s, {1, 2}, 0, 1, 2); return;
        case 4: ClosePaper(s, {5, 6, 7, 8}, 4, 6, 9); return;
        case 6: ClosePaper(s, {10, 11}, 10, 11, 12); return;
        case 7: ClosePaper(s, {13, 14}, 13, 14, 15); return;
        case 5:  // the boxes of pages 12012 and 12013 close
            Sound(s, 10580);
            s.ObjPreHid(15047);
            s.ObjSetAccOff(15047, 2, 2);
            s.ObjSetAccOn(15047, 0, 1);
            s.ObjPreHid(15048);
            s.ObjSetAccOff(15048, 2, 2);
            s.ObjSetAccOn(15048, 1, 2);
            break;
        case 8: CloseTwoBooks(s, 15050, 15051, kStudy); return;
        case 9: CloseTwoBooks(s, 15052, 15053, 10403); return;
        case 10: Sound(s, 10581); break;
        case 11:  // a drawer or box page of scene 08
            Sound(s, 10583);
            for (int p = 0; p <= 2; ++p) s.ObjPreHid(15089, p);
            s.ObjSetAccOff(15089, 5, 11);
            s.ObjSetAccOn(15089, 5, 5);
            s.ObjSetAccOn(15089, 8, 8);
            for (int p = 0; p <= 2; ++p) s.ObjPreHid(15088, p);
            s.ObjSetAccOff(15087);
            SetByte(s, kViewState, 0);
            break;
        case 12: CloseLeaf(s, 10, 9, 1); return;
        case 13: CloseLeaf(s, 11, 8, 2); return;
        case 14:
            Sound(s, 10583);
            CloseToFirst(s, 15091);
            SetByte(s, kViewState, 0);
            break;
        case 15:
            Sound(s, 10583);
            SetByte(s, kViewState, 0);
            break;
        case 16:  // the drawer of page 12058: its second page
            s.LocSetAct(12059);
            s.ObjPreSho(15091, 2);
            SetByte(s, kViewState, 14);
            Topics({1400700, 1400800, 1400900, 1401000, 1401100, 1401200, 1401302, 1401400});
            return;
        default: break;
    }
    Leave(s);
}

}  // namespace

bool CommonClick(aStoryApi& s, const aHit& h) {
    switch (h.object) {
        case kBackBand: BackBand(s); return true;
        case kOverlay:
            if (Byte(s, kSlideViewerOpen) == 1) {
                SetByte(s, kSlideViewerOpen, 0);
                s.ObjSetAccOff(kOverlay);
                s.ObjPreHid(kOverlay);
                HideGameCursor();
            } else {
                s.ObjSetAccOff(kOverlay);
            }
            return true;
        case 15115: LightPanel().LeftUp(h.object, h.index); return true;
        default: return false;
    }
}

}  // namespace space01

int aGameZone_01::GameMouseLeftUp(void* object, void* access, void* location, aEvent e) {
    using namespace space01;
    const aHit hit = ReadHit(object, access, location, e);
    // The families' object sets do not overlap; objects of no family have no click rule.
    if (hit.object >= 15028 && hit.object <= 15125) {
        for (bool (*family)(aStoryApi&, const aHit&) :
             {CommonClick, LoungeClick, RecipeClick, StudyClick, TilesClick, CabinetClick, PagesClick, MachineClick})
            if (family(*this, hit)) break;
    }
    BagResObj();
    return 0;
}

int aGameZone_01::GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) {
    using namespace space01;
    const aHit hit = ReadHit(object, access, location, e);
    if (!LightPanel().Drag(*this, hit.object, hit.index, phase)) TileDrag(*this, hit, phase);
    return 0;
}
