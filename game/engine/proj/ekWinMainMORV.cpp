// Engine binding: the engine services the game uses are started once from the application
// class's one-time initialisation; the collision frame is cleared when a chapter is left and at
// exit.
#include "game/engine/proj/ekWinMainMORV.h"

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/libs/mlib.h"
#include "engine3d/loader/loader.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/model.h"
#include "engine3d/system/log.h"
#include "engine3d/win/dxinput.h"
#include "game/engine/base/aErr.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "platform/win/messagebox.h"

void MorvEngineInit() { MorvEngineInit(EngineGetWindow(), EngineGetInstance()); }

void MorvEngineInit(HWND window, HINSTANCE instance) {
    if (static_cast<TDxInput*>(pInputMng)->Init(window, instance) < 0)
        MessageBoxA(nullptr, "Error Initializing DirectInput", "Morv engine", MB_ICONERROR);
    Mlib::CreateLight("sun", ltDirectional, TVector(-0.5f, -0.5f, 0.5f, 1.0f), TVector(1.0f, 1.0f, 0.6f, 1.0f));
    // A library whose file is missing is logged by the loader and stays empty.
    char player[] = "Player1";
    pLoader->LoadLibrary("body", player);
    pLoader->LoadLibrary("SphereCollision", nullptr);
    pLoader->LoadLibrary("CubeCollision", nullptr);
    pLog->Add("Engine Init");
    pCollisionDirector->hashCapacity = 256;
    pCollisionDirector->extent = TVector(200.0f, 200.0f, 200.0f, 1.0f);
    pCollisionDirector->cell = TVector(4.0f, 4.0f, 4.0f, 1.0f);
    if (pModelMng->CheckModels() == 0) aErr::Log(0, "Error: pModelMng->CheckModels()");
}

void MorvDeleteCollisionFrame() {
    TFrame* collision = pFrameMng->FrameFind(nullptr, "GlobalCollision", 1, 0);
    // The story's frame moves and links may hold frames of the collision model (a lift).
    FrameLinkForget(collision);
    pFrameMng->DeleteFrame(collision, 1);
}

void MorvFreeCollision() {
    aErr::Log(0, "MorvFreeCollision()");
    MorvDeleteCollisionFrame();
    pFrameMng->DeleteFrame(pFrameMng->root, 1);
    TFrame* root = pFrameMng->CreateFrame("$root");
    pFrameMng->root = root;
    root->SetBox(TVector(-kRootExtent, -kRootExtent, -kRootExtent, 1.0f),
                 TVector(kRootExtent, kRootExtent, kRootExtent, 1.0f));
    // The items named frames that are gone now; the spaces themselves stay.
    pCollisionDirector->ClearItems();
}

void MorvInputUpdate() { pInputMng->Update(); }
