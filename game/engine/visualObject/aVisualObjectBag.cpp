// The inventory bag visual over its strip.
#include "game/engine/visualObject/aVisualObjectBag.h"

#include "game/engine/application/aEvent.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/control/aList.h"

aVisualObjectBag::aVisualObjectBag() { type = kVisualBag; }

aVisualObjectBag::~aVisualObjectBag() { Free(); }

int aVisualObjectBag::Init(int, int root, int from, int l) {
    // The zone argument is ignored: the bag belongs to whichever zone is current when Init runs.
    InitBase(aCurrentZoneId(), root, from, l, 1, kVisualBag, 1);
    list = std::make_unique<aList>();
    list->SetBase(0, 0);
    // The layout numbers depend on each other: 13 slots of 40 side by side from 182 end at 702,
    // between the left area, which ends at 176, and the right area, which starts at 706.
    list->SetStrip(182, 4, 40, 40);
    list->SetSlotCount(13);
    list->SetBgrOffset(0, 0);
    list->SetLeftArea(144, 0, 32, 44);
    list->SetRightArea(706, 0, 32, 44);
    if (!list->openImage("bagBgr.tga", "", "", "", "", "", "", "", from)) {
        aErr::Log(0, "aVisualObjectBag::Init -> openImage FAILED ");
        return 0;
    }
    list->CreateHotSpots();
    return 1;
}

bool aVisualObjectBag::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject::LoadSave(file, mode, tick)) {
        aErr::Log(0, "aVisualObjectBag::LoadSave -> Base FAILED -> ");
        return false;
    }
    // Init makes the list, so it must have run before a save is read or written.
    if (!list) {
        aErr::Log(0, "aVisualObjectBag::LoadSave -> bag == NULL");
        return false;
    }
    if (!list->LoadSave(file, mode, tick)) {
        aErr::Log(0, "aVisualObjectBag::LoadSave -> bag FAILED");
        return false;
    }
    return true;
}

int aVisualObjectBag::Alloc() { return AllocWith(nullptr); }

int aVisualObjectBag::Free() {
    allocated = 0;
    // Only the icons go; the list keeps its layout and contents for the next Render.
    if (list) list->FreeIcons();
    return 1;
}

int aVisualObjectBag::Render(CeKGLDevice* context) {
    if (!shown || !IsActive()) return 0;
    if (!allocated && !Alloc()) return 0;
    if (list) list->Render(context);
    return 1;
}

int aVisualObjectBag::OnMouseLeftUp(aEvent* e) {
    // Input needs the visual to be both shown and running, and the list is null until Init.
    if (!shown || !running || !e || !list) return 0;
    return list->OnClick(e->p1, e->p2);
}

int aVisualObjectBag::OnMouseMove(aEvent* e) {
    if (!shown || !running || !e || !list) return 0;
    return list->OnHover(e->p1, e->p2);
}
