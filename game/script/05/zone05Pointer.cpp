// The pointer and key rules of space 5: clicks on the close-up pages (the painting and its key,
// the drawer, the oven, the microwave, the lever, the rope, the clips, the telephone, the bag
// under the lens), the way back from a page, the lens following the pointer, the painting's
// voice line and the jump key F5.
#include "game/script/05/aGameZone_05.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

namespace space05 {
namespace {

// The hit a pointer callback was given.
struct aHit {
    int object, index, param, location, x, y;
};
aHit ReadHit(void* object, void* access, void* location, const aEvent& e) {
    // The braces fill aHit by position, so this list must keep the order of its fields. The
    // pointer position comes from the event's p1 and p2.
    return {FirstWord(object), HotSpotIndex(access), HotSpotParam(access), FirstWord(location), e.p1, e.p2};
}

// Objects of the pages.
constexpr int kKitchenKey = 5055, kKnife = 5131, kTape = 5132, kPie = 5150, kRoomKey = 5057, kAudioTape = 5134;
constexpr int kPanelRows = 55003, kBackStrip = 55006, kPageGround = 55009, kLever = 55010, kRope = 55011;
constexpr int kPainting = 55012, kDrawer = 55023, kOven = 55024, kOvenItem = 55025, kMicrowave = 55026;
// Lens picture 55028 + n belongs to location 59630 + n, for n from 0 to 3; the story byte
// AVAR_BYTE_05_LensPage holds n.
constexpr int kBag = 55027, kFirstLens = 55028;
constexpr int kPaintingLine = 50016;
constexpr int AVAR_BYTE_05_KeyTaken = 50011, AVAR_BYTE_05_KnifeTaken = 50014, AVAR_BYTE_05_TapeTaken = 50015;
constexpr int AVAR_BYTE_05_OvenOn = 50019, AVAR_BYTE_05_PieTaken = 50020, AVAR_BYTE_05_OvenItemTaken = 50025;
constexpr int AVAR_BYTE_05_RopeGone = 50008;
constexpr int AVAR_BYTE_05_PosterMK = 50038, AVAR_BYTE_05_PosterKK = 50039;
constexpr int AVAR_BYTE_05_PaintingOpen = 50040, AVAR_BYTE_05_DrawerOpen = 50041;
constexpr int AVAR_BYTE_05_OvenOpen = 50042, AVAR_BYTE_05_MicrowaveOpen = 50043;
constexpr int kStopReason = 1024;
constexpr int kClimb = 0x31000012;  // data/Mover/cl01a03m.a3a
constexpr int kF5 = 116, kKeyDown = 2;
constexpr int kLensReach = 136, kLensScale = 3;

void Spots(aStoryApi& s, int object, bool on) { on ? s.ObjSetAccOn(object) : s.ObjSetAccOff(object); }
// Both ends of the range count, so 0, 0 names a single hot spot. Callers that change an object's
// state switch all its hot spots off first and then one range on; the other way round the new
// range would be lost.
void Spots(aStoryApi& s, int object, int first, int last, bool on) {
    on ? s.ObjSetAccOn(object, first, last) : s.ObjSetAccOff(object, first, last);
}
// The only picture of the object shown is that one.
void OnlyPicture(aStoryApi& s, int object, int presentation) {
    // Hiding comes first, since it covers all pictures of the object and would take the new one
    // with it.
    s.ObjPreHid(object);
    s.ObjPreSho(object, presentation);
}
// A clip: the film-start effect at once, then the movie; a first viewing may add a topic.
void Clip(aStoryApi& s, const char* movie, int seen = 0, const char* topic = nullptr) {
    s.SouPlaImm(359, 1);
    s.MoviePlay(movie, 0, 0.0f);
    // A seen value of 0 means that nothing is recorded, so a caller that passes a story byte must
    // pass a topic too. The movie plays on every click, but the topic is added only while the byte
    // is still 0.
    if (seen && Byte(s, seen) == 0) {
        SetByte(s, seen, 1);
        AddDBase(topic, 1);
    }
}

// ---- the painting and the key behind it

void ClosePainting(aStoryApi& s, int sound) {
    // Shared by the click on the open painting and by LeavePage, which differ only in the sound
    // they pass. The key's hot spots go off as well, so that it cannot be picked up through the
    // closed painting.
    SetByte(s, AVAR_BYTE_05_PaintingOpen, 0);
    Sound(s, sound);
    s.ObjPreHid(kPainting);
    Spots(s, kPainting, false);
    Spots(s, kKitchenKey, false);
    Spots(s, kPainting, 0, 0, true);
}

void Painting(aStoryApi& s, int param) {
    if (param == 1) return ClosePainting(s, 333);
    if (param != 0) return;
    SetByte(s, AVAR_BYTE_05_PaintingOpen, 1);
    Sound(s, 333);
    s.ObjPreSho(kPainting, 1);
    Spots(s, kPainting, false);
    Spots(s, kPainting, 1, 1, true);
    // Picture 1 is the open painting without the key. While the key is still there, picture 0
    // replaces it and the key becomes clickable; taking the key turns back to picture 1.
    if (Byte(s, AVAR_BYTE_05_KeyTaken) == 0) {
        OnlyPicture(s, kPainting, 0);
        Spots(s, kKitchenKey, true);
    }
}

// ---- the drawer with the knife and the tape

// The drawer's open picture for what is left in it, with the hot spots of what is left.
void DrawerContents(aStoryApi& s) {
    // Runs after Drawer has switched on the hot spots of both items, and takes back those of the
    // items already gone.
    const bool knife = Byte(s, AVAR_BYTE_05_KnifeTaken) == 1, tape = Byte(s, AVAR_BYTE_05_TapeTaken) == 1;
    if (knife) Spots(s, kKnife, false);
    if (tape) Spots(s, kTape, false);
    // Picture 0 has both items, 1 lacks the knife, 2 lacks the tape and 3 is empty. With the knife
    // taken and the tape left, the result is 1; with nothing taken, the picture 0 shown by Drawer
    // stays.
    if (knife || tape) OnlyPicture(s, kDrawer, knife && tape ? 3 : knife ? 1 : 2);
}

void CloseDrawer(aStoryApi& s) {
    // Only the state and the sound are handled here; both callers must also hide the picture and
    // reset the hot spots.
    SetByte(s, AVAR_BYTE_05_DrawerOpen, 0);
    Sound(s, 257);
}

void Drawer(aStoryApi& s, int param) {
    if (param == 0) {
        SetByte(s, AVAR_BYTE_05_DrawerOpen, 1);
        Sound(s, 268);
        s.ObjPreSho(kDrawer, 0);
        Spots(s, kDrawer, false);
        // Hot spots 0 and 1 serve the closed drawer, 2 and 3 the open one.
        Spots(s, kDrawer, 2, 3, true);
        Spots(s, kKnife, true);
        Spots(s, kTape, true);
        DrawerContents(s);
    } else if (param == 1) {
        CloseDrawer(s);
        s.ObjPreHid(kDrawer);
        for (int object : {kKnife, kTape, kDrawer}) Spots(s, object, false);
        Spots(s, kDrawer, 0, 1, true);
    }
}

// An item taken from the open drawer: its hot spots off, its sound, into the bag.
void TakeFromDrawer(aStoryApi& s, int item, int sound, int taken, int picture) {
    Spots(s, item, false);
    if (item == kKnife) {
        Sound(s, sound);
        s.BagAdd(item, 1);
    } else {
        s.BagAdd(item, 1);
        Sound(s, sound);
    }
    OnlyPicture(s, kDrawer, picture);
    // The byte must be set before the check below, which counts this item too. If the tape goes
    // first, picture 2 shows; taking the knife then shows picture 1 and at once picture 3, the
    // empty drawer.
    SetByte(s, taken, 1);
    if (Byte(s, AVAR_BYTE_05_KnifeTaken) == 1 && Byte(s, AVAR_BYTE_05_TapeTaken) == 1) OnlyPicture(s, kDrawer, 3);
}

// ---- the oven and the microwave

void Oven(aStoryApi& s, int param) {
    if (param == 0) {
        Sound(s, 342);
        // Switching on works once: its hot spots go off, and LeavePage brings them back only while
        // AVAR_BYTE_05_OvenOn is 0.
        Spots(s, kOven, 0, 1, false);
        s.ObjPreSho(kOven, 0);
        SetByte(s, AVAR_BYTE_05_OvenOn, 1);
    } else if (param == 1 && Byte(s, AVAR_BYTE_05_OvenOn) != 0) {
        SetByte(s, AVAR_BYTE_05_OvenOpen, 1);
        Sound(s, 335);
        s.ObjPreSho(kOven, 1);
        Spots(s, kOven, 2, 3, false);
        Spots(s, kOven, 4, 5, true);
        if (Byte(s, AVAR_BYTE_05_OvenItemTaken) == 0) Spots(s, kOvenItem, true);
    } else if (param == 1) {
        Sound(s, 50005);
    } else if (param == 2) {
        SetByte(s, AVAR_BYTE_05_OvenOpen, 0);
        Sound(s, 322);
        // Only the open door's picture goes; picture 0, shown when the oven was switched on, is
        // left alone.
        s.ObjPreHid(kOven, 1);
        Spots(s, kOven, 4, 5, false);
        Spots(s, kOven, 2, 3, true);
        Spots(s, kOvenItem, false);
    }
}

void CloseMicrowave(aStoryApi& s) {
    SetByte(s, AVAR_BYTE_05_MicrowaveOpen, 0);
    Sound(s, 321);
    s.ObjPreHid(kMicrowave);
}

void Microwave(aStoryApi& s, int param) {
    if (param == 0) {
        SetByte(s, AVAR_BYTE_05_MicrowaveOpen, 1);
        Sound(s, 334);
        Spots(s, kMicrowave, false);
        Spots(s, kMicrowave, 2, 3, true);
        Spots(s, kPie, true);
        s.ObjPreSho(kMicrowave, 0);
    } else if (param == 1) {
        CloseMicrowave(s);
        Spots(s, kMicrowave, false);
        Spots(s, kPie, false);
        Spots(s, kMicrowave, 0, 1, true);
        // With the pie gone, the range just switched on goes off again and picture 2 is shown.
        if (Byte(s, AVAR_BYTE_05_PieTaken) == 1) {
            Spots(s, kMicrowave, false);
            s.ObjPreSho(kMicrowave, 2);
        }
    }
}

// ---- outside: the lever and the rope

void Rope(aStoryApi& s) {
    if (!s.ObjIsTakFroBag()) return;
    // Only the knife cuts the rope; the scissors, which also work on the bag, do nothing here.
    if (s.BagGetObj() == kKnife) {
        Sound(s, 324);
        Sound(s, 320);
        Spots(s, kRope, false);
        s.ObjPreSho(kRope);
        SetByte(s, AVAR_BYTE_05_RopeGone, 1);
        // KitchenDoorFromMainRoom uses this number to choose the picture of the opening door.
        SetByte(s, AVAR_BYTE_05_DoorPicture, 2);
        // ClimbSpotEntered reads this byte once the player is down again and then turns the
        // climbing spot 50047 off for good measure of the finished climb.
        SetByte(s, AVAR_BYTE_05_RopeCut, 1);
        for (int collider : {50018, 50019, 50023, 50037}) s.AccSetOn(collider);
        s.ObjPreSho(kBag, 0);
    }
    // Reached with any held object, the wrong ones included.
    s.BagResObj();
}

// ---- the bag under the lens: an item taken turns to the lens page without it

void TakeFromBag(aStoryApi& s, int sound, int item, int lensPage) {
    Sound(s, sound);
    s.BagAdd(item, 1);
    // Picture, location and this byte must agree: the pointer handler picks the lens to move by
    // the byte, and Kneels reopens the page it names.
    SetByte(s, AVAR_BYTE_05_LensPage, lensPage);
    s.ObjPreSho(kFirstLens + lensPage);
    s.LocSetAct(59630 + lensPage);
}

// ---- leaving a page

void LeavePage(aStoryApi& s, int page) {
    // A case that ends in break closes what was left open and then returns to the last view; a
    // case that returns has already chosen its own view.
    switch (page) {
        case 59601:  // down from the rope again
            View(s, 50010);
            // The same animation as the way up in GameActor, with -2.0 in place of 2.0. Its user
            // code 501 reaches GameActorUser, which turns collider 50012 at the top on again.
            s.ActorStackAnimation(kPlayer, kClimb, 7, -2.0f, 1.0f, 501);
            return;
        case 59602:
            if (Byte(s, AVAR_BYTE_05_PaintingOpen) == 1) ClosePainting(s, 337);
            break;
        // Kitchen pages come in pairs six apart, dark and lit. OpenViewedPage adds the spot to
        // 59599 or 59605, so collider 50018, spot 8, gives 59607 in the dark and 59613 in the
        // light.
        case 59607:
        case 59613:
            if (Byte(s, AVAR_BYTE_05_DrawerOpen) == 1) {
                CloseDrawer(s);
                for (int object : {kDrawer, kKnife, kTape}) Spots(s, object, false);
                s.ObjPreHid(kDrawer);
                Spots(s, kDrawer, 0, 1, true);
            }
            break;
        case 59608:
        case 59614:
            if (Byte(s, AVAR_BYTE_05_OvenOpen) == 1) {
                SetByte(s, AVAR_BYTE_05_OvenOpen, 0);
                Sound(s, 322);
                s.ObjPreHid(kOven, 1, 2);
                Spots(s, kOven, false);
                Spots(s, kOven, 2, 3, true);
                Spots(s, kOvenItem, false);
            }
            if (Byte(s, AVAR_BYTE_05_OvenOn) == 0) Spots(s, kOven, 0, 1, true);
            break;
        case 59609:  // the light switch: on to the lit kitchen
            LitKitchenCameras(s);
            View(s, 50016);
            // Entering view 50006 or 50008 turned this door collider off.
            s.AccSetOn(50039);
            ActionIconHide();
            return;
        case 59611:
        case 59617:
            if (Byte(s, AVAR_BYTE_05_MicrowaveOpen) == 1) {
                CloseMicrowave(s);
                Spots(s, kPie, false);
                Spots(s, kMicrowave, false);
                Spots(s, kMicrowave, 0, 1, true);
            }
            break;
        case 59630:
        case 59631:
        case 59632:
        case 59633:  // up from the bag
            View(s, 50017);
            s.AccSetOn(50023);
            Spots(s, kBackStrip, true);
            // State 5 lets the frame rules call StandsUp near the end of the standing animation.
            // Without it the player would keep the kneeling default move and stay held.
            SetByte(s, AVAR_BYTE_05_Frame, 5);
            Play(s, 5041);
            return;
        default: break;
    }
    BackToLastView(s, 2);
}

void Click(aStoryApi& s, const aHit& h) {
    switch (h.object) {
        case kKitchenKey:
            OnlyPicture(s, kPainting, 1);
            Spots(s, kKitchenKey, false);
            SetByte(s, AVAR_BYTE_05_KeyTaken, 1);
            Sound(s, 339);
            s.BagAdd(kKitchenKey, 1);
            break;
        case kKnife: TakeFromDrawer(s, kKnife, 341, AVAR_BYTE_05_KnifeTaken, 1); break;
        case kTape: TakeFromDrawer(s, kTape, 219, AVAR_BYTE_05_TapeTaken, 2); break;
        case kPie:
            Spots(s, kPie, false);
            s.BagAdd(kPie, 1);
            Sound(s, 219);
            OnlyPicture(s, kMicrowave, 1);
            SetByte(s, AVAR_BYTE_05_PieTaken, 1);
            // When timer 503 ends, GameTimer switches the microwave's hot spots off and hides
            // object 5032.
            s.TimSta(503, 3000);
            break;
        case kPanelRows: LightPanel().LeftUp(h.object, h.index); break;
        case kBackStrip: LeavePage(s, h.location); break;
        case kLever:
            Sound(s, 336);
            Spots(s, kLever, false);
            for (int collider : {50018, 50019, 50023}) s.AccSetOn(collider);
            s.ObjPreSho(kLever);
            // Any value but 2 lets the kitchen door open from the main room again, while a value
            // other than 0 still makes Kneels show the lens page instead of cutting the bag anew.
            SetByte(s, AVAR_BYTE_05_Trap, 3);
            break;
        case kRope: Rope(s); break;
        case kPainting: Painting(s, h.param); break;
        case 55014: Clip(s, "A05_ZUL_E02", AVAR_BYTE_05_PosterMK, "MK"); break;
        case 55015: Clip(s, "A05_ZUL_E01", AVAR_BYTE_05_PosterKK, "KK"); break;
        case 55016: Clip(s, "A05_VOB_E01"); break;
        case 55017: Clip(s, "A05_ZUL_E03"); break;
        case 55020: s.EpiUseCal(1, 666666); break;  // the telephone of the global space
        case kDrawer: Drawer(s, h.param); break;
        case kOven: Oven(s, h.param); break;
        case kOvenItem:
            Spots(s, kOvenItem, false);
            SetByte(s, AVAR_BYTE_05_OvenItemTaken, 1);
            AddDBase("BL", 1);
            break;
        case kMicrowave: Microwave(s, h.param); break;
        case 55033:  // the room key
            // The parameter tells whether the other item is already gone. Key first: parameter 0
            // leads to page 1, picture 55029 at location 59631; the tape then has parameter 1 and
            // leads to page 3, with both items taken.
            if (h.param == 0 || h.param == 1) TakeFromBag(s, 285, kRoomKey, h.param == 0 ? 1 : 3);
            break;
        case 55034:  // the incomplete audio tape
            if (h.param == 0 || h.param == 1) TakeFromBag(s, 219, kAudioTape, h.param == 0 ? 2 : 3);
            break;
        case 55035: Sound(s, 50001); break;
        default: break;
    }
}

}  // namespace
}  // namespace space05

