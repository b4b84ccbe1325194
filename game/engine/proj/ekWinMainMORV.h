// The game's start of the engine library, and the clearing of its collision frame.
#pragma once

void MorvEngineInit();
void MorvDeleteCollisionFrame();
void MorvFreeCollision();
// The engine input manager's once-per-frame update.
void MorvInputUpdate();
