// Direct3D textures and their manager.
#include "engine3d/win/dxtexture.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
#include <string>

#include "engine3d/model/listops.h"
#include "engine3d/system/log.h"
#include "engine3d/win/image_files.h"
#include "platform/ddraw/pixel_format.h"

namespace {
// The priority constructs the manager before ordinary globals, so their constructors can already
// use it through pTextureMng.
__attribute__((init_priority(2014))) TDxTextureMng aTextureMng;

// Texture names come from model and shader files: they must stay inside the texture folder.
bool SafeTextureName(const char* name) {
  if (!name[0] || name[0] == '\\' || name[0] == '/' || std::strchr(name, ':')) return false;
  return std::strstr(name, "..") == nullptr;
}

void LogLoadFault(const char* path, const std::string& fault) {
  if (LogAlive()) pLog->Add("TDxTexture::Load('%s') error: %s.", path, fault.c_str());
}

// 5 gives 8, 8 stays 8 and 0 gives 1. The loop stops at 0x80000000, since one more shift would
// make p zero and it would run forever.
uint32_t NextPowerOfTwo(uint32_t v) {
  uint32_t p = 1;
  while (p < v && p < 0x80000000u) p <<= 1;
  return p;
}

// Travels through EnumTextureFormats as the context pointer: the first three fields are the
// request, found and ok the answer.
struct FormatSearch {
  bool palette;  // an 8-bit palette format
  bool wantAlpha;
  DWORD bitCount;  // 0: any of at least 16 bits
  DDPIXELFORMAT found{};
  bool ok = false;
};

bool FormatFits(const DDPIXELFORMAT& f, const FormatSearch& s) {
  if (f.dwFlags & (DDPF_LUMINANCE | DDPF_BUMPLUMINANCE | DDPF_BUMPDUDV)) return false;
  // A palette request looks at this flag alone; wantAlpha and bitCount play no part in it.
  if (s.palette) return (f.dwFlags & DDPF_PALETTEINDEXED8) != 0;
  if (!(f.dwFlags & DDPF_RGB) || (f.dwFlags & DDPF_FOURCC) || f.dwRGBBitCount < 16) return false;
  const bool hasAlpha = (f.dwFlags & DDPF_ALPHAPIXELS) && f.dwRGBAlphaBitMask != 0;
  // Formats whose alpha is the top four bits of a 16-bit pixel are passed over, so a 16-bit
  // request with alpha has to find another layout.
  if (hasAlpha && f.dwRGBAlphaBitMask == 0xF000) return false;
  return hasAlpha == s.wantAlpha && f.dwRGBBitCount == s.bitCount;
}

// D3DENUMRET_OK asks for the next format and D3DENUMRET_CANCEL ends the enumeration, so the first
// fitting format in the device's order wins.
HRESULT PickFormat(DDPIXELFORMAT* format, void* context) {
  auto* s = static_cast<FormatSearch*>(context);
  if (!format || !FormatFits(*format, *s)) return D3DENUMRET_OK;
  s->found = *format;
  s->ok = true;
  return D3DENUMRET_CANCEL;
}

}  // namespace

TTextureManager* const pTextureMng = &aTextureMng;
TDxTextureMng* DxTextureMng() { return &aTextureMng; }

// Rounds up to powers of two, then limits, then squares. A 300 by 200 image on a power-of-two
// device with a limit of 256 goes to 512 by 256 and ends as 256 by 256. A limit reported as 0
// counts as 256.
void TextureSurfaceSize(const D3DDEVICEDESC7& caps, int width, int height, int* outWidth, int* outHeight) {
  uint32_t w = width > 0 ? static_cast<uint32_t>(width) : 1u, h = height > 0 ? static_cast<uint32_t>(height) : 1u;
  if (caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_POW2) w = NextPowerOfTwo(w), h = NextPowerOfTwo(h);
  const uint32_t maxW = caps.dwMaxTextureWidth ? caps.dwMaxTextureWidth : 256;
  const uint32_t maxH = caps.dwMaxTextureHeight ? caps.dwMaxTextureHeight : 256;
  if (w > maxW) w = maxW;
  if (h > maxH) h = maxH;
  if (caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_SQUAREONLY) w = h = w > h ? w : h;
  *outWidth = static_cast<int>(w), *outHeight = static_cast<int>(h);
}

// ---- texture ------------------------------------------------------------------------------

TDxTexture::TDxTexture(const char* textureName, int textureStage, int flags)
    : stage(textureStage), creationFlags(flags) {
  SetName(textureName);
  // The wrapper exists for the whole life of the texture, so other methods use it unchecked; the
  // Direct3D surface inside it comes with Restore.
  surface = new TDxDeviceSurface;
}

