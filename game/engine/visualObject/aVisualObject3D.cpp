/*
 * Ties a visual to a model instance that is locked by id and released again, and draws it in the
 * passes chosen by gRenderPass. Position, heading, view and projection are kept in the visual
 * itself, so they can be set without an instance; Load3D hands position and heading over once it
 * gets one. Pass 0 decides visibility and draws nothing, and passes 1 (shadows), 2 (reflection)
 * and 3 (the model) rely on its result, so it has to run first. The quality settings are one table
 * shared by all visuals.
 */
#include "game/engine/visualObject/aVisualObject3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/engine/3d/Visibility.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/storyApi/asaShader.h"
#include "game/engine/videodevice/ekfxSky.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/videodevice/ekglobLight.h"
#include "game/engine/videodevice/ekglobModel.h"
#include "game/engine/visualObject/aSaveRecord.h"

namespace {

int32_t gRenderQuality[kRqWords] = {2, 1, 1, 2, 1, 2, 1, 1, 2, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0};

ekfxMatrix ToMatrix(const float* m) {
    ekfxMatrix r;
    std::memcpy(r.m, m, sizeof r.m);
    return r;
}

// The material of the shadow and reflection passes: every colour (0, 0, 0, 0) but 0.2 as the
// fourth word of the second.
ekglobMaterial LitMaterial() {
    ekglobMaterial m;
    std::fill(std::begin(m.specular), std::end(m.specular), 0.0f);
    std::fill(std::begin(m.diffuse), std::end(m.diffuse), 0.0f);
    std::fill(std::begin(m.ambient), std::end(m.ambient), 0.0f);
    std::fill(std::begin(m.emissive), std::end(m.emissive), 0.0f);
    m.diffuse[3] = 0.2f;
    return m;
}

}  // namespace

// Hands out the table itself, not a copy, so a write through the pointer changes the quality for
// everyone.
int32_t* aVisualObject3DBase::GetGlobalParams() { return gRenderQuality; }

// Null settings leave the table as it is; otherwise at least 17 words must be readable. Without a
// context or driver the capabilities are all zero, which selects the lower limits.
void aVisualObject3DBase::InitGlobals(CeKGLDevice* context, const int32_t* settings) {
    if (!settings) return;
    const ekglCaps caps = context && context->driver ? context->driver->GetCaps() : ekglCaps{};
    const bool capable = caps.stencil != 0;
    const int32_t limits[9] = {2, 1, capable ? 1 : 0, capable ? 3 : 1, 1, 2, 1, 1, 2};
    // Values are cut from above only. A setting of 3 in word 3 stays 3 with a stencil buffer and
    // becomes 1 without one; a negative value passes unchanged.
    for (int i = 0; i < 9; ++i) gRenderQuality[i] = std::min(settings[i], limits[i]);
    // Words 9 to 16 are taken over without a limit, and the words from 17 on are forced to 0
    // whatever the settings hold.
    for (int i = 9; i < kRqWords; ++i) gRenderQuality[i] = i < 17 ? settings[i] : 0;
    gW3dCharacterDetail = gRenderQuality[kRqCharacter];
    // Textures load at a quarter, half or full size for texture quality low, medium and high.
    const int32_t texture = gRenderQuality[kRqTexture];
    gTextureSizeSetting = texture == 0 ? 1 : texture == 1 ? 2 : 3;
}

// The type is set here because Init, unlike InitBase, does not set it.
aVisualObject3DBase::aVisualObject3DBase() { type = kVisual3D; }

aVisualObject3DBase::~aVisualObject3DBase() {
    // Gives back the lock that Load3D took, which exists only for a non-zero id.
    if (instance && instanceId) W3dUnlockInstance(instanceId);
    instance = nullptr;
}

// Null both when nothing is held and when the instance is some other kind than M3dModel.
M3dModel* aVisualObject3DBase::Model() const { return dynamic_cast<M3dModel*>(instance); }

bool aVisualObject3DBase::Held() { return instance || Load3D(); }

