// Types that the story interface's operations take or return, declared for aStoryOps.inc.
#pragma once

#include <cstdint>

#include "game/engine/control/aVar.h"  // aVarVec4, the result of VarGetVec

class M3dCharacter;
class M3dInstance;
class aVisualObject;
class aVisualObjectBejba;
class aVisualObjectWidget;
class aVisualObjectImage;
class aObject;
template <class T>
class aDynArray;
struct aVisObjFXRecord;
