/*
 * Acts in one of two ways, chosen by the record's light flag on each Render: it either sets a
 * light at the stored placement or refills and draws a disc of coloured vertices. The constructor
 * prepares the grid, render state, vertex layout and random ripples for the disc in both cases.
 * SetColors and SetTransform feed only the light, while Update moves only the ripples' clock.
 */
#include "game/engine/videodevice/ekfxMagic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/globals/random.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobLight.h"

namespace {

float Draw() { return float(MorvRand()) / 32767.0f; }

}  // namespace

// u = 0 and u = 1 meet at the same point, which closes the disc, and the whole row v = 0 falls on
// the centre. With the default members, u = 0.25 and v = 1 give (0.4, 0.3, 0.7).
ekfxVec3 ekfxDiscPart::Evaluate(float u, float v) const {
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const float a = 2.0f * 3.14159265f * u, r = v * radius;
    return ekfxVec3{centre.x + r * std::sin(a), centre.y + r * std::cos(a), centre.z};
}

ekfxMagic::ekfxMagic(const aVisObjFXRecord& r) : record(r) {
    ekglMatrix::Zero(camera);
    columns = r.gridX;
    rows = r.gridY;
    grid.columns = columns;
    grid.rows = rows;
    // Zero for a grid that cannot be drawn; Render makes the same test and leaves before using it.
    grid.vertexCount = GridDrawable() ? BuildGridIndices(grid.indices, columns, rows) : 0;

    preset.handle = ekglHandle(ekglCurrentDriver());
    ekglRenderState block;
    block.combine = tk_tmap;
    block.primitive = tk_tria;
    block.blendMode = 1;
    block.depthWrite = 0;
    block.dither = 1;
    preset.SetState(block);

    ekglMeshArrays desc;
    // Describe gives positions only; the colour component has to be added before Render can fill
    // it.
    grid.Describe(desc);
    *desc.colours.Grow(1) = tk_rgba.value;
    if (!(buffer.desc == desc)) {
        buffer.desc = desc;
        buffer.changed = 1;
    }
    // Six ripples of eleven draws each, in this order.
    for (int i = 0; i < 6; ++i) {
        float d[11];
        // All eleven values are drawn before use, so the assignments below can be reordered
        // without changing the random sequence. Note that y takes its value before x.
        for (float& x : d) x = Draw();
        ekfxWaveSource s;
        // Radii run from 0.1 to 0.4 and k from 1 to 10, with centres between 0.4 and 0.6 on both
        // axes.
        s.radius = 0.1f + 0.3f * d[0];
        s.k = 1 + 9 * d[1];
        s.y = 0.4f + 0.2f * d[2];
        s.x = 0.4f + 0.2f * d[3];
        s.w = 0.1f + 3.2f * d[4];
        s.amplitude = ekfxVec3{d[5], d[6], d[7]};
        s.offset = ekfxVec3{0.5f * d[8], 0.5f * d[9], 0.5f * d[10]};
        ripples.sources.push_back(s);
    }
    ripples.scale = ekfxVec3{1, 1, 1};
    ripples.base = ekfxVec3{0, 0, 0};
    ripples.blend = 0;
}

ekfxMagic::~ekfxMagic() { grid.indices.Release(); }

// If either pointer is null, both colours stay as they were.
void ekfxMagic::SetColors(const float* first, const float* second) {
    if (!first || !second) return;
    std::memcpy(record.colour2, first, sizeof record.colour2);
    std::memcpy(record.colour1, second, sizeof record.colour1);
}

// Expects sixteen floats; null keeps the last placement, which is all zeros until the first call.
void ekfxMagic::SetTransform(const float* p) {
    if (p) std::memcpy(placement, p, sizeof placement);
}

void ekfxMagic::Update(float time, float) { ripples.clock = time; }

void ekfxMagic::Render(CeKGLDevice& ctx) {
    if (record.light) {
        ekglSlotBinding view = ctx.BindViewSlot();
        ekglobLight::Set(record, view, placement);
        // Appends on every Render call in light mode, not once per effect.
        if (record.listed) gScenePointLights.Append(record, placement);
        return;
    }
    // A grid below 2 x 2 has no cells and no coordinates between its ends: nothing to draw.
    if (!GridDrawable()) return;
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    ekglSlotBinding state = ctx.BindStateSlot();
    ekglSlotBinding view = ctx.BindViewSlot();
    ekfxViewPreset().Select(view, nullptr);
    buffer.Select(vertices, nullptr);
    // Taken after the buffer is selected; the vertex count is then set before locking, because
    // each fill writes columns x rows elements.
    ekglHandle* h = vertices.Slot();
    if (h && h->owner) {
        h->owner->SetVertexCount(*h, grid.vertexCount);
        if (h->owner->LockComponent(*h, tk_pprt, 0)) {
            // A default disc, so its place and size are fixed and placement has no effect on it.
            // On an 8 x 8 grid, u and v advance in sevenths.
            ekfxGrid::FillComponent(vertices, columns, rows, ekfxDiscPart(), false);
            h->owner->UnlockComponent(*h);
        }
        if (h->owner->LockComponent(*h, tk_rgba, 0)) {
            // Refilled each time because the ripples depend on the clock.
            ekfxGrid::FillComponent(vertices, columns, rows, ripples, false);
            h->owner->UnlockComponent(*h);
        }
    }
    // The disc shows its vertex colours: no colour material, so the device does not light it
    // (a fresh view state carries a default material, and the disc has no normals).
    if (ekglHandle* v = view.Slot(); v && v->owner) v->owner->SetState(*v, tk_cmat, -1, nullptr);
    preset.Select(state, nullptr);
    ctx.SetDrawList(grid.indices);
    ctx.Flush();
}
