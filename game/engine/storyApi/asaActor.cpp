// Story operations of the actors that are built: the character visual of an object.
#include "game/engine/application/aApplication.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

namespace asa {

aVisualObjectBejba* GetVisObjBejPtr(int objectId) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* object = oh ? oh->GetObjectPtr(objectId) : nullptr;
    aPresentation* pres = object ? object->GetPresentation(0) : nullptr;
    aVisualObject* visual = pres ? pres->GetVisual(0) : nullptr;
    return visual && visual->GetType() == kVisualCharacter ? static_cast<aVisualObjectBejba*>(visual)
                                                           : nullptr;
}

}  // namespace asa