TDxTexture::~TDxTexture() {
  delete surface;
  surface = nullptr;
}

HRESULT TDxTexture::LoadImageData() {
  // Textures from NewTexture have no file behind them.
  if (emptyImage) return 0;
  if (!SafeTextureName(name)) {
    LogLoadFault(name, "the name leaves the texture folder");
    return kDxNothing;
  }
  const std::string path = std::string("data\\textures\\") + name;
  // The extension starts at the first dot of the path and is compared case-sensitively, so
  // "wall.old.bmp" and "wall.BMP" both end as E_NOTIMPL.
  const char* dot = std::strchr(path.c_str(), '.');
  if (!dot || std::strcmp(dot, ".") == 0) return E_NOTIMPL;
  TImageData image;
  std::string fault;
  HRESULT hr;
  if (std::strcmp(dot, ".bmp") == 0)
    hr = ReadBmpImage(path.c_str(), image, fault);
  else if (std::strcmp(dot, ".tga") == 0)
    hr = ReadTgaImage(path.c_str(), image, fault);
  else if (std::strcmp(dot, ".jpg") == 0)
    hr = ReadJpegImage(path.c_str(), image, fault);
  else
    return E_NOTIMPL;
  if (FAILED(hr)) {
    if (fault == "cannot be opened") return kDxNothing;  // missing files are reported by the manager
    LogLoadFault(path.c_str(), fault);
    return hr;
  }
  // Pixels and palette entries are 0xRRGGBBAA and the key comparison ignores alpha. With the black
  // key 0x000000FF becomes 0 and 0x10203000 becomes 0x102030FF. White wins when both flags are
  // set.
  if (std::strcmp(dot, ".bmp") == 0 && (creationFlags & (kTexKeyWhite | kTexKeyBlack))) {
    // Colour key: every colour but the key keeps full alpha.
    const uint32_t key = (creationFlags & kTexKeyWhite) ? 0xFFFFFF00u : 0u;
    for (auto* list : {&image.pixels, &image.palette})
      for (uint32_t& p : *list) p = (p & 0xFFFFFF00u) == key ? (p & 0xFFFFFF00u) : (p | 0xFFu);
  }
  // The members are written after the image has been read completely, so a failed read leaves them
  // as they were.
  width = image.width, height = image.height, bitsPerPixel = image.bits;
  alphaKind = image.alphaMode;
  pixels = std::move(image.pixels);
  palette = std::move(image.palette);
  indices = std::move(image.indices);
  return 0;
}

int TDxTexture::Load() {
  if (loaded) return 0;
  const HRESULT hr = LoadImageData();
  if (nextTexture) nextTexture->Load();
  // Set whatever LoadImageData returned: an error is reported by the first call, and later ones
  // return 0 until Unload.
  loaded = 1;
  return hr;
}

// Frees the pixel arrays along the whole mip chain. Size, bit count and alphaKind stay, and
// Activate still needs alphaKind after Restore has dropped the pixels.
int TDxTexture::Unload() {
  if (!loaded) return 0;
  pixels = {}, palette = {}, indices = {};
  loaded = 0;
  if (nextTexture) nextTexture->Unload();
  return 0;
}

int TDxTexture::Invalidate() { return surface->ReleaseSurface(); }

namespace {

// 0xRRGGBBAA pixels to 0xAARRGGBB, masked (the X byte of X8R8G8B8 is 0), four at a time.
void RgbaRowToArgb(uint32_t* __restrict out, const uint32_t* __restrict from, uint32_t n, uint32_t keep) {
  uint32_t x = 0;
#if defined(__SSE2__)
  const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
  for (; x + 4 <= n; x += 4) {
    // Unaligned access, because neither the image row nor the surface row has to start on a
    // 16-byte boundary.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i r = _mm_or_si128(_mm_srli_epi32(v, 8), _mm_slli_epi32(v, 24));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_and_si128(r, mask));
  }
#endif
  // Finishes the pixels left over from the groups of four, or the whole row without SSE2: of 7
  // pixels, the last 3.
  for (; x < n; ++x) out[x] = ((from[x] >> 8) | (from[x] << 24)) & keep;
}

}  // namespace

