// The driver's texture resource: a power-of-two surface sized by the size rule from the requested
// image size and the device's limits, with the pixel-format choice and one retry after freeing
// the memory of every texture.
#pragma once

#include <cstdint>

#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"

class ekdxTexture : public ekglResource {
public:
    ekdxTexture(int32_t setting, int32_t width, int32_t height);
    ~ekdxTexture() override { ReleaseSurface(); }

    int GetKind() const override { return kSlotTexture; }
    void ReleaseDeviceObjects() override { ReleaseSurface(); }
    void FreeMemory() override { ReleaseSurface(); }
    void ReleaseSurface();

    // Sizes the surface from setting, requested size and the device's limits.
    void ApplySizeRule(const ekglCaps& caps);
    // Binds only when it has a surface with content.
    bool Bindable() const { return surface && contentWidth > 0 && contentHeight > 0; }

    IDirectDrawSurface7* surface = nullptr;
    int32_t contentWidth = 0, contentHeight = 0;
    int32_t fullWidthExp = 0, fullHeightExp = 0;
    int32_t requestedWidth = 0, requestedHeight = 0;
    int32_t widthExp = 0, heightExp = 0;
    int32_t surfaceWidth = 0, surfaceHeight = 0;
    int32_t setting = 0;
    uint8_t ownSize = 0;  // setting 0: the content keeps its size inside a larger surface
};

// The first texture format of the device that passes the filter: exact bit count, and alpha
// bits (at least wantedAlpha) when wantedAlpha > 0, none when 0. False when none passes.
bool ekdxFindTextureFormat(IDirect3DDevice7* device, int bits, int wantedAlpha, DDPIXELFORMAT* out);

// A texture for the description (one attempt; the driver wraps the retry).
ekdxTexture* ekdxMakeTexture(const ekglTextureDesc& desc, const ekglCaps& caps);
// The reuse check of a texture handle.
bool ekdxCanReuseTexture(const ekglHandle& h, const ekglTextureDesc& desc, uint8_t& changed,
                         const ekglCaps& caps);
