/*
 * Steps the flock first and draws it second, both from Render. Advance is the gate: only when it
 * returns true are the location, the data and the flock known to be non-null, and the drawing code
 * relies on that without testing again. Camera, light and texture state is then set through the
 * engine's global managers, and drawing the frame comes last because it uses all of it.
 */
#include "game/engine/videodevice/ekfxBirds.h"

#include "engine3d/model/camera.h"
#include "engine3d/model/device.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/render.h"
#include "engine3d/model/texture.h"
#include "engine3d/system/log.h"
#include "engine3d/system/timer.h"
#include "game/engine/control/aLocationHandler.h"

namespace {

TCamera* gBirdCamera = nullptr;

TMatrix FromFloats(const float* m) {
    TMatrix out;
    for (int i = 0; i < 16; ++i) out.m[i] = m[i];
    return out;
}

// True when the named texture exists and its device surface was lost.
bool Lost(const char* name) {
    TTexture* t = pTextureMng ? pTextureMng->Find(name) : nullptr;
    return t && t->surface && t->surface->IsLost();
}

}  // namespace

bool ekfxBirds::Advance(float dt) {
    aLocation* location = gCurrentMainLocation;
    BirdFlock* flock = data ? data->flock : nullptr;
    if (!location || !flock) return false;
    aDynArray<aVisualObject>& visuals = location->PlainList();
    for (int i = 0; i < visuals.count; ++i) {
        aVisualObject* v = visuals.Get(i);
        // Ids below 1000 are passed over, so 999 does not scare the flock and 1000 does.
        if (!v || v->id < kScaringId) continue;
        TVector at(0, 0, 0, 1);
        v->GetPosition(&at);
        flock->Scare(at, kNearRadius, kFarRadius);
    }
    flock->Update(dt);
    return true;
}

void ekfxBirds::Render(CeKGLDevice&) {
    // Without a timer the step is 0. The flock has already advanced when a later check gives up on
    // drawing.
    if (!Advance(pTimer ? pTimer->delta : 0.0f)) return;
    aLocation* location = gCurrentMainLocation;
    if (!pFrameMng || !pFrameMng->root || !pCameraMng) return;
    TFrame* cameraFrame = pFrameMng->FrameFind(pFrameMng->root, "BirdDrawCamera", 1, 0);
    if (!cameraFrame) {
        cameraFrame = pFrameMng->CreateFrame("BirdDrawCamera");
        if (!cameraFrame) return;
        pFrameMng->root->AddChild(cameraFrame);
        gBirdCamera = pCameraMng->CreateCamera();
        if (gBirdCamera) cameraFrame->AddObject(gBirdCamera);
    }
    if (!gBirdCamera) return;
    TMatrix eye;
    // The view matrix takes world to eye space, so its inverse is the camera's placement in the
    // world, which is what a frame holds.
    eye.Inverse(FromFloats(location->scene.view));
    cameraFrame->SetMatrix(nullptr, eye);
    gBirdCamera->projection = FromFloats(location->scene.projection);
    pCameraMng->SetActiveCamera(gBirdCamera);
    pCameraMng->ApplyCamera();

    TFrame* birds = pFrameMng->FrameFind(pFrameMng->root, data->flock->frameName, 1, 0);
    if (!birds) return;
    if (pLightMng) {
        pLightMng->ResetLights();
        pLightMng->ActivateLight(pLightMng->FindLight("sun"));
        pLightMng->ApplyLights();
    }
    // Lost returns true only with a texture manager present, so the calls below need no null test
    // of their own.
    if (Lost("side1.tga") || Lost("side3.tga")) {
        if (pLog) pLog->Add("Pigeon texture was lost...");
        pTextureMng->InvalidateAll();
        pTextureMng->RestoreAll();
        if (pLog) pLog->Add("...and restored.");
    }
    if (pRenderMng) pRenderMng->RenderFrames(birds, 1);
}
