// Surfaces and palettes: memory, descriptions, locks, attachments, blits, device contexts.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/ddraw/blit.h"
#include "platform/ddraw/objects.h"
#include "platform/gdi/surface_dc.h"

namespace ddraw {
namespace {

std::mutex g_live_mutex;
// Starting at 0 and handing out the value plus one keeps 0 free to mean that the contents are
// unknown. One counter serves all surfaces, so no number is given out twice.
std::atomic<uint64_t> g_generations{0};  // the last generation given to a surface
// The set holds plain pointers without a reference; Make inserts and the destructor erases, both
// under g_live_mutex.
std::unordered_set<Surface*>& live_surfaces() {
  static std::unordered_set<Surface*> s;
  return s;
}

// Rows are 16-byte aligned and always carry padding beyond the pixels.
LONG pitch_for(uint32_t width, uint32_t bytes) {
  // For example, 101 pixels of 2 bytes are 202 bytes, rounded up to 208, plus 16 gives a pitch of
  // 224.
  uint32_t row = width * bytes;
  return static_cast<LONG>(((row + 15u) & ~15u) + 16u);
}

// A rectangle given by a caller: null means the whole surface. Inverted or wholly outside: false.
bool take_rect(const RECT* in, uint32_t w, uint32_t h, RECT* out) {
  RECT r = in ? *in : RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
  if (r.left >= r.right || r.top >= r.bottom) return false;
  *out = r;
  // Only a copy is clipped, to test for overlap. The caller gets the rectangle as given, because
  // Blt needs its full size to work out scale and offsets.
  RECT c = r;
  return clip_rect(c, static_cast<LONG>(w), static_cast<LONG>(h));
}

// Alpha masks are left out of the comparison, so X8R8G8B8 and A8R8G8B8 can be blitted into each
// other as raw bytes. Z24S8 and S8Z24 have the same size but different masks, and are refused.
bool same_layout(const FormatInfo& a, const FormatInfo& b) {
  if (a.bytes != b.bytes || a.depth != b.depth || a.palette != b.palette) return false;
  if (a.depth) return a.z.mask() == b.z.mask() && a.s.mask() == b.s.mask();
  return a.r.mask() == b.r.mask() && a.g.mask() == b.g.mask() && a.b.mask() == b.b.mask();
}

void describe(const Surface& s, DWORD caps2, DWORD mip_count, DDSURFACEDESC2* d) {
  std::memset(d, 0, sizeof(*d));
  d->dwSize = sizeof(DDSURFACEDESC2);
  d->dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  d->dwWidth = s.width();
  d->dwHeight = s.height();
  d->lPitch = s.pitch();
  d->ddpfPixelFormat = s.format().ddpf;
  d->ddsCaps.dwCaps = s.caps();
  d->ddsCaps.dwCaps2 = caps2;
  if (s.caps() & DDSCAPS_MIPMAP) {
    d->dwFlags |= DDSD_MIPMAPCOUNT;
    d->dwMipMapCount = mip_count;
  }
}

}  // namespace

// ---- palette -----------------------------------------------------------------------------------
Palette::Palette(DWORD caps, const PALETTEENTRY* entries) : caps_(caps) {
  // With null entries SetEntries returns before it copies anything, and the table then stays zero.
  std::memset(entries_, 0, sizeof(entries_));
  SetEntries(0, 0, 256, entries);
}

HRESULT Palette::GetCaps(DWORD* caps) {
  if (!caps) return DDERR_INVALIDPARAMS;
  *caps = caps_;
  return DD_OK;
}
HRESULT Palette::GetEntries(DWORD, DWORD base, DWORD count, PALETTEENTRY* entries) {
  // Written as a subtraction because base + count could wrap around. From base 250, a count of 6
  // is accepted and 7 is refused.
  if (!entries || base >= 256 || count > 256 - base) return DDERR_INVALIDPARAMS;
  std::memcpy(entries, entries_ + base, count * sizeof(PALETTEENTRY));
  return DD_OK;
}
HRESULT Palette::SetEntries(DWORD, DWORD start, DWORD count, const PALETTEENTRY* entries) {
  if (!entries || start >= 256 || count > 256 - start) return DDERR_INVALIDPARAMS;
  std::memcpy(entries_ + start, entries, count * sizeof(PALETTEENTRY));
  for (DWORD i = start; i < start + count; ++i) {
    const PALETTEENTRY& e = entries_[i];
    // argb_ is the ready-made form of entries_ that read_surface_memory hands out, so both are
    // updated together. peFlags serves as alpha only for palettes created with DDPCAPS_ALPHA. No
    // surface generation moves when entries change.
    uint32_t a = (caps_ & DDPCAPS_ALPHA) ? e.peFlags : 0xFFu;
    argb_[i] = (a << 24) | (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
  }
  return DD_OK;
}

// ---- surface -----------------------------------------------------------------------------------
Surface* Surface::Make(DirectDraw* dd, uint32_t width, uint32_t height, PixelFormat format, DWORD caps, DWORD caps2) {
  const FormatInfo& f = format_info(format);
  LONG pitch = pitch_for(width, f.bytes);
  size_t size = static_cast<size_t>(pitch) * height;
  // The 64 extra bytes leave room to move the start of the pixels up to a 64-byte boundary.
  // Returns null when either allocation fails; the unique_ptr frees the memory if the second one
  // does.
  std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[size + 64]);
  if (!memory) return nullptr;
  auto* s = new (std::nothrow) Surface();
  if (!s) return nullptr;
  std::memset(memory.get(), 0, size + 64);
  s->dd_ = dd;
  // Each surface holds a reference to its DirectDraw object, given back at the end of the
  // destructor.
  dd->AddRef();
  s->width_ = width;
  s->height_ = height;
  s->pitch_ = pitch;
  s->format_ = &f;
  s->caps_ = caps;
  s->caps2_ = caps2;
  uintptr_t base = reinterpret_cast<uintptr_t>(memory.get());
  // If the address is 16 past a boundary, 48 bytes are skipped; the outer mask turns a skip of 64
  // into 0 when it is already aligned. This must be computed before the memory is moved away.
  s->bits_ = memory.get() + ((64 - (base & 63)) & 63);
  s->memory_ = std::move(memory);
  s->Changed();
  std::lock_guard lock(g_live_mutex);
  live_surfaces().insert(s);
  return s;
}

void Surface::Changed() {
  Changed(RECT{0, 0, static_cast<LONG>(width_), static_cast<LONG>(height_)});
}

// Records a step from the previous generation to a new one together with the rectangle it touched.
// ChangedSince later follows these steps backwards. An empty rectangle still makes a step, which
// is how locks and device contexts are opened and closed.
void Surface::Changed(const RECT& rect) {
  const bool open = locks_ > 0 || dc_ != nullptr;
  RECT r = rect;
  if (!clip_rect(r, static_cast<LONG>(width_), static_cast<LONG>(height_))) r = RECT{0, 0, 0, 0};
  std::lock_guard lock(changes_mutex_);
  const uint64_t before = generation_.load(std::memory_order_relaxed);
  // While a lock or device context is open, pixels can change at any moment, so the generation is
  // 0, meaning unknown. Lock at generation 7 records 7 -> 0 with its rectangle, and Unlock records
  // 0 -> 8 with an empty one.
  const uint64_t after = open ? 0 : g_generations.fetch_add(1, std::memory_order_relaxed) + 1;
  generation_.store(after, std::memory_order_relaxed);
  changes_[next_change_] = Change{before, after, r};
  next_change_ = (next_change_ + 1) % kChanges;
}

// Collects the bounds of everything touched since the given generation. If that is still the
// current one, the result is true with an empty rectangle. False means the history cannot tell,
// and the caller must treat the whole surface as changed.
bool Surface::ChangedSince(uint64_t since, RECT* out) const {
  std::lock_guard lock(changes_mutex_);
  uint64_t at = generation_.load(std::memory_order_relaxed);
  if (since == 0 || at == 0) return false;
  RECT all{0, 0, 0, 0};
  for (int k = 0; at != since; ++k) {
    // The ring has been walked completely without meeting the wanted generation, so older steps
    // are already overwritten.
    if (k == kChanges) return false;
    // k = 0 is the newest entry, just before next_change_. Adding kChanges keeps the index from
    // going negative.
    const Change& c = changes_[(next_change_ - 1 - k + kChanges) % kChanges];
    if (c.after != at) return false;
    grow_bounds(all, c.rect);
    // The walk passes through 0 for a finished lock: from 8 to 0 to 7, picking up the locked
    // rectangle on the way.
    at = c.before;
  }
  *out = all;
  return true;
}

Surface::~Surface() {
  {
    // Leaves the live set first, so that lose_all_surfaces and restore_surfaces_of cannot reach a
    // surface that is being taken apart.
    std::lock_guard lock(g_live_mutex);
    live_surfaces().erase(this);
  }
  if (dc_) gdi::destroy_surface_dc(dc_);
  if (z_) z_->Release();
  if (next_mip_) next_mip_->Release();
  if (back_) back_->Release();
  if (palette_) palette_->Release();
  dd_->Release();
}

HRESULT Surface::AddAttachedSurface(IDirectDrawSurface7* attached) {
  Surface* z = as_surface(attached);
  if (!z || z == this) return DDERR_INVALIDPARAMS;
  // Only a Z buffer can be attached here, and only to a surface that is not a depth surface
  // itself.
  if (!(z->caps_ & DDSCAPS_ZBUFFER) || (caps_ & DDSCAPS_ZBUFFER) || format_->depth) return DDERR_CANNOTATTACHSURFACE;
  if (z_) return DDERR_SURFACEALREADYATTACHED;
  // The 3D device writes depth for every pixel of the target: the Z buffer must cover it.
  if (z->width_ < width_ || z->height_ < height_) return DDERR_CANNOTATTACHSURFACE;
  z->AddRef();
  z_ = z;
  return DD_OK;
}

HRESULT Surface::DeleteAttachedSurface(DWORD, IDirectDrawSurface7* attached) {
  if (!z_) return DDERR_SURFACENOTATTACHED;
  // A null argument detaches whatever Z buffer is attached.
  if (attached && as_surface(attached) != z_) return DDERR_SURFACENOTATTACHED;
  z_->Release();
  z_ = nullptr;
  return DD_OK;
}

HRESULT Surface::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) {
  if (!caps || !out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  Surface* found = nullptr;
  // The first matching capability decides, so a request naming both ZBUFFER and TEXTURE gets the Z
  // buffer. Asking each result again for MIPMAP walks down the mip chain. The caller receives a
  // reference of its own.
  if (caps->dwCaps & DDSCAPS_ZBUFFER)
    found = z_;
  else if (caps->dwCaps & (DDSCAPS_BACKBUFFER | DDSCAPS_FLIP))
    found = back_;
  else if (caps->dwCaps & (DDSCAPS_MIPMAP | DDSCAPS_TEXTURE))
    found = next_mip_;
  if (!found) return DDERR_NOTFOUND;
  found->AddRef();
  *out = found;
  return DD_OK;
}

// Handles fills, same-size copies and scaled copies, in that order. Pixels are never converted:
// the source must have the same layout, and a fill value is written as a raw pixel of this
// surface.
HRESULT Surface::Blt(RECT* dest_rect, IDirectDrawSurface7* src_if, RECT* src_rect, DWORD flags, DDBLTFX* fx) {
  if (lost_) return DDERR_SURFACELOST;
  RECT d;
  if (!take_rect(dest_rect, width_, height_, &d)) return DDERR_INVALIDRECT;
  // dc is the visible part, while d keeps the requested size and origin from which source
  // positions are computed.
  RECT dc = d;
  clip_rect(dc, static_cast<LONG>(width_), static_cast<LONG>(height_));
  if (flags & (DDBLT_COLORFILL | DDBLT_DEPTHFILL)) {
    if (!fx) return DDERR_INVALIDPARAMS;
    if ((flags & DDBLT_DEPTHFILL) && !format_->depth) return DDERR_INVALIDPARAMS;
    uint32_t raw = (flags & DDBLT_DEPTHFILL) ? fx->dwFillDepth : fx->dwFillColor;
    fill_rect(bits_, pitch_, format_->bytes, dc, raw);
    Changed(dc);
    return DD_OK;
  }
  if (flags & (DDBLT_KEYSRC | DDBLT_KEYDEST | DDBLT_DDFX)) return DDERR_UNSUPPORTED;
  Surface* src = as_surface(src_if);
  if (!src) return DDERR_INVALIDPARAMS;
  if (src->lost_) return DDERR_SURFACELOST;
  if (!same_layout(*format_, src->format())) return DDERR_INVALIDPIXELFORMAT;
  RECT s;
  if (!take_rect(src_rect, src->width_, src->height_, &s)) return DDERR_INVALIDRECT;
  const LONG dw = d.right - d.left, dh = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
  const uint32_t bpp = format_->bytes;
  if (dw == sw && dh == sh) {
    // Same size: clip the pair of rectangles together, then copy rows.
    LONG l = std::max<LONG>({dc.left - d.left, -s.left, 0});
    // l, t, r and b are offsets from the corner of both rectangles, so one clip serves both. With
    // d.top = -10 and s.top = 0, t is 10 and source row 10 lands in row 0.
    LONG t = std::max<LONG>({dc.top - d.top, -s.top, 0});
    LONG r = std::min<LONG>(dc.right - d.left, static_cast<LONG>(src->width_) - s.left);
    LONG b = std::min<LONG>(dc.bottom - d.top, static_cast<LONG>(src->height_) - s.top);
    if (l >= r || t >= b) return DD_OK;
    const RECT from{s.left + l, s.top + t, s.left + r, s.top + b}, at{d.left + l, d.top + t, d.left + r, d.top + b};
    // The same copy as the last one into this surface: only what changed since in either
    // surface is copied again (nothing at all when neither changed).
    RECT part = at;
    const Mirror& m = mirror_;
    // The source is compared by address only. If a new surface sits at the address of a freed one,
    // its history does not contain the remembered generation, because numbers are unique across
    // surfaces, and ChangedSince returns false.
    const bool again = src != this && m.src == src && std::memcmp(&m.from, &from, sizeof from) == 0 &&
                       std::memcmp(&m.at, &at, sizeof at) == 0;
    RECT mine, theirs;
    // Changes in this surface count too: whatever was drawn over the earlier copy has to be
    // replaced by the source again.
    if (again && ChangedSince(m.own_generation, &mine) &&
        src->ChangedSince(m.src_generation, &theirs)) {
      // The source's change, where it lands here.
      theirs.left += at.left - from.left, theirs.right += at.left - from.left;
      theirs.top += at.top - from.top, theirs.bottom += at.top - from.top;
      part = RECT{0, 0, 0, 0};
      for (RECT c : {mine, theirs}) {
        c.left = std::max(c.left, at.left), c.top = std::max(c.top, at.top);
        c.right = std::min(c.right, at.right), c.bottom = std::min(c.bottom, at.bottom);
        grow_bounds(part, c);
      }
      // Returning before Changed keeps the generation as it is, so whoever compares generations
      // sees no new contents either.
      if (part.left >= part.right) return DD_OK;
    }
    Changed(part);
    const LONG sx = part.left - at.left + from.left, sy = part.top - at.top + from.top;
    copy_rows(bits_ + static_cast<ptrdiff_t>(part.top) * pitch_ + static_cast<ptrdiff_t>(part.left) * bpp, pitch_,
              src->bits_ + static_cast<ptrdiff_t>(sy) * src->pitch_ + static_cast<ptrdiff_t>(sx) * bpp,
              src->pitch_, static_cast<size_t>(part.right - part.left) * bpp,
              static_cast<uint32_t>(part.bottom - part.top));
    const uint64_t srcGeneration = src->generation_.load(std::memory_order_relaxed);
    // Read after Changed, so this copy's own step is not counted as a change next time. A
    // generation of 0 on either side means an open lock or device context, and then nothing is
    // remembered and the next copy is a full one.
    const uint64_t ownGeneration = generation_.load(std::memory_order_relaxed);
    if (src != this && srcGeneration != 0 && ownGeneration != 0)
      mirror_ = Mirror{src, srcGeneration, ownGeneration, from, at};
    else
      mirror_ = Mirror{};
    return DD_OK;
  }
  // Scaled: each destination pixel takes the source pixel under its centre; pixels whose source
  // lies outside the source surface are left as they are. A copy protects an overlapping source.
  std::unique_ptr<uint8_t[]> copy;
  const uint8_t* sbits = src->bits_;
  LONG spitch = src->pitch_;
  if (src == this) {
    size_t size = static_cast<size_t>(pitch_) * height_;
    copy.reset(new (std::nothrow) uint8_t[size]);
    if (!copy) return DDERR_OUTOFMEMORY;
    std::memcpy(copy.get(), bits_, size);
    sbits = copy.get();
  }
  // The whole clipped rectangle is recorded, even if some pixels are skipped below. mirror_ can
  // stay, because a later same-size copy finds this step through ChangedSince.
  Changed(dc);
  for (LONG y = dc.top; y < dc.bottom; ++y) {
    // Integer form of (y + 0.5) * sh / dh, in 64 bits against overflow. Scaling 2 rows to 4 gives
    // source rows 0, 0, 1, 1. take_rect has refused empty rectangles, so dh is not 0.
    LONG sy = s.top + static_cast<LONG>((static_cast<int64_t>(y - d.top) * 2 + 1) * sh / (2 * dh));
    if (sy < 0 || sy >= static_cast<LONG>(src->height_)) continue;
    uint8_t* drow = bits_ + static_cast<ptrdiff_t>(y) * pitch_;
    const uint8_t* srow = sbits + static_cast<ptrdiff_t>(sy) * spitch;
    for (LONG x = dc.left; x < dc.right; ++x) {
      LONG sx = s.left + static_cast<LONG>((static_cast<int64_t>(x - d.left) * 2 + 1) * sw / (2 * dw));
      if (sx < 0 || sx >= static_cast<LONG>(src->width_)) continue;
      std::memcpy(drow + static_cast<ptrdiff_t>(x) * bpp, srow + static_cast<ptrdiff_t>(sx) * bpp, bpp);
    }
  }
  return DD_OK;
}

HRESULT Surface::BltFast(DWORD x, DWORD y, IDirectDrawSurface7* src_if, RECT* src_rect, DWORD trans) {
  if (lost_) return DDERR_SURFACELOST;
  if (trans & (DDBLTFAST_SRCCOLORKEY | DDBLTFAST_DESTCOLORKEY)) return DDERR_UNSUPPORTED;
  Surface* src = as_surface(src_if);
  if (!src) return DDERR_INVALIDPARAMS;
  if (src->lost_) return DDERR_SURFACELOST;
  if (!same_layout(*format_, src->format())) return DDERR_INVALIDPIXELFORMAT;
  RECT s;
  if (!take_rect(src_rect, src->width_, src->height_, &s)) return DDERR_INVALIDRECT;
  if (x >= width_ || y >= height_) return DDERR_INVALIDRECT;
  // The target has the size of the source, so Blt takes its unscaled path and clips any overhang:
  // 20 columns placed at x = 90 on a surface 100 wide copy only 10.
  RECT d{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x) + (s.right - s.left),
         static_cast<LONG>(y) + (s.bottom - s.top)};
  return Blt(&d, src, &s, 0, nullptr);
}

