#include "platform/ddraw/d3d_link.h"

namespace ddraw {

HRESULT query_direct3d(IDirectDraw7*, REFIID, void** out) {
  if (out) *out = nullptr;
  return E_NOINTERFACE;
}

}  // namespace ddraw
