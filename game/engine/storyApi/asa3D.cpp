// Story operations on the 3D visuals of one presentation: a material's shader, the model's
// shader, its removal and a uniform scale, for every 3D visual of the presentation in turn.
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObject3D.h"
#include "game/engine/visualObject/aVisualObject3DModel.h"

namespace asa {
namespace {

// Calls f on every 3D visual of the presentation; a visual of another kind ends the walk (the
// ones before it keep the change). 1 when the walk reached the end.
template <class F>
uint8_t ForEach3D(int objectId, int presentation, F f) {
    aObjectHandler* objects = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* object = objects ? objects->GetObjectPtr(objectId) : nullptr;
    if (!object) {
        aErr::Log1(0, "aStoryApi::ObjPreSet3D... -> Object with that ID does not exsist -> ", objectId);
        return 0;
    }
    aPresentation* pres = object->GetPresentation(presentation);
    if (!pres) {
        aErr::Log2(0, "aStoryApi::ObjPreSet3D... -> Presentation  with that ID does not exsist -> ", objectId, presentation);
        return 0;
    }
    for (int i = 0; i < pres->GetVisualCount(); ++i) {
        aVisualObject* v = pres->GetVisual(i);
        if (!v) continue;
        if (v->GetType() != kVisual3D && v->GetType() != kVisualCharacter) {
            aErr::Log2(0, "aStoryApi::ObjPreSet3D... -> Wrong Visual type -> ", objectId, presentation);
            return 0;
        }
        f(*static_cast<aVisualObject3DBase*>(v));
    }
    return 1;
}

}  // namespace

uint8_t ObjPreSet3DMatSha(int objectId, int presentation, int material, int shaderId) {
    return ForEach3D(objectId, presentation, [&](aVisualObject3DBase& v) { v.SetMaterialShader(material, shaderId); });
}

uint8_t ObjPreSet3DSha(int objectId, int presentation, int shaderId) {
    return ForEach3D(objectId, presentation, [&](aVisualObject3DBase& v) { v.SetShader(shaderId); });
}

uint8_t ObjPreSet3DShaOff(int objectId, int presentation) {
    return ForEach3D(objectId, presentation, [](aVisualObject3DBase& v) { v.ClearShader(); });
}

uint8_t ObjPreSet3DSca(int objectId, int presentation, float scale) {
    return ForEach3D(objectId, presentation, [&](aVisualObject3DBase& v) { v.SetScale(scale); });
}

uint8_t ObjPreSet3DAni(int objectId, int presentation, int source, float speed) {
    return ForEach3D(objectId, presentation, [&](aVisualObject3DBase& v) {
        auto* model = dynamic_cast<aVisualObject3D*>(&v);
        if (!model || v.GetType() != kVisual3D) return;  // characters are passed over
        M3dAnimationRecord record;
        record.options[M3dAnimationRecord::kSpeed].flags = 1;
        record.options[M3dAnimationRecord::kSpeed].values[0] = speed < 0 ? -speed : speed;
        record.backwards = speed < 0.0f ? 1 : 0;
        model->PlayAnimation(source, record);
    });
}

}  // namespace asa
