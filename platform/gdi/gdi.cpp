// Device contexts, font objects, text output and DIB blits onto surfaces.
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/ddraw/blit.h"
#include "platform/ddraw/surface_memory.h"
#include "platform/gdi/font.h"
#include "platform/gdi/surface_dc.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

namespace gdi {
namespace {

using ddraw::FormatInfo;
using ddraw::SurfaceMemory;

// What an HFONT points to. A handle counts as valid only while its pointer is in g_fonts. The Font
// is shared with the contexts that selected it, so deleting the handle does not take it away from
// them.
struct FontHandle {
  std::shared_ptr<Font> font;
  bool stock = false;
};

// What an HDC points to, valid while listed in g_dcs. The selected pointer is only handed back by
// SelectObject and never followed, because its handle may be gone; drawing goes through the font
// member instead.
struct Dc {
  IDirectDrawSurface7* surface = nullptr;  // null: a window context (measuring only)
  FontHandle* selected = nullptr;          // handle last selected, may be deleted since
  std::shared_ptr<Font> font;              // the font in use (kept alive while selected)
  COLORREF text = RGB(0, 0, 0);
  COLORREF background = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
};

// Guards both handle sets, the contexts, the glyph caches inside the fonts and the shared state of
// the font lookups. Being recursive, it lets a thread that already holds it enter another of these
// functions.
std::recursive_mutex g_mutex;
std::unordered_set<FontHandle*> g_fonts;
std::unordered_set<Dc*> g_dcs;

// Call with g_mutex held, as the first call adds to g_fonts. The handle exists even when no face
// could be loaded; its font is then null, which the text functions check through font_of.
FontHandle* default_font() {
  static FontHandle* stock = [] {
    LOGFONTA lf{};
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    auto* h = new FontHandle{Font::Create(lf), true};
    g_fonts.insert(h);
    return h;
  }();
  return stock;
}

// Checks the pointer against the live set before anything reads through it, so a stale or foreign
// handle yields null instead of a bad access.
Dc* find_dc(HDC hdc) {
  auto* dc = reinterpret_cast<Dc*>(hdc);
  return (dc && g_dcs.count(dc)) ? dc : nullptr;
}

// A context starts without a font and takes the default one when first measured or drawn with.
// Null means that the default could not be created either.
Font* font_of(Dc& dc) {
  if (!dc.font) dc.font = default_font()->font;
  return dc.font.get();
}

// The set holds plain pointers, so the context lives until ReleaseDC or destroy_surface_dc deletes
// it.
HDC new_dc(IDirectDrawSurface7* surface) {
  auto* dc = new Dc();
  dc->surface = surface;
  g_dcs.insert(dc);
  return reinterpret_cast<HDC>(dc);
}

// COLORREF keeps red in the low byte, ARGB keeps blue there: RGB(255, 128, 0) is 0x000080FF and
// becomes 0xFFFF8000.
inline uint32_t argb_of(COLORREF c) {
  return 0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// Right and bottom edges are exclusive. The first rectangle is overwritten even when the result is
// false, and may then be inverted, so callers must not go on using it as it is.
inline bool intersect(RECT& a, const RECT& b) {
  a.left = std::max(a.left, b.left);
  a.top = std::max(a.top, b.top);
  a.right = std::min(a.right, b.right);
  a.bottom = std::min(a.bottom, b.bottom);
  return a.left < a.right && a.top < a.bottom;
}

void fill(const SurfaceMemory& m, RECT r, const RECT& clip, COLORREF color) {
  if (!intersect(r, clip)) return;
  ddraw::fill_rect(m.bits, m.pitch, m.format->bytes, r, ddraw::pack_argb(*m.format, argb_of(color)));
}

// Blends the colour into one pixel with coverage 1..255.
inline void blend(const FormatInfo& f, uint8_t* p, uint32_t argb, uint32_t cov) {
  // Shortcut for 32-bit pixels laid out as xRGB or ARGB; other layouts take the unpacking path
  // below.
  if (f.bytes == 4 && f.r.shift == 16 && f.g.shift == 8 && f.b.shift == 0) {
    uint32_t d;
    std::memcpy(&d, p, 4);
    // Full coverage is handled apart because the shift below divides by 256: 255 * 255 + 128 is
    // 65153, which would come out as 254 rather than 255.
    if (cov == 255) {
      d = (d & 0xFF000000u) | (argb & 0x00FFFFFFu) | (f.a.bits ? 0xFF000000u : 0);
    } else {
      uint32_t inv = 255 - cov;
      // Red and blue are blended in one multiplication, 16 bits apart. Each sum is at most 255 *
      // 255 + 128, below 65536, so nothing carries from blue into red. The added 0x80 in each lane
      // rounds.
      uint32_t rb = ((argb & 0xFF00FF) * cov + (d & 0xFF00FF) * inv + 0x800080) >> 8 & 0xFF00FF;
      uint32_t g = ((argb & 0x00FF00) * cov + (d & 0x00FF00) * inv + 0x008000) >> 8 & 0x00FF00;
      d = (d & 0xFF000000u) | rb | g;
    }
    std::memcpy(p, &d, 4);
    return;
  }
  uint32_t raw = ddraw::read_pixel(p, f.bytes);
  uint32_t d = ddraw::unpack_argb(f, raw), out = 0;
  // Each 8-bit channel is weighted by coverage and rounded: 200 over 100 at coverage 51 gives
  // (10200 + 20400 + 127) / 255 = 120.
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t s = (argb >> shift) & 0xFF, t = (d >> shift) & 0xFF;
    out |= ((s * cov + t * (255 - cov) + 127) / 255) << shift;
  }
  ddraw::write_pixel(p, f.bytes, ddraw::pack_argb(f, out));
}

// Caller-supplied advances replace the font's own, one per byte. Without them each glyph is
// rendered on first use just to learn its advance.
int text_width(Font& font, const char* text, UINT count, const INT* dx) {
  int w = 0;
  for (UINT i = 0; i < count; ++i) w += dx ? dx[i] : font.advance(static_cast<uint8_t>(text[i]));
  return w;
}

// Paints in layers: the opaque rectangle, the background behind the text, the glyphs, then
// underline and strike-out. The point (x, y) is the top left of the text cell, not the baseline.
// Window contexts and depth or palette surfaces are refused; text that is clipped away entirely
// still counts as success.
BOOL draw_text(Dc& dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const INT* dx) {
  if (!text && count > 0) return FALSE;
  if (!dc.surface) return FALSE;
  SurfaceMemory m;
  if (!ddraw::read_surface_memory(dc.surface, &m) || m.format->depth || m.format->palette) return FALSE;
  // Where the text wrote, told to the surface at the end (its copies and presents take only that).
  struct Written {
    IDirectDrawSurface7* surface;
    RECT r{0, 0, 0, 0};
    void Add(const RECT& a) { ddraw::grow_bounds(r, a); }
    // Runs on each return below, so an opaque rectangle is reported even when the text itself is
    // clipped away.
    ~Written() {
      if (r.left < r.right) ddraw::surface_written(surface, r);
    }
  } written{dc.surface};
  Font& font = *font_of(dc);
  RECT clip{0, 0, static_cast<LONG>(m.width), static_cast<LONG>(m.height)};
  // A failed intersect can leave inverted edges, so the clip is reset to a plain empty rectangle.
  if ((options & ETO_CLIPPED) && rect && !intersect(clip, *rect)) clip = RECT{0, 0, 0, 0};
  if ((options & ETO_OPAQUE) && rect) {
    RECT surface{0, 0, static_cast<LONG>(m.width), static_cast<LONG>(m.height)};
    fill(m, *rect, (options & ETO_CLIPPED) ? clip : surface, dc.background);
    written.Add(*rect);
  }
  if (clip.left >= clip.right || clip.top >= clip.bottom) return TRUE;
  const int width = text_width(font, text, count, dx);
  // Must come before the glyphs, whose partly covered edges blend with whatever is already on the
  // surface.
  if (dc.bk_mode == OPAQUE) {
    fill(m, RECT{x, y, x + width, y + font.cell_height()}, clip, dc.background);
    written.Add(RECT{x, y, x + width, y + font.cell_height()});
  }

  const FormatInfo& f = *m.format;
  const uint32_t color = argb_of(dc.text);
  const int baseline = y + font.ascent();
  int pen = x;
  for (UINT i = 0; i < count; ++i) {
    const Glyph& g = font.glyph(static_cast<uint8_t>(text[i]));
    // With y = 10 and ascent 13 the baseline is row 23; a glyph whose top is 9 starts at row 14.
    const int gx = pen + g.left, gy = baseline - g.top;
    const int x0 = std::max<int>(gx, clip.left), x1 = std::min<int>(gx + g.width, clip.right);
    const int y0 = std::max<int>(gy, clip.top), y1 = std::min<int>(gy + g.height, clip.bottom);
    written.Add(RECT{x0, y0, x1, y1});
    for (int py = y0; py < y1; ++py) {
      // Indexed from the glyph's unclipped origin, so clipping the left or top skips coverage
      // instead of shifting the picture.
      const uint8_t* cov = g.coverage.data() + static_cast<size_t>(py - gy) * g.width;
      uint8_t* row = m.bits + static_cast<ptrdiff_t>(py) * m.pitch;
      for (int px = x0; px < x1; ++px)
        if (uint32_t c = cov[px - gx]) blend(f, row + static_cast<ptrdiff_t>(px) * f.bytes, color, c);
    }
    // The pen moves on even when the glyph was clipped out, so later characters keep their places.
    pen += dx ? dx[i] : g.advance;
  }
  const LOGFONTA& d = font.description();
  if (d.lfUnderline) {
    // Centres the line on its offset: thickness 3 at offset 2 covers the rows 1 to 3 below the
    // baseline.
    int top = baseline + font.underline_offset() - font.line_thickness() / 2;
    fill(m, RECT{x, top, x + width, top + font.line_thickness()}, clip, dc.text);
    written.Add(RECT{x, top, x + width, top + font.line_thickness()});
  }
  if (d.lfStrikeOut) {
    int top = baseline - font.strike_offset() - font.line_thickness() / 2;
    fill(m, RECT{x, top, x + width, top + font.line_thickness()}, clip, dc.text);
    written.Add(RECT{x, top, x + width, top + font.line_thickness()});
  }
  return TRUE;
}

// Call with g_mutex held. The caller owns the new handle until DeleteObject; null means that no
// face could be loaded.
HFONT make_font(const LOGFONTA& lf) {
  std::shared_ptr<Font> font = Font::Create(lf);
  if (!font) return nullptr;
  auto* h = new FontHandle{std::move(font), false};
  g_fonts.insert(h);
  return reinterpret_cast<HFONT>(h);
}

}  // namespace

// No reference is taken on the surface, so it has to outlive the context. End the context with
// destroy_surface_dc, as ReleaseDC refuses those that have a surface.
HDC create_surface_dc(IDirectDrawSurface7* surface) {
  if (!surface) return nullptr;
  std::lock_guard lock(g_mutex);
  return new_dc(surface);
}

// An unknown handle is ignored. Deleting the context also drops its share of the selected font.
void destroy_surface_dc(HDC hdc) {
  std::lock_guard lock(g_mutex);
  if (Dc* dc = find_dc(hdc)) {
    g_dcs.erase(dc);
    delete dc;
  }
}

}  // namespace gdi