HRESULT Surface::Flip(IDirectDrawSurface7*, DWORD) {
  if (lost_) return DDERR_SURFACELOST;
  if (!back_) return DDERR_NOTFLIPPABLE;
  if (back_->lost_) return DDERR_SURFACELOST;
  // Only the pixels change hands; both objects keep their identity, references and attachments.
  // bits_ points into memory_, so the two must be swapped together. Pitch and format are not
  // swapped, which requires both surfaces to have the same layout.
  std::swap(memory_, back_->memory_);
  std::swap(bits_, back_->bits_);
  Changed();
  back_->Changed();
  return DD_OK;
}

HRESULT Surface::GetCaps(DDSCAPS2* caps) {
  if (!caps) return DDERR_INVALIDPARAMS;
  *caps = DDSCAPS2{caps_, caps2_, 0, 0};
  return DD_OK;
}

HRESULT Surface::GetDC(HDC* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  if (lost_) return DDERR_SURFACELOST;
  if (dc_) return DDERR_DCALREADYCREATED;
  if (format_->depth || format_->palette) return DDERR_CANTCREATEDC;
  // The hook runs before the device context exists, so its owner can act on the surface before any
  // drawing through it starts.
  if (hook_) hook_(hook_owner_, this);
  HDC dc = gdi::create_surface_dc(this);
  if (!dc) return DDERR_CANTCREATEDC;
  // Set before the Changed call below, which looks at dc_ to decide that the contents are open.
  dc_ = dc;
  // Open until released: what the drawing through it writes is told by the drawing itself.
  Changed(RECT{0, 0, 0, 0});
  *out = dc;
  return DD_OK;
}

