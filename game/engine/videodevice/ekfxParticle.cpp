/*
 * Turns a particle template into a running particle system and draws it. The constructor picks the
 * emitter, copies the template's values into it, sets it up and pre-warms it, then prepares the
 * render state and texture. SetTransform only stores the placement; Update hands it to the system
 * before advancing the simulation, so a move shows after the next Update. Render borrows the
 * device's slots and viewport and gives them back on leaving.
 */
#include "game/engine/videodevice/ekfxParticle.h"

#include <cstring>

#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobImage.h"

namespace {
void Copy3(float out[3], const ekfxVec3f& v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
void Copy2(float out[2], const ekfxRange& r) { out[0] = r.min, out[1] = r.max; }
}  // namespace

ekfxParticle::ekfxParticle(const ekfxParticleTemplate& t, const float* p) {
    ekglMatrix::Zero(camera);
    // A null placement keeps the member's identity matrix.
    if (p) std::memcpy(placement, p, sizeof placement);
    // The position, velocity and speed bounds belong to the box emitter alone, so they are filled
    // in while the pointer still has the box type; the shared fields follow through the base
    // reference.
    if (t.emitterKind == 1) {
        auto box = std::make_unique<ekglobParticleBox>();
        Copy3(box->positionMin, t.positionMin), Copy3(box->positionMax, t.positionMax);
        Copy3(box->velocityMin, t.velocityMin), Copy3(box->velocityMax, t.velocityMax);
        Copy2(box->speed, t.speed);
        system = std::move(box);
    } else {
        system = std::make_unique<ekglobParticleDefault>();
    }
    ekglobParticle& s = *system;
    Copy3(s.acceleration, t.acceleration);
    s.emissionRate = t.emissionRate;
    s.premultiply = t.premultiply;
    Copy3(s.colourA, t.colourA), Copy3(s.colourB, t.colourB);
    Copy2(s.fadeStart, t.fadeStart), Copy2(s.fadeRate, t.fadeRate), Copy2(s.further, t.further);
    Copy2(s.life, t.life);
    Copy3(s.sizeA, t.sizeA), Copy3(s.sizeB, t.sizeB);
    Copy2(s.atlasRate, t.atlasRate);
    s.atlasColumns = t.atlasColumns, s.atlasRows = t.atlasRows;
    const bool points = t.drawMode == kParticlePoints;
    s.Setup(t.capacity, points ? kParticlePoints : kParticleQuads);
    // The pre-warm loop calls the system's own Update, which bypasses the copy made in
    // ekfxParticle::Update, so the placement has to be handed over here first.
    std::memcpy(s.placement, placement, sizeof placement);

    const double step = t.prewarmStep;
    // The clock starts at 0: the flame's 50 steps of 0.04 run at times 0, 0.04 and so on to 1.96,
    // two simulated seconds. A count of zero or less runs nothing and is recorded as 0.
    for (int i = 0; i < t.prewarmSteps; ++i) s.Update(double(i) * step, step);
    prewarmed = t.prewarmSteps > 0 ? t.prewarmSteps : 0;
    cameraFlag = t.cameraFlag;

    state.handle = ekglHandle(ekglCurrentDriver());
    ekglRenderState block;
    block.combine = tk_tmap;
    block.primitive = points ? tk_poin : tk_tria;
    block.blendMode = t.stateWord;
    block.stageCount = 1;
    block.stages[0].minFilter = block.stages[0].magFilter = tk_flin;
    block.perspective = tk_plin;
    state.SetState(block);
    // Points are drawn untextured: the pointer stays null and Render skips the bind.
    if (!points) texture = ekglobImage::Find(t.name.Text(), 1);
}

ekfxParticle::~ekfxParticle() {
    system.reset();
    // The image is not owned here, so the pointer is dropped without a delete.
    texture = nullptr;
}

void ekfxParticle::SetColors(const float* first, const float* second) {
    if (first) std::memcpy(system->colourA, first, sizeof system->colourA);
    if (second) std::memcpy(system->colourB, second, sizeof system->colourB);
}

void ekfxParticle::SetTransform(const float* p) {
    if (p) std::memcpy(placement, p, sizeof placement);
}

void ekfxParticle::Update(float time, float elapsed) {
    std::memcpy(system->placement, placement, sizeof placement);
    system->Update(double(time), double(elapsed));
}

void ekfxParticle::Render(CeKGLDevice& ctx) {
    // Each binding remembers what its slot held and restores it in its destructor, at the end of
    // this function.
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    ekglSlotBinding stateSlot = ctx.BindStateSlot();
    ekglSlotBinding view = ctx.BindViewSlot();
    ekglSlotBinding texSlot = ctx.BindTextureSlot(0);
    // Clip coordinates over the whole port, seen through the current port area.
    const ekglViewport saved = ctx.viewport;
    ctx.viewport.SpanWholePort({-1, 1}, {1, -1});
    if (ctx.driver) ctx.driver->ViewportChanged(ctx);
    // Tested once and kept, so that the push and the pop of the view state stay paired.
    const bool drawing = ctx.IsValid();
    if (drawing) ctx.driver->PushViewState(ctx);
    ekglMatrix identity;
    ekglMatrix::Identity(identity);
    if (ekglHandle* v = view.Slot(); v && v->owner) {
        if (!cameraFlag) v->owner->SetState(*v, tk_mxvw, -1, identity.m);
        // The particles are already in world coordinates, so the world matrix is identity whatever
        // the camera flag says.
        v->owner->SetState(*v, tk_mxwr, 0, identity.m);
        v->owner->SetState(*v, tk_cmat, -1, nullptr);
    }
    if (texture) texture->Bind(texSlot);
    state.Select(stateSlot, nullptr);
    system->Render(ctx);
    if (drawing) ctx.driver->PopViewState(ctx);
    // The saved viewport goes back first, because ViewportChanged passes the driver the context to
    // read.
    ctx.viewport = saved;
    if (ctx.driver) ctx.driver->ViewportChanged(ctx);
}