// Fills one level from source, which is this texture or one of its mips, scaled to the level's
// size by picking the nearest lower pixel. Nothing is returned: when an early test fails, the
// level's pixels are not written.
void TDxTexture::Upload(IDirectDraw7* dd, IDirectDrawSurface7* level, const TDxTexture& source) {
  if (source.pixels.empty() || source.width <= 0 || source.height <= 0) return;
  DDPIXELFORMAT pf{};
  pf.dwSize = sizeof pf;
  if (FAILED(level->GetPixelFormat(&pf))) return;
  const ddraw::FormatInfo& f = ddraw::format_info(ddraw::identify(pf));
  if (f.id == ddraw::PixelFormat::Unknown || f.depth) return;
  if (f.palette) {
    // The colour table becomes the level's palette; alpha rides in the entries' flags.
    if (source.indices.empty() || source.palette.size() != 256) return;
    PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i) {
      const uint32_t c = source.palette[static_cast<size_t>(i)];
      entries[i] = PALETTEENTRY{static_cast<BYTE>(c >> 24), static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8),
                                static_cast<BYTE>(c)};
    }
    // The flags come from the texture being restored, not from source, because Create makes the
    // mips with flags 0.
    const DWORD flags = DDPCAPS_8BIT | DDPCAPS_ALLOW256 | ((creationFlags & (kTexKeyWhite | kTexKeyBlack)) ? DDPCAPS_ALPHA : 0);
    IDirectDrawPalette* pal = nullptr;
    if (FAILED(dd->CreatePalette(flags, entries, &pal, nullptr)) || !pal) return;
    level->SetPalette(pal);
    // The surface holds its own reference after SetPalette, so this one can go.
    pal->Release();
  }
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  if (FAILED(level->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr))) return;
  const uint32_t w = d.dwWidth, h = d.dwHeight;
  // The source column of every level column, once; then each row is gathered as 0xAARRGGBB
  // and converted to the level's format in one pass.
  std::vector<uint32_t> columns(w), line(w);
  // For a 300-pixel row on a 256-pixel level, column 128 reads source column 150. The result stays
  // below source.width because x is below w.
  for (uint32_t x = 0; x < w; ++x) columns[x] = static_cast<uint32_t>(static_cast<size_t>(x) * source.width / w);
  const ddraw::FormatInfo& argb = ddraw::format_info(ddraw::PixelFormat::A8R8G8B8);
  const uint32_t keep = f.id == ddraw::PixelFormat::X8R8G8B8 ? 0x00FFFFFFu : 0xFFFFFFFFu;
  for (uint32_t y = 0; y < h; ++y) {
    // Rows are stepped by the pitch, which may be larger than the width in bytes.
    uint8_t* row = static_cast<uint8_t*>(d.lpSurface) + static_cast<size_t>(y) * d.lPitch;
    const size_t sy = static_cast<size_t>(y) * source.height / h;
    if (f.palette) {
      const uint8_t* from = source.indices.data() + sy * source.width;
      for (uint32_t x = 0; x < w; ++x) row[x] = from[columns[x]];
      continue;
    }
    const uint32_t* from = source.pixels.data() + sy * source.width;  // 0xRRGGBBAA
    const bool direct = f.id == ddraw::PixelFormat::A8R8G8B8 || f.id == ddraw::PixelFormat::X8R8G8B8;
    // The two 32-bit layouts are written straight into the surface; others are gathered in line
    // and converted below.
    uint32_t* out = direct ? reinterpret_cast<uint32_t*>(row) : line.data();
    if (w == static_cast<uint32_t>(source.width)) {
      RgbaRowToArgb(out, from, w, keep);
    } else {
      for (uint32_t x = 0; x < w; ++x) {
        const uint32_t p = from[columns[x]];
        out[x] = ((p >> 8) | (p << 24)) & keep;
      }
    }
    if (!direct) ddraw::convert_row(f, row, argb, reinterpret_cast<const uint8_t*>(line.data()), w);
  }
  level->Unlock(nullptr);
}

