/*
 * Sets up the drawing target with its display context and optional stored background, and keeps
 * its viewport. Viewport changes take two steps: ApplyContextViewport works out the clipped area
 * and marks it, and ApplyPendingViewport hands it to the device just before drawing. The port
 * holds its own references to the render target and device, apart from those in gDirect3D, and
 * ReleaseDeviceObjects gives them back.
 */
#include "game/engine/videodevice/ekdxPrimaryPort.h"

#include <algorithm>
#include <cstring>

#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxZBuffer.h"
#include "game/engine/videodevice/ekglDriver.h"

void ekdxPrimaryPort::ReleaseDeviceObjects() {
    if (renderTarget) renderTarget->Release();
    renderTarget = nullptr;
    if (backgroundColour) backgroundColour->Release();
    backgroundColour = nullptr;
    delete depthImage;
    depthImage = nullptr;
    if (record) {
        // This returns the reference taken by GetDeviceRecord. The record's description belongs to
        // gDirect3D and is left alone.
        if (record->device) record->device->Release();
        delete record;
    }
    record = nullptr;
    sceneOpen = 0;
}

RECT ekdxPrimaryPort::PixelRect(const ekglViewport& v, int w, int h) {
    // As conversions place pictures: an area at whole pixels covers exactly those.
    const ekglViewportPixels p = ekglPixelsOf(v, w, h);
    return RECT{LONG(p.left), LONG(p.top), LONG(p.right), LONG(p.bottom)};
}

void ekdxPrimaryPort::ApplyContextViewport(const ekglViewport& v) {
    // An area whose corners run the other way covers the same pixels as its ordered form.
    RECT r = PixelRect(v, width, height);
    // A mirrored area from 300 to 100 becomes 100 to 300; otherwise the clipping below would take
    // it for empty.
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    const RECT full{0, 0, width, height};
    RECT clip{std::max(r.left, full.left), std::max(r.top, full.top), std::min(r.right, full.right),
              std::min(r.bottom, full.bottom)};
    // On a port 320 wide, -20 to 100 is cut to 0 to 100, while 400 to 500 becomes 400 to 320 and
    // is therefore set to zero. Draw skips a port with such an empty viewport.
    if (clip.right <= clip.left || clip.bottom <= clip.top) clip = RECT{0, 0, 0, 0};
    viewport.dwX = DWORD(std::max<LONG>(clip.left, 0));
    viewport.dwY = DWORD(std::max<LONG>(clip.top, 0));
    viewport.dwWidth = DWORD(std::max<LONG>(clip.right - clip.left, 0));
    viewport.dwHeight = DWORD(std::max<LONG>(clip.bottom - clip.top, 0));
    // Both depths are capped just below 1: a farZ of 1 becomes 0.99999, and 0.5 stays as it is.
    viewport.dvMinZ = std::min(v.nearZ, 0.99999f);
    viewport.dvMaxZ = std::min(v.farZ, 0.99999f);
    viewportChanged = 1;
    // This rectangle uses the logical size and is neither reordered nor clipped, so GetPortRect
    // can report edges outside the port.
    portRect = PixelRect(v, logicalWidth, logicalHeight);
}

void ekdxPrimaryPort::ApplyPendingViewport() {
    if (!viewportChanged) return;
    if (IDirect3DDevice7* d = Device()) d->SetViewport(&viewport);
    viewportChanged = 0;
}

ekdxPrimaryPort* ekdxCreatePrimaryPort(const ekglPrimaryPortDesc& in) {
    ekglPrimaryPortDesc desc = in;
    // Width and height default separately: -1 by 600 gives 320 by 600.
    if (desc.width == -1) desc.width = 320;
    if (desc.height == -1) desc.height = 240;
    if (!(desc.kind == tk_0110)) {
        ekglLogFailure("Failed creating primary port.\n");
        return nullptr;
    }
    auto* port = new ekdxPrimaryPort;
    port->width = port->logicalWidth = desc.width;
    port->height = port->logicalHeight = desc.height;
    port->viewport = D3DVIEWPORT7{0, 0, DWORD(desc.width), DWORD(desc.height), 0.0f, 1.0f};
    port->portRect = RECT{0, 0, desc.width, desc.height};
    port->hasDepth = !(desc.depth.format == tk_nils);
    port->hasStencil = !(desc.stencil.format == tk_nils);
    // A b of 8 asks for 32 bits, a b of 5 for 16. Only a full-screen context uses the number.
    const int colourBits = desc.colour.b >= 8 ? 32 : 16;
    const bool fullScreen = !(gDisplayFlags & kDisplayWindowed);
    if (!gDirect3D.Create(ekdxDisplay::GetGameWindow(), fullScreen, desc.width, desc.height, true,
                          port->hasStencil, colourBits, 0)) {
        ekglLogFailure("Could not create the Direct3D context.\n");
        // The port is still returned, but without record or surfaces, so a non-null result does
        // not mean that drawing is possible.
        return port;
    }
    port->record = gDirect3D.GetDeviceRecord();
    if (port->Device()) port->Device()->GetRenderTarget(&port->renderTarget);
    if (desc.backgroundColour) {
        IDirectDrawSurface7* s = nullptr;
        gDirect3D.CreateOffscreen(&s, desc.width, desc.height);
        if (s) {
            DDSURFACEDESC2 sd{};
            sd.dwSize = sizeof sd;
            if (SUCCEEDED(s->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr))) {
                // A new surface's contents are undefined, so it starts out as zeros. The pitch
                // counts because rows can be padded: 320 pixels at 16 bits take 640 bytes, but the
                // pitch may be larger.
                std::memset(sd.lpSurface, 0, size_t(sd.dwHeight) * size_t(sd.lPitch));
                s->Unlock(nullptr);
            }
        }
        port->backgroundColour = s;
    }
    if (desc.backgroundDepth) {
        port->depthImage = new ekdxDepthImage(desc.width, desc.height);
        // The surface can stay null if creation fails, which is why RestoreBackground tests it
        // before copying.
        gDirect3D.CreateDepthSurface(&port->depthImage->surface, desc.width, desc.height);
        ekdxFarBackgroundDepth(*port, ekglViewport{});
    }
    return port;
}
