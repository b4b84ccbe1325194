// The story interface's location operations: locations and full-screen pages, their
// backgrounds and cameras, activation through the event handler (so that the space's leave
// and enter callbacks run), input focus and the queries of the active location.
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace asa {
namespace {
// The handler is looked up again on each call and a missing one is reported here, so callers only
// test for null. A non-null result also proves that gApplication is set, which LocSetAct and the
// vector form of LocSetCam rely on when they use it untested.
aLocationHandler* Locations() {
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    if (!lh) aErr::Log(0, "aStoryApi -> lh == NULL");
    return lh;
}
// Runs before the add is tried, so a location that is then refused has still been counted for the
// current zone. AddObj counts the same way, with 3 in place of 1.
void CountLoading() {
    if (aGame* game = aCurrentGame()) game->LoaProAddKin(1, aCurrentZoneId());
}
}  // namespace

int AddLoc(int id, int type, int x, int y, int w, int h, int priority) {
    CountLoading();
    aLocationHandler* lh = Locations();
    if (!lh || !lh->AddLocation(id, type, x, y, w, h, priority, 0)) {
        aErr::Log1(0, "aStoryApi::AddLoc -> AddLocation FAILED -> ", id);
        return 0;
    }
    return 1;
}

int AddPuz(int id, const char* background, int type, int x, int y, int w, int h, int priority) {
    CountLoading();
    aLocationHandler* lh = Locations();
    // The last argument is the only difference from the call in AddLoc: 1 here, 0 there.
    if (!lh || !lh->AddLocation(id, type, x, y, w, h, priority, 1)) {
        aErr::Log1(0, "aStoryApi::AddPuz (String) -> AddLocation FAILED -> ", id);
        return 0;
    }
    // The location already exists at this point: a null or empty name returns 0 but does not take
    // it away again. A background that fails to load is reported, and the result stays 1.
    if (!background || !*background) return 0;
    if (!lh->SetBgr(id, 0, background, 9)) aErr::Log1(0, "aStoryApi::LocSetBgr -> SetBgr FAILED -> ", id);
    return 1;
}

int LocSetBgr(int id, const char* imageFile, int flags) {
    aLocationHandler* lh = Locations();
    if (!lh || !lh->SetBgr(id, 0, imageFile, flags)) {
        aErr::Log1(0, "aStoryApi::LocSetBgr -> SetBgr FAILED -> ", id);
        return 0;
    }
    return 1;
}

int LocSetAct(int id, int entry) {
    aLocationHandler* lh = Locations();
    if (!lh) return 0;
    // A location that is already active counts as success, and the event handler is not asked
    // again: no callback runs a second time and the new entry value is dropped.
    if (lh->GetLocationActPtr(id)) return 1;
    aEventHandler* events = gApplication->GetEventHandler();
    if (!events || events->LocSetAct(id, entry) != 1) {
        aErr::Log1(0, "aStoryApi::LocSetAct -> FAILED -> ", id);
        return 0;
    }
    return 1;
}

int LocSetAct(int id) { return LocSetAct(id, 0); }

int LocSetDeAct(int id) {
    aLocationHandler* lh = Locations();
    // Goes straight to the location handler, whereas activation passes through the event handler.
    // Any result but 1 is reported as a failure.
    if (!lh || lh->SetInActive(id, 0) != 1) {
        aErr::Log1(0, "aStoryApi::LocSetDeAct -> SetInActive FAILED -> ", id);
        return 0;
    }
    return 1;
}

int LocSetFoc(int id) {
    aLocationHandler* lh = Locations();
    if (!lh) return 0;
    // Keyboard and mouse focus move together, and the id is stored without a check that such a
    // location exists. LocSetFocOff writes -1 to both for no focus.
    lh->keyFocusLocation = lh->mouseFocusLocation = id;
    return 1;
}

int LocSetFocOff() {
    aLocationHandler* lh = Locations();
    if (!lh) return 0;
    lh->keyFocusLocation = lh->mouseFocusLocation = -1;
    return 1;
}

int LocSetCam(int id, const char* cameraName) {
    aLocationHandler* lh = Locations();
    aLocation* l = lh ? lh->GetLocationPtr(id) : nullptr;
    if (!l) {
        aErr::Log1(0, "aStoryApi::LocSetCam String-> Location with that ID does not exist -> ", id);
        return 1;
    }
    if (!l->SetScena(cameraName)) {
        aErr::Log1(0, "aStoryApi::LocSetCam String-> Can not set camera -> ", cameraName ? cameraName : "");
        return 0;
    }
    return 1;
}

int LocSetCam(int id, float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy, float uz) {
    aLocationHandler* lh = Locations();
    aLocation* l = lh ? lh->GetLocationPtr(id) : nullptr;
    if (!l) {
        aErr::Log1(0, "aStoryApi::LocSetCam (1)-> Location with that ID does not exist -> ", id);
        return 1;
    }
    aZoneHandler* zh = gApplication->GetZoneHandler();
    // Unlike the form that takes a camera name, this one needs an active zone and leaves the
    // camera as it was without one.
    if (!zh || !zh->GetActiveZone()) {
        aErr::Log1(0, "aStoryApi::LocSetCam (1)  -> Can not get Zone -> ", id);
        return 0;
    }
    const float eye[4] = {ex, ey, ez, 0}, target[4] = {tx, ty, tz, 0}, up[4] = {ux, uy, uz, 0};
    l->scene.SetCamera(eye, target, up);
    return 1;
}

int LocSetBliMod(int id, int mode) {
    aLocationHandler* lh = Locations();
    if (aLocation* l = lh ? lh->GetLocationPtr(id) : nullptr) l->SetBlitMode(mode);
    return 1;
}

int LocSetState(int id, int value) {
    aLocationHandler* lh = Locations();
    if (aLocation* l = lh ? lh->GetLocationPtr(id) : nullptr) l->takesInput = value;
    return 1;
}

int LocIsAct(int id) {
    aLocationHandler* lh = Locations();
    return lh && lh->GetLocationActPtr(id) ? 1 : 0;
}

int GetLocAct() {
    aLocationHandler* lh = Locations();
    aLocation* main = lh ? lh->GetActiveMainLocation() : nullptr;
    // 0 stands for no active main location, so callers can't use 0 as a real id.
    return main ? main->id : 0;
}

int LocActIsPuz() {
    aLocationHandler* lh = Locations();
    aLocation* main = lh ? lh->GetActiveMainLocation() : nullptr;
    // Just the low byte of the field counts: 0x101 gives 1, while 0x100 gives 0.
    return main ? (main->puzzle & 0xff) : 0;
}

}  // namespace asa