using namespace gdi;

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                  DWORD pitch_and_family, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // Reduced to 0 or 1 first, since a plain cast to a byte would turn a nonzero value such as 256
  // into 0.
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strike_out ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
  // stays terminated and a longer one is cut. A null face leaves it empty, which the lookup treats
  // as Arial.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  std::lock_guard lock(g_mutex);
  return make_font(lf);
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return nullptr;
  LOGFONTA lf = *font;
  lf.lfFaceName[LF_FACESIZE - 1] = 0;  // a name filling the field has no terminator of its own
  std::lock_guard lock(g_mutex);
  return make_font(lf);
}

// A context that still has the font selected goes on drawing with it through its own share. The
// stock handle reports success but stays, as default_font keeps returning it.
BOOL DeleteObject(HGDIOBJ object) {
  std::lock_guard lock(g_mutex);
  auto* h = reinterpret_cast<FontHandle*>(object);
  if (!h || !g_fonts.count(h)) return FALSE;
  if (h->stock) return TRUE;
  g_fonts.erase(h);
  delete h;
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  auto* h = reinterpret_cast<FontHandle*>(object);
  if (!dc || !h || !g_fonts.count(h) || !h->font) return nullptr;
  // Before any selection the default handle is returned, so the usual pattern of selecting the old
  // object back works on a fresh context too.
  FontHandle* previous = dc->selected ? dc->selected : default_font();
  dc->selected = h;
  dc->font = h->font;
  return reinterpret_cast<HGDIOBJ>(previous);
}