// Only records the values; the model is locked by the first Load3D. Call it while no instance is
// held, because Free3D and the destructor unlock by the id stored here. Unlike InitBase it sets
// prepare, so Prepare loads the model without further setup.
int aVisualObject3DBase::Init(int id3d, int z, int root, int from, int f, int lay) {
    setupWords[0] = 0, setupWords[1] = 1;
    instanceId = resourceNumber = id = id3d;
    zone = z, rootKind = root, loadFrom = from, flags = f, layer = lay;
    shown = 1;
    SetActive();
    prepare = running = 1;
    return 1;
}

// Can be called before every use: with an instance already held it locks nothing more and answers
// 1. An id of 0 never loads.
int aVisualObject3DBase::Load3D() {
    if (!instance && instanceId) {
        if (M3dModel* model = W3dLockInstance(instanceId)) {
            instance = model;
            if (!materialsMade) {
                // One entry per material, each without a shader. The lower bound of 0 keeps a
                // negative count from turning into a huge size.
                materialShaders.assign(size_t(std::max(model->MaterialCount(), 0)), ekglobShaderRef{nullptr, 1});
                materialsMade = 1;
            }
            // Moves and turns made while no instance was held take effect here; the matrix is
            // rebuilt after both are set.
            model->SetPosition(position[0], position[1], position[2]);
            model->SetYaw(headingDegrees);
            model->UpdateMatrix();
        }
    }
    // Set even when the lock failed, so it records that loading was asked for; the return value
    // tells whether there is an instance. LoadSave stores this word and loads again from it.
    loaded = 1;
    return instance != nullptr;
}

int aVisualObject3DBase::Free3D() {
    if (instance && instanceId) W3dUnlockInstance(instanceId);
    instance = nullptr;
    // Shaders set per material are lost with the instance and must be set again after the next
    // load. The common shader, position and heading stay.
    materialShaders.clear();
    materialsMade = 0;
    loaded = 0;
    return 1;
}

// Alloc and Free only keep the mark; the model itself is handled by Load3D and Free3D.
int aVisualObject3DBase::Alloc() { return allocated = 1; }
int aVisualObject3DBase::Free() {
    allocated = 0;
    return 1;
}

// Loads the model ahead of drawing but always answers 0, unlike the base version, so the result
// says nothing about success.
int aVisualObject3DBase::Prepare() {
    if (shown && prepare) Load3D();
    return 0;
}

void aVisualObject3DBase::GetPosition(TVector* out) {
    if (!out) return;
    // A held instance is asked first, since the field only knows what SetPosition or a saved
    // record gave it.
    if (instance) {
        float p[4];
        instance->GetPosition(p);
        *out = TVector(p[0], p[1], p[2], p[3]);
    } else {
        *out = TVector(position[0], position[1], position[2], position[3]);
    }
}

void aVisualObject3DBase::GetOri(float* out) {
    if (out) *out = instance ? instance->GetYaw() : headingDegrees;
}

void aVisualObject3DBase::SetPosition(float x, float y, float z) {
    // The fourth word of position is left alone.
    position[0] = x, position[1] = y, position[2] = z;
    if (instance) {
        instance->SetPosition(x, y, z);
        instance->UpdateMatrix();
    }
}

void aVisualObject3DBase::SetOri(float degrees) {
    headingDegrees = degrees;
    if (instance) {
        instance->SetYaw(degrees);
        instance->UpdateMatrix();
    }
}

// Must be called before Render: pass 0 tests visibility with both matrices, and the reflection
// pass works out the camera position from the view.
void aVisualObject3DBase::SetParams(const float v[16], const float p[16]) {
    std::memcpy(view, v, sizeof view);
    std::memcpy(projection, p, sizeof projection);
}

void aVisualObject3DBase::SetDetailLevel(int level) {
    Load3D();
    if (M3dModel* m = Model()) m->SetDetailLevel(level);
}

