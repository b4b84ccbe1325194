/*
 * Creates the Direct3D object and device for a DirectDraw object and forwards scene and reference
 * calls to them, so that callers can work with pointers to incomplete classes.
 */
#include "platform/ddraw/d3d_link.h"

#include "platform/d3d/d3d.h"

namespace ddraw {

HRESULT query_direct3d(IDirectDraw7* dd, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualGUID(riid, IID_IDirect3D7)) return E_NOINTERFACE;
  IDirect3D7* d3d = nullptr;
  HRESULT hr = Direct3DCreateForDirectDraw(dd, &d3d);
  *out = d3d;
  return hr;
}

HRESULT create_device(IDirectDraw7* dd, IDirectDrawSurface7* target, IDirect3D7** d3d, IDirect3DDevice7** device) {
  *d3d = nullptr;
  *device = nullptr;
  HRESULT hr = Direct3DCreateForDirectDraw(dd, d3d);
  if (FAILED(hr)) return hr;
  hr = (*d3d)->CreateDevice(IID_IDirect3DTnLHalDevice, target, device);
  // The caller gets both objects or neither: without a device the Direct3D object is given back
  // too.
  if (FAILED(hr)) {
    (*d3d)->Release();
    *d3d = nullptr;
  }
  return hr;
}

// The device must be passed as an IDirect3DDevice7 pointer, since the cast back from void* adjusts
// nothing.
void end_scene(void* device, IDirectDrawSurface7*) {
  // Not being in a scene is no fault here: there is simply nothing to end.
  static_cast<IDirect3DDevice7*>(device)->EndScene();
}

void add_ref(IDirect3D7* d3d) {
  if (d3d) d3d->AddRef();
}
void add_ref(IDirect3DDevice7* device) {
  if (device) device->AddRef();
}
void release(IDirect3D7* d3d) {
  if (d3d) d3d->Release();
}
void release(IDirect3DDevice7* device) {
  if (device) device->Release();
}

}  // namespace ddraw
