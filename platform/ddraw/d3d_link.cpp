#include "platform/ddraw/d3d_link.h"

namespace ddraw {

HRESULT query_direct3d(IDirectDraw7*, REFIID, void** out) {
  if (out) *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT create_device(IDirectDraw7*, IDirectDrawSurface7*, IDirect3D7** d3d, IDirect3DDevice7** device) {
  if (d3d) *d3d = nullptr;
  if (device) *device = nullptr;
  return E_NOINTERFACE;
}

void add_ref(IDirect3D7*) {}
void add_ref(IDirect3DDevice7*) {}
void release(IDirect3D7*) {}
void release(IDirect3DDevice7*) {}

}  // namespace ddraw
