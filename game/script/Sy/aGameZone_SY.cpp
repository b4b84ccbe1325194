// The system space: a full-screen menu page over the frozen game, with a resume row.
#include "game/script/Sy/aGameZone_SY.h"

namespace {
constexpr int kEscape = 27;
constexpr int kResumeRow = 0;
}  // namespace

// Builds the one-row page. The row's image starts at 300, 260 and its click area covers 300, 260
// to 500, 300, so moving one means moving the other.
int aGameZone_SY::GameInit() {
    AddPuz(kOptionMenuPage, "SY_menu.bmp", 2, 0, 0, 800, 600, 65535);
    AddObj(kOptionMenuObject, 0);
    ObjAddPre(kOptionMenuObject);
    ObjPreAddImg(kOptionMenuObject, 0, "SY_resume.tga", 1, 300, 260, 65535, kOptionMenuPage, kOptionMenuPage);
    ObjAddAcc(kOptionMenuObject, 0x3FC00000, 300, 260, 500, 300, 1, 2, 0, 0, 10000, kOptionMenuPage,
              kOptionMenuPage);
    ObjPreSho(kOptionMenuObject);
    return 1;
}

// Both the object and the row index must match; any other click gives 0 and stays unhandled.
int aGameZone_SY::GameMouseLeftUp(void* object, void* access, void*, aEvent) {
    if (FirstWord(object) == kOptionMenuObject && FirstWord(access) == kResumeRow) {
        LocSetDeAct(kOptionMenuPage);
        GenMenExi();
        return kEventHandled;
    }
    return 0;
}

int aGameZone_SY::GameKeyPress(void* object, void* access, void* location, aEvent e) {
    if (e.p3 == kEscape && e.p5 == 2) {
        // The same two steps as a click on the resume row, so both ways out leave the page in the
        // same state.
        LocSetDeAct(kOptionMenuPage);
        GenMenExi();
        return kEventHandled;
    }
    return TraceKeyPress(object, access, location, e);
}
