// Story operations of the visual effects: effect visuals of a presentation get their parameters
// from an effect parameter record, which each visual copies.
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectFX.h"

namespace asa {

// Adds effect visuals to an object's presentation and gives the effect visuals there their
// parameters. ObjPreAddFX creates a visual and ObjPreSetFX then fills in the parameters, so the
// add comes first. ObjPreSetFX takes no visual index: one call reaches the presentation's visuals
// from the first on, so a later record replaces what earlier calls set. Both report a null
// application or object handler as a missing object, and answer 1 for success and 0 after a logged
// failure.
int ObjPreAddFX(int objectId, int presentation, int layer, int first, int last, int) {
    aObjectHandler* objects = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* object = objects ? objects->GetObjectPtr(objectId) : nullptr;
    if (!object) {
        aErr::Log1(0, "aStoryApi::ObjPreAddFX -> Object with that ID does not exsist -> ", objectId);
        return 0;
    }
    if (!object->AddVisual(presentation, layer, first, last, kVisualEffect)) {
        aErr::Log(0, "aStoryApi::ObjPreAddFX -> AddVisaul FAILED ");
        return 0;
    }
    aPresentation* pres = object->GetPresentation(presentation);
    if (!pres) {
        aErr::Log(0, "aStoryApi::ObjPreAddFX -> pp = NULL");
        return 0;
    }
    // Looks in the last slot for the new visual: with a count of 3 that is index 2. A 0 from here
    // on does not undo AddVisual.
    if (!pres->GetVisual(pres->GetVisualCount() - 1)) {
        aErr::Log(0, "aStoryApi::ObjPreAddFX -> vp == NULL");
        return 0;
    }
    return 1;
}

int ObjPreSetFX(int objectId, int presentation, const aVisObjFXRecord* record) {
    aObjectHandler* objects = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* object = objects ? objects->GetObjectPtr(objectId) : nullptr;
    if (!object) {
        aErr::Log1(0, "aStoryApi::ObjPreSetFX... -> Object with that ID does not exsist -> ", objectId);
        return 0;
    }
    aPresentation* pres = object->GetPresentation(presentation);
    if (!pres) {
        aErr::Log1(0, "aStoryApi::ObjPreSetFX... -> Presentation  with that ID does not exsist -> ", presentation);
        return 0;
    }
    for (int i = 0; i < pres->GetVisualCount(); ++i) {
        aVisualObject* visual = pres->GetVisual(i);
        if (!visual) continue;
        // This check is what makes the static_cast below valid. Visuals before the mismatch keep
        // their new parameters: with effect, effect, widget, two are set and the answer is 0.
        if (visual->GetType() != kVisualEffect) {
            aErr::Log1(0, "aStoryApi::ObjPreSetFX... -> Wrong Visual type -> ", visual->GetType());
            return 0;
        }
        // SetParams takes the holder by move, so each visual needs one of its own. A null record
        // hands over an empty holder.
        std::unique_ptr<aVisObjFXParams> holder;
        if (record) holder = std::make_unique<aVisObjFXParams>(*record);
        static_cast<aVisualObjectFX*>(visual)->SetParams(std::move(holder));
    }
    return 1;
}

}  // namespace asa
