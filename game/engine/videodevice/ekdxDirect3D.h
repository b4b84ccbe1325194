// The render device's one link to DirectDraw and Direct3D: the display context made through
// D3DX with its chain of fallbacks, the interfaces and the device description, the memory rules
// for textures and vertex buffers, the depth formats, and the surfaces and vertex buffers the
// driver's resources need.
#pragma once

#include <cstdint>

#include "platform/d3d/d3d.h"
#include "platform/ddraw/d3dx.h"
#include "platform/ddraw/ddraw.h"

// What the primary port holds of the device: one counted reference and the description.
struct ekdxDeviceRecord {
    IDirect3DDevice7* device = nullptr;
    int32_t word = 0;
    const D3DDEVICEDESC7* desc = nullptr;
};

class ekdxDirect3D {
public:
    // Makes the display context; false when even the all-default attempt fails.
    bool Create(HWND window, bool fullScreen, int width, int height, bool depth, bool stencil,
                int colourBits, int alphaBits);
    // Releases render target, device, DirectDraw, Direct3D and the context, in this order.
    void Release();

    HRESULT CreateSurface(IDirectDrawSurface7** out, int width, int height, DWORD caps,
                          const DDPIXELFORMAT* format);
    HRESULT Create3DSurface(IDirectDrawSurface7** out, int width, int height, DWORD caps,
                            const DDPIXELFORMAT* format);
    // Off-screen plain surface, in video or system memory by the setting, retried in system memory.
    HRESULT CreateOffscreen(IDirectDrawSurface7** out, int width, int height);
    // A Z surface of the render target's depth format.
    HRESULT CreateDepthSurface(IDirectDrawSurface7** out, int width, int height);
    HRESULT CreateVertexBuffer(IDirect3DVertexBuffer7** out, DWORD fvf, DWORD count, bool optimisable);
    // A new device record (the caller owns it and its device reference).
    ekdxDeviceRecord* GetDeviceRecord();

    DWORD deviceIndex = 0;
    DWORD hardwareLevel = 0;
    IDirectDraw7* dd = nullptr;
    IDirect3D7* d3d = nullptr;
    IDirect3DDevice7* device = nullptr;
    ID3DXContext* context = nullptr;
    IDirectDrawSurface7* renderTarget = nullptr;
    D3DDEVICEDESC7 desc{};
    DWORD depth16Format = 0;
    DWORD stencilDepthFormat = 0;
    DWORD depth32Format = 0;
    int32_t alphaBits = 0;
    int32_t colourBits = 0;
    int32_t attempt = 0;  // which attempt of the chain made the context (1-4), 0 none
    DWORD vertexBufferMemory = D3DVBCAPS_SYSTEMMEMORY;
    DWORD textureMemory = DDSCAPS_VIDEOMEMORY;
};

// The program's one record.
extern ekdxDirect3D gDirect3D;

// Left-handed perspective from a field of view in degrees; m unchanged when far and near are
// closer than 0.01 or the half angle's sine is below 0.01.
void ekdxMatrixPerspective(D3DMATRIX* m, float fovDegrees, float aspect, float nearZ, float farZ);
