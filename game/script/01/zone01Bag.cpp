// Space 1's inventory rules: what an object taken from the bag does here. The knife cuts fruit,
// the recipe plays its line, the machine 5151 is switched on and off, and the slide viewer
// takes the three slides until the hidden passage opens.
#include "game/script/01/aGameZone_01.h"
#include "game/script/aGameDef.h"

namespace {

constexpr int kRecipe = 5077, kRecipeLine = 10034, kRecipeOverlay = 15041;
constexpr int kKnife = 5131, kLemon = 5086, kApples = 5090;
constexpr int kGun = 5118, kMachine = 5151, kViewer = 5114, kFirstSlide = 5115, kLastSlide = 5117;
constexpr int kMachineOverlay = 15106;
constexpr int kViewerOverlay = 15094;
constexpr int kViewerOpen = 10025;
constexpr int kSlideIn = 10020;      // + n: slide n is in the viewer
constexpr int kArrivalScene = 10062;  // -100 once the scene at 10801 has played
constexpr int kMachineState = 10063;
constexpr int kMachineStage = 10065;  // 2 off, 3 on (first phase), 4 off, 5 on (second phase)

// The knife and a fruit, whichever of the two is held: the fruit is cut, the knife stays.
void Cut(aStoryApi& s, int fruit) {
    if (fruit == kApples) {
        s.BagRem(kApples);
        s.BagAdd(5094, 1);
        s.SouPla(10627, 1);
    } else if (fruit == kLemon) {
        s.BagRem(kLemon);
        s.BagAdd(5095, 1);
        s.SouPla(10628, 1);
    }
}

void Recipe(aStoryApi& s) {
    if (s.SouIsPla(kRecipeLine)) {
        s.SouSto(kRecipeLine, 1024);
        s.ObjPreHid(kRecipeOverlay);
        s.ObjSetAccOff(kRecipeOverlay);
    } else if (s.LocIsAct(12004) || s.LocIsAct(12005)) {
        s.ObjPreSho(kRecipeOverlay);
        s.ObjSetAccOn(kRecipeOverlay);
        s.SouPlaSubImm(kRecipeLine, 1);
    }
}

void MachineStep(aStoryApi& s) {
    switch (s.VarGetByte(kMachineStage)) {
        case 2:
            ActionIconHide();
            s.ObjPreSho(kMachineOverlay, 0);
            s.ObjSetAccOn(kMachineOverlay, 0, 0);
            s.VarSetByte(kMachineStage, 3);
            s.ActorBlocked(kPlayer, 1);
            s.SedSta(10516);
            break;
        case 3:
        case 5: {
            const int off = s.VarGetByte(kMachineStage) - 1;
            s.ActorBlocked(kPlayer, 0);
            s.ObjPreHid(kMachineOverlay);
            s.ObjSetAccOff(kMachineOverlay);
            s.VarSetByte(kMachineStage, static_cast<uint8_t>(off));
            break;
        }
        case 4:
            s.ActorBlocked(kPlayer, 1);
            s.ObjPreSho(kMachineOverlay, 0);
            s.ObjSetAccOn(kMachineOverlay);
            s.VarSetByte(kMachineStage, 5);
            break;
        default: break;
    }
}

// The viewer works in the views 10801-10807 and their pages once the arrival scene has played.
bool ViewerAllowedHere(aStoryApi& s) {
    if (s.VarGetDwrd(kArrivalScene) != -100) return false;
    const int ranges[][2] = {{10801, 10807}, {12043, 12058}, {12060, 12062}};
    for (const auto& r : ranges)
        for (int location = r[0]; location <= r[1]; ++location)
            if (s.LocIsAct(location)) return true;
    return false;
}

void CloseViewer(aStoryApi& s) {
    s.ObjSetAccOff(kViewerOverlay);
    s.ObjPreHid(kViewerOverlay);
    s.VarSetByte(kViewerOpen, 0);
}

void ViewerStep(aStoryApi& s) {
    if (s.VarGetByte(kViewerOpen) == 0) {
        // The viewer opens showing the slides already in it, and stays held.
        ActionIconHide();
        s.ObjSetAccOn(kViewerOverlay);
        s.ObjPreSho(kViewerOverlay, 0);
        s.VarSetByte(kViewerOpen, 1);
        for (int n = 1; n <= 4; ++n)
            if (s.VarGetByte(kSlideIn + n) == 1) s.ObjPreSho(kViewerOverlay, n);
        return;
    }
    CloseViewer(s);
    s.BagResObj();
}

void Slide(aStoryApi& s, int slide) {
    if (s.VarGetByte(kViewerOpen) != 1) return;  // the slide stays held
    const int n = slide - kViewer;
    s.VarSetByte(kSlideIn + n, 1);
    s.ObjPreSho(kViewerOverlay, n);
    s.BagRem(slide);
    s.BagResObj();
}

// With the three slides in the open viewer the passage opens and the view goes to 10801.
void ViewerCheck(aStoryApi& s) {
    if (s.VarGetByte(kViewerOpen) != 1) return;
    for (int n = 1; n <= 3; ++n)
        if (s.VarGetByte(kSlideIn + n) != 1) return;
    s.AccSetOn(10071);
    s.AccSetOff(10034);
    s.SouPla(379, 1);
    s.LocSetAct(10801, 0);
    s.AccSetOff(10014);
    s.AccSetOff(10106);
    HideGameCursor();
    s.ObjPreSho(15095, 0);
    CloseViewer(s);
    s.BagResObj();
}

}  // namespace

int aGameZone_01::GameBag(aEvent e) {
    const int used = e.p1, held = e.p2;
    switch (used) {
        case kRecipe: Recipe(*this); break;
        case kKnife: Cut(*this, held); break;
        case kApples:
        case kLemon:
            if (held == kKnife) Cut(*this, used);
            break;
        case kGun:
            if (LocIsAct(11102) && VarGetByte(kMachineState) == 0) {
                ActionIconHide();
                ActorPoseStart(kPlayer);
                ActorPoseDefaultMove(kPlayer);
                SouPla(10416, 1);
            }
            break;
        case kMachine:
            MachineStep(*this);
            BagResObj();
            break;
        case kViewer:
            if (ViewerAllowedHere(*this)) ViewerStep(*this);
            break;
        default:
            if (used >= kFirstSlide && used <= kLastSlide) Slide(*this, used);
            break;
    }
    ViewerCheck(*this);
    return 0;
}
