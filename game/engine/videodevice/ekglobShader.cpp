/*
 * Holds a multi-stage texture shader: images, blend state and texture matrices that change with
 * time. AddImage opens a stage and SetStageOp and SetFilter act on the newest one; Commit
 * completes the state block, Update computes the stage matrices for a time, and Draw binds it all
 * and flushes the vertices the caller has already put in the slot.
 */
#include "game/engine/videodevice/ekglobShader.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "game/engine/3d/W3d.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobImage.h"

// Until a look-up function is set here, Read leaves references without a shader.
ekglobShader* (*ekglobShaderRef::find)(int id) = nullptr;

double ekglAnimatedValue::At(double t) const {
    const double b = base, g = target, r = rate, p = period;
    // Base 0, target 10, period 2 and rate 0 give 5 at t = 0, 10 at t = 1 and 0 at t = 3. A rate
    // adds a wave of up to 0.3, which can pass either end by 15 percent of the span; without a
    // period it is plain growth per unit of time.
    if (p != 0) {
        const double w = r != 0 ? 0.3 * std::cos(M_PI * t / r) : 0.0;
        return b + (g - b) * (std::sin(M_PI * t / p) + w + 1.0) * 0.5;
    }
    if (r != 0) return b + r * t;
    return b;
}

ekglobShader::ekglobShader(int shaderId) : id(shaderId) {
    preset.handle = ekglHandle(ekglCurrentDriver());
}

void ekglobShader::SetMode(int m) {
    block.blendMode = m;
    mode = m;
}

bool ekglobShader::AddImage(const char* name) {
    if (block.stageCount >= kMaxStages) return false;
    stages[block.stageCount].image = ekglobImage::Find(name, ekglobImage::kShaderNamespace);
    ++block.stageCount;
    return true;
}

void ekglobShader::SetStageOp(int operation) {
    // Without a stage there is nothing to set, so the call has no effect before the first
    // AddImage.
    if (block.stageCount <= 0) return;
    ekglStageState& s = block.stages[block.stageCount - 1];
    s.colourOp = operation;
    s.colourSource = 0;
    s.colourScale = 0;
    s.alphaScale = 0;
}

void ekglobShader::SetFilter(uint8_t linear) {
    if (block.stageCount <= 0) return;
    ekglStageState& s = block.stages[block.stageCount - 1];
    s.minFilter = s.magFilter = linear ? tk_flin : tk_fthr;
}

void ekglobShader::Commit() {
    block.combine = tk_tmap;
    block.primitive = tk_tria;
    block.dither = 0;
    block.gouraud = 1;
    block.depthCompare = 3;
    block.depthWrite = 1;
    block.cull = tk_0101;
    preset.SetState(block);
}

void ekglobShader::Update(double t) {
    for (int i = 0; i < block.stageCount; ++i) {
        ekglobShaderStage& st = stages[i];
        const double a = st.rotation.At(t);
        const double s1 = st.scale[0].At(t), s2 = st.scale[1].At(t);
        const double o1 = st.offset[0].At(t), o2 = st.offset[1].At(t);
        // Whole turns are dropped in double, before the narrowing to float: 725 becomes 5.
        const float angle = float(std::fmod(a, 360.0));
        ekglMatrix m;
        ekglMatrix::Identity(m);
        for (int k = 0; k < 4; ++k) {
            m.m[k] = float(m.m[k] * s2);
            m.m[4 + k] = float(m.m[4 + k] * s1);
        }
        ekglMatrix::RotateAxis(m, angle, 0, 0, 1);
        // Built in front of rotation and scale, so a row vector is offset first, then turned, then
        // scaled. Unrotated, with scales 2 and 4 and offsets 0.5 and 0.25, the last row starts
        // 0.25 * 4 = 1, 0.5 * 2 = 1.
        for (int k = 0; k < 4; ++k) m.m[12 + k] = float(m.m[12 + k] + o2 * m.m[k] + o1 * m.m[4 + k]);
        st.matrix = m;
    }
}

void ekglobShader::Draw(CeKGLDevice& ctx, const ekglobMaterial* material, ekglobImage*, ekglobImage**, int) {
    block.depthCompare = 3;
    // Taken from mode again at each draw, so a blend mode changed in the block alone does not
    // last.
    block.blendMode = mode;
    block.depthWrite = 1;
    const bool valid = ctx.IsValid();
    if (valid) ctx.driver->PushViewState(ctx);
    {
        ekglSlotBinding view = ctx.BindViewSlot();
        ekglSlotBinding state = ctx.BindStateSlot();
        {
            // Texture bindings are made only for stages with an image; the others end at once.
            std::unique_ptr<ekglSlotBinding> textures[kMaxStages];
            ekglDriver* viewDriver = view.Slot()->owner;
            if (!materialOn) {
                if (viewDriver) viewDriver->SetState(*view.Slot(), tk_cmat, -1, nullptr);
            } else if (material) {
                material->Apply(view);
            }
            for (int i = 0; i < block.stageCount; ++i) {
                if (stages[i].image) {
                    textures[i] = std::make_unique<ekglSlotBinding>(&ctx.textureSlots[i], kSlotTexture);
                    stages[i].image->Bind(*textures[i]);
                }
                if (viewDriver) {
                    viewDriver->SetState(*view.Slot(), tk_proj, i, nullptr);
                    viewDriver->SetState(*view.Slot(), tk_mxtx, i, stages[i].matrix.m);
                }
            }
            preset.SetState(block);
            preset.Select(state, nullptr);
            ctx.Flush();
            // Let go from the last stage to the first, after the flush that uses them and before
            // the view state is popped.
            for (int i = kMaxStages - 1; i >= 0; --i) textures[i].reset();
        }
        if (valid) ctx.driver->PopViewState(ctx);
    }
}

bool ekglobShaderRef::Write(xStream& stream) const {
    // Five bytes in all, the id lowest byte first: 258 is written as 2, 1, 0, 0, and a missing
    // shader as -1.
    const int32_t value = shader ? shader->id : -1;
    uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    if (!stream.Write(b, 4)) return false;
    return stream.Write(&enabled, 1);
}

bool ekglobShaderRef::Read(xStream& stream) {
    uint8_t b[4];
    if (!stream.Read(b, 4)) return false;
    const int32_t value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    shader = find ? find(value) : nullptr;
    // If this last byte cannot be read, the shader has been replaced already although the result
    // is false.
    return stream.Read(&enabled, 1);
}