HRESULT Surface::ReleaseDC(HDC dc) {
  if (!dc || dc != dc_) return DDERR_INVALIDPARAMS;
  gdi::destroy_surface_dc(dc_);
  // Cleared before Changed, so that the surface gets a real generation again, unless a lock is
  // still held.
  dc_ = nullptr;
  Changed(RECT{0, 0, 0, 0});
  return DD_OK;
}

HRESULT Surface::GetPalette(IDirectDrawPalette** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = palette_;
  if (!palette_) return DDERR_NOPALETTEATTACHED;
  palette_->AddRef();
  return DD_OK;
}

HRESULT Surface::SetPalette(IDirectDrawPalette* palette) {
  if (palette && !format_->palette) return DDERR_INVALIDPIXELFORMAT;
  auto* p = static_cast<Palette*>(palette);
  // The new reference is taken before the old one is dropped; otherwise setting the same palette
  // again could free it in between.
  if (p) p->AddRef();
  if (palette_) palette_->Release();
  palette_ = p;
  Changed();
  return DD_OK;
}

HRESULT Surface::GetPixelFormat(DDPIXELFORMAT* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = format_->ddpf;
  return DD_OK;
}

HRESULT Surface::GetSurfaceDesc(DDSURFACEDESC2* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  describe(*this, caps2_, mip_count_, out);
  return DD_OK;
}

