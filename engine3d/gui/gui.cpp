// Window skin.
#include "engine3d/gui/gui.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine3d/globals/math.h"
#include "engine3d/model/device.h"
#include "engine3d/model/texture.h"
#include "engine3d/stream/stream.h"
#include "engine3d/system/log.h"

namespace {

// Reads a window skin from key=value text and draws window frames with it. LoadFromStream resets
// the geometry and fonts, then hands each line to ApplyLine, which fills the fields. InitTexture
// must follow, since it turns the loaded names into textures, texel factors and font settings.
// Render then composes a window of any size from fixed corners and repeated strips, all passed
// through DrawRect, which converts texture pixels to coordinates.
void CopyText(char* to, size_t size, const char* from) { std::snprintf(to, size, "%s", from ? from : ""); }

TVector Corner(float x, float y, float u, float v) {
  TVector c;
  c.x = x, c.y = y, c.z = u, c.w = v;
  return c;
}

}  // namespace

// Reads one skin number and never fails: "0x1f" gives 31, "-5px" gives -5, and null or text
// without digits gives 0.
int SkinValue(const char* text) {
  if (!text) return 0;
  if (text[0] == '0' && text[1] == 'x') {
    static const char kDigits[] = "0123456789abcdef";
    uint32_t value = 0;
    for (const char* p = text + 2; *p; ++p) {
      const char* d = std::strchr(kDigits, *p);
      if (!d) break;  // upper-case or other characters end the number
      // Unsigned arithmetic keeps the low 32 bits, so "0xffffffff" comes back as -1 and regains
      // its bits when ApplyLine casts a colour to uint32_t.
      value = value * 16 + static_cast<uint32_t>(d - kDigits);
    }
    return static_cast<int>(value);
  }
  long long value = 0;
  bool negative = false;
  const char* p = text;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  // Digits stop being added once the value reaches 2^31, so long input cannot overflow the 64-bit
  // sum; the limits below then bring it into int range.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (value < 0x80000000LL) value = value * 10 + (*p - '0');
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  if (value < -0x80000000LL) value = -0x80000000LL;
  return static_cast<int>(value);
}

TWindow::TWindow() {
  ResetValues();
  Init();
}

TWindow::TWindow(const char* file) : TWindow() {
  LoadFromFile(file);
  InitTexture();
}

// Can run again: existing materials and fonts are kept and only missing ones are created, but both
// textures are dropped until InitTexture sets them.
void TWindow::Init() {
  backTexture = windowTexture = nullptr;
  if (!windowMaterial) windowMaterial = pMaterialMng->CreateMaterial("__WindowMatWindow");
  if (!backMaterial) backMaterial = pMaterialMng->CreateMaterial("__WindowMatBack");
  if (windowMaterial) windowMaterial->texture = nullptr;
  if (backMaterial) backMaterial->texture = nullptr, backMaterial->alpha = 1;
  if (!titleFont) titleFont = pFontMng->CreateFont("Arial", -22);
  if (!windowFont) windowFont = pFontMng->CreateFont("Arial", -16);
}

// The result of LoadFromFile is not passed on. If the file cannot be opened, the textures and
// fonts are set up again from the values already held.
int TWindow::Load(const char* file) {
  LoadFromFile(file);
  InitTexture();
  return 0;
}

int TWindow::LoadFromFile(const char* file) {
  TFileStream stream;
  // Opening comes before any reset, so a missing file leaves the current skin values alone.
  if (stream.Open(file, smRead) != 0 || !stream.Opened()) {
    pLog->Add("Cannot open window skin file '%s'.", file ? file : "");
    return 1;
  }
  return LoadFromStream(stream);
}

// The directory and both image names are not reset, so a skin file that omits those keys goes on
// using the earlier ones.
void TWindow::ResetValues() {
  titleTextLeft = titleTextTop = 0;
  topLeft = topRight = topHeight = topTile = 0;
  menuOffset = menuWidth = menuLeft = menuRight = menuTile = 0;
  bottomLeft = bottomRight = bottomHeight = bottomTile = 0;
  leftWidth = leftTop = leftBottom = leftTile = 0;
  rightWidth = rightTop = rightBottom = rightTile = 0;
  backLeft = backRight = backTop = backBottom = 0;
  CopyText(windowFontName, sizeof windowFontName, "Arial");
  windowFontHeight = 14;
  windowFontSize = -16;
  windowFontColour = 0xFFFFFF;
  CopyText(titleFontName, sizeof titleFontName, "Arial");
  titleFontSize = -16;
  titleFontColour = 0xFFFFFF;
}

