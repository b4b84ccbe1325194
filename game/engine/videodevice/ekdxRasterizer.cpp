/*
 * Turns a render-state block into Direct3D 7 device state and issues the draw calls that use it.
 * ekdxMakeRasterizer picks a class from the block's combine token, TakeBlock swaps in a later
 * block, Apply sends the state, and DrawBuffer draws. The changed flag links these steps: a new
 * block or a Select sets it, and Apply sends the bulk of the state only while it is set. Stencil,
 * alpha test, textures and coordinate sets go out on each Apply, as they also depend on the
 * context. Draws rely on the state already on the device, so Apply has to come before DrawBuffer.
 */
#include "game/engine/videodevice/ekdxRasterizer.h"

#include <algorithm>
#include <vector>

#include "game/engine/videodevice/ekdxTexture.h"
#include "game/engine/videodevice/ekdxVertexBuffer.h"

// Apply tests for codes 1 to 6 itself, because a code that ends up as "always" lets it switch a
// whole test off.
DWORD ekdxCompareFunc(int32_t code) {
    switch (code) {
        case 1: return D3DCMP_EQUAL;
        case 2: return D3DCMP_NOTEQUAL;
        case 3: return D3DCMP_LESS;
        case 4: return D3DCMP_LESSEQUAL;
        case 5: return D3DCMP_GREATER;
        case 6: return D3DCMP_GREATEREQUAL;
        default: return D3DCMP_ALWAYS;
    }
}

DWORD ekdxStencilOp(int32_t code) {
    switch (code) {
        case 1: return D3DSTENCILOP_ZERO;
        case 2: return D3DSTENCILOP_REPLACE;
        case 3: return D3DSTENCILOP_INCRSAT;
        case 4: return D3DSTENCILOP_DECRSAT;
        case 5: return D3DSTENCILOP_INCR;
        case 6: return D3DSTENCILOP_DECR;
        case 7: return D3DSTENCILOP_INVERT;
        default: return D3DSTENCILOP_KEEP;
    }
}