HRESULT Surface::IsLost() { return lost_ ? DDERR_SURFACELOST : DD_OK; }

HRESULT Surface::Restore() {
  lost_ = false;
  // The pixel memory is neither cleared nor reloaded, but the whole surface counts as changed. The
  // calls below carry this on along the mip chain and to the back buffer.
  Changed();
  if (next_mip_) next_mip_->Restore();
  if (back_) back_->Restore();
  return DD_OK;
}

HRESULT Surface::Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD, HANDLE) {
  if (!desc) return DDERR_INVALIDPARAMS;
  if (lost_) return DDERR_SURFACELOST;
  RECT r{0, 0, static_cast<LONG>(width_), static_cast<LONG>(height_)};
  if (rect) {
    r = *rect;
    // Unlike Blt, a rectangle that reaches beyond the surface is refused rather than clipped.
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > static_cast<LONG>(width_) ||
        r.bottom > static_cast<LONG>(height_))
      return DDERR_INVALIDRECT;
  }
  describe(*this, caps2_, mip_count_, desc);
  desc->dwFlags |= DDSD_LPSURFACE;
  // Points at the corner of the locked rectangle, while width and height in the description remain
  // those of the whole surface.
  desc->lpSurface = bits_ + static_cast<ptrdiff_t>(r.top) * pitch_ + static_cast<ptrdiff_t>(r.left) * format_->bytes;
  // Counted before Changed, so that the generation becomes 0 for as long as the lock lasts.
  // Several locks may be open together.
  ++locks_;
  // The caller may write anywhere in the rectangle until it unlocks.
  Changed(r);
  return DD_OK;
}