// The top byte is cleared before storing, so a previous colour handed back can never equal
// CLR_INVALID.
COLORREF SetTextColor(HDC hdc, COLORREF color) {
  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->text, color & 0x00FFFFFFu);
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->background, color & 0x00FFFFFFu);
}

// Returns the previous mode; 0 signals failure and is neither of the two valid modes.
int SetBkMode(HDC hdc, int mode) {
  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bk_mode, mode);
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  // Refused before the cast to UINT, which would turn -1 into a count of about four billion.
  if (length < 0) return FALSE;
  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  if (!dc || !font_of(*dc)) return FALSE;
  return draw_text(*dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  if (!dc || !font_of(*dc)) return FALSE;
  return draw_text(*dc, x, y, options, rect, text, count, dx);
}

// Needs no surface, so it also works on a context from GetDC. The height is the font's cell height
// whatever the text, even for an empty string.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, SIZE* size) {
  if (!size || length < 0 || (!text && length > 0)) return FALSE;
  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  Font* font = dc ? font_of(*dc) : nullptr;
  if (!font) return FALSE;
  size->cx = text_width(*font, text, static_cast<UINT>(length), nullptr);
  size->cy = font->cell_height();
  return TRUE;
}

int AddFontResourceA(LPCSTR file) {
  if (!file || !*file) return 0;
  platform::HostPath host = platform::TranslatePath(file, platform::PathUse::Open);
  if (!host.ok) return 0;
  // Read through the path layer's open, so that no link swapped in leads the read outside; the
  // faces are then read from these bytes.
  std::string bytes;
  if (!platform::ReadWholeFile(file, bytes)) return 0;
  // Locked only now, so that reading the file does not hold up drawing on other threads.
  std::lock_guard lock(g_mutex);
  return add_font_file(host.path, std::move(bytes));
}

