// The concrete parts of the drawing interfaces.
#include "engine3d/model/device.h"

#include <cstring>

#include "platform/ddraw/ddraw.h"

bool TDeviceSurface::IsLost() {
  IDirectDrawSurface7* s = GetSurface();
  // Without a surface the answer is false: there is nothing to restore.
  return s != nullptr && s->IsLost() != DD_OK;
}

void TViewport::Set(int w, int h, float minimumDepth, float maximumDepth, int left, int top) {
  width = w, height = h;
  minZ = minimumDepth, maxZ = maximumDepth;
  x = left, y = top;
  // 640 x 480 gives 0.75; a zero width gives 1 instead of a division by zero.
  aspect = w != 0 ? static_cast<float>(h) / static_cast<float>(w) : 1.0f;
}

TFont::TFont(const char* face, int fontHeight) { SetFont(face, fontHeight); }

void TFont::SetHeight(int fontHeight) {
  height = fontHeight;
  created = 0;
}

int TFont::GetHeight() { return height; }

void TFont::SetFont(const char* face, int fontHeight) {
  std::memset(faceName, 0, sizeof faceName);
  // At most 31 characters are copied, so the zeroed last byte ends the name.
  if (face) std::strncpy(faceName, face, sizeof faceName - 1);
  if (fontHeight != -1) height = fontHeight;
  // Makes the next Create build the font again.
  created = 0;
}