void aVisualObject3DBase::SetScale(float f) {
    Load3D();
    // No copy of the factor is kept in the visual, and Load3D passes on only position and heading.
    if (instance) instance->SetScale(f, f, f);
}

void aVisualObject3DBase::SetShader(int shaderId) {
    if (materialsMade || Load3D()) shader.shader = ShaderFind(shaderId);
}

void aVisualObject3DBase::ClearShader() {
    if (materialsMade || Load3D()) shader.shader = nullptr;
}

void aVisualObject3DBase::SetMaterialShader(int index, int shaderId) {
    if (!(materialsMade || Load3D())) return;
    // Only the low 16 bits count, so 0x10002 addresses entry 2. An index past the list is ignored.
    const int i = index & 0xFFFF;
    if (size_t(i) < materialShaders.size()) materialShaders[size_t(i)].shader = ShaderFind(shaderId);
}

void aVisualObject3DBase::SwitchDetail(const float c[3]) {
    if (!detailSwitching) return;
    float p[4] = {position[0], position[1], position[2], 1};
    if (instance) instance->GetPosition(p);
    const float d = std::sqrt((p[0] - c[0]) * (p[0] - c[0]) + (p[1] - c[1]) * (p[1] - c[1]) + (p[2] - c[2]) * (p[2] - c[2]));
    // With detailDistance 20, a camera exactly 20 away keeps level 0 and one at 20.5 gets level 1.
    // SetDetailLevel loads the model if needed.
    SetDetailLevel(d > detailDistance ? 1 : 0);
}

// Draws the model once more for each point light in range. Points a, b and c start as a level
// plane through the model's position, one step along x and one along z, and the light directions
// raise or lower b and c.
void aVisualObject3DBase::DrawShadows(CeKGLDevice& ctx, M3dModel& model, const float* world, const float p[3]) {
    const float a[3] = {p[0], p[1], p[2]};
    float b[3] = {p[0] + 1, p[1], p[2]}, c[3] = {p[0], p[1], p[2] + 1};
    ekglobMaterial m = LitMaterial();
    m.diffuse[3] = 0;
    for (int i = 0; i < gScenePointLights.count; ++i) {
        const ekfxPointLight& l = gScenePointLights.entries[i];
        float u[3] = {p[0] - l.x, p[1] - l.y, p[2] - l.z};
        const float d = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        // A model exactly at the light has no direction: u stays zero, which avoids a division by
        // zero and adds no tilt.
        if (d != 0)
            for (float& x : u) x /= d;
        // The tilt runs on over every light, also those out of range.
        b[1] += u[0];
        c[1] += u[2];
        if (d < l.range && l.range > 0) {
            // The strength falls evenly from the full intensity at the light to 0 at its range:
            // range 10, distance 4 and intensity 0.5 give 6 * 0.5 / 10 = 0.3.
            m.diffuse[3] = (l.range - d) * l.intensity / l.range;
            {
                // The inner block ends the life of the slot binding before DrawModelLit is given
                // the device.
                ekglSlotBinding viewBinding = ctx.BindViewSlot();
                m.Apply(viewBinding);
            }
            DrawModelLit(ctx, &model, ToMatrix(world), a, b, c, 1);
        }
    }
}

