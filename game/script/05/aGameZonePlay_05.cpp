// The event rules of space 5 that every unit shares, and its entry.
#include "game/engine/application/aApplication.h"
#include "game/script/05/aGameZone_05.h"
#include "game/script/aGameDef.h"

namespace space05 {

void LookAt(aStoryApi& s, int vectorVariable) {
    const aVarVec4 point = s.VarGetVec(vectorVariable);
    s.ActorSetLookAtPos(kPlayer, point);
}

namespace {
// Both the loader and the CameraFiles list take the path from here, so the two cannot drift apart.
constexpr const char* kLitKitchenCameras = ".\\data\\cameras\\05_cameras_light.A3D";
}  // namespace

void LitKitchenCameras(aStoryApi& s) { s.SetAutoCameras(kLitKitchenCameras, 0); }

std::vector<const char*> CameraFiles() { return {kLitKitchenCameras}; }

void BackToLastView(aStoryApi& s, int iconType) {
    // The byte stores the location id less 50000, so 18 leads back to view 50018.
    View(s, 50000 + Byte(s, AVAR_BYTE_05_LastView));
    if (iconType) ActionIconShow(iconType);
    if (Byte(s, AVAR_BYTE_05_CamerasWereOn) == 1) {
        // Clearing the flag makes the restore happen once; a later return leaves the cameras alone
        // unless the flag was set again.
        SetByte(s, AVAR_BYTE_05_CamerasWereOn, 0);
        s.SetAutoCamerasOn(0);
    }
}

void Colliders(aStoryApi& s, std::initializer_list<int> ids, bool on) {
    for (int id : ids) on ? s.AccSetOn(id) : s.AccSetOff(id);
}

// The random 0 or 1 picks within the pair: closing gives 318 + 0 or 318 + 1.
void DoorSound(aStoryApi& s, bool opening) { Sound(s, (opening ? 316 : 318) + s.GetRandom(2)); }

}  // namespace space05

int aGameZone_05::GameSetSpace(int) {
    ActorSetColFlag(kPlayer, space05::kCollisionSpace);
    return 0;
}