namespace {

// A token other than these two turns culling off, so both faces are drawn.
DWORD CullFor(ekglToken t) {
    return t == tk_0101 ? D3DCULL_CW : t == tk_0105 ? D3DCULL_CCW : D3DCULL_NONE;
}

// Code 4 clamps here like other unlisted codes; Apply gives it an additional meaning through the
// WRAP render states.
DWORD Address(int32_t code) {
    return code == 2 ? D3DTADDRESS_WRAP : code == 3 ? D3DTADDRESS_MIRROR : D3DTADDRESS_CLAMP;
}

// Arguments: 0 texture, 1 current, 3 diffuse; others leave the device's value (0 here).
DWORD Argument(int32_t code) {
    // ~0u is the marker for "send nothing", which Apply checks before it sets an argument.
    return code == 0 ? D3DTA_TEXTURE : code == 1 ? D3DTA_CURRENT : code == 3 ? D3DTA_DIFFUSE : ~0u;
}

// Scale 0 multiplies by 1, scale 1 by 2, and other values by 4.
DWORD ScaledModulate(int32_t scale) {
    return scale == 0 ? D3DTOP_MODULATE : scale == 1 ? D3DTOP_MODULATE2X : D3DTOP_MODULATE4X;
}

DWORD BlendByAlpha(int32_t source) {
    return source == 1 ? D3DTOP_BLENDCURRENTALPHA
           : source == 2 ? D3DTOP_BLENDFACTORALPHA
           : source == 3 ? D3DTOP_BLENDDIFFUSEALPHA
                         : D3DTOP_BLENDTEXTUREALPHA;
}

// The colour (alpha false) or alpha operation of a stage.
DWORD StageOp(const ekglStageState& s, bool alpha) {
    // One code, colourOp, drives both the colour and the alpha operation; just the scale and the
    // blend source are chosen separately.
    const int32_t scale = alpha ? s.alphaScale : s.colourScale;
    switch (s.colourOp) {
        case 1: return D3DTOP_ADD;
        case 2: return D3DTOP_SUBTRACT;
        case 3: return ScaledModulate(scale);
        case 11: return D3DTOP_BLENDTEXTUREALPHAPM;
        case 12: return BlendByAlpha(alpha ? s.alphaSource : s.colourSource);
        // Signed addition has a single doubled form, so a nonzero scale of 1, 2 or more gives the
        // same result.
        case 15: return scale == 0 ? D3DTOP_ADDSIGNED : D3DTOP_ADDSIGNED2X;
        case 16: return D3DTOP_DISABLE;
        // Code 0 and unlisted codes pass the first argument through unchanged.
        default: return D3DTOP_SELECTARG1;
    }
}

DWORD MinFilter(ekglToken t) {
    return t == tk_flin ? D3DTFN_LINEAR : t == tk_fani ? D3DTFN_ANISOTROPIC : D3DTFN_POINT;
}
DWORD MagFilter(ekglToken t) {
    return t == tk_flin ? D3DTFG_LINEAR : t == tk_fani ? D3DTFG_ANISOTROPIC : D3DTFG_POINT;
}
// This chooses how mip levels are combined: linear blends two levels, point takes the nearest one,
// and other tokens use the top level alone.
DWORD MipFilter(ekglToken t) {
    return t == tk_flin ? D3DTFP_LINEAR : t == tk_fthr ? D3DTFP_POINT : D3DTFP_NONE;
}

struct BlendRow {
    int32_t mode;
    DWORD src, dst;
};
// The result is source * src + destination * dst. Mode 4 gives destination * (1 - source): a
// source of 0.25 over 0.8 leaves 0.6. A mode without a row leaves blending off.
constexpr BlendRow kBlends[] = {
    {1, D3DBLEND_ONE, D3DBLEND_ONE},
    {3, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO},
    {4, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR},
    {5, D3DBLEND_INVDESTCOLOR, D3DBLEND_ZERO},
    {11, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
    {12, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
};

// Gives null for a slot without a texture, or one whose texture has no surface or content; Apply
// then makes no SetTexture call for that stage.
ekdxTexture* ContextTexture(CeKGLDevice& ctx, int stage) {
    auto* t = ctx.textureSlots[stage].As<ekdxTexture>(kSlotTexture);
    return t && t->Bindable() ? t : nullptr;
}

}  // namespace

bool ekglRasterizer::TakeBlock(const ekglRenderState& block) {
    // An equal block leaves the flag as it is, so a change still waiting to be sent is not lost.
    // cullMode has to follow each new block, since Apply reads it and not the token.
    if (!(block == state)) {
        state = block;
        changed = 1;
        cullMode = CullFor(state.cull);
    }
    return true;
}

int ekglRasterizer::StagesInUse(const D3DDEVICEDESC7* desc) const {
    // The result stays within 0 to 8, the size of the port's texCoordGen array that Apply indexes
    // with it. A block with 4 stages on a device with 2 blend stages gives 2, and a screen
    // primitive uses at most 1.
    int n = std::clamp(state.stageCount, 0, 8);
    if (IsScreenPrimitive()) n = std::min(n, 1);
    if (desc) n = std::min<int>(n, desc->wMaxTextureBlendStages);
    return n;
}

bool ekglRasterizer::Apply(CeKGLDevice& ctx, ekdxPrimaryPort& port) {
    IDirect3DDevice7* d = port.Device();
    // Without a device the flag stays set, so the whole block is sent once a device exists.
    if (!d) return true;
    const D3DDEVICEDESC7* desc = port.Desc();
    const int stages = StagesInUse(desc);
    port.stagesInUse = stages;
    const ekglRenderState& s = state;
    auto rs = [d](D3DRENDERSTATETYPE t, DWORD v) { d->SetRenderState(t, v); };
    auto ts = [d](int i, D3DTEXTURESTAGESTATETYPE t, DWORD v) { d->SetTextureStageState(DWORD(i), t, v); };
    if (changed) {
        changed = 0;
        // Screen rectangles and lines are drawn whatever the block's cull token says.
        rs(D3DRENDERSTATE_CULLMODE, IsScreenPrimitive() ? D3DCULL_NONE : cullMode);
        rs(D3DRENDERSTATE_FILLMODE, s.wireframe ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
        for (int i = 0; i < stages; ++i) {
            const ekglStageState& st = s.stages[i];
            ts(i, D3DTSS_ADDRESSV, Address(st.addressV));
            ts(i, D3DTSS_ADDRESSU, Address(st.addressU));
            ts(i, D3DTSS_MAXANISOTROPY, desc ? desc->dwMaxAnisotropy : 1);
            ts(i, D3DTSS_MINFILTER, MinFilter(st.minFilter));
            ts(i, D3DTSS_MAGFILTER, MagFilter(st.magFilter));
            ts(i, D3DTSS_MIPFILTER, MipFilter(st.mipFilter));
            // An argument code without a device value skips both calls, so the stage keeps the
            // argument it had.
            if (const DWORD a1 = Argument(st.arg1); a1 != ~0u) {
                ts(i, D3DTSS_COLORARG1, a1);
                ts(i, D3DTSS_ALPHAARG1, a1);
            }
            if (const DWORD a2 = Argument(st.arg2); a2 != ~0u) {
                ts(i, D3DTSS_COLORARG2, a2);
                ts(i, D3DTSS_ALPHAARG2, a2);
            }
            ts(i, D3DTSS_COLOROP, StageOp(st, false));
            ts(i, D3DTSS_ALPHAOP, StageOp(st, true));
        }
        // Direct3D stops at the first disabled stage, so this one call also shuts off the stages
        // above it. With 8 stages in use there is no further stage to disable.
        if (stages < 8) ts(stages, D3DTSS_COLOROP, D3DTOP_DISABLE);
        DWORD blendOn = 0, src = D3DBLEND_ONE, dst = D3DBLEND_ZERO;
        // Colour writing is suppressed by blending: source * 0 + destination * 1 leaves the target
        // unchanged while depth can still be written. This takes precedence over the block's blend
        // mode.
        if (!s.colourWrite) {
            blendOn = 1;
            src = D3DBLEND_ZERO;
            dst = D3DBLEND_ONE;
        } else {
            for (const BlendRow& b : kBlends)
                if (b.mode == s.blendMode) {
                    blendOn = 1;
                    src = b.src;
                    dst = b.dst;
                }
        }
        rs(D3DRENDERSTATE_ALPHABLENDENABLE, blendOn);
        rs(D3DRENDERSTATE_SRCBLEND, src);
        rs(D3DRENDERSTATE_DESTBLEND, dst);
        rs(D3DRENDERSTATE_SHADEMODE, s.gouraud ? D3DSHADE_GOURAUD : D3DSHADE_FLAT);
        rs(D3DRENDERSTATE_DITHERENABLE, s.dither);
        rs(D3DRENDERSTATE_STIPPLEDALPHA, s.stippledAlpha);
        rs(D3DRENDERSTATE_TEXTUREPERSPECTIVE, s.perspective == tk_pper ? 1 : 0);
        // Stencil starts off here and is turned on again further down if the port has a stencil
        // buffer and the block asks for it.
        rs(D3DRENDERSTATE_STENCILENABLE, 0);
        if (!port.hasDepth) {
            rs(D3DRENDERSTATE_ZENABLE, 0);
            rs(D3DRENDERSTATE_ZWRITEENABLE, 0);
        } else {
            rs(D3DRENDERSTATE_ZENABLE, 1);
            rs(D3DRENDERSTATE_ZWRITEENABLE, s.depthWrite);
            rs(D3DRENDERSTATE_ZFUNC, ekdxCompareFunc(s.depthCompare));
            // With a code outside 1 to 6 the test passes always, so depth is needed just for
            // writing. Direct3D writes no depth while ZENABLE is 0, hence it follows depthWrite: 1
            // writes without testing, 0 turns depth off.
            if (s.depthCompare < 1 || s.depthCompare > 6) rs(D3DRENDERSTATE_ZENABLE, s.depthWrite);
        }
    }
    // This stands outside the changed branch because the reference value comes from the context
    // and can change while the block stays the same.
    if (port.hasStencil) {
        if (!s.stencilEnable) {
            rs(D3DRENDERSTATE_STENCILENABLE, 0);
        } else {
            rs(D3DRENDERSTATE_STENCILENABLE, 1);
            rs(D3DRENDERSTATE_STENCILZFAIL, ekdxStencilOp(s.stencilDepthFail));
            rs(D3DRENDERSTATE_STENCILFAIL, ekdxStencilOp(s.stencilFail));
            rs(D3DRENDERSTATE_STENCILPASS, ekdxStencilOp(s.stencilPass));
            rs(D3DRENDERSTATE_STENCILREF, DWORD(ctx.stencilRef));
            rs(D3DRENDERSTATE_STENCILFUNC, ekdxCompareFunc(s.stencilCompare));
            rs(D3DRENDERSTATE_STENCILMASK, 0xFFFFFFFFu);
            rs(D3DRENDERSTATE_STENCILWRITEMASK, 0xFFFFFFFFu);
        }
    }
    if (s.alphaCompare >= 1 && s.alphaCompare <= 6) {
        rs(D3DRENDERSTATE_ALPHAFUNC, ekdxCompareFunc(s.alphaCompare));
        rs(D3DRENDERSTATE_ALPHATESTENABLE, 1);
        // The reference is clamped and then truncated to a byte: 0.5 becomes 127, and 1.0 or more
        // becomes 255.
        rs(D3DRENDERSTATE_ALPHAREF, DWORD(std::clamp(ctx.alphaRef, 0.0f, 1.0f) * 255.0f));
    } else {
        rs(D3DRENDERSTATE_ALPHATESTENABLE, 0);
    }
    // Screen primitives use one texture and coordinate set 0, without coordinate wrapping, as
    // DrawScreenPrimitive builds vertices with a single set.
    if (IsScreenPrimitive()) {
        if (ekdxTexture* t = ContextTexture(ctx, 0)) d->SetTexture(0, t->surface);
        ts(0, D3DTSS_TEXCOORDINDEX, 0);
        rs(D3DRENDERSTATE_WRAP0, 0);
    } else {
        const int32_t* list = ctx.texCoordList.Data();
        const int listCount = ctx.texCoordList.Count();
        for (int i = 0; i < stages; ++i) {
            if (ekdxTexture* t = ContextTexture(ctx, i)) d->SetTexture(DWORD(i), t->surface);
            // A list shorter than the stage count repeats its last entry: {0, 1} over three stages
            // gives sets 0, 1, 1. An empty list gives set 0 throughout.
            const int32_t c = listCount == 0 ? 0 : list[std::min(i, listCount - 1)];
            // Direct3D takes the set number in the low word and the coordinate generation mode in
            // the high word, so the two can be ORed together.
            ts(i, D3DTSS_TEXCOORDINDEX, DWORD(c) | port.texCoordGen[i]);
            const ekglStageState& st = s.stages[i];
            const DWORD wrap = (st.addressV == 4 ? D3DWRAP_V : 0) | (st.addressU == 4 ? D3DWRAP_U : 0);
            // The WRAP state belongs to a coordinate set and not to a stage, so it is indexed by
            // c. If two stages share a set, the later stage decides. The range check keeps to the
            // eight states from WRAP0.
            if (c >= 0 && c < 8) rs(D3DRENDERSTATETYPE(D3DRENDERSTATE_WRAP0 + DWORD(c)), wrap);
        }
    }
    return true;
}

bool ekglRasterizer::UnbindTextures(CeKGLDevice&, ekdxPrimaryPort& port) {
    IDirect3DDevice7* d = port.Device();
    if (!d) return true;
    // This count ignores the device and primitive limits of StagesInUse, so it is never smaller
    // than the number of stages Apply may have bound.
    for (int i = 0; i < std::clamp(state.stageCount, 0, 8); ++i) d->SetTexture(DWORD(i), nullptr);
    return true;
}

bool ekglRasterizer::DrawScreenPrimitive(CeKGLDevice& ctx, bool stretch) {
    auto* port = ctx.port.As<ekdxPrimaryPort>(kSlotPort);
    IDirect3DDevice7* d = port ? port->Device() : nullptr;
    if (!d) return false;
    // Each rectangle or line takes four integers, and an incomplete group at the end is dropped:
    // 10 integers give 2 rectangles.
    const int rects = ctx.drawList.Count() / 4;
    if (rects < 1) return true;
    const auto* dst = static_cast<const int32_t*>(ctx.drawList.Header()->data);
    // Source rectangles pair with destinations by position; destinations beyond the last source
    // use the default set in the loop.
    const int sources = ctx.sourceList.Count() / 4;
    const auto* src = sources ? static_cast<const int32_t*>(ctx.sourceList.Header()->data) : nullptr;
    const ekglQuad& c = ctx.colour;
    const DWORD colour = ekdxPackColour(c.c[0], c.c[1], c.c[2], c.c[3]);
    float W = 1, H = 1;
    bool textured = false;
    if (auto* t = ctx.textureSlots[0].As<ekdxTexture>(kSlotTexture);
        t && t->contentWidth >= 1 && t->contentHeight >= 1) {
        textured = true;
        // With ownSize the image covers only part of a power-of-two surface, so pixels are divided
        // by the full size; otherwise it fills the surface and the requested size is used. For a
        // requested width of 100, pixel 50 maps to 50/128 in the first case and 50/100 in the
        // second.
        if (t->ownSize) {
            W = float(1 << t->fullWidthExp);
            H = float(1 << t->fullHeightExp);
        } else {
            W = float(std::max(t->requestedWidth, 1));
            H = float(std::max(t->requestedHeight, 1));
        }
    }
    const bool lines = state.primitive == tk_linb;
    for (int i = 0; i < rects; ++i) {
        const int32_t* r = dst + 4 * i;
        const LONG left = r[0], top = r[1], right = r[2], bottom = r[3];
        // Only rectangles are dropped when empty or reversed; a line may run in either direction
        // or be exactly horizontal or vertical.
        if (!lines && (right <= left || bottom <= top)) continue;
        LONG sl = 0, st = 0, sr = right - left, sb = bottom - top;
        if (i < sources) {
            sl = src[4 * i];
            st = src[4 * i + 1];
            sr = src[4 * i + 2];
            sb = src[4 * i + 3];
        }
        float tu0 = 0, tv0 = 0, tu1 = 0, tv1 = 0;
        if (textured) {
            tu0 = std::max(0.0f, float(sl) / W);
            tv0 = std::max(0.0f, float(st) / H);
            // Stretching takes the far corner from the source rectangle. Otherwise the source's
            // right and bottom are ignored and the destination's size is used: a source left of 10
            // and a destination 20 wide end at pixel 29.
            if (stretch) {
                tu1 = float(sr - 1) / W;
                tv1 = float(sb - 1) / H;
            } else {
                tu1 = float(sl + (right - left) - 1) / W;
                tv1 = float(st + (bottom - top) - 1) / H;
            }
        }
        // These vertices are already in screen space with a reciprocal w of 1, so the device
        // applies no transform or lighting. All corners share the context's depth and colour.
        auto vertex = [&](LONG x, LONG y, float u, float v) {
            return D3DTLVERTEX{float(x), float(y), ctx.depth, 1.0f, colour, 0, u, v};
        };
        if (lines) {
            const D3DTLVERTEX v[2] = {vertex(left, top, tu0, tv0), vertex(right, bottom, tu1, tv1)};
            d->DrawPrimitive(D3DPT_LINELIST, D3DFVF_TLVERTEX, v, 2, D3DDP_WAIT);
        } else {
            // Strip order is top left, top right, bottom left, bottom right, which makes two
            // triangles sharing a diagonal.
            const D3DTLVERTEX v[4] = {vertex(left, top, tu0, tv0), vertex(right, top, tu1, tv0),
                                      vertex(left, bottom, tu0, tv1), vertex(right, bottom, tu1, tv1)};
            d->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, v, 4, D3DDP_WAIT);
        }
    }
    return true;
}

bool ekdxGLRasterizerBufferCopy::DrawBuffer(CeKGLDevice& ctx) {
    // Other primitives count as handled, with nothing drawn.
    if (!IsScreenPrimitive()) return true;
    return DrawScreenPrimitive(ctx, false);
}

// Index lists reach the device whole: with 16-bit indices when every index and the count fit,
// else with 32-bit indices.
bool ekdxGLRasterizerBufferMap::DrawBuffer(CeKGLDevice& ctx) {
    if (IsScreenPrimitive()) return DrawScreenPrimitive(ctx, true);
    auto* port = ctx.port.As<ekdxPrimaryPort>(kSlotPort);
    IDirect3DDevice7* d = port ? port->Device() : nullptr;
    auto* b = ctx.vertexSlot.As<ekdxVertexBuffer>(kSlotVertex);
    if (!d || !b || !b->vb) return true;
    const ekglToken p = state.primitive;
    const bool contextList = !ctx.drawList.IsNull();
    // The buffer's own indices take precedence over the context's list. That same drawList holds
    // rectangles for screen primitives and indices here.
    if (b->hasIndices || contextList) {
        if (!(p == tk_tria)) return true;
        const uint32_t* idx = nullptr;
        size_t count = 0;
        if (b->hasIndices) {
            idx = b->indices.data();
            count = b->indices.size();
        } else {
            idx = static_cast<const uint32_t*>(ctx.drawList.Header()->data);
            count = size_t(ctx.drawList.Count());
        }
        // The empty case must leave before max_element, whose result could not be dereferenced.
        if (!idx || count == 0) return true;
        const bool narrow = count <= 0xFFFF && *std::max_element(idx, idx + count) <= 0xFFFF;
        if (narrow) {
            std::vector<WORD> w(idx, idx + count);
            d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, b->vb, 0, DWORD(b->used), w.data(), DWORD(count), 0);
        } else {
            d->DrawIndexedPrimitiveVB32(D3DPT_TRIANGLELIST, b->vb, 0, DWORD(b->used), idx, DWORD(count), 0);
        }
        return true;
    }
    // Without indices the vertices are drawn in buffer order, from 0 up to used; an unlisted token
    // draws nothing and still returns true.
    D3DPRIMITIVETYPE type;
    if (p == tk_poin) type = D3DPT_POINTLIST;
    else if (p == tk_line) type = D3DPT_LINESTRIP;
    else if (p == tk_tria) type = D3DPT_TRIANGLELIST;
    else if (p == tk_trif) type = D3DPT_TRIANGLEFAN;
    else if (p == tk_tril) type = D3DPT_TRIANGLESTRIP;
    else return true;
    d->DrawPrimitiveVB(type, b->vb, 0, DWORD(b->used), 0);
    return true;
}

ekglRasterizer* ekdxMakeRasterizer(const ekglRenderState& block) {
    if (block.reserved != 0) return nullptr;
    ekglRasterizer* r = nullptr;
    if (block.combine == tk_copy) r = new ekdxGLRasterizerBufferCopy;
    else if (block.combine == tk_tmap) r = new ekdxGLRasterizerBufferMap;
    else return nullptr;
    // The fields are set directly because TakeBlock skips a block equal to the state already held
    // and would then leave cullMode uncomputed.
    r->state = block;
    r->changed = 1;
    r->cullMode = CullFor(block.cull);
    return r;
}
