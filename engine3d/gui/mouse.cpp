// Mouse pointer.
#include "engine3d/gui/mouse.h"

#include "engine3d/model/device.h"
#include "engine3d/model/texture.h"
#include "engine3d/system/input.h"

namespace {
// Update adds the input device's movement to a pointer position held inside the viewport, and
// Render draws the texture there, corrected for the viewport's aspect.
float Hold(float v, float low, float high) { return v < low ? low : v > high ? high : v; }
}  // namespace

void TMouse::Update() {
  TAnalog* a = pInputMng->GetAnalog(0);
  if (!a) return;
  dx = a->x, dy = -a->y, dz = a->z;
  x += dx, y += dy, z += dz;
  // With margin 0.01, x and y stay within -0.99..0.99; z runs free.
  x = Hold(x, margin - 1.0f, 1.0f - margin);
  y = Hold(y, margin - 1.0f, 1.0f - margin);
  buttons = 0;
  for (int i = 0; i < 5; ++i)
    if (a->buttons[i] & 0x80) buttons |= 1 << i;
}

void TMouse::Render() {
  if (!visible || !texture) return;
  texture->Activate(0);
  pCanvas->colour = 0xFFFFFFFF;
  float aspect = 1.0f;
  if (pDevice->surface && pDevice->surface->viewport && pDevice->surface->viewport->aspect > 0.0f)
    aspect = pDevice->surface->viewport->aspect;
  // At aspect 2, size 0.01 gives half-height 0.005.
  pCanvas->FillRectXY(x - size, y - size / aspect, x + size, y + size / aspect, 0);
}
