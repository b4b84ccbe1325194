// Drawing of menus and dialog boxes: flat boxes in the system's grey with black text, the
// highlighted menu item inverted, grey text for items that cannot be chosen.
#include "platform/win/overlay.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <strings.h>

#include "platform/gdi/font.h"
#include "platform/win/window_internal.h"

namespace {

// Each colour has 0xFF in its alpha byte, so what Fill writes is opaque; Blend forces the same
// byte, and the two can be mixed on one pixel.
constexpr uint32_t kFace = 0xFFD4D0C8u, kShadow = 0xFF808080u, kText = 0xFF000000u, kLight = 0xFFFFFFFFu;
constexpr uint32_t kHighlight = 0xFF0A246Au, kGrey = 0xFF808080u, kTitle = 0xFF0A246Au, kField = 0xFFFFFFFFu;

// A view of the caller's pixels, which it doesn't own. Fill and Frame take screen coordinates and
// subtract (ox, oy) themselves; Blend takes client coordinates, so its caller must subtract first.
struct Canvas {
  uint32_t* pixels;
  int width, height, pitch;
  int ox, oy;  // screen position of the client area

  // Right and bottom are exclusive. With ox 100, a box from 90 to 120 fills columns 0 to 19. A box
  // wholly off the picture leaves an empty row range, or an empty column range through the max
  // with l.
  void Fill(RECT r, uint32_t c) {
    const int l = std::max<int>(r.left - ox, 0), t = std::max<int>(r.top - oy, 0);
    const int rr = std::min<int>(r.right - ox, width), b = std::min<int>(r.bottom - oy, height);
    for (int y = t; y < b; ++y) {
      // The pitch counts bytes, so the row address is worked out on a byte pointer before it
      // becomes a pixel pointer again.
      uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
      std::fill(row + l, row + std::max(l, rr), c);
    }
  }
  // The dark edges are drawn last and so own the top-right and bottom-left corners. Callers swap
  // the two colours to make a box look sunken instead of raised.
  void Frame(RECT r, uint32_t light, uint32_t dark) {
    Fill(RECT{r.left, r.top, r.right, r.top + 1}, light);
    Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, light);
    Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
  }
  // Moves each colour byte of the pixel towards c by a/255. Over 212, black at coverage 128 gives
  // 212 - 106 = 106; coverage 255 gives c exactly.
  void Blend(int x, int y, uint32_t c, int a) {
    if (x < 0 || y < 0 || x >= width || y >= height || a <= 0) return;
    uint32_t* p = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch) + x;
    uint32_t out = 0xFF000000u;
    for (int s = 0; s < 24; s += 8) {
      const int d = static_cast<int>((*p >> s) & 0xFF), v = static_cast<int>((c >> s) & 0xFF);
      out |= static_cast<uint32_t>(d + (v - d) * a / 255) << s;
    }
    *p = out;
  }
};

// The font is made at the first call and shared from then on. The result may be tested for null,
// as Text does before it measures anything.
gdi::Font* UiFont() {
  static std::shared_ptr<gdi::Font> font = [] {
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    return gdi::Font::Create(lf);
  }();
  return font.get();
}

// Text with its top-left corner at (x, y) in screen pixels, clipped to the box; '&' marks the
// next character (drawn underlined) and a tab starts a right-aligned part.
void Text(Canvas& c, int x, int y, const std::string& text, uint32_t colour, const RECT& clip) {
  gdi::Font* f = UiFont();
  if (!f) return;
  const int baseline = y + f->ascent();
  int pen = x;
  bool underline = false;
  for (size_t k = 0; k < text.size(); ++k) {
    uint8_t ch = static_cast<uint8_t>(text[k]);
    // An '&' that ends the text has no character to mark, so it is drawn as itself.
    if (ch == '&' && !underline && k + 1 < text.size() && text[k + 1] != '&') {
      underline = true;
      continue;
    }
    if (ch == '\t') {
      // Jumps to a column 80 pixels before the clip's right edge, but at least 16 past the pen, so
      // the parts don't touch. With the edge at 200, a pen at 60 goes to 120 and one at 110 goes
      // to 126.
      pen = std::max(pen + 16, static_cast<int>(clip.right) - 80);
      continue;
    }
    const gdi::Glyph& g = f->glyph(ch);
    for (int gy = 0; gy < g.height; ++gy)
      for (int gx = 0; gx < g.width; ++gx) {
        const int sx = pen + g.left + gx, sy = baseline - g.top + gy;
        // This test is in screen coordinates, against the item's own box; Blend then tests again
        // against the picture, which may cut the box off.
        if (sx < clip.left || sx >= clip.right || sy < clip.top || sy >= clip.bottom) continue;
        c.Blend(sx - c.ox, sy - c.oy, colour, g.coverage[static_cast<size_t>(gy) * g.width + gx]);
      }
    if (underline) {
      c.Fill(RECT{pen, baseline + 1, pen + g.advance, baseline + 2}, colour);
      underline = false;
    }
    pen += g.advance;
  }
}

