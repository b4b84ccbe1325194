// Rasterizer objects: the driver resource made from a render-state block. It applies the block
// to the device before a draw (filters, blending, depth, stencil, alpha test, texture stages)
// and draws: "tmap" the context's vertex buffer or stretched rectangles and lines, "copy"
// rectangles and lines copied pixel for pixel.
#pragma once

#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglRenderState.h"

class ekglRasterizer : public ekglResource {
public:
    int GetKind() const override { return kSlotState; }
    void Select() override { changed = 1; }

    virtual int Query() const { return 0; }
    virtual ekglToken GetCombineToken() const { return tk_nils; }
    // Takes a new block (marks it for re-application when it differs). True.
    virtual bool TakeBlock(const ekglRenderState& block);
    virtual bool DrawBuffer(CeKGLDevice&) { return false; }
    virtual bool IsReady(CeKGLDevice&) { return true; }
    virtual bool Apply(CeKGLDevice& ctx, ekdxPrimaryPort& port);
    virtual bool UnbindTextures(CeKGLDevice& ctx, ekdxPrimaryPort& port);

    // Stages used by this block on a device with that many blend stages.
    int StagesInUse(const D3DDEVICEDESC7* desc) const;
    bool IsScreenPrimitive() const { return state.primitive == tk_blit || state.primitive == tk_linb; }

    ekglRenderState state;
    uint8_t changed = 1;
    DWORD cullMode = D3DCULL_NONE;

protected:
    // Rectangles ("blit") or lines ("linb") from the context's lists; stretching or pixel for pixel.
    bool DrawScreenPrimitive(CeKGLDevice& ctx, bool stretch);
};

class ekdxGLRasterizerBufferMap : public ekglRasterizer {
public:
    ekglToken GetCombineToken() const override { return tk_tmap; }
    bool DrawBuffer(CeKGLDevice& ctx) override;
};

class ekdxGLRasterizerBufferCopy : public ekglRasterizer {
public:
    ekglToken GetCombineToken() const override { return tk_copy; }
    bool DrawBuffer(CeKGLDevice& ctx) override;
};

// A rasterizer for a block; null when the reserved word is not 0 or the combine token unknown.
ekglRasterizer* ekdxMakeRasterizer(const ekglRenderState& block);
// Device values of the block's codes.
DWORD ekdxCompareFunc(int32_t code);      // other codes: always
DWORD ekdxStencilOp(int32_t code);        // other codes: keep