void aVisualObject3DBase::DrawReflection(CeKGLDevice& ctx, M3dModel& model, const float* world, const float p[3]) {
    float camera[3];
    // Recovers the camera position by applying the transposed rotation to the negated translation,
    // which holds only for a view matrix without scaling. With no rotation and a translation of
    // (0, 0, 5) the camera is at (0, 0, -5).
    for (int i = 0; i < 3; ++i) camera[i] = -(view[12] * view[4 * i] + view[13] * view[4 * i + 1] + view[14] * view[4 * i + 2]);
    const float d = std::sqrt((camera[0] - p[0]) * (camera[0] - p[0]) + (camera[1] - p[1]) * (camera[1] - p[1]) +
                              (camera[2] - p[2]) * (camera[2] - p[2]));
    // Reflections stop at a distance of 200. Written as a negation, the test also rejects a
    // distance that is not a number.
    if (!(d * 0.1f < 20.0f)) return;
    const int s = StateWord();
    // A negative state word names no group: no reflection.
    if (s < 0) return;
    ekglobMaterial m = LitMaterial();
    // The word is split into hundreds and the rest: 342 gives group 3, index 42.
    const int group = s / 100, index = s % 100;
    if (group == 1 || group == 2 || group == 5) {
        // Here the index is a brightness in hundredths: state word 250 gives 0.5 in all four
        // emissive words.
        const float t = float(index) * 0.01f;
        std::fill(std::begin(m.emissive), std::end(m.emissive), t);
    } else if (group == 3 || group == 4) {
        const ekfxPlanarSetting& r = ekfxPlanarSettings[index];
        if (!r.enable) return;
        // Selector 0 tints the emissive colour including its fourth word, any other the diffuse
        // colour. The fourth diffuse word becomes the intensity in both cases, replacing the 0.2
        // of LitMaterial.
        float* target = r.selector == 0 ? m.emissive : m.diffuse;
        for (int i = 0; i < 3; ++i) target[i] = r.colour[i] * r.intensity;
        if (r.selector == 0) target[3] = r.colour[3] * r.intensity;
        m.diffuse[3] = r.intensity;
    } else {
        return;
    }
    {
        ekglSlotBinding viewBinding = ctx.BindViewSlot();
        m.Apply(viewBinding);
    }
    const float a[3] = {p[0], p[1], p[2]}, b[3] = {p[0] + 1, p[1], p[2]}, c[3] = {p[0], p[1], p[2] + 1};
    DrawModelLit(ctx, &model, ToMatrix(world), a, b, c, 2);
}

// Answers 0 only when the visual is hidden or has no instance; a pass that draws nothing still
// answers 1.
int aVisualObject3DBase::Render(CeKGLDevice* ctx) {
    if (!shown || !Load3D()) return 0;
    if (gRenderPass == 0) {
        visible = 1;
        if (!instance->alwaysVisible) {
            Visibility& mask = LocationVisibility();
            mMatrix vp;
            mMatrix v, pr;
            std::memcpy(v.m, view, sizeof v.m);
            std::memcpy(pr.m, projection, sizeof pr.m);
            mMatrix::Product(vp, v, pr);
            mask.viewProjection = vp;
            mask.halfWidth = 400, mask.halfHeight = 300;
            float p[4];
            instance->GetPosition(p);
            // A point 3 units above the model's position is tried first. Only if that fails are
            // the instance's own points tested, up to the first visible one, so a model is dropped
            // only when every point fails.
            float raised[3] = {p[0], p[1] + 3.0f, p[2]};
            visible = mask.TestPoints(1, raised) ? 1 : 0;
            const float* w = instance->world.m;
            for (size_t i = 0; !visible && i < instance->points.size(); ++i) {
                const TVector& q = instance->points[i];
                // The points are in model space; this multiplies them as row vectors by the world
                // matrix, whose translation sits in words 12 to 14.
                const float t[3] = {q.x * w[0] + q.y * w[4] + q.z * w[8] + w[12], q.x * w[1] + q.y * w[5] + q.z * w[9] + w[13],
                                    q.x * w[2] + q.y * w[6] + q.z * w[10] + w[14]};
                visible = mask.TestPoints(1, t) ? 1 : 0;
            }
        }
        if (M3dModel* m = Model()) m->SetVisible(uint8_t(visible));
        return 1;
    }
    M3dModel* model = Model();
    if (!visible || !model || !ctx) return 1;
    const float* world = instance->world.m;
    const float p[3] = {world[12], world[13], world[14]};
    if (gRenderPass == 1) {
        // Only characters get shadows; for other models this pass does nothing.
        if (dynamic_cast<M3dCharacter*>(model)) DrawShadows(*ctx, *model, world, p);
    } else if (gRenderPass == 2) {
        DrawReflection(*ctx, *model, world, p);
    } else if (gRenderPass == 3) {
        ekglSlotBinding viewBinding = ctx->BindViewSlot();
        material.Apply(viewBinding);
        ekglHandle* slot = viewBinding.Slot();
        ekglDriver* driver = slot ? slot->owner : nullptr;
        if (driver) driver->SetState(*slot, tk_mxwr, 0, world);
        // Any detail level other than 0 counts as 1 and makes the record ask for one shader
        // instead of the list per material.
        detail = model->GetDetailLevel() != 0 ? 1 : 0;
        aModelShading record;
        record.parts = materialShaders;
        record.defaultShader = shader.shader;
        record.materialOn = drawFlag;
        record.oneShader = detail;
        record.material = material;
        model->Draw(*ctx, &record);
        // Puts the world matrix back to identity, so that later drawing does not inherit this
        // model's placement.
        const ekfxMatrix identity = ekfxMatrix::Identity();
        if (driver) driver->SetState(*slot, tk_mxwr, 0, identity.m);
    }
    return 1;
}