int TDxTexture::Restore() {
  // Brings the pixels back if an earlier Restore unloaded them, and must come before the size and
  // bit count are used below.
  Load();
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return E_INVALIDARG;
  D3DDEVICEDESC7 caps{};
  if (FAILED(dev->GetCaps(&caps))) return E_FAIL;
  int w, h;
  TextureSurfaceSize(caps, width, height, &w, &h);

  const bool colourKey = (creationFlags & (kTexKeyWhite | kTexKeyBlack)) != 0;
  // Images of 8 bits and less want a palette format (with a colour key only when the device
  // takes alpha in palettes), else an RGB format of the wanted bit count.
  const bool paletted = bitsPerPixel <= 8 && !indices.empty();
  // A 24-bit image first asks for a 24-bit format. An 8-bit image that cannot use a palette asks
  // for 8 bits of RGB, which FormatFits refuses, and so reaches the 16-bit search below. The wish
  // for alpha holds in both searches.
  FormatSearch search{paletted && (!colourKey || (caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_ALPHAPALETTE)),
                      alphaKind != 0 || (colourKey && bitsPerPixel <= 8),
                      static_cast<DWORD>((creationFlags & kTex16Bit)  ? 16
                                         : (creationFlags & kTex32Bit) ? 32
                                                                       : bitsPerPixel)};
  dev->EnumTextureFormats(PickFormat, &search);
  if (!search.ok) {
    search.palette = false;
    search.bitCount = 16;
    dev->EnumTextureFormats(PickFormat, &search);
  }
  if (!search.ok) return E_FAIL;

  IDirectDrawSurface7* target = nullptr;
  IDirectDraw7* dd = nullptr;
  // The DirectDraw object is reached through the render target. Both calls hand out references:
  // the target's is returned at once, dd's on every path after this.
  if (FAILED(dev->GetRenderTarget(&target)) || !target) return E_FAIL;
  const HRESULT ddResult = target->GetDDInterface(reinterpret_cast<LPVOID*>(&dd));
  target->Release();
  if (FAILED(ddResult) || !dd) return E_FAIL;

  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_TEXTURESTAGE;
  desc.dwWidth = static_cast<DWORD>(w), desc.dwHeight = static_cast<DWORD>(h);
  desc.ddpfPixelFormat = search.found;
  desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE;
  desc.dwTextureStage = static_cast<DWORD>(stage);
  if (mipLevels > 0) {
    desc.dwFlags |= DDSD_MIPMAPCOUNT;
    // The count includes the base level: 3 mip images need 4 levels.
    desc.dwMipMapCount = static_cast<DWORD>(mipLevels + 1);
    desc.ddsCaps.dwCaps |= DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
  }
  surface->ReleaseSurface();  // a restored texture is never left holding two surfaces
  IDirectDrawSurface7* created = nullptr;
  const HRESULT hr = dd->CreateSurface(&desc, &created, nullptr);
  if (FAILED(hr) || !created) {
    dd->Release();
    return FAILED(hr) ? hr : E_FAIL;
  }
  // The wrapper takes over the reference from CreateSurface, so created is not released here.
  surface->SetSurface(created);
  surface->viewport->Set(width, height, 0.0f, 1.0f, 0, 0);
  surface->viewport->bitsPerPixel = bitsPerPixel;

  Upload(dd, created, *this);
  IDirectDrawSurface7* level = created;
  // The loop releases each level as it moves on; the extra reference lets it treat the base level
  // like the attached ones without taking the wrapper's.
  level->AddRef();
  for (TTexture* mip = nextTexture; mip; mip = mip->nextTexture) {
    DDSCAPS2 mipCaps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP, 0, 0, 0};
    IDirectDrawSurface7* next = nullptr;
    if (FAILED(level->GetAttachedSurface(&mipCaps, &next)) || !next) break;
    level->Release();
    level = next;
    // A mip may have been unloaded since it was created, and its pixels are needed here. They go
    // into this texture's surface, not into one of the mip's own.
    mip->Load();
    Upload(dd, level, *static_cast<TDxTexture*>(mip));
  }
  level->Release();
  dd->Release();
  // Any bit in word, such as kTexHasMips, frees the images in memory for the whole chain, and the
  // next Restore reads the files again. With word 0 the pixels stay.
  if (word) Unload();
  return 0;
}