int TWindow::LoadFromStream(TStream& stream) {
  ResetValues();
  // A line ends at a carriage return (the byte after it is skipped), at the end of the stream,
  // or after 128 characters.
  char line[129];
  for (;;) {
    int n = 0;
    char c;
    bool ended = false, any = false;
    // The limit leaves the last byte of line for the terminator. The rest of a longer line is read
    // as a line of its own.
    while (n < 128) {
      if (stream.Read(&c, 1) != 1) {
        ended = true;
        break;
      }
      any = true;
      if (c == 13) {
        stream.Read(&c, 1);
        break;
      }
      line[n++] = c;
    }
    line[n] = 0;
    // A final line without a carriage return is still applied, while reaching the end with no byte
    // read applies nothing.
    if (any) ApplyLine(line);
    if (ended) break;
  }
  return 0;
}

void TWindow::ApplyLine(const char* line) {
  char key[32], value[32];
  int k = 0;
  const char* p = line;
  for (; (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '_'; ++p)
    if (k < 31) key[k++] = *p;
  key[k] = 0;
  // The equals sign must directly follow the key, with no space between, and an upper-case letter
  // ends the key. "Top_left=3" is therefore ignored.
  if (k == 0 || *p != '=') return;
  ++p;
  int v = 0;
  // The value ends at the first white space, so "font_title_name=Times New" stores "Times".
  // Characters past the 31st are skipped.
  for (; *p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r'; ++p)
    if (v < 31) value[v++] = *p;
  value[v] = 0;
  // An empty value leaves the field as it was instead of setting it to 0 or to empty text.
  if (v == 0) return;

  struct TextKey {
    const char* key;
    char* field;
    size_t size;
  } texts[] = {{"directory", directory, sizeof directory},
               {"window_image", windowImage, sizeof windowImage},
               {"back_image", backImage, sizeof backImage},
               {"font_title_name", titleFontName, sizeof titleFontName},
               {"font_window_name", windowFontName, sizeof windowFontName}};
  // Text keys are matched before any number is parsed, and CopyText cuts the value to the size of
  // its field.
  for (const TextKey& t : texts)
    if (std::strcmp(key, t.key) == 0) return CopyText(t.field, t.size, value);

  struct IntKey {
    const char* key;
    int32_t* field;
  } ints[] = {{"title_text_left", &titleTextLeft}, {"title_text_top", &titleTextTop},
              {"top_left", &topLeft},             {"top_right", &topRight},
              {"top_height", &topHeight},         {"top_tile", &topTile},
              {"menu_offset", &menuOffset},       {"menu_width", &menuWidth},
              {"menu_left", &menuLeft},           {"menu_right", &menuRight},
              {"menu_tile", &menuTile},           {"bottom_left", &bottomLeft},
              {"bottom_right", &bottomRight},     {"bottom_height", &bottomHeight},
              {"bottom_tile", &bottomTile},       {"left_width", &leftWidth},
              {"left_top", &leftTop},             {"left_bottom", &leftBottom},
              {"left_tile", &leftTile},           {"right_width", &rightWidth},
              {"right_top", &rightTop},           {"right_bottom", &rightBottom},
              {"right_tile", &rightTile},         {"back_left", &backLeft},
              {"back_right", &backRight},         {"back_top", &backTop},
              {"back_bottom", &backBottom},       {"font_window_height", &windowFontHeight}};
  for (const IntKey& i : ints)
    if (std::strcmp(key, i.key) == 0) return void(*i.field = SkinValue(value));

  const int number = SkinValue(value);
  // Font sizes are written as positive numbers in the skin and stored negated:
  // "font_title_size=22" gives -22, the same sign as the sizes in Init. font_window_height keeps
  // its sign.
  if (std::strcmp(key, "font_title_size") == 0) titleFontSize = -number;
  else if (std::strcmp(key, "font_window_size") == 0) windowFontSize = -number;
  else if (std::strcmp(key, "font_title_color") == 0) titleFontColour = static_cast<uint32_t>(number);
  else if (std::strcmp(key, "font_window_color") == 0) windowFontColour = static_cast<uint32_t>(number);
}

void TWindow::InitTexture() {
  char path[256];
  // Directory and name are joined with nothing between them, so the directory value has to end
  // with its own separator.
  std::snprintf(path, sizeof path, "%s%s", directory, windowImage);
  windowTexture = pTextureMng->CreateTexture(path, 0, 0);
  std::snprintf(path, sizeof path, "%s%s", directory, backImage);
  backTexture = pTextureMng->CreateTexture(path, 0, 0);
  if (windowMaterial) windowMaterial->texture = windowTexture;
  if (backMaterial) backMaterial->texture = backTexture, backMaterial->alpha = 1;
  // Without a texture the earlier width and height stay, and the texel factors below are computed
  // from them.
  if (windowTexture) windowTextureWidth = windowTexture->width, windowTextureHeight = windowTexture->height;
  if (backTexture) backTextureWidth = backTexture->width, backTextureHeight = backTexture->height;
  // A skin without a window texture keeps factors of 0 instead of dividing by 0.
  texelU = windowTextureWidth > 0 ? 1.0f / static_cast<float>(windowTextureWidth) : 0.0f;
  texelV = windowTextureHeight > 0 ? 1.0f / static_cast<float>(windowTextureHeight) : 0.0f;
  if (titleFont) titleFont->SetFont(titleFontName, titleFontSize), titleFont->colour = titleFontColour;
  if (windowFont) windowFont->SetFont(windowFontName, windowFontSize), windowFont->colour = windowFontColour;
}

// Draws one piece of the frame texture. An uw or vh of -1 takes as many texture pixels as screen
// pixels: with a 256 pixel wide texture, u = 64 and w = 32 cover coordinates 0.25 to 0.375. Empty
// or negative sizes draw nothing, so Render can pass leftover widths unchecked.
void TWindow::DrawRect(int x, int y, int w, int h, int u, int v, int uw, int vh) {
  if (w <= 0 || h <= 0) return;
  if (uw == -1) uw = w;
  if (vh == -1) vh = h;
  const auto f = [](int n) { return static_cast<float>(n); };
  pCanvas->FillRect(Corner(f(x), f(y), f(u) * texelU, f(v) * texelV),
                    Corner(f(x + w), f(y + h), f(u + uw) * texelU, f(v + vh) * texelV), 1);
}

void TWindow::DrawRectTileRight(int x, int y, int w, int h, int u, int v, int tile) {
  // A tile below 1 would keep the loop from advancing.
  if (tile < 1) return;
  // The last tile is cut to the space left but still shows the whole tile, squeezed. A width of
  // 100 with tile 30 draws at 0, 30 and 60, then 10 pixels at 90.
  for (int px = x; px < x + w; px += tile) DrawRect(px, y, tile < x + w - px ? tile : x + w - px, h, u, v, tile, h);
}

void TWindow::DrawRectTileDown(int x, int y, int w, int h, int u, int v, int tile) {
  if (tile < 1) return;
  for (int py = y; py < y + h; py += tile) DrawRect(x, py, w, tile < y + h - py ? tile : y + h - py, u, v, w, tile);
}

void TWindow::Render(const char* title, int x, int y, int w, int h) {
  const int W = windowTextureWidth, H = windowTextureHeight;
  if (backMaterial) backMaterial->Apply(1, 0);
  pCanvas->colour = 0xC0FFFFFF;
  // A size of 1 stands in for a missing background texture to avoid dividing by 0.
  const float bw = backTextureWidth > 0 ? static_cast<float>(backTextureWidth) : 1.0f;
  const float bh = backTextureHeight > 0 ? static_cast<float>(backTextureHeight) : 1.0f;
  // The background goes first, inside the borders. Its coordinates exceed 1 so that the texture
  // repeats: an inner width of 320 over a 128 pixel texture gives 2.5 repeats.
  pCanvas->FillRect(Corner(static_cast<float>(x + leftWidth), static_cast<float>(y + topHeight), 0.0f, 0.0f),
                    Corner(static_cast<float>(x + w - rightWidth), static_cast<float>(y + h - bottomHeight),
                           static_cast<float>(w - leftWidth - rightWidth) / bw,
                           static_cast<float>(h - topHeight - bottomHeight) / bh),
                    1);
  if (windowMaterial) windowMaterial->Apply(1, 0);
  pCanvas->colour = 0xFFFFFFFF;

  // The corner starts at leftWidth because the left column, drawn further down, covers the pixels
  // before it. If the title tab begins inside the corner, the piece stops at menuOffset.
  if (leftWidth < topLeft) {
    if (topLeft < menuOffset || menuOffset == 0)
      DrawRect(x + leftWidth, y, topLeft - leftWidth, topHeight, leftWidth, 0, -1, -1);
    else if (leftWidth < menuOffset)
      DrawRect(x + leftWidth, y, menuOffset - leftWidth, topHeight, leftWidth, 0, -1, -1);
  }
  // With a tab, the top strip starts behind it; the tab's middle is 100 pixels wide. Offsets of
  // 20, 10 and 10 put the start at x + 140.
  if (menuTile <= 0)
    DrawRectTileRight(x + topLeft, y, w - topLeft - topRight, topHeight, topLeft, 0, topTile);
  else
    DrawRectTileRight(x + menuOffset + menuLeft + menuRight + 100, y,
                      w - menuOffset - menuLeft - menuRight - topRight - 100, topHeight, topLeft, 0, topTile);
  if (rightWidth < topRight) DrawRect(x + w - topRight, y, topRight - rightWidth, topHeight, W - topRight, 0, -1, -1);

  // Bottom and right pieces are located from the far edges of the texture, so they depend on its
  // real size.
  const int by = y + h - bottomHeight, bv = H - bottomHeight;
  if (leftWidth < bottomLeft) DrawRect(x + leftWidth, by, bottomLeft - leftWidth, bottomHeight, leftWidth, bv, -1, -1);
  DrawRectTileRight(x + bottomLeft, by, w - bottomLeft - bottomRight, bottomHeight, bottomLeft, bv, bottomTile);
  if (rightWidth < bottomRight)
    DrawRect(x + w - bottomRight, by, bottomRight - rightWidth, bottomHeight, W - bottomRight, bv, -1, -1);

  // The left column is a fixed top, a tiled middle taking the remaining height, and a fixed
  // bottom; the right column mirrors it.
  DrawRect(x, y, leftWidth, leftTop, 0, 0, -1, -1);
  DrawRectTileDown(x, y + leftTop, leftWidth, h - leftTop - leftBottom, 0, leftTop, leftTile);
  DrawRect(x, y + h - leftBottom, leftWidth, leftBottom, 0, H - leftBottom, -1, -1);

  const int rx = x + w - rightWidth, ru = W - rightWidth;
  DrawRect(rx, y, rightWidth, rightTop, ru, 0, -1, -1);
  DrawRectTileDown(rx, y + rightTop, rightWidth, h - rightTop - rightBottom, ru, rightTop, rightTile);
  DrawRect(rx, y + h - rightBottom, rightWidth, rightBottom, ru, H - rightBottom, -1, -1);

  DrawRect(x + menuOffset, y, menuLeft, topHeight, menuOffset, 0, -1, -1);
  DrawRectTileRight(x + menuOffset + menuLeft, y, 100, topHeight, menuOffset + menuLeft, 0, menuTile);
  // The tab's right end is taken from the end of its area in the texture, whatever width its
  // middle has on screen.
  DrawRect(x + menuOffset + menuLeft + 100, y, menuRight, topHeight, menuOffset + menuWidth - menuRight, 0, -1, -1);

  pCanvas->colour = 0xFFFFFF;
  pCanvas->BeginDraw();
  pCanvas->BeginDraw();
  pCanvas->SetFont(titleFont);
  pCanvas->DrawText(static_cast<float>(x + titleTextLeft), static_cast<float>(y + titleTextTop), title ? title : "");
  pCanvas->EndDraw();
}

// Built at load after the material and font managers, with empty geometry and no textures.
__attribute__((init_priority(2029))) static TWindow aWindow;
// The address is valid from the start, but the window behind it is usable only after its
// constructor has run.
TWindow* const pWindow = &aWindow;
