// A render driver for tests that does nothing: every resource it makes only carries its kind,
// every reuse is allowed, every lock, state and upload succeeds, the port is 64 x 64. Tests
// derive from it and record or answer what they look at.
#pragma once

#include <cstdint>

#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"

// Lets code that needs a render driver run without a graphics device. The Create methods all go
// through Make, which wraps a resource tagged with its slot kind in a handle tied to this driver.
// Nothing is remembered between calls, so a setter's success does not show in a later getter. A
// test overrides just the calls it wants to observe and inherits neutral answers for the others.
class StubDriver : public ekglDriver {
public:
    struct Thing : ekglResource {
        explicit Thing(int k) : kind(k) {}
        int GetKind() const override { return kind; }
        int kind;
    };
    // The handle receives a new resource on every call, so two handles can be told apart by their
    // resource even when the kind is the same.
    ekglHandle Make(int kind) { return ekglHandle(this, new Thing(kind)); }

    aSharedString GetName() override { return aSharedString("stub"); }
    ekglHandle CreateVertexBuffer(const ekglMeshArrays&) override { return Make(kSlotVertex); }
    ekglHandle CreateViewState(const ekglViewDesc&) override { return Make(kSlotView); }
    ekglHandle CreateTexture(const ekglTextureDesc&) override { return Make(kSlotTexture); }
    ekglHandle CreateRasterizer(const ekglRenderState&) override { return Make(kSlotState); }
    // The four reuse checks leave the byte passed by reference untouched; a caller that reads it
    // sees the value it put there.
    bool CanReuseVertexBuffer(const ekglHandle&, const ekglMeshArrays&, uint8_t&) override { return true; }
    bool CanReuseViewState(const ekglHandle&, const ekglViewDesc&, uint8_t&) override { return true; }
    bool CanReuseTexture(const ekglHandle&, const ekglTextureDesc&, uint8_t&) override { return true; }
    bool CanReuseRasterizer(const ekglHandle&, const ekglRenderState&, uint8_t&) override { return true; }
    ekglHandle CreatePrimaryPort(const ekglPrimaryPortDesc&) override { return Make(kSlotPort); }
    void RestoreBackground(CeKGLDevice&) override {}
    bool Draw(CeKGLDevice&) override { return true; }
    bool BeginFrame(CeKGLDevice&) override { return true; }
    void EndFrame(CeKGLDevice&) override {}
    void Present(CeKGLDevice&) override {}
    // The points stay as they were, as if transformed by the identity.
    void TransformPoints(CeKGLDevice&, uint32_t, float*, int) override {}
    void ViewportChanged(CeKGLDevice&) override {}
    // Must agree with GetPortSize below: 0 to 64 is a width of 64. Override both together.
    RECT GetPortRect(CeKGLDevice&) override { return RECT{0, 0, 64, 64}; }
    void GetPortSize(CeKGLDevice&, int* w, int* h) override { *w = *h = 64; }
    void PushViewState(CeKGLDevice&) override {}
    // There is no stack behind this, so it succeeds even without a matching push.
    bool PopViewState(CeKGLDevice&) override { return true; }
    int32_t GetVertexCapacity(const ekglHandle&) override { return 0; }
    // The count is not kept: GetVertexCount still answers 0 afterwards, and the capacity is 0 too.
    bool SetVertexCount(const ekglHandle&, int32_t) override { return true; }
    int32_t GetVertexCount(const ekglHandle&) override { return 0; }
    bool LockComponent(const ekglHandle&, ekglToken, int) override { return true; }
    void UnlockComponent(const ekglHandle&) override {}
    void WriteElement(const ekglHandle&, int, float, float, float, float) override {}
    void WriteComponent(const ekglHandle&, ekglToken, int, int, const ekglSourceArray&) override {}
    bool StoreBackground(CeKGLDevice&, ekglToken, const ekglImageWords&) override { return true; }
    bool SetState(const ekglHandle&, ekglToken, int, const void*) override { return true; }
    bool UploadImage(const ekglHandle&, ekglToken, const ekglImageWords&) override { return true; }
    // The HDC is not written, so a caller has to initialise it before the call.
    void GetDeviceContext(CeKGLDevice&, HDC*) override {}
    void ReleaseDeviceContext(CeKGLDevice&, HDC*) override {}
    ekglCaps GetCaps() override { return ekglCaps{}; }
};