// The instance id is not part of the record: Load3D uses the one Init stored, so Init must come
// before reading.
bool aVisualObject3DBase::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject::LoadSave(file, mode, tick)) {
        aErr::Log(0, "aVisualObjectBejba::LoadSave -> Base FAILED ");
        return false;
    }
    aFileIoStream s(file, mode);
    if (mode == 1) {
        // The old instance is released before anything is read, so a failed read leaves the visual
        // without one. The fixed part goes through local variables, and a short record therefore
        // keeps the old matrices and position.
        Free3D();
        int32_t w[5];
        float v[16], pr[16], heading = 0, pos[4];
        int32_t tail[3];
        float distance = 0;
        for (int32_t& x : w)
            if (!s.ReadI32(x)) return false;
        if (!s.ReadFloats(v, 16) || !s.ReadFloats(pr, 16) || !s.ReadF32(heading) || !s.ReadFloats(pos, 4)) return false;
        for (int32_t& x : tail)
            if (!s.ReadI32(x)) return false;
        if (!s.ReadF32(distance)) return false;
        // Words 3 and 4 are read only to keep the place in the file; the writer stores 0 in both.
        setupWords[0] = w[1], setupWords[1] = w[2];
        std::memcpy(view, v, sizeof view);
        std::memcpy(projection, pr, sizeof projection);
        headingDegrees = heading;
        std::memcpy(position, pos, sizeof position);
        visible = tail[0], instanceMatrix = tail[1], detailSwitching = tail[2];
        detailDistance = distance;
        // Has to follow the restored position and heading, which it hands to the instance, and
        // precede the shader list, because it makes a blank list that the saved one then replaces.
        if (w[0] == 1) Load3D();
        int32_t count = 0;
        // The count is checked before it sizes the list, so a damaged record cannot ask for a huge
        // allocation.
        if (!s.ReadI32(count) || count < 0 || count > 4096) return false;
        materialShaders.assign(size_t(count), ekglobShaderRef{});
        for (ekglobShaderRef& r : materialShaders)
            if (!r.Read(s)) return false;
        return shader.Read(s) && s.ReadU8(drawFlag);
    }
    // Writes the same sequence that the reading branch expects; any change has to be made in both.
    const int32_t head[5] = {loaded, setupWords[0], setupWords[1], 0, 0};
    for (int32_t x : head)
        if (!s.WriteI32(x)) return false;
    if (!s.WriteFloats(view, 16) || !s.WriteFloats(projection, 16) || !s.WriteF32(headingDegrees) ||
        !s.WriteFloats(position, 4) || !s.WriteI32(visible) || !s.WriteI32(instanceMatrix) ||
        !s.WriteI32(detailSwitching) || !s.WriteF32(detailDistance))
        return false;
    if (!s.WriteI32(int32_t(materialShaders.size()))) return false;
    for (const ekglobShaderRef& r : materialShaders)
        if (!r.Write(s)) return false;
    return shader.Write(s) && s.WriteU8(drawFlag);
}
