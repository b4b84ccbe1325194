/*
 * Turns a parameter holder of one effect kind into a live effect, then places, draws and saves it.
 * The effect is built late: both draw calls go through Alloc, which asks the holder's
 * CreateEffect, and that refuses kinds the global parameters turn off. Free drops the effect but
 * keeps parameters and placement, so a later draw can build it again. The placement is a 4 x 4
 * row-vector matrix with the translation in elements 12 to 14.
 */
#include "game/engine/visualObject/aVisualObjectFX.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/image/aImg.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/videodevice/ekfxBirds.h"
#include "game/engine/videodevice/ekfxButterFly.h"
#include "game/engine/videodevice/ekfxFog.h"
#include "game/engine/videodevice/ekfxLeaves.h"
#include "game/engine/videodevice/ekfxParticle.h"
#include "game/engine/videodevice/ekfxMagic.h"
#include "game/engine/videodevice/ekfxWater.h"
#include "game/engine/videodevice/ekglDevice.h"

// Fills just the data block that belongs to the kind (illumination needs two). The other pointers
// stay null, which is why the code tests the pointer as well as the kind before using a block.
aVisObjFXParams::aVisObjFXParams(int k) : kind(k) {
    if (k == kFxMagic) record = std::make_unique<aVisObjFXRecord>();
    if (k == kFxParticles) particles = std::make_unique<ekfxParticleTemplate>();
    if (k == kFxFog) fog = std::make_unique<ekfxFogData>();
    if (k == kFxLeaves) leaves = std::make_unique<ekfxLeavesData>();
    if (k == kFxLeafModel) leafModel = std::make_unique<ekfxLeafModelData>();
    if (k == kFxButterflies) butterflies = std::make_unique<ekfxButterFlyData>();
    if (k == kFxBirds) birds = std::make_unique<ekfxBirdsData>();
    if (k == kFxWater) water = std::make_unique<ekfxWaterData>();
    if (k == kFxEnvironment) environment = std::make_unique<ekfxEnvironmentData>();
    if (k == kFxAnimation) animation = std::make_unique<ekfxAnimationData>();
    if (k == kFxIllumination) {
        illumination = std::make_unique<ekfxIlluminationData>();
        light = std::make_unique<ekfxLightDescription>();
    }
}

aVisObjFXParams::aVisObjFXParams(const aVisObjFXRecord& r) : kind(kFxMagic), record(std::make_unique<aVisObjFXRecord>(r)) {}

aVisObjFXParams::~aVisObjFXParams() {
    // Runs before the members are destroyed, so the template still exists when its data is
    // released.
    if (particles) particles->ReleaseData();
}

// The particle level works in steps: 1 allows kFxParticles alone, 2 adds environment, leaves,
// butterflies, animation and birds. Magic depends on no setting, and an unlisted kind is refused.
bool aVisObjFXParams::Allowed(int k) {
    const int32_t* q = aVisualObject3DBase::GetGlobalParams();
    switch (k) {
        case kFxIllumination: return q[kRqIllumination] != 0;
        case kFxWater:
        case kFxFog: return q[kRqWater] != 0;
        case kFxMagic: return true;
        case kFxParticles: return q[kRqParticles] >= 1;
        case kFxLeafModel: return q[kRqSky] != 0;
        case kFxEnvironment:
        case kFxLeaves:
        case kFxButterflies:
        case kFxAnimation:
        case kFxBirds: return q[kRqParticles] >= 2;
        default: return false;
    }
}

// The value is compared with gRenderPass in Render, so a kind is drawn there in a single pass;
// unlisted kinds fall into pass 3.
int aVisObjFXParams::PassOf(int k) {
    switch (k) {
        case kFxIllumination:
        case kFxMagic:
        case kFxLeafModel: return 0;
        case kFxFog:
        case kFxParticles:
        case kFxEnvironment: return 5;
        default: return 3;
    }
}

namespace {

// The point p (fourth component 1) through the row-vector matrix m.
void Place(float p[3], const float* m) {
    // Each result needs all three old coordinates, so p is overwritten at the end. With the
    // placement from Init, (1, 0, 0) becomes (1 * 3 + 146, 6, 60) = (149, 6, 60).
    float out[3];
    for (int c = 0; c < 3; ++c) out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
    std::memcpy(p, out, sizeof out);
}

}  // namespace