int aGameZone_05::GameMouseLeftUp(void* object, void* access, void* location, aEvent e) {
    space05::Click(*this, space05::ReadHit(object, access, location, e));
    return 0;
}

int aGameZone_05::GameMouseLeftMove(void* object, void* access, void* location, aEvent e) {
    using namespace space05;
    const aHit h = ReadHit(object, access, location, e);
    switch (h.object) {
        case kBackStrip:
        case kFirstLens:
        case 55032:
        case 55033:
        case 55034:
        case 55035:
            MoveLens(*this, kFirstLens + Byte(*this, AVAR_BYTE_05_LensPage), h.x, h.y, kLensReach, kLensScale);
            break;
        case kPageGround:
            // Moving off the painting onto the page's ground cuts its voice line short.
            if (h.location == 59602 && SouIsPla(kPaintingLine)) SouSto(kPaintingLine, kStopReason);
            break;
        case kPainting:
            // The check keeps each further pointer move from starting the line again.
            if (!SouIsPla(kPaintingLine)) SouPlaSubImm(kPaintingLine, 1);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_05::GameKeyPress(void* object, void* access, void* location, aEvent e) {
    using namespace space05;
    TraceKeyPress(object, access, location, e);
    // Every other key or key phase is only traced.
    if (e.p5 != kKeyDown || e.p3 != kF5) return 0;
    // The jump to the lit kitchen beside the cut bag, with the knife and the scissors.
    SetAutoCamerasOff();
    View(*this, 50017);
    ObjPreSetPos(kPlayer, 0, -433.0f, 143.0f, -463.0f);
    ObjPreSho(kBag, 1, 1);
    AccSetOn(50037);
    AccSetOn(50023);
    // At 0 Kneels takes its blade branch, where either of the two items added below passes the
    // test.
    SetByte(*this, AVAR_BYTE_05_Trap, 0);
    BagAdd(kKnife, 1);
    BagAdd(5120, 1);
    return 0;
}
