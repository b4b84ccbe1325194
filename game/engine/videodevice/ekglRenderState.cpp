/*
 * Keeps render-state blocks and view descriptions next to the driver objects made from them, so
 * that draws with the same settings share one object. Setting a preset only stores the description
 * and marks it changed; the driver is first asked when the preset is selected into a slot binding.
 * The shared presets need configuring before their first selection, else they would select objects
 * made from default blocks.
 */
#include "game/engine/videodevice/ekglRenderState.h"

#include <cstring>

#include "game/engine/videodevice/ekglDriver.h"

// Comparing raw bytes is sound because the block has no hidden padding: the pad arrays are real,
// zeroed members, so they must stay equal too.
bool ekglRenderState::operator==(const ekglRenderState& o) const {
    return std::memcmp(this, &o, sizeof *this) == 0;
}

bool ekglViewDesc::operator==(const ekglViewDesc& o) const {
    return kind == o.kind && unused == o.unused && p1 == o.p1 && p2 == o.p2 && p3 == o.p3 &&
           p4 == o.p4 && name.Header() == o.name.Header() &&
           std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
}

void ekglStatePreset::SetState(const ekglRenderState& block) {
    // An equal block leaves the changed mark as it was, so a change not yet seen by the driver is
    // kept.
    if (block == state) return;
    state = block;
    changed = 1;
}

bool ekglStatePreset::Select(ekglSlotBinding& binding, bool* createdOut) {
    return ekglSelectCached(*this, binding, createdOut, state, &ekglDriver::CanReuseRasterizer,
                            &ekglDriver::CreateRasterizer);
}

void ekglViewPreset::SetView(const ekglViewDesc& desc) {
    if (desc == view) return;
    view = desc;
    changed = 1;
}

bool ekglViewPreset::Select(ekglSlotBinding& binding, bool* createdOut) {
    return ekglSelectCached(*this, binding, createdOut, view, &ekglDriver::CanReuseViewState,
                            &ekglDriver::CreateViewState);
}

// ---- shared presets -------------------------------------------------------------------------

ekglStatePreset gGeneralStatePreset;
ekglViewPreset gSharedViewPreset;

namespace {
ekglStatePreset gImagePresetNone, gImagePresetMultiply, gImagePresetAlpha, gImagePresetAdd;
}

// These kinds are not the blendMode numbers of the block: kind 4 gives the preset with blendMode
// 12, 32 the one with 3 and 64 the one with 1.
ekglStatePreset& ImageStatePreset(int blendKind) {
    switch (blendKind) {
        case 4: return gImagePresetAlpha;
        case 32: return gImagePresetMultiply;
        case 64: return gImagePresetAdd;
        default: return gImagePresetNone;
    }
}

// Fields not set here keep the block's defaults, such as depthWrite 1 and stageCount 0, so callers
// must set the stage count themselves.
ekglRenderState ekglRenderState::Mapping(ekglToken primitive, uint8_t gouraud) {
    ekglRenderState b;
    b.combine = tk_tmap;
    b.primitive = primitive;
    b.perspective = tk_plin;
    b.cull = b.field27 = tk_nils;
    b.reserved = 0;
    b.gouraud = gouraud;
    b.field22 = b.dither = b.stippledAlpha = b.wireframe = 0;
    b.field25 = 0;
    return b;
}

void ConfigureSharedPresets() {
    ekglRenderState general = ekglRenderState::Mapping(tk_tria, 1);
    general.depthCompare = 3;
    general.depthWrite = 1;
    general.blendMode = 0;
    general.stageCount = 1;
    general.stages[0].colourOp = 3;
    general.stages[0].minFilter = general.stages[0].magFilter = tk_flin;
    gGeneralStatePreset.SetState(general);

    ekglRenderState image = ekglRenderState::Mapping(tk_blit, 1);
    image.stageCount = 1;
    image.stages[0].addressV = image.stages[0].addressU = 1;
    image.depthWrite = 0;
    const struct {
        int blend;
        ekglStatePreset* preset;
    } images[] = {{0, &gImagePresetNone}, {3, &gImagePresetMultiply}, {12, &gImagePresetAlpha},
                  {1, &gImagePresetAdd}};
    // One block serves all four presets, since SetState copies it and only blendMode differs
    // between rounds.
    for (const auto& i : images) {
        image.blendMode = i.blend;
        i.preset->SetState(image);
    }

    ekglViewDesc view;
    view.kind = tk_0116;
    view.p1 = 35.0;
    view.p2 = 1.5;
    view.p3 = 5.0;
    view.p4 = 1000.0;
    gSharedViewPreset.SetView(view);
}

bool SelectImageStatePreset(ekglSlotBinding& binding, int blendKind) {
    return ImageStatePreset(blendKind).Select(binding, nullptr);
}

void ReleaseSharedPresets() {
    for (ekglStatePreset* p : {&gGeneralStatePreset, &gImagePresetNone, &gImagePresetMultiply,
                               &gImagePresetAlpha, &gImagePresetAdd})
        p->handle.resource.Release();
    gSharedViewPreset.handle.resource.Release();
}
