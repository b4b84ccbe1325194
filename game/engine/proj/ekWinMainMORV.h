// The game's start of the engine library, and the clearing of its collision frame.
#pragma once

#include "platform/windef.h"

// Starts the engine on the game window (EngineGetWindow, EngineGetInstance).
void MorvEngineInit();
// The same on the given window and instance.
void MorvEngineInit(HWND window, HINSTANCE instance);
// Deletes the frame "GlobalCollision" (found anywhere below the root) with its children, and
// the story's frame moves and links of those frames.
void MorvDeleteCollisionFrame();
// Deletes the collision frame and the whole root tree, then starts a new root "$root".
void MorvFreeCollision();
// The engine input manager's once-per-frame update.
void MorvInputUpdate();
