#include "game/engine/visualObject/aVisualObjectGenMen.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"

aVisualObjectGenMen::~aVisualObjectGenMen() {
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

int aVisualObjectGenMen::Alloc() {
    if (!shown) return 0;
    if (!allocated) {
        allocated = 1;
        if (child) child->Alloc();
    }
    return 1;
}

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
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    zone = zh ? zh->activeZoneId : 0;
    rootKind = root, loadFrom = from, layer = l;
    flags = 1;
    id = 0;
    shown = 1;
    SetActive();
    prepare = 0;
    originX = originY = x = y = width = height = 0;
    running = 1;
    type = kVisualGenericMenu;
    fixedSize = 1;
    return 1;
}
