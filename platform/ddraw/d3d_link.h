// The link from DirectDraw to the 3D device of platform/d3d. Only d3d_link.cpp sees the 3D
// device's declarations; the rest of platform/ddraw holds its objects by pointer.
#pragma once

#include "platform/ddraw/ddraw.h"

class IDirect3D7;
class IDirect3DDevice7;

namespace ddraw {

// IDirectDraw7::QueryInterface for the Direct3D interface: the Direct3D object of dd in *out,
// or E_NOINTERFACE.
HRESULT query_direct3d(IDirectDraw7* dd, REFIID riid, void** out);

// The Direct3D object of dd and a transform-and-lighting device rendering into target.
HRESULT create_device(IDirectDraw7* dd, IDirectDrawSurface7* target, IDirect3D7** d3d,
                      IDirect3DDevice7** device);
// A DC hook (see surface_memory.h) for the device's render target: ends the device's open scene.
void end_scene(void* device, IDirectDrawSurface7* surface);
// Reference counting of the two (null is ignored).
void add_ref(IDirect3D7* d3d);
void add_ref(IDirect3DDevice7* device);
void release(IDirect3D7* d3d);
void release(IDirect3DDevice7* device);

}  // namespace ddraw
