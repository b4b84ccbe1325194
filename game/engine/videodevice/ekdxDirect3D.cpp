/*
 * Holds the one DirectDraw and Direct3D context and makes the surfaces and buffers that depend on
 * it. Create has to succeed first: it walks a table of requests until D3DX accepts one, then
 * records the interfaces, memory kinds and formats found. The creation calls read that record, and
 * on failure they leave null in the caller's pointer, so a caller may test the pointer instead of
 * the result. The perspective function stands apart and uses none of this state.
 */
#include "game/engine/videodevice/ekdxDirect3D.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekglDriver.h"

ekdxDirect3D gDirect3D;

namespace {

template <class T>
void ReleaseInterface(T*& p) {
    // Clearing the pointer lets Release run on a half-filled record, or twice in a row, without
    // giving up a reference twice.
    if (p) p->Release();
    p = nullptr;
}

struct Attempt {
    DWORD flags, colour, alpha, depth, stencil, back, width, height;
    const char* failure;  // logged before the attempt
};

}  // namespace

void ekdxDirect3D::Release() {
    ReleaseInterface(renderTarget);
    ReleaseInterface(device);
    ReleaseInterface(dd);
    ReleaseInterface(d3d);
    ReleaseInterface(context);
}

bool ekdxDirect3D::Create(HWND window, bool f, int w, int h, bool d, bool s, int c, int a) {
    // Interfaces of an earlier context go first; a device record handed out before keeps its own
    // counted reference to the old device.
    if (context) Release();
    attempt = 0;
    const DWORD D = D3DX_DEFAULT;
    const DWORD full = f ? D3DX_CONTEXT_FULLSCREEN : D;
    const DWORD full0 = f ? D3DX_CONTEXT_FULLSCREEN : 0;
    const DWORD colour = f ? DWORD(c) : D;
    const DWORD depth = d ? D : 0, stencil = s ? D : 0;
    const DWORD back1 = f ? (ekdxDisplay::singleBackBuffer ? 1 : 2) : D;
    const DWORD back2 = f ? 1 : D;
    const DWORD sixteen = f ? 16 : D;
    // The rows go from the exact request to D3DX's defaults. In full screen at 32 bits with two
    // back buffers, failure leads to one back buffer, then to 16-bit colour and depth without
    // stencil, then to default colour, depth and size. In a window, colour and back buffer count
    // are left to D3DX in every row.
    const Attempt attempts[] = {
        {full, colour, DWORD(a), depth, stencil, back1, DWORD(w), DWORD(h), nullptr},
        {full0, colour, D, depth, stencil, back2, DWORD(w), DWORD(h),
         "Context creation failed, trying single buffering.\n"},
        {full0, sixteen, D, sixteen, 0, back2, DWORD(w), DWORD(h),
         "Context creation failed, trying 16 bits.\n"},
        {full0, D, D, D, D, back2, D, D, "Context creation failed, trying 16 bits.\n"},
    };
    for (int i = 0; i < 4 && !context; ++i) {
        const Attempt& t = attempts[i];
        if (t.failure) ekglLogFailure(t.failure);
        if (SUCCEEDED(D3DXCreateContextEx(D, t.flags, window, nullptr, t.colour, t.alpha, t.depth,
                                          t.stencil, t.back, t.width, t.height, D, &context)))
            attempt = i + 1;
        else
            context = nullptr;
    }
    if (!context) return false;

    context->GetDeviceIndex(&deviceIndex, &hardwareLevel);
    // These two levels draw without 3D hardware, so their textures belong in system memory.
    textureMemory = (hardwareLevel == D3DX_HWLEVEL_REFERENCE || hardwareLevel == D3DX_HWLEVEL_2D)
                        ? DDSCAPS_SYSTEMMEMORY
                        : DDSCAPS_VIDEOMEMORY;
    // Without hardware transformation the processor works on the vertices, so the buffers must lie
    // in system memory.
    vertexBufferMemory = hardwareLevel == D3DX_HWLEVEL_TL ? 0 : D3DVBCAPS_SYSTEMMEMORY;
    dd = context->GetDD();
    d3d = context->GetD3D();
    device = context->GetD3DDevice();
    alphaBits = colourBits = 0;
    if (device && SUCCEEDED(device->GetRenderTarget(&renderTarget)) && renderTarget) {
        DDPIXELFORMAT pf{};
        pf.dwSize = sizeof pf;
        renderTarget->GetPixelFormat(&pf);
        // The bits set in the masks are counted: a 5-6-5 target gives 0 and 16, an 8-8-8-8 target
        // with alpha gives 8 and 32, and the same layout without an alpha mask gives 0 and 24.
        alphaBits = std::popcount(pf.dwRGBAlphaBitMask);
        colourBits = std::popcount(pf.dwRBitMask | pf.dwGBitMask | pf.dwBBitMask | pf.dwRGBAlphaBitMask);
    }
    desc = D3DDEVICEDESC7{};
    if (device) device->GetCaps(&desc);

    depth16Format = depth32Format = stencilDepthFormat = 0;
    const DWORD n = D3DXGetMaxSurfaceFormats(deviceIndex, nullptr, D3DX_SC_DEPTHBUFFER);
    for (DWORD i = 0; i < n; ++i) {
        D3DX_SURFACEFORMAT sf = D3DX_SF_UNKNOWN;
        if (FAILED(D3DXGetSurfaceFormat(deviceIndex, nullptr, D3DX_SC_DEPTHBUFFER, i, &sf))) continue;
        // The first listed format stands in until a Z16S0 turns up, so a list without one still
        // fills depth16Format.
        if (i == 0 || sf == D3DX_SF_Z16S0) depth16Format = sf;
        if (sf == D3DX_SF_Z32S0) depth32Format = sf;
        if (sf == D3DX_SF_Z24S8 || sf == D3DX_SF_S8Z24) stencilDepthFormat = sf;
    }
    // Either format covers for the other. A missing stencil format gets no substitute and stays 0.
    if (!depth32Format) depth32Format = depth16Format;
    if (!depth16Format) depth16Format = depth32Format;
    ekglLogFailure("Success.\n");
    // Game and engine draw with the one device from here on.
    TModelCharacter::BindDevice(&device, &d3d, &renderTarget);
    return true;
}

