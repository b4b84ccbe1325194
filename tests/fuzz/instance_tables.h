// The 3D layer's instance tables of the instance-section fuzz target and its seeds: a model, a
// character and an animation over sources without files (instances keep their state without
// them), and the state a game gives them before it saves.
#pragma once

#include <cstdint>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"

namespace fuzz {

inline constexpr int32_t kFuzzModel = kW3dInstanceBase + 1;
inline constexpr int32_t kFuzzCharacter = kW3dInstanceBase + 2;
inline constexpr int32_t kFuzzAnimation = kW3dInstanceBase + 3;

inline void UseInstanceTables() {
  W3dSetTables({{kW3dSourceBase + 1, kW3dKindModel, "none.a3m"}, {kW3dSourceBase + 2, kW3dKindAnimation, "none.a3a"}},
               {{kFuzzModel, kW3dKindModel, kW3dSourceBase + 1, "model"},
                {kFuzzCharacter, kW3dKindCharacter, kW3dSourceBase + 1, "hero"},
                {kFuzzAnimation, kW3dKindAnimation, kW3dSourceBase + 2, "swing"}});
}

// Every instance made and given some state: a placed model, a talking character walking with
// its mover, a playing animation.
inline void MakeInstances() {
  if (M3dModel* m = W3dLockInstance(kFuzzModel)) {
    m->SetPosition(1, 2, 3);
    m->SetYaw(30);
    W3dUnlockInstance(kFuzzModel);
    W3dLockInstance(kFuzzModel);  // kept, as a shown visual keeps it
  }
  if (M3dCharacter* c = W3dGetCharacter(kFuzzCharacter)) {
    c->SetYaw(45);
    c->SetTalking(1);
    if (M3dCharacterBody* body = M3dBodyOf(c, 5001)) body->mover.SetPosition(4, 0, 6);
  }
  if (M3dAnimation* a = W3dGetAnimation(kFuzzAnimation)) a->Play(1, 0.5f);
}

}  // namespace fuzz
