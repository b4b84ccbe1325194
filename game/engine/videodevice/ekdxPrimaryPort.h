// The primary port: the driver resource that stands for the screen. It holds the device the
// driver draws with, the render target, the device viewport, the scene-open state and the stored
// background colour and depth.
#pragma once

#include <cstdint>

#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekdxZBuffer.h"

class ekdxPrimaryPort : public ekglResource {
public:
    ekdxPrimaryPort() = default;
    ~ekdxPrimaryPort() override { ReleaseDeviceObjects(); }

    int GetKind() const override { return kSlotPort; }
    // Render target, stored background, device: all released; the port cannot draw again.
    void ReleaseDeviceObjects() override;

    IDirect3DDevice7* Device() const { return record ? record->device : nullptr; }
    const D3DDEVICEDESC7* Desc() const { return record ? record->desc : nullptr; }

    // The context viewport's port area (its source rectangle, fractions of the port) and depth
    // range become the device viewport, sent by the next draw.
    void ApplyContextViewport(const ekglViewport& v);
    // Sends a changed viewport to the device.
    void ApplyPendingViewport();
    // The pixel rectangle of a viewport's port area on a port of width x height (truncated,
    // whole pixels kept whole as ekglPixelsOf keeps them).
    static RECT PixelRect(const ekglViewport& v, int width, int height);

    ekdxDeviceRecord* record = nullptr;
    DWORD texCoordGen[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int32_t stagesInUse = 0;
    D3DVIEWPORT7 viewport{0, 0, 0, 0, 0.0f, 1.0f};
    uint8_t sceneOpen = 0;
    uint8_t viewportChanged = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t hasDepth = 0;
    uint8_t hasStencil = 0;
    RECT portRect{0, 0, 0, 0};
    IDirectDrawSurface7* renderTarget = nullptr;
    int32_t logicalWidth = 0;
    int32_t logicalHeight = 0;
    IDirectDrawSurface7* backgroundColour = nullptr;
    ekdxDepthImage* depthImage = nullptr;  // stored background depth (tables and depth surface), or null
};

// Makes the port from a description (kind "0110"; -1 sizes mean 320 x 240) on the game window.
ekdxPrimaryPort* ekdxCreatePrimaryPort(const ekglPrimaryPortDesc& desc);
