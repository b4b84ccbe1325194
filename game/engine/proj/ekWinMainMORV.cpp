// Engine binding. The engine's input, loader, light and model managers are not in the library
// yet; until they are, starting the engine only reports it.
#include "game/engine/proj/ekWinMainMORV.h"

#include "game/engine/base/aErr.h"

void MorvEngineInit() { aErr::Log(0, "Engine Init"); }

void MorvDeleteCollisionFrame() {}

void MorvFreeCollision() {
    aErr::Log(0, "MorvFreeCollision()");
    MorvDeleteCollisionFrame();
}

void MorvInputUpdate() {}