// The item flags tested here as numbers have the values of menu.h: 0x0800 MF_SEPARATOR, 0x0003
// MF_GRAYED or MF_DISABLED, 0x0008 MF_CHECKED and 0x0010 MF_POPUP.
void DrawMenu(Canvas& c, const win_internal::MenuView& m) {
  c.Fill(m.rect, kFace);
  if (!m.bar) c.Frame(m.rect, kLight, kShadow);
  for (size_t k = 0; k < m.items.size(); ++k) {
    const win_internal::MenuItemView& i = m.items[k];
    const RECT& r = i.rect;
    if (i.flags & 0x0800) {  // separator
      // A dark row above a light one looks like a groove. The continue below keeps a separator
      // from being highlighted or given text.
      const int mid = (r.top + r.bottom) / 2;
      c.Fill(RECT{r.left + 2, mid, r.right - 2, mid + 1}, kShadow);
      c.Fill(RECT{r.left + 2, mid + 1, r.right - 2, mid + 2}, kLight);
      continue;
    }
    const bool lit = static_cast<int>(k) == m.highlight;
    if (lit) c.Fill(r, kHighlight);
    const bool grey = (i.flags & 0x0003) != 0;
    // Grey is tested first, so an item that cannot be chosen keeps its grey text even while the
    // highlight lies on it.
    const uint32_t colour = grey ? kGrey : lit ? kLight : kText;
    // Pop-up items leave 20 pixels at the left, where the check mark is drawn at 6; bar items have
    // no marks and need only 8.
    const int left = m.bar ? r.left + 8 : r.left + 20;
    Text(c, left, r.top + 3, i.text, colour, r);
    if ((i.flags & 0x0008) && !m.bar) Text(c, r.left + 6, r.top + 3, "\xD7", colour, r);  // checked
    if ((i.flags & 0x0010) && !m.bar) Text(c, r.right - 14, r.top + 3, ">", colour, r);   // pop-up
  }
}

// The dialog's position is in screen pixels and its children's positions are relative to it. The
// frame lies outside the box: 3 pixels at the sides and bottom, and 22 above, which hold the title
// strip.
void DrawDialog(Canvas& c, HWND d) {
  const RECT box{d->x, d->y, d->x + d->width, d->y + d->height};
  c.Fill(RECT{box.left - 3, box.top - 22, box.right + 3, box.bottom + 3}, kFace);
  c.Frame(RECT{box.left - 3, box.top - 22, box.right + 3, box.bottom + 3}, kLight, kShadow);
  const RECT title{box.left - 1, box.top - 20, box.right + 1, box.top - 2};
  c.Fill(title, kTitle);
  Text(c, title.left + 4, title.top + 2, d->title, kLight, title);
  for (HWND w : d->children) {
    const RECT r{d->x + w->x, d->y + w->y, d->x + w->x + w->width, d->y + w->y + w->height};
    const std::string& cls = w->className;
    const uint32_t colour = w->enabled ? kText : kGrey;
    auto is = [&](const char* name) { return strcasecmp(cls.c_str(), name) == 0; };
    if (is("BUTTON")) {
      const DWORD kind = w->style & 0xF;
      // The low four style bits are the button kind: 0x3 is an automatic check box, 0x9 an
      // automatic radio button and 0x1 the default push button, which gets a second frame one
      // pixel outside its box.
      if (kind == 0x3 || kind == 0x9) {
        const RECT mark{r.left, r.top + (w->height - 12) / 2, r.left + 12, r.top + (w->height - 12) / 2 + 12};
        c.Fill(mark, kField);
        c.Frame(mark, kShadow, kLight);
        if (w->check) c.Fill(RECT{mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3}, kText);
        Text(c, r.left + 16, r.top + (w->height - 14) / 2, w->title, colour, r);
      } else {
        c.Frame(r, kLight, kText);
        if (kind == 0x1) c.Frame(RECT{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, kText, kText);
        Text(c, r.left + 8, r.top + (w->height - 14) / 2, w->title, colour, r);
      }
    } else if (is("COMBOBOX") || is("EDIT")) {
      // The field is at most 20 rows high whatever the control's height, so a combo box of height
      // 80 still shows a single line.
      const RECT field{r.left, r.top, r.right, r.top + std::min<int>(w->height, 20)};
      c.Fill(field, kField);
      c.Frame(field, kShadow, kLight);
      // The empty string makes the whole expression a temporary, which the reference keeps alive
      // to the end of the block. A selection that isn't negative must be a valid index into items.
      const std::string& shown =
          is("EDIT") ? w->title : (w->selection >= 0 ? w->items[w->selection].first : std::string());
      Text(c, field.left + 3, field.top + 3, shown, colour, field);
    } else if (is("LISTBOX")) {
      c.Fill(r, kField);
      c.Frame(r, kShadow, kLight);
      for (size_t k = 0; k < w->items.size(); ++k) {
        const RECT row{r.left + 1, r.top + 1 + static_cast<LONG>(k) * 16, r.right - 1, r.top + 17 + static_cast<LONG>(k) * 16};
        // Rows are 16 pixels high and one that doesn't fit whole ends the list. At height 50 the
        // row bottoms are 17, 33 and 49; the fourth, at 65, is left out.
        if (row.bottom > r.bottom) break;
        const bool lit = static_cast<int>(k) == w->selection;
        if (lit) c.Fill(row, kHighlight);
        Text(c, row.left + 2, row.top + 1, w->items[k].first, lit ? kLight : colour, row);
      }
    } else {
      Text(c, r.left, r.top, w->title, colour, r);
    }
  }
}

}  // namespace

bool WinNothingOpen() { return win_internal::OverlayCount() == 0; }

void WinDrawOverlays(HWND hwnd, uint32_t* pixels, int width, int height, int pitch) {
  // The counter is tested first, so a frame with nothing open costs no search of the window list.
  if (WinNothingOpen() || !win_internal::IsLive(hwnd) || !pixels) return;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  Canvas c{pixels, width, height, pitch, origin.x, origin.y};
  // Dialogs are drawn before menus, so an open menu covers a dialog it overlaps.
  for (HWND d : win_internal::OpenDialogs(hwnd)) DrawDialog(c, d);
  for (const win_internal::MenuView& m : win_internal::OpenMenus(hwnd)) DrawMenu(c, m);
}
