// Story operations of agents and waypoints: so far the 3D instance of an object.
#include "game/engine/3d/model/M3dInstance.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObject3D.h"

namespace asa {

// The instance of the object's first 3D visual (3D model or character), or null.
M3dInstance* GetInstance(int objectId) {
    aVisualObject* visual = VisObjGet(objectId);
    if (!visual || (visual->GetType() != kVisual3D && visual->GetType() != kVisualCharacter)) return nullptr;
    return static_cast<aVisualObject3DBase*>(visual)->instance;
}

}  // namespace asa