// Needs a surface from Restore; without one it returns before touching any device state.
int TDxTexture::Activate(int textureStage) {
  IDirect3DDevice7* dev = D3DDevice();
  IDirectDrawSurface7* s = surface->GetSurface();
  if (!s || !dev) return kDxNothing;
  const DWORD st = static_cast<DWORD>(textureStage);
  dev->SetTexture(st, s);
  // Clamping wins when both the clamp and the mirror bit are set, and wrapping applies when
  // neither is.
  dev->SetTextureStageState(st, D3DTSS_ADDRESSU,
                            (word & kTexClampU)    ? D3DTADDRESS_CLAMP
                            : (word & kTexMirrorU) ? D3DTADDRESS_MIRROR
                                                   : D3DTADDRESS_WRAP);
  dev->SetTextureStageState(st, D3DTSS_ADDRESSV,
                            (word & kTexClampV)    ? D3DTADDRESS_CLAMP
                            : (word & kTexMirrorV) ? D3DTADDRESS_MIRROR
                                                   : D3DTADDRESS_WRAP);
  DWORD src = 0, dst = 0;
  // Kind 1 is ordinary alpha blending, 4 multiplies the drawn colour with the target's, 5
  // multiplies it with the target's inverse and 6 adds the two. Other kinds leave src at 0, which
  // is no Direct3D blend factor and so can stand for no blending.
  switch (alphaKind) {
    case 1: src = D3DBLEND_SRCALPHA, dst = D3DBLEND_INVSRCALPHA; break;
    case 4: src = D3DBLEND_DESTCOLOR, dst = D3DBLEND_ZERO; break;
    case 5: src = D3DBLEND_INVDESTCOLOR, dst = D3DBLEND_ZERO; break;
    case 6: src = D3DBLEND_ONE, dst = D3DBLEND_ONE; break;
    default: break;
  }
  if (src) {
    dev->SetRenderState(D3DRENDERSTATE_SRCBLEND, src);
    dev->SetRenderState(D3DRENDERSTATE_DESTBLEND, dst);
  }
  // Written in both cases, so that blending left on by an earlier texture is switched off for an
  // opaque one.
  dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, src ? 1 : 0);
  return 0;
}

// ---- manager ------------------------------------------------------------------------------

TDxTextureMng::~TDxTextureMng() { ReleaseListEntries(textures); }

int TDxTextureMng::DestroyTexture(const char* name) {
  if (TTexture* t = Find(name)) {
    t->Invalidate();
    // Textures that link to this one are joined to its successor before the base class destroys
    // it: a chain a, b, c without b becomes a, c.
    for (int i = 0; i < textures.count; ++i)
      if (textures[i]->nextTexture == t) textures[i]->nextTexture = t->nextTexture;
  }
  return TTextureManager::DestroyTexture(name);
}

TTexture* TDxTextureMng::CreateTexture(const char* name, int stage, int creationFlags) {
  return Create(name, stage, creationFlags, true);
}

TTexture* TDxTextureMng::Create(const char* name, int stage, int creationFlags, bool searchMips) {
  if (!name) return nullptr;
  // A known name returns the existing texture; the stage and flags of this call are then ignored.
  if (TTexture* known = Find(name)) return known;
  auto* t = new TDxTexture(name, stage, creationFlags);
  textures.Add(t);
  if (t->Load() != 0) {
    // A missing mip is the normal end of the search below, so names containing "_mip" give no
    // warning.
    if (!std::strstr(name, "_mip") && LogAlive())
      pLog->Add("TDxTextureMng::CreateTexture('%s') warning: Unable to load texture.", name);
    RemoveListEntry<TTexture>(textures, t);
    ReleaseOwnedItem(t);
    return nullptr;
  }
  t->loaded = 1;
  if (!searchMips) return t;
  // Mip images: <base>_mip1<ext> to <base>_mip5<ext>, up to the first one missing. Only the
  // texture asked for searches; its mips do not look for mips of their own.
  const std::string full(name);
  const size_t dot = full.find('.');
  const std::string base = dot == std::string::npos ? full : full.substr(0, dot);
  const std::string ext = dot == std::string::npos ? full : full.substr(dot);
  TTexture* previous = t;
  int found = 0;
  for (int i = 1; i <= 5; ++i) {
    // Mips enter the manager's list under their own names, so "wall.bmp" makes "wall_mip1.bmp" a
    // texture that Find also returns.
    TTexture* mip = Create((base + "_mip" + std::to_string(i) + ext).c_str(), 0, 0, false);
    if (!mip || mip == t) break;
    previous->nextTexture = mip;
    // The mip may have been known already and linked elsewhere; clearing its link ends the chain
    // here until the next one is found.
    mip->nextTexture = nullptr;
    mip->word = kTexHasMips;
    previous = mip;
    ++found;
  }
  t->mipLevels = found;
  if (found) t->word |= kTexHasMips;
  return t;
}

// Unlike CreateTexture, a name already in use gives null. Restore makes a surface of this size,
// and Upload leaves it unfilled because there are no pixels.
TTexture* TDxTextureMng::NewTexture(const char* name, int w, int h, int stage, int creationFlags) {
  if (!name || Find(name)) return nullptr;
  auto* t = new TDxTexture(name, stage, creationFlags);
  t->width = w, t->height = h;
  t->bitsPerPixel = (creationFlags & kTex32Bit) ? 32 : 16;
  t->emptyImage = 1;
  // Marked as loaded so that Load does nothing; after an Unload, emptyImage keeps it from looking
  // for a file.
  t->loaded = 1;
  textures.Add(t);
  return t;
}
