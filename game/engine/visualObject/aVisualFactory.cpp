#include "game/engine/visualObject/aVisualFactory.h"

#include "game/engine/visualObject/aVisualObject.h"

aVisualObject* aNewVisual(int type) {
    switch (type) {
        case kVisualText:
        case kVisualEffect:
        case kVisualChoiceSequence:
        case kVisualGenericMenu:
        case kVisualWidget:
        case kVisualBag:
        case kVisualTextImage:
        default:
            return nullptr;
    }
}

aVisualObject* aNewVisual3D(int type, int, int, int, int, int) {
    switch (type) {
        case kVisual3D:
        case kVisualCharacter:
        default:
            return nullptr;
    }
}
