// The dialogs' picture, drawn pixel by pixel.
#include "configtool/ui/picture.h"

#include <cmath>

namespace config {

namespace {

struct Rgb {
  double r, g, b;
};

// Gives `a` at t = 0 and `b` at t = 1. It does not limit t, so callers pass it through Clamp01 to
// stay between the two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// A small integer hash for the stars.
uint32_t Hash(uint32_t x, uint32_t y) {
  // Relies on unsigned arithmetic wrapping around, so the stars fall on the same pixels in each
  // run.
  uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace

// Paints each pixel from back to front: sky, glow, moon, stars, far hill, near hill, house,
// windows. A later layer replaces or tints the earlier ones, so the order matters.
std::vector<uint8_t> DrawPicture() {
  const int n = kPictureSize;
  std::vector<uint8_t> pixels(static_cast<size_t>(n) * n * 3);
  const Rgb skyTop{8, 10, 40}, skyLow{70, 60, 110}, hill{18, 24, 20}, hillLit{40, 52, 38};
  const Rgb moon{240, 232, 200}, wall{12, 12, 16}, window{250, 200, 90};
  const double moonX = 180, moonY = 60, moonR = 22;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      Rgb c = Mix(skyTop, skyLow, Clamp01(y / 170.0));
      // Glow around the moon, then the moon itself.
      const double d = std::hypot(x - moonX, y - moonY);
      // The glow is strongest, 0.35, at the moon's edge (d = 22), half that at d = 52 and gone
      // from d = 82.
      c = Mix(c, Rgb{120, 110, 140}, Clamp01(1.0 - (d - moonR) / 60.0) * 0.35);
      if (d < moonR) c = Mix(moon, Rgb{200, 190, 160}, Clamp01(std::hypot(x - moonX + 8, y - moonY + 6) / 40.0));
      if (d >= moonR && (Hash(x, y) % 1400) == 0 && y < 150) c = Rgb{230, 230, 255};
      // Two hills.
      const double far = 175 + 18 * std::sin(x / 37.0) + 8 * std::sin(x / 11.0 + 1.0);
      const double near = 205 - 30 * std::exp(-std::pow((x - 85) / 60.0, 2));
      // y grows downwards, so a larger y lies below the ridge line.
      if (y > far) c = Mix(hillLit, hill, Clamp01((y - far) / 40.0));
      if (y > near) c = Mix(hill, Rgb{6, 8, 6}, Clamp01((y - near) / 45.0));
      // The house on the near hill: walls, a pointed roof, a tower and lit windows.
      const bool body = x >= 60 && x < 112 && y >= 140 && y < 180;
      // The roof widens by a pixel on each side per row: only x = 86 at y = 112, but 59 to 113 at
      // y = 139.
      const bool roof = y >= 112 && y < 140 && std::abs(x - 86) < (y - 112) * 1.0 + 1;
      const bool tower = x >= 98 && x < 110 && y >= 100 && y < 140;
      if (body || roof || tower) c = wall;
      const bool lit = (y >= 150 && y < 162 && ((x >= 68 && x < 76) || (x >= 94 && x < 102))) ||
                       (y >= 108 && y < 116 && x >= 101 && x < 107);
      if (lit) c = window;
      uint8_t* p = &pixels[(static_cast<size_t>(y) * n + x) * 3];
      // The cast drops the fraction; mixes of colours within 0 to 255 stay in that range.
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
    }
  }
  return pixels;
}

}  // namespace config
