// Window skin behind pWindow: a frame texture cut into corners, edges, a title tab and tiles, a
// background texture repeated under the text, and two fonts, described by a small text file of
// "key=value" lines.
#pragma once

#include <cstdint>

class TTexture;
class TMaterial;
class TFont;
class TStream;

class TWindow {
 public:
  TWindow();                          // no textures, the two materials and two "Arial" fonts
  explicit TWindow(const char* file);  // as TWindow(), then the skin file and its textures
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  ~TWindow() = default;

  void Init();
  int Load(const char* file);          // LoadFromFile and InitTexture; always 0
  int LoadFromFile(const char* file);  // 1 when the file cannot be opened (nothing changes)
  int LoadFromStream(TStream& stream);
  void InitTexture();

  void DrawRect(int x, int y, int w, int h, int u, int v, int uw, int vh);
  void DrawRectTileRight(int x, int y, int w, int h, int u, int v, int tile);
  void DrawRectTileDown(int x, int y, int w, int h, int u, int v, int tile);
  void Render(const char* title, int x, int y, int w, int h);

  // Applies one "key=value" line; unknown keys and malformed lines are ignored.
  void ApplyLine(const char* line);

  TTexture* backTexture = nullptr;
  TTexture* windowTexture = nullptr;
  TMaterial* windowMaterial = nullptr;
  TMaterial* backMaterial = nullptr;
  char directory[128] = {};
  char windowImage[64] = {};
  char backImage[64] = {};
  int32_t titleTextLeft = 0, titleTextTop = 0;
  int32_t topLeft = 0, topRight = 0, topHeight = 0, topTile = 0;
  int32_t menuOffset = 0, menuWidth = 0, menuLeft = 0, menuRight = 0, menuTile = 0;
  int32_t bottomLeft = 0, bottomRight = 0, bottomHeight = 0, bottomTile = 0;
  int32_t leftWidth = 0, leftTop = 0, leftBottom = 0, leftTile = 0;
  int32_t rightWidth = 0, rightTop = 0, rightBottom = 0, rightTile = 0;
  int32_t backLeft = 0, backRight = 0, backTop = 0, backBottom = 0;
  int32_t windowTextureWidth = 0, windowTextureHeight = 0;
  int32_t backTextureWidth = 0, backTextureHeight = 0;
  float texelU = 0.0f, texelV = 0.0f;
  char titleFontName[32] = {};
  int32_t titleFontSize = -16;
  uint32_t titleFontColour = 0xFFFFFF;
  char windowFontName[32] = {};
  int32_t windowFontSize = -16;
  int32_t windowFontHeight = 14;
  uint32_t windowFontColour = 0xFFFFFF;
  TFont* windowFont = nullptr;
  TFont* titleFont = nullptr;

 private:
  void ResetValues();
};

// A skin value: "0x" followed by lowercase hexadecimal digits (reading stops at the first other
// character), else the leading decimal digits (0 when there are none).
int SkinValue(const char* text);

extern TWindow* const pWindow;
