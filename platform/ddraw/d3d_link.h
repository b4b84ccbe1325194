// The link from DirectDraw to the 3D device of platform/d3d.
#pragma once

#include "platform/ddraw/ddraw.h"

namespace ddraw {

// IDirectDraw7::QueryInterface for the Direct3D interface: the Direct3D object of dd in *out,
// or E_NOINTERFACE.
HRESULT query_direct3d(IDirectDraw7* dd, REFIID riid, void** out);

}  // namespace ddraw