std::unique_ptr<aVisObjFXHandler> aVisObjFXParams::CreateIllumination(const float* placement) const {
    // The light map is made from the background of the location being drawn.
    aLocation* location = gCurrentMainLocation;
    aImage* background = location ? location->LoadBackgroundImage() : nullptr;
    if (!background || !illumination || !light) return nullptr;
    if (illumination->columns < 2 || illumination->rows < 2) return nullptr;
    const aPresentation* presentation = gEffectBuilding ? gEffectBuilding->presentation : nullptr;
    const aObject* object = presentation ? presentation->GetObject() : nullptr;
    char cacheName[96];
    // Location 12, presentation index 3 and object 7 give CACHE\12_3_7.ilu; a missing presentation
    // or object counts as 0.
    std::snprintf(cacheName, sizeof cacheName, "CACHE\\%i_%i_%i.ilu", location->id, presentation ? presentation->index : 0,
                  object ? object->id : 0);
    ekfxLightDescription placed = *light;
    // The order matters: the placement takes the light into the world, then the scene's view
    // matrix takes it into view space. Both work on a copy, so the stored light keeps its own
    // position for the next build.
    if (placement) Place(placed.position, placement);
    Place(placed.position, location->scene.view);
    // The map has to be in the data before the effect is constructed from that data on the next
    // line.
    illumination->lightMap = new ekfxLightMap(ekfxLightMap::DepthOf(*background), placed, cacheName);
    return std::make_unique<ekfxIllumination>(*illumination);
}

// Null means refused by the settings, lacking data or not buildable; callers must test for it.
std::unique_ptr<aVisObjFXHandler> aVisObjFXParams::CreateEffect(const float* placement) const {
    if (!Allowed(kind)) return nullptr;
    if (kind == kFxIllumination) return CreateIllumination(placement);
    if (kind == kFxMagic && record) return std::make_unique<ekfxMagic>(*record);
    // A grid below 2 x 2 vertices has no cells to lay the fog on.
    if (kind == kFxFog && fog && fog->Drawable()) return std::make_unique<ekfxFog>(*fog);
    if (kind == kFxLeaves && leaves) return std::make_unique<ekfxLeaves>(*leaves);
    if (kind == kFxWater && water) return std::make_unique<ekfxWater>(*water);
    if (kind == kFxEnvironment && environment) return std::make_unique<ekfxEnvironment>(environment.get());
    if (kind == kFxAnimation && animation) {
        animation->PlaceOnce(placement);
        return std::make_unique<ekfxAnimation>(animation->words);
    }
    if (kind == kFxBirds && birds) return std::make_unique<ekfxBirds>(birds.get());
    if (kind == kFxButterflies && butterflies) return std::make_unique<ekfxButterFly>(butterflies.get());
    if (kind == kFxLeafModel && leafModel) return std::make_unique<ekfxLeafModel>(leafModel.get());
    if (kind == kFxParticles && particles) return std::make_unique<ekfxParticle>(*particles, placement);
    // The other kinds' effects are not part of this program yet: nothing is built.
    return nullptr;
}

aVisualObjectFX::aVisualObjectFX() { type = kVisualEffect; }

aVisualObjectFX::~aVisualObjectFX() { Free(); }

int aVisualObjectFX::Init(int, int root, int from, int lay) {
    aZoneHandler* zones = gApplication ? gApplication->GetZoneHandler() : nullptr;
    zone = zones ? zones->activeZoneId : 0;
    rootKind = root;
    loadFrom = from;
    layer = lay;
    flags = 1;
    id = 0;
    shown = 1;
    SetActive();
    prepare = 0;
    running = 0;
    type = kVisualEffect;
    x = y = originX = originY = width = height = 0;
    fixedSize = 1;
    // Scale 3 on every axis, standing at (146, 6, 60).
    std::memset(placement, 0, sizeof placement);
    placement[0] = placement[5] = placement[10] = 3.0f;
    placement[12] = 146, placement[13] = 6, placement[14] = 60, placement[15] = 1;
    return 1;
}

int aVisualObjectFX::SetParams(std::unique_ptr<aVisObjFXParams> holder) {
    // Some effects were given raw pointers into the old holder's data, so the effect goes before
    // the assignment destroys that holder.
    Free();
    params = std::move(holder);
    return 1;
}

// Returns 1 even when no effect could be built, so the draw calls test effect themselves. A failed
// build is tried again on the next call, which lets a setting switched on later take effect.
int aVisualObjectFX::Alloc() {
    if (!shown || !params) return 0;
    if (!effect) {
        // Set just for the build: CreateIllumination reads this visual's presentation through it
        // to name its cache file.
        gEffectBuilding = this;
        effect = params->CreateEffect(placement);
        gEffectBuilding = nullptr;
    }
    return 1;
}

