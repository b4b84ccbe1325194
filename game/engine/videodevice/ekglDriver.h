// The display-driver interface: everything the render layer asks of the graphics device goes
// through one of these operations. Drivers live in a registry; the first one registered is the
// current one.
#pragma once

#include <cstdint>

#include "game/engine/base/aSharedArray.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/videodevice/ekglVertexBuffer.h"
#include "platform/windef.h"

// What a texture is made for: the size-rule setting and the requested size.
struct ekglTextureDesc {
    int32_t setting = 2;
    int32_t width = 0;
    int32_t height = 0;
};

// An image as its pixel buffer, pitch, pixel-format code, width and height, and the content
// generation of the picture the pixels belong to (0: not known, the pixels may have changed).
struct ekglImageWords {
    const void* pixels = nullptr;
    int32_t pitch = 0;
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint64_t generation = 0;
};

struct ekglCaps {
    uint8_t stencil = 0;
    uint8_t second = 0;
    int32_t minTextureWidth = 0;
    int32_t minTextureHeight = 0;
    int32_t maxTextureWidth = 0;
    int32_t maxTextureHeight = 0;
};

// TransformPoints flags.
inline constexpr uint32_t kTransformWorld = 1u << 0;
inline constexpr uint32_t kTransformView = 1u << 1;
inline constexpr uint32_t kTransformNoProjection = 1u << 2;
inline constexpr uint32_t kTransformUserProjection = 1u << 3;
inline constexpr uint32_t kTransformBackward = 1u << 30;
inline constexpr uint32_t kTransformDirections = 1u << 31;

class ekglDriver {
public:
    ekglDriver();
    ekglDriver(const ekglDriver&) = delete;
    ekglDriver& operator=(const ekglDriver&) = delete;

    // Every live resource releases its device objects.
    virtual void ReleaseDeviceObjects();
    // Every live resource frees the memory it can make again.
    virtual void FreeResourceMemory();
    virtual ~ekglDriver();
    virtual aSharedString GetName() = 0;

    virtual ekglHandle CreateVertexBuffer(const ekglMeshArrays& desc) = 0;
    virtual ekglHandle CreateViewState(const ekglViewDesc& desc) = 0;
    virtual ekglHandle CreateTexture(const ekglTextureDesc& desc) = 0;
    virtual ekglHandle CreateRasterizer(const ekglRenderState& block) = 0;
    virtual bool CanReuseVertexBuffer(const ekglHandle& h, const ekglMeshArrays& desc, uint8_t& changed) = 0;
    virtual bool CanReuseViewState(const ekglHandle& h, const ekglViewDesc& desc, uint8_t& changed) = 0;
    virtual bool CanReuseTexture(const ekglHandle& h, const ekglTextureDesc& desc, uint8_t& changed) = 0;
    virtual bool CanReuseRasterizer(const ekglHandle& h, const ekglRenderState& block, uint8_t& changed) = 0;
    virtual ekglHandle CreatePrimaryPort(const ekglPrimaryPortDesc& desc) = 0;

    virtual void RestoreBackground(CeKGLDevice& ctx) = 0;
    virtual bool Draw(CeKGLDevice& ctx) = 0;
    virtual bool BeginFrame(CeKGLDevice& ctx) = 0;
    virtual void EndFrame(CeKGLDevice& ctx) = 0;
    virtual void Present(CeKGLDevice& ctx) = 0;
    // points: count records of three floats, transformed in place.
    virtual void TransformPoints(CeKGLDevice& ctx, uint32_t flags, float* points, int count) = 0;
    virtual void ViewportChanged(CeKGLDevice& ctx) = 0;
    virtual RECT GetPortRect(CeKGLDevice& ctx) = 0;
    virtual void GetPortSize(CeKGLDevice& ctx, int* width, int* height) = 0;
    virtual void PushViewState(CeKGLDevice& ctx) = 0;
    virtual bool PopViewState(CeKGLDevice& ctx) = 0;

    virtual int32_t GetVertexCapacity(const ekglHandle& h) = 0;
    virtual bool SetVertexCount(const ekglHandle& h, int32_t count) = 0;
    virtual int32_t GetVertexCount(const ekglHandle& h) = 0;
    virtual bool LockComponent(const ekglHandle& h, ekglToken component, int index) = 0;
    virtual void UnlockComponent(const ekglHandle& h) = 0;
    virtual void WriteElement(const ekglHandle& h, int element, float f0, float f1, float f2, float f3) = 0;
    virtual void WriteComponent(const ekglHandle& h, ekglToken component, int index, int first,
                                const ekglSourceArray& source) = 0;

    // Stores an image as the port's background colour ("bgcl") or depth ("bgdp").
    virtual bool StoreBackground(CeKGLDevice& ctx, ekglToken kind, const ekglImageWords& image) = 0;
    // Not supported by any driver: false.
    virtual bool TransferImage(CeKGLDevice& ctx, ekglToken kind, const ekglImageWords& image);
    // value null resets; false for a value with an unknown token.
    virtual bool SetState(const ekglHandle& viewState, ekglToken token, int index, const void* value) = 0;
    virtual bool UploadImage(const ekglHandle& texture, ekglToken ignored, const ekglImageWords& image) = 0;
    virtual void GetDeviceContext(CeKGLDevice& ctx, HDC* dc) = 0;
    virtual void ReleaseDeviceContext(CeKGLDevice& ctx, HDC* dc) = 0;
    virtual ekglCaps GetCaps() = 0;

    // The resource list: the anchor's next is the head.
    ekglResource anchor;
    ekglDriver* nextDriver = nullptr;
};

// The registry: the first registered driver is the current one.
ekglDriver* ekglCurrentDriver();
// Appends a driver (once; a driver already registered stays where it is).
void ekglRegisterDriver(ekglDriver* driver);

// Failure texts of the render layer go to the error reporter; progress texts are dropped.
void ekglLogFailure(const char* text);

// The select protocol for one kind of cached object: reuse the held object while the driver's
// check accepts it (the check may clear `changed`), else create it anew; then into the slot.
template <class Desc>
bool ekglSelectCached(ekglCachedObject& o, ekglSlotBinding& binding, bool* createdOut, const Desc& desc,
                      bool (ekglDriver::*reuse)(const ekglHandle&, const Desc&, uint8_t&),
                      ekglHandle (ekglDriver::*create)(const Desc&)) {
    ekglDriver* d = o.Driver();
    if (!d) return false;
    bool created = false;
    if (o.handle.Get() && (d->*reuse)(o.handle, desc, o.changed)) {
        created = o.changed != 0;
    } else {
        o.handle = (d->*create)(desc);
        created = true;
    }
    return o.Finish(binding, created, createdOut);
}
