/*
 * Forwards drawing, freeing and key presses to one child visual, each held back unless the
 * holder's own state allows it. Resources are taken by the first draw that finds them missing, and
 * a save or load is only logged as an error.
 */
#include "game/engine/visualObject/aVisualObjectGenMen.h"

#include "game/engine/base/aErr.h"
#include "game/engine/control/aCurrentZone.h"

aVisualObjectGenMen::~aVisualObjectGenMen() {
    // Runs while the child still exists, because Free passes the call on to it.
    Free();
    child.reset();
}

int aVisualObjectGenMen::OnKeyPress(aEvent* e) {
    if (shown && running && child) child->OnKeyPress(e);
    return 0;
}

bool aVisualObjectGenMen::LoadSave(aFileIo*, int, int) {
    aErr::Log(0, "aVisualObjectGenMen::LoadSave -> Should nort be here");
    return true;
}

int aVisualObjectGenMen::Alloc() { return AllocWith(child.get()); }

int aVisualObjectGenMen::Free() {
    allocated = 0;
    if (child) child->Free();
    return 1;
}

int aVisualObjectGenMen::Render(CeKGLDevice* context) {
    if (!shown) return 0;
    if (!IsActive()) return 0;
    if (!allocated && !Alloc()) return 0;
    if (child) child->Render(context);
    return 1;
}

int aVisualObjectGenMen::Init(int, int root, int from, int l) {
    InitBase(aCurrentZoneId(), root, from, l, 1, kVisualGenericMenu, 1);
    return 1;
}