HRESULT ekdxDirect3D::CreateSurface(IDirectDrawSurface7** out, int w, int h, DWORD caps,
                                    const DDPIXELFORMAT* format) {
    *out = nullptr;
    if (!dd) return DDERR_GENERIC;
    if (caps & DDSCAPS_TEXTURE) caps |= textureMemory;
    // Memory flags alone name no kind of surface: DDSCAPS_SYSTEMMEMORY from CreateOffscreen
    // becomes a plain off-screen surface here.
    if (!(caps & (DDSCAPS_TEXTURE | DDSCAPS_ZBUFFER | DDSCAPS_OVERLAY))) caps |= DDSCAPS_OFFSCREENPLAIN;
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    sd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    sd.dwWidth = DWORD(w);
    sd.dwHeight = DWORD(h);
    sd.ddsCaps.dwCaps = caps;
    if (format) {
        sd.dwFlags |= DDSD_PIXELFORMAT;
        std::memcpy(&sd.ddpfPixelFormat, format, sizeof(DDPIXELFORMAT));
    }
    const HRESULT hr = dd->CreateSurface(&sd, out, nullptr);
    if (FAILED(hr)) {
        *out = nullptr;
        ekglLogFailure("Couldn't create surface.");
    }
    return hr;
}

HRESULT ekdxDirect3D::Create3DSurface(IDirectDrawSurface7** out, int w, int h, DWORD caps,
                                      const DDPIXELFORMAT* format) {
    return CreateSurface(out, w, h, caps | DDSCAPS_3DDEVICE, format);
}

HRESULT ekdxDirect3D::CreateOffscreen(IDirectDrawSurface7** out, int w, int h) {
    HRESULT hr = CreateSurface(out, w, h,
                               ekdxDisplay::systemBackground ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY,
                               nullptr);
    if (!*out) hr = CreateSurface(out, w, h, DDSCAPS_SYSTEMMEMORY, nullptr);
    return hr;
}

HRESULT ekdxDirect3D::CreateDepthSurface(IDirectDrawSurface7** out, int w, int h) {
    *out = nullptr;
    if (!renderTarget) return DDERR_GENERIC;
    DDSCAPS2 zcaps{DDSCAPS_ZBUFFER, 0, 0, 0};
    IDirectDrawSurface7* z = nullptr;
    // The attached surface comes back with a counted reference, which is given up as soon as its
    // format is read.
    if (FAILED(renderTarget->GetAttachedSurface(&zcaps, &z)) || !z) return DDERR_NOTFOUND;
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    z->GetPixelFormat(&pf);
    z->Release();
    const DWORD memory = ekdxDisplay::systemBackground ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY;
    // The copied format matches the target's own depth buffer, which lets RestoreBackground blit
    // one into the other without conversion.
    HRESULT hr = CreateSurface(out, w, h, DDSCAPS_ZBUFFER | memory, &pf);
    if (!*out) hr = CreateSurface(out, w, h, DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY, &pf);
    if (!*out) ekglLogFailure("Couldn't create Z surface.");
    return hr;
}

HRESULT ekdxDirect3D::CreateVertexBuffer(IDirect3DVertexBuffer7** out, DWORD fvf, DWORD count,
                                         bool optimisable) {
    *out = nullptr;
    if (!d3d) return D3DERR_INVALIDCALL;
    D3DVERTEXBUFFERDESC vd{sizeof(D3DVERTEXBUFFERDESC), vertexBufferMemory, fvf, count};
    const HRESULT hr = d3d->CreateVertexBuffer(&vd, out, optimisable ? 0 : D3DDP_DONOTCLIP);
    if (FAILED(hr)) *out = nullptr;
    return hr;
}

ekdxDeviceRecord* ekdxDirect3D::GetDeviceRecord() {
    auto* r = new ekdxDeviceRecord;
    r->device = device;
    // The record's reference keeps the device alive after Release. The description is only pointed
    // to, so it must not be deleted with the record, and the next Create changes it.
    if (device) device->AddRef();
    r->desc = &desc;
    return r;
}

void ekdxMatrixPerspective(D3DMATRIX* m, float fov, float aspect, float nearZ, float farZ) {
    if (std::fabs(farZ - nearZ) < 0.01f) return;
    const float half = fov * 0.017453292f * 0.5f;
    if (std::fabs(std::sin(half)) < 0.01f) return;
    const float q = farZ / (farZ - nearZ);
    std::memset(m, 0, sizeof *m);
    // The cotangent of the half angle scales x, and aspect scales y from it, so fov is the
    // horizontal angle: 90 degrees at 4:3 gives 1 and 1.333.
    m->_11 = std::cos(half) / std::sin(half);
    m->_22 = m->_11 * aspect;
    m->_33 = q;
    m->_34 = 1;
    // Depth runs from 0 at the near plane to 1 at the far plane. With 1 and 100, q is 1.0101 and
    // this term -1.0101, so z = 1 gives 0 and z = 100 gives 100 / 100.
    m->_43 = -q * nearZ;
}
