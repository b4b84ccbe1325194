// Device contexts over DirectDraw surfaces (internal: used by IDirectDrawSurface7::GetDC).
#pragma once

#include "platform/ddraw/ddraw.h"

namespace gdi {

// A device context drawing into the surface's memory; null when none can be made.
HDC create_surface_dc(IDirectDrawSurface7* surface);
// Ends a context made by create_surface_dc (its fonts stay alive).
void destroy_surface_dc(HDC dc);

}  // namespace gdi
