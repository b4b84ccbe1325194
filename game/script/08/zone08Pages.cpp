// The rules of space 8's close-up pages: clicks on the clock, the book and its marker, the purse,
// the shelf, the card slot, the detail view and the key in the opened lock box; the strip that
// leaves a page; the comments under the pointer; the cursor on the overlay pages. Three story
// variables make a small page stack: 80063 the page an overlay or sub-page was opened from, 80075
// the overlay to close, 80059 1 while such a sub-page is open.
#include "game/script/01/aGameZone_01.h"
#include "game/script/08/aGameZone_08.h"
#include "game/script/aLightTuning.h"

namespace space08 {
namespace {

// The comments of the book, read while the book is left.
constexpr int kBookComments[] = {89001, 89007, 89008, 89009, 89010, 89011};
constexpr int kDeskComments[] = {89012, 89013, 89014, 89015, 89016};
constexpr int kOverlays[] = {89610, 89611, 89612, 89613, 89614, 89619, 89620, 89622, 89623, 89624};

void StopIfPlaying(aStoryApi& s, int sound) {
    if (s.SouIsPla(sound)) StopSound(s, sound);
}

// A comment: the subtitled line at once, unless it plays already.
void Comment(aStoryApi& s, int line) {
    if (!s.SouIsPla(line)) s.SouPlaSubImm(line, 1);
}

void TidyUp(aStoryApi& s) {
    ActionIconHide();
    s.BagResObj();
    s.ActIcoHid();
}

// The ladder can be taken: its spot on, the spots it replaces off.
void OfferLadder(aStoryApi& s) {
    CollidersOn(s, {80032});
    CollidersOff(s, {80030, 80906});
}

// The strip along the bottom of a page: back to where the page was opened from.
void LeavePage(aStoryApi& s) {
    const int at = s.GetLocAct();
    switch (at) {
        case 89601:  // the clock
            KeyFocusOn(s);
            SpotOn(s, kClock, 0);
            s.LocSetAct(80102, 0);
            return;
        case 89603:  // the book: every overlay of it closes
            for (int page : {89622, 89623, 89613, 89612, 89611, 89610, 89624}) s.LocSetDeAct(page);
            for (int line : kBookComments) StopIfPlaying(s, line);
            Sound(s, 229);
            Sound(s, 226);
            s.ObjPreHid(kBook, 0);
            s.ObjSetAccOn(kBook);
            SpotOn(s, kMarker, 0);
            s.LocSetAct(80102, 0);
            s.SouStoKin(5, 1024);
            return;
        case 89606:  // the detail view
            KeyFocusOn(s);
            ActionIconHide();
            s.LocSetAct(80103, 0);
            s.ObjPreSetPos(kPlayer, 0, 530, 127.7f, -411);
            SetByte(s, kLookCount, 0);
            s.ObjSetAccOn(kDetail);
            if ((Byte(s, kKeyTaken) == 1 || Byte(s, kToolsHeld) == 1) && Byte(s, kScene) == 0) OfferLadder(s);
            else s.AccSetOn(80906);
            s.BagResObj();
            s.ActIcoHid();
            return;
        case 89608: case 89609: case 89621:  // the control panel
            s.ObjPreSetAsyKeyFocOn(kPlayer);
            s.ObjPreSetAsyKeyFocOnAll();
            s.ObjPreSetAsyKeyFocOn(kPlayer, 0);
            s.LocSetAct(80103, 0);
            s.AccSetOn(80035);
            return;
        default: break;
    }
    const int from = s.VarGetDwrd(kPageToOpen);
    if (from < 1 || at == 89599) return;
    if (at < 89599) {  // a 3D location under an overlay
        s.SetAutoCamerasOff();
        KeyFocusOn(s);
        s.VarSetDwrd(AVAR_DWRD_08_BackTo, at);
        s.LocSetAct(from, 0);
        s.LocSetDeAct(s.VarGetDwrd(kSubPage));
    } else if (Byte(s, kSubPageOpen) == 0) {
        KeyFocusOn(s);
        s.LocSetAct(s.VarGetDwrd(AVAR_DWRD_08_BackTo), 0);
        s.LocSetDeAct(from);
    } else if (Byte(s, kSubPageOpen) == 1) {
        KeyFocusOn(s);
        s.LocSetAct(from, 0);
        s.LocSetDeAct(s.VarGetDwrd(kSubPage));
        SetByte(s, kSubPageOpen, 0);
        s.ObjPreHid(kPurse, 0);
        s.ObjPreHid(kDetail, 0);
    } else {
        return;
    }
    SetByte(s, kLookCount, 0);
    TidyUp(s);
}

// Opens an overlay over the page it belongs to, noting both for the way back.
void OpenOverlay(aStoryApi& s, int overlay, int from) {
    s.LocSetAct(overlay, 0);
    SetByte(s, kSubPageOpen, 1);
    s.VarSetDwrd(kPageToOpen, from);
    s.VarSetDwrd(kSubPageNoted, overlay);
    s.VarSetDwrd(kSubPage, overlay);
}

struct aTurnRow {
    int closes, opens;
};
// The open book's turning hot spots 0 to 5.
constexpr aTurnRow kTurns[] = {{89610, 89611}, {89611, 89610}, {89611, 89612}, {89612, 89611}, {89612, 89613}, {89613, 89612}};

void TurnPage(aStoryApi& s, int spot) {
    ActionIconHide();
    SetByte(s, kSubPageOpen, 1);
    if (spot < 0 || spot > 5) return;  // the comment hot spots
    s.LocSetDeAct(kTurns[spot].closes);
    s.LocSetAct(kTurns[spot].opens, 0);
    EitherSound(s, 234);
    s.VarSetDwrd(kSubPage, kTurns[spot].opens);
}

void MarkerClick(aStoryApi& s, int spot) {
    ActionIconHide();
    switch (spot) {
        case 0:  // the marker in the closed book
            s.ObjSetAccOff(kBook);
            s.LocSetAct(89622, 0);
            Sound(s, 227);
            SetByte(s, 80002, 1);
            s.ObjSetAccOff(kMarker, 0, 2);
            SpotOn(s, kMarker, 1);
            break;
        case 1:
            s.ObjSetAccOff(kMarker, 0, 2);
            SpotOn(s, kMarker, 2);
            s.LocSetDeAct(89622);
            s.LocSetAct(s.BagIsIn(kBookMarker) ? 89624 : 89623, 0);
            Sound(s, 234);
            s.ObjPreSho(kMarkerOverlay, 0);
            s.SouPlaSubImm(89005, 1);
            SetByte(s, 80025, 1);
            break;
        case 2:  // the marker taken
            SetByte(s, 80008, 1);
            SetByte(s, 80009, 1);
            Sound(s, 232);
            s.LocSetDeAct(89623);
            s.LocSetAct(89624, 0);
            s.BagAdd(kBookMarker, 1);
            s.ObjSetAccOff(kMarker, 0, 2);
            break;
        default: break;
    }
}

void TakeKey(aStoryApi& s) {
    ActionIconHide();
    s.ObjPreSho(kBoxKey, 0);
    Sound(s, 231);
    SpotOff(s, kBoxKey, 0);
    s.BagAdd(kPanelKey, 1);
    SetByte(s, kKeyTaken, 1);
    if (Byte(s, 80013) == 1) OfferLadder(s);
    s.AccSetOff(80904);
    s.BagAdd(kScissors, 1);
    SpotOn(s, AOBJ_08_ControlPanel, 1);
}

void TurnClockOver(aStoryApi& s) {
    ActionIconHide();
    SetByte(s, 80007, 1);
    SpotOff(s, kClock, 0);
    SpotOn(s, kClock, 1);
    Sound(s, 240);
    s.ObjPreSho(kClock, 0);
    s.ObjSetAccOn(kShelfBox);
    s.ObjSetAccOn(kDetail);
}

void OpenPurse(aStoryApi& s) {
    ActionIconHide();
    SetByte(s, 80006, 1);
    EitherSound(s, 237);
    OpenOverlay(s, 89614, 89605);
    s.ObjPreSho(kPurse, 0);
    SpotOff(s, kPurse, 0);
}

void LookIntoCardSlot(aStoryApi& s) {
    Movie(s, "A08_Vob_E01");
    ActionIconHide();
    Sound(s, 236);
    s.ObjPreSho(kCardSlot, 1);
    s.LocSetAct(89620, 0);
    Comment(s, 89004);
    SetByte(s, 80024, 1);
    SetByte(s, kSubPageOpen, 1);
    s.VarSetDwrd(kPageToOpen, 89602);
    s.VarSetDwrd(kSubPage, 89620);
}

void OpenDetail(aStoryApi& s, int spot) {
    ActionIconHide();
    if (spot != 0) return;
    s.LocSetDeAct(89606);
    s.LocSetAct(89619, 0);
    SpotOff(s, kDetail, 0);
    SetByte(s, 80013, 1);
    SetByte(s, kSubPageOpen, 1);
    s.VarSetDwrd(kPageToOpen, 89606);
    s.VarSetDwrd(kSubPage, 89619);
}

void LookAtPurseItem(aStoryApi& s) {
    ActionIconHide();
    Movie(s, "A08_Dax_E03");
    s.AccSetOn(80901);
    SetByte(s, 80010, 1);
    SetByte(s, 80017, 1);
    SpotOff(s, kPurseItem, 0);
}

void OpenBook(aStoryApi& s) {
    ActionIconHide();
    s.ObjPreSho(kBook, 0);
    Sound(s, 227);
    s.ObjPreSho(kBookPages);
    OpenOverlay(s, 89610, 89603);
}

struct aCommentRow {
    int object, spot, line;
};
// The comments that the pointer over a hot spot plays.
constexpr aCommentRow kComments[] = {
    {kBookPages, 6, 89001}, {kBookPages, 7, 89007}, {kBookPages, 8, 89008}, {kBookPages, 9, 89010},
    {kBookPages, 10, 89009}, {kBookPages, 11, 89011}, {kClock, 1, 89003}, {kDetail, 1, 89017},
    {kBook, 2, 89012},       {kBook, 3, 89013},      {kBook, 4, 89014},  {kBook, 5, 89015},
    {kBook, 6, 89016},
};

// The pointer back on the page's background ends what the page's comments started.
void OverBackground(aStoryApi& s) {
    const int at = s.GetLocAct();
    if (at == 89601 && s.SouIsPla(89003)) {
        StopSound(s, 89003);
        s.ObjPreHid(kClock, 0);
        SpotOff(s, kClock, 1);
        SpotOn(s, kClock, 0);
    } else if (at == 89603) {
        for (int line : kDeskComments) StopIfPlaying(s, line);
    }
}

}  // namespace

bool PageClick(aStoryApi& s, int object, int index, int spot) {
    switch (object) {
        case kPanelRows: LightPanel().LeftUp(object, index); break;
        case kLeaveStrip: LeavePage(s); break;
        case kBoxKey: TakeKey(s); break;
        case kBookPages: TurnPage(s, spot); break;
        case kClock:
            if (spot == 0) TurnClockOver(s);
            break;
        case kMarker: MarkerClick(s, spot); break;
        case kPurse: OpenPurse(s); break;
        case kShelfBox:
            ActionIconHide();
            s.LocSetAct(89600, 0);
            if (Byte(s, 80012) == 1) SetByte(s, 80001, 1);
            break;
        case kCardSlot: LookIntoCardSlot(s); break;
        case kDetail: OpenDetail(s, spot); break;
        case kPurseItem: LookAtPurseItem(s); break;
        case kBook:
            if (spot == 0) OpenBook(s);
            break;
        default: return false;
    }
    return true;
}

bool PageTimer(aStoryApi& s, int timer) {
    if (timer != kClueTimer) return false;
    s.TimSto(kClueTimer);
    Movie(s, "A08_Kir_E02");
    SetByte(s, 80012, 1);
    return true;
}

void PageFrame(aStoryApi& s) {
    for (int overlay : kOverlays)
        if (s.LocIsAct(overlay)) ShowGameCursor();
}

}  // namespace space08

using namespace space08;

int aGameZone_08::GameMouseLeftUp(void* object, void* access, void* location, aEvent e) {
    (void)location, (void)e;
    const int id = FirstWord(object), spot = HotSpotParam(access);
    if (!PageClick(*this, id, HotSpotIndex(access), spot)) PanelClick(*this, id, spot);
    return 0;
}

int aGameZone_08::GameMouseLeftMove(void* object, void* access, void* location, aEvent e) {
    (void)location, (void)e;
    const int id = FirstWord(object), spot = HotSpotParam(access);
    if (id == kPageBackground && spot == 0) OverBackground(*this);
    for (const aCommentRow& c : kComments) {
        if (c.object != id || c.spot != spot) continue;
        Comment(*this, c.line);
        if (id == kDetail && Byte(*this, 80005) == 0) {
            // The first look at the detail brings the clue a moment later.
            TimSta(kClueTimer, 300);
            SetByte(*this, 80005, 1);
        }
    }
    return 0;
}
