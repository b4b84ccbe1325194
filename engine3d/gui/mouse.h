// On-screen mouse pointer driven by the input manager's mouse: position in -1..1 across the
// viewport (y upwards), held a margin inside the edges, drawn as a square textured rectangle.
#pragma once

#include <cstdint>

class TTexture;

class TMouse {
 public:
  void Show() { visible = 1; }
  void Hide() { visible = 0; }
  void Update();
  void Render();

  int32_t visible = 1;
  float x = 0.5f, y = 0.5f, z = 0.0f;
  float unused = 1.0f;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;
  int32_t word = 0;
  TTexture* texture = nullptr;
  int32_t buttons = 0;  // bit i: button i down, i = 0..4
  float size = 0.01f;
  float margin = 0.01f;
};
