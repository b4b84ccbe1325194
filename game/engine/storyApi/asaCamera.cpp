// Story operations of the automatic cameras and of the action icon.
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObject.h"

namespace asa {
namespace {

// Null while the application or its camera handler is absent, so the operations below test the
// result before using it.
autoCamera* Cameras() { return gApplication ? gApplication->GetCameraHandler() : nullptr; }

constexpr int kActionIcon = 5013;

}  // namespace

// The second argument is ignored. The result tells whether a camera handler took the file name,
// not whether the file could be read.
int SetAutoCameras(const char* cameraFile, int) {
    autoCamera* cameras = Cameras();
    if (!cameras) {
        aErr::Log1(0, "aStoryApi::SetAutoCameras -> Cannot not set auto cameras camHan == NULL-> ", cameraFile ? cameraFile : "");
        return 0;
    }
    cameras->SetAutoCameras(cameraFile);
    return 1;
}

int SetAutoCamerasOn(int flag) {
    autoCamera* cameras = Cameras();
    if (!cameras) return 0;
    cameras->Enable(flag);
    return 1;
}

int SetAutoCamerasOff() {
    autoCamera* cameras = Cameras();
    if (!cameras) return 0;
    cameras->Disable();
    return 1;
}

// 0 can mean that the cameras are off or that there is no handler.
int GetAutoCameras() {
    autoCamera* cameras = Cameras();
    return cameras ? cameras->enabled : 0;
}

// The actor must already exist as a visual object; a missing handler gives the same log line.
int SetAutoActor(int actorId) {
    autoCamera* cameras = Cameras();
    if (!cameras || !VisObjGet(actorId)) {
        aErr::Log(0, "aStoryApi::SetAutoActor -> vp is NULL FAILED ");
        return 0;
    }
    cameras->SetActor(actorId);
    return 1;
}

// Clears owner and type together with the hiding, so a later ActIcoHid(owner, type) from the
// previous owner no longer matches.
int ActIcoHid() {
    aStoryApi().ObjPreHid(kActionIcon);
    if (aGame* game = aCurrentGame()) game->actionIconOwner = game->actionIconType = 0;
    return 1;
}

// Hides the icon if it still belongs to this pair. With owner 12 and type 3 recorded, a call with
// (12, 4) leaves it visible. The result is 1 either way.
int ActIcoHid(int owner, int type) {
    aGame* game = aCurrentGame();
    if (game && game->actionIconOwner == owner && game->actionIconType == type) ActIcoHid();
    return 1;
}

}  // namespace asa