HRESULT Surface::Unlock(RECT*) {
  if (locks_ == 0) return DDERR_NOTLOCKED;
  // Counted down first: when the last lock closes, the call below issues a new generation. The
  // written area was already recorded by Lock.
  --locks_;
  Changed(RECT{0, 0, 0, 0});
  return DD_OK;
}

HRESULT Surface::GetDDInterface(LPVOID* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  dd_->AddRef();
  *out = static_cast<IDirectDraw7*>(dd_);
  return DD_OK;
}

void lose_all_surfaces() {
  std::lock_guard lock(g_live_mutex);
  // Nothing in this loop may create or destroy a surface, because Make and the destructor take the
  // same non-recursive mutex.
  for (Surface* s : live_surfaces()) s->set_lost(true);
}

void restore_surfaces_of(DirectDraw* dd) {
  std::lock_guard lock(g_live_mutex);
  for (Surface* s : live_surfaces())
    if (s->directdraw() == dd) s->set_lost(false);
}

// ---- access for the 3D device --------------------------------------------------------------------
bool get_surface_memory(IDirectDrawSurface7* surface, SurfaceMemory* out) {
  if (!read_surface_memory(surface, out)) return false;
  // This access is for writing, so the whole surface is marked in advance. Writes made later
  // through a kept pointer have to be reported with surface_written.
  as_surface(surface)->Changed();
  return true;
}

