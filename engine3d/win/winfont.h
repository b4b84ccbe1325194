// GDI fonts and the font manager behind pFontMng. A font is a description until the canvas
// selects it: the GDI font is made at the first Create after the description changed.
#pragma once

#include "engine3d/model/device.h"
#include "platform/gdi/gdi.h"

class TWinFont final : public TFont {
 public:
  TWinFont() = default;
  TWinFont(const TWinFont&) = delete;
  TWinFont& operator=(const TWinFont&) = delete;
  ~TWinFont() override;  // deletes the GDI font
  int Create() override;

  HFONT handle = nullptr;
};

class TWinFontMng final : public TFontMng {
 public:
  TWinFontMng() = default;
  TWinFontMng(const TWinFontMng&) = delete;
  TWinFontMng& operator=(const TWinFontMng&) = delete;
  ~TWinFontMng() override;  // releases every font
  // Always a new font, also for a face and height already present.
  TFont* CreateFont(const char* face, int fontHeight) override;
  int DeleteFont(TFont* font) override;
  int GetFontCount() override { return fonts.count; }
  TFont* GetFont(int index) override { return fonts[index]; }

  TArray<TFont*> fonts;
};
