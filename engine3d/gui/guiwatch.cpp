// Skinned watch windows and the five static ones.
#include "engine3d/gui/guiwatch.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine3d/gui/gui.h"
#include "engine3d/model/device.h"
#include "engine3d/model/texture.h"

// Stores watch lines and draws them inside the window skin. Both Add forms format into a local
// buffer first, then take the lock to store the line through TSysWatch. Render holds the same lock
// while it draws the frame, lets Glide advance the scroll, and draws the visible lines and the
// input line. The skin must be built before these windows are drawn.
void TGuiWatch::Add(int value, const char* format, ...) {
  char line[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::lock_guard<std::recursive_mutex> hold(lock);
  TSysWatch::Add(value, "%s", line);
}

void TGuiWatch::Add(const char* format, ...) {
  char line[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::lock_guard<std::recursive_mutex> hold(lock);
  // The finished text goes through "%s" so that a percent sign in it is not read as a format
  // again. Lines are cut at 127 characters.
  TSysWatch::Add("%s", line);
}

void TGuiWatch::Clear() {
  std::lock_guard<std::recursive_mutex> hold(lock);
  TSysWatch::Clear();
}

int TGuiWatch::InputKey(const char* keys) {
  // The lock is recursive, so code run from here on the same thread may call Add on this watch
  // without blocking itself.
  std::lock_guard<std::recursive_mutex> hold(lock);
  return TSysWatch::InputKey(keys);
}

void TGuiWatch::Prepare() {
  if (pWindow->backTexture) pWindow->backTexture->Restore();
  if (pWindow->windowTexture) pWindow->windowTexture->Restore();
}

int TGuiWatch::Glide() {
  const int room = static_cast<int>(height - static_cast<float>(pWindow->topHeight) -
                                    static_cast<float>(pWindow->bottomHeight));
  // A height of 200 with borders of 20 and 10 leaves 170, so 170 / 15 + 1 = 12 lines; input mode
  // gives one up for the typed line.
  int n = room / kLineHeight + 1;
  if (flags & kTakesKeys) --n;
  int target = count - n;
  if (target < 0) target = 0;
  // Each call covers a fifth of the remaining distance, so call it once per frame. For a target of
  // 18, scroll goes from 0 to 3.6, then 6.48.
  scroll = 0.2f * static_cast<float>(target) + 0.8f * scroll;
  return n;
}

void TGuiWatch::Render() {
  if (!(flags & kShown)) return;
  std::lock_guard<std::recursive_mutex> hold(lock);
  TWindow& skin = *pWindow;
  const int L = skin.leftWidth, R = skin.rightWidth, T = skin.topHeight, B = skin.bottomHeight;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y), iw = static_cast<int>(width),
            ih = static_cast<int>(height);
  skin.Render(name, ix, iy, iw, ih);
  if (TMaterial* m = pMaterialMng->FindMaterial("lambert1")) m->Apply(1, 0);

  const int n = Glide();
  int first = static_cast<int>(std::floor(scroll - 0.01f));
  int last = first + n + 1;
  if (first < 0) first = 0;
  if (last > count) last = count;
  float fraction = scroll - static_cast<float>(first);
  if (fraction < 0.0f) fraction = 0.0f;
  if (fraction > 1.0f) fraction = 1.0f;

  const float left = x + static_cast<float>(L), top = y + static_cast<float>(T);
  const float right = x + width - static_cast<float>(R), bottom = y + height - static_cast<float>(B);
  pCanvas->colour = 0xFFFFFF;
  pCanvas->BeginDraw();
  pCanvas->SetFont(skin.windowFont);
  if (skin.windowFont) skin.windowFont->colour = skin.windowFontColour;
  int d = 0;
  // Starting at -1 includes the line above first; clipping hides what lies outside the text area.
  for (int i = -1; i < last - first; ++i) {
    const int line = first + i;
    if (line < 0) continue;
    const float offset = (static_cast<float>(i) - fraction) * kLineHeight;
    pCanvas->DrawTextClipped(left + 2.0f, top + offset, GetBuffer(line)->text, left, top, right, bottom);
    d = static_cast<int>(offset);
  }
  if (flags & kTakesKeys) {
    pCanvas->colour = 0xFFFFFF;
    // The separator sits 20 pixels below the top of the last drawn line, whose offset d holds.
    const float ly = top + static_cast<float>(d + 20);
    TVector a(left + 2.0f, ly, 0.0f), b(right - 2.0f, ly, 0.0f);
    pCanvas->DrawLine3D(&a, &b, -1);
    char text[132];
    std::snprintf(text, sizeof text, ":>%s", inputLine);
    const float m = static_cast<float>(last - first);
    pCanvas->DrawTextClipped(left + 2.0f, top + (m - fraction) * kLineHeight + 5.0f, text, left, top, right, bottom);
  }
  pCanvas->EndDraw();
}

// Built at load right after the window skin, in this order.
__attribute__((init_priority(2030))) static TGuiWatch aWatch;
__attribute__((init_priority(2031))) static TGuiWatch aConsole;
__attribute__((init_priority(2032))) static TGuiWatch aInfo;
__attribute__((init_priority(2033))) static TGuiWatch aDebug;
__attribute__((init_priority(2034))) static TGuiWatch aDebug2;

TWatch* const pWatch = &aWatch;
TWatch* const pConsole = &aConsole;
TWatch* const pInfo = &aInfo;
TWatch* const pDebug = &aDebug;
TWatch* const pDebug2 = &aDebug2;