// Added faces stay known for the rest of the run; removing one only reports whether it exists.
BOOL RemoveFontResourceA(LPCSTR file) {
  if (!file || !*file) return FALSE;
  return platform::TranslatePath(file, platform::PathUse::Open).ok ? TRUE : FALSE;
}

// Every call makes a new context with default colours and font, whichever window is given; each
// needs its own ReleaseDC.
HDC GetDC(HWND) {
  std::lock_guard lock(g_mutex);
  return new_dc(nullptr);
}

int ReleaseDC(HWND, HDC hdc) {
  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  if (!dc || dc->surface) return 0;
  g_dcs.erase(dc);
  delete dc;
  return 1;
}

// Copies or stretches by picking the nearest earlier source pixel, without smoothing. Returns the
// source height on success, also when the target is entirely off the surface, and 0 when the
// arguments or the context are refused.
int StretchDIBits(HDC hdc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  if (!bits || !info || usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int bpp = h.biBitCount;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) return 0;
  if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return 0;
  if (wd <= 0 || hd <= 0 || ws <= 0 || hs <= 0) return 0;
  const LONG width = h.biWidth;
  // INT32_MIN has no positive counterpart, so it becomes 0 and is refused by the next check.
  const LONG height = h.biHeight > 0 ? h.biHeight : (h.biHeight == INT32_MIN ? 0 : -h.biHeight);
  if (height <= 0) return 0;
  // The sums are made in 64 bits so that a huge offset cannot wrap round and pass. Everything the
  // loops read then lies inside the image's width and height.
  if (xs < 0 || ys < 0 || xs + static_cast<int64_t>(ws) > width || ys + static_cast<int64_t>(hs) > height) return 0;
  const bool bottom_up = h.biHeight > 0;
  // DIB rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, so (120 + 31) / 32 = 4
  // words, or 16 bytes.
  const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;

  // Channel masks of 16- and 32-bit sources; colour table of 8-bit ones.
  DWORD masks[3] = {0, 0, 0};
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
  if (h.biCompression == BI_BITFIELDS) {
    std::memcpy(masks, table, sizeof(masks));
  } else if (bpp == 16) {
    // The standard layout of an uncompressed 16-bit DIB: five bits per channel with the top bit
    // ignored.
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bpp == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }
  // A count of zero, or one of 256 and above, means a full table. Pixel values past a shorter
  // table are drawn black instead of reading beyond it.
  const DWORD colours = bpp == 8 ? (h.biClrUsed && h.biClrUsed < 256 ? h.biClrUsed : 256) : 0;
  // Moves a masked channel down and scales it to 0..255: 0x0200 under mask 0x03E0 is 16 of 31,
  // giving 131. An empty mask returns early because __builtin_ctz is undefined for zero.
  auto channel = [](uint32_t v, DWORD mask) -> uint32_t {
    if (!mask) return 0;
    int shift = __builtin_ctz(mask);
    uint32_t max = mask >> shift;
    return ((v & mask) >> shift) * 255u / max;
  };

  std::lock_guard lock(g_mutex);
  Dc* dc = find_dc(hdc);
  if (!dc || !dc->surface) return 0;
  SurfaceMemory m;
  if (!ddraw::read_surface_memory(dc->surface, &m) || m.format->depth || m.format->palette) return 0;
  const FormatInfo& f = *m.format;
  RECT clip{xd, yd, xd + wd, yd + hd};
  // Only the clip shrinks; xd, yd, wd and hd keep their values, so the scaling below still counts
  // from the unclipped corner.
  if (!ddraw::clip_rect(clip, static_cast<LONG>(m.width), static_cast<LONG>(m.height))) return hs;
  // The picture's rectangle is all it writes.
  ddraw::surface_written(dc->surface, clip);
  const auto* src = static_cast<const uint8_t*>(bits);
  // Source and target pixels then differ at most in the top byte, so whole rows can be copied. The
  // heights may still differ, as the source row is chosen afresh for each target row.
  const bool direct = bpp == 32 && h.biCompression == BI_RGB && f.bytes == 4 && f.r.shift == 16 && f.g.shift == 8 &&
                      f.b.shift == 0 && wd == ws;
  for (LONG y = clip.top; y < clip.bottom; ++y) {
    // Row of the source rectangle shown at this destination row (top to bottom on screen). For a
    // bottom-up DIB the source rectangle's origin is its lower-left corner.
    int64_t sr = static_cast<int64_t>(y - yd) * hs / hd;
    // Bottom-up with ys = 0, hs = 10 and hd = 20: target row 5 shows source row 2 from the top,
    // stored as image row 7.
    int64_t image_row = bottom_up ? (ys + hs - 1 - sr) : (ys + sr);
    const uint8_t* row = src + static_cast<size_t>(image_row) * stride;
    uint8_t* out = m.bits + static_cast<ptrdiff_t>(y) * m.pitch;
    if (direct) {
      // Skips the source pixels that fall left of the clip: with xd = -3 the copy begins three
      // pixels in.
      const uint8_t* from = row + static_cast<size_t>(xs + (clip.left - xd)) * 4;
      uint8_t* to = out + static_cast<ptrdiff_t>(clip.left) * 4;
      const uint32_t alpha = f.a.bits ? 0xFF000000u : 0;
      const LONG n = clip.right - clip.left;
      // Two pixels per 64-bit word, then the odd one.
      const uint64_t keep = 0x00FFFFFF00FFFFFFull, alpha2 = (uint64_t{alpha} << 32) | alpha;
      LONG x = 0;
      for (; x + 2 <= n; x += 2) {
        uint64_t v;
        std::memcpy(&v, from + 4 * x, 8);
        // The fourth byte of such a source carries no alpha, so it is replaced: 0xFF when the
        // surface has alpha bits, else 0. The memcpy calls allow for unaligned rows.
        v = (v & keep) | alpha2;
        std::memcpy(to + 4 * x, &v, 8);
      }
      for (; x < n; ++x) {
        uint32_t v;
        std::memcpy(&v, from + 4 * x, 4);
        v = (v & 0x00FFFFFFu) | alpha;
        std::memcpy(to + 4 * x, &v, 4);
      }
      continue;
    }
    for (LONG x = clip.left; x < clip.right; ++x) {
      // Stretching 4 pixels to 8, target offset 5 reads source pixel 5 * 4 / 8 = 2. The product is
      // 64-bit so that large sizes do not overflow.
      size_t sx = static_cast<size_t>(xs + static_cast<int64_t>(x - xd) * ws / wd);
      uint32_t argb;
      if (bpp == 8) {
        uint8_t i = row[sx];
        RGBQUAD q = i < colours ? table[i] : RGBQUAD{0, 0, 0, 0};
        argb = 0xFF000000u | (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
      } else if (bpp == 24) {
        // 24-bit pixels are stored blue, green, red.
        const uint8_t* p = row + sx * 3;
        argb = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
      } else {
        uint32_t v = ddraw::read_pixel(row + sx * (bpp / 8), static_cast<uint32_t>(bpp / 8));
        argb = 0xFF000000u | (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
      }
      ddraw::write_pixel(out + static_cast<ptrdiff_t>(x) * f.bytes, f.bytes, ddraw::pack_argb(f, argb));
    }
  }
  return hs;
}
