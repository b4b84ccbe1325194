// GDI fonts and their manager.
#include "engine3d/win/winfont.h"

#include "engine3d/model/listops.h"

namespace {
__attribute__((init_priority(2019))) TWinFontMng aFontMng;
}

TFontMng* const pFontMng = &aFontMng;

TWinFont::~TWinFont() {
  if (handle) DeleteObject(handle);
  handle = nullptr;
}

// Returns 1 when the font is already made and 0 after making it. The old GDI font is deleted
// first, since overwriting the handle would leak it.
int TWinFont::Create() {
  if (created == 1) return 1;
  created = 1;
  if (handle) DeleteObject(handle);
  handle = CreateFontA(height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, faceName);
  return 0;
}

TWinFontMng::~TWinFontMng() { ReleaseListEntries(fonts); }

TFont* TWinFontMng::CreateFont(const char* face, int fontHeight) {
  auto* f = new TWinFont;
  fonts.Add(f);
  f->SetFont(face, fontHeight);
  return f;
}

// A font that is not in the list is left untouched, and the result is 0 in that case too.
int TWinFontMng::DeleteFont(TFont* font) {
  if (RemoveListEntry(fonts, font)) ReleaseOwnedItem(font);
  return 0;
}
