/*
 * Turns a visual's type code into a newly allocated object of the matching class and hands it to
 * the caller as a raw pointer. aNewVisual returns its objects bare, still waiting for their Init,
 * while aNewVisual3D runs Init itself with the model and location values before returning. A code
 * that the called function does not handle gives null, and neither function tries the other.
 */
#include "game/engine/visualObject/aVisualFactory.h"

#include "game/engine/visualObject/aVisualObject.h"
#include "game/engine/visualObject/aVisualObject3DModel.h"
#include "game/engine/visualObject/aVisualObjectBag.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "game/engine/visualObject/aVisualObjectFX.h"
#include "game/engine/visualObject/aVisualObjectGenMen.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "game/engine/visualObject/aVisualObjectText.h"
#include "game/engine/visualObject/aVisualObjectTextImage.h"
#include "game/engine/visualObject/aVisualObjectWidget.h"

aVisualObject* aNewVisual(int type) {
    switch (type) {
        case kVisualText: return new aVisualObjectText;
        case kVisualTextImage: return new aVisualObjectTextImage;
        case kVisualChoiceSequence: return new aVisualObjectSeduction;
        case kVisualGenericMenu: return new aVisualObjectGenMen;
        case kVisualEffect: return new aVisualObjectFX;
        case kVisualWidget: return new aVisualObjectWidget;
        case kVisualBag: return new aVisualObjectBag;
        // Codes 3 and 4 end here, and so do 5 and 8, which need the model arguments of
        // aNewVisual3D.
        default: return nullptr;
    }
}

aVisualObject* aNewVisual3D(int type, int model, int zone, int root, int loadFrom, int layer) {
    switch (type) {
        case kVisual3D: {
            auto* v = new aVisualObject3D;
            v->Init(model, zone, root, loadFrom, 16, layer);
            return v;
        }
        case kVisualCharacter: {
            auto* v = new aVisualObjectBejba;
            v->Init(model, zone, root, loadFrom, 16, layer);
            return v;
        }
        default: return nullptr;
    }
}