void surface_written(IDirectDrawSurface7* surface, const RECT& rect) {
  if (Surface* s = as_surface(surface)) s->Changed(rect);
}

bool read_surface_memory(IDirectDrawSurface7* surface, SurfaceMemory* out) {
  if (!out) return false;
  *out = SurfaceMemory{};
  Surface* s = as_surface(surface);
  if (!s || s->lost()) return false;
  out->bits = s->bits();
  out->pitch = s->pitch();
  out->width = s->width();
  out->height = s->height();
  out->format = &s->format();
  out->palette = s->palette() ? s->palette()->argb() : nullptr;
  // A pointer to the live counter, valid as long as the surface. Palette surfaces give null
  // because SetEntries can change their colours without moving the generation.
  out->generation = s->format().palette ? nullptr : &s->generation();
  return true;
}

// The result is borrowed, without a new reference, unlike that of GetAttachedSurface.
IDirectDrawSurface7* attached_z(IDirectDrawSurface7* surface) {
  Surface* s = as_surface(surface);
  return s ? s->z() : nullptr;
}

IDirectDrawSurface7* mip_level(IDirectDrawSurface7* surface, uint32_t level) {
  Surface* s = as_surface(surface);
  // Level 0 is the surface itself; a level beyond the end of the chain gives null. This pointer is
  // borrowed too.
  while (s && level > 0) {
    s = s->next_mip();
    --level;
  }
  return s;
}

void set_dc_hook(IDirectDrawSurface7* surface, DcHook hook, void* owner) {
  if (Surface* s = as_surface(surface)) s->set_dc_hook(hook, owner);
}

}  // namespace ddraw