int aVisualObjectFX::Free() {
    effect.reset();
    return 1;
}

int aVisualObjectFX::Render3D(CeKGLDevice* context, const float* camera) {
    if (!shown || !active || !(gApplication && gApplication->IsWorldRunning())) return 0;
    Alloc();
    if (!effect) return 0;
    // The switch is tested again before each step, so an effect that turns itself off while being
    // placed or updated is not drawn.
    if (effect->enabled) effect->SetTransform(placement);
    if (effect->enabled) effect->Update(gFrameStartTime, gFrameTime);
    if (effect->enabled && context) {
        if (camera) std::memcpy(effect->camera.m, camera, sizeof effect->camera.m);
        effect->Draw3D(*context);
    }
    return 1;
}

int aVisualObjectFX::Render(CeKGLDevice* context) {
    if (!shown || !active) return 0;
    if (!params) return 1;
    // Tested before Alloc, so a foreign pass builds nothing and still reports 1.
    if (aVisObjFXParams::PassOf(params->kind) != gRenderPass) return 1;
    Alloc();
    if (effect && effect->enabled && context) effect->Render(*context);
    return 1;
}

// Starts again from the identity, so earlier rotation and scale are lost, including the scale 3
// from Init. Call this before Rotate and SetScaleXYZ.
void aVisualObjectFX::SetPosition(TVector p) {
    std::memset(placement, 0, sizeof placement);
    placement[0] = placement[5] = placement[10] = placement[15] = 1;
    placement[12] = p.x, placement[13] = p.y, placement[14] = p.z;
}

// The axis (x, y, z) must have length 1, or the matrix also distorts. For 90 degrees about (0, 0,
// 1) the first row of R is (0, 1, 0, 0): the x axis turns onto y.
void aVisualObjectFX::Rotate(float x, float y, float z, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a), t = 1 - c;
    const float R[16] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                         t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                         t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                         0,                 0,                 0,                 1};
    float P[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            // R stands on the left, so the turn happens in the effect's own space, before the
            // existing placement. R's last row leaves the translation unchanged.
            for (int k = 0; k < 4; ++k) sum += R[4 * i + k] * placement[4 * k + j];
            P[4 * i + j] = sum;
        }
    std::memcpy(placement, P, sizeof P);
}

void aVisualObjectFX::SetScaleXYZ(float sx, float sy, float sz) {
    const float f[3] = {sx, sy, sz};
    // Scales the three axis rows and skips the fourth, so the position stays. Factors multiply up:
    // 2 on top of Init's 3 gives 6.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) placement[4 * r + c] *= f[r];
}

// The record is the base's part, a byte telling whether there are parameters, 16 floats, then data
// for magic and particles alone. Mode 1 reads, any other mode writes, and both branches must keep
// the same order.
bool aVisualObjectFX::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject::LoadSave(file, mode, tick)) {
        aErr::Log(0, "aVisualObjectFX::LoadSave -> Base FAILED -> ");
        return false;
    }
    aFileIoStream stream(file, mode);
    if (mode == 1) {
        // Drops the effect built from the old values, so the next draw builds one from the loaded
        // ones.
        Free();
        uint8_t has = 0;
        // Read into a temporary so that a failed read leaves the placement as it was.
        float read[16];
        if (!stream.ReadU8(has) || !stream.ReadFloats(read, 16)) return false;
        std::memcpy(placement, read, sizeof placement);
        if (!has) return true;
        // Parameters were saved, but this visual was given none: the kind of what follows is
        // unknown, so the rest of the save cannot be read in step.
        if (!params) {
            aErr::Log(0, "aVisualObjectFX::LoadSave -> saved parameters for a visual without them");
            return false;
        }
        if (params->kind == kFxMagic && params->record) return params->record->Read(stream);
        if (params->kind == kFxParticles && params->particles) return params->particles->Read(stream);
        // Other kinds store nothing after the placement; they keep the parameters this visual
        // already has.
        return true;
    }
    if (!stream.WriteU8(params ? 1 : 0) || !stream.WriteFloats(placement, 16)) return false;
    if (!params) return true;
    if (params->kind == kFxMagic && params->record) return params->record->Write(stream);
    if (params->kind == kFxParticles && params->particles) return params->particles->Write(stream);
    return true;
}
