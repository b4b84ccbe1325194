// The 3D device: state, draws, clears.
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/d3d/objects.h"
#include "platform/ddraw/blit.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"

namespace d3dsw {
namespace {

// Reinterprets the bits of a DWORD as a float, since float states travel in DWORD slots.
// 0x3F800000, the initial D3DRENDERSTATE_FOGEND, comes out as 1.0f; a plain cast would give
// 1065353216.0f instead.
float AsFloat(DWORD v) { float f; std::memcpy(&f, &v, 4); return f; }

// Maps a surface format to the rasteriser's colour format. None means the format cannot be drawn
// to: IsRenderTarget refuses such a surface and BindTarget reports failure for it.
ColorFormat ColorOf(ddraw::PixelFormat f) {
  switch (f) {
    case ddraw::PixelFormat::X8R8G8B8: return ColorFormat::X8R8G8B8;
    case ddraw::PixelFormat::A8R8G8B8: return ColorFormat::A8R8G8B8;
    case ddraw::PixelFormat::R5G6B5: return ColorFormat::R5G6B5;
    case ddraw::PixelFormat::X1R5G5B5: return ColorFormat::X1R5G5B5;
    case ddraw::PixelFormat::A1R5G5B5: return ColorFormat::A1R5G5B5;
    default: return ColorFormat::None;
  }
}
// Maps a surface format to the rasteriser's depth format. With None, Clear refuses depth and
// stencil flags, and Written leaves the attached z surface alone.
DepthFormat DepthOf(ddraw::PixelFormat f) {
  switch (f) {
    case ddraw::PixelFormat::Z16: return DepthFormat::Z16;
    case ddraw::PixelFormat::Z32: return DepthFormat::Z32;
    case ddraw::PixelFormat::Z24S8: return DepthFormat::Z24S8;
    case ddraw::PixelFormat::S8Z24: return DepthFormat::S8Z24;
    default: return DepthFormat::None;
  }
}

// A render target needs readable memory with a known format, the DDSCAPS_3DDEVICE capability and a
// colour format that ColorOf can map. A null surface gives false.
bool IsRenderTarget(IDirectDrawSurface7* s) {
  ddraw::SurfaceMemory mem;
  if (!s || !ddraw::read_surface_memory(s, &mem) || !mem.format) return false;
  DDSCAPS2 caps{};
  if (FAILED(s->GetCaps(&caps)) || !(caps.dwCaps & DDSCAPS_3DDEVICE)) return false;
  return ColorOf(mem.format->id) != ColorFormat::None;
}

// The render states this device knows, with their initial values.
struct StateDefault {
  DWORD state, value;
};
// This table is both the list of initial values and the list of accepted states: KnownState
// searches it, so SetRenderState and GetRenderState refuse a state without an entry. The
// constructor writes rs_[state] for each entry without a bound check, so entries must stay below
// D3DRENDERSTATE_COUNT. Float states are given as bit patterns.
constexpr StateDefault kStates[] = {
    {D3DRENDERSTATE_TEXTUREPERSPECTIVE, TRUE},
    {D3DRENDERSTATE_ZENABLE, D3DZB_TRUE},
    {D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID},
    {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRENDERSTATE_ZWRITEENABLE, TRUE},
    {D3DRENDERSTATE_ALPHATESTENABLE, FALSE},
    {D3DRENDERSTATE_LASTPIXEL, TRUE},
    {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE},
    {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO},
    {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},
    {D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRENDERSTATE_ALPHAREF, 0},
    {D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRENDERSTATE_DITHERENABLE, FALSE},
    {D3DRENDERSTATE_ALPHABLENDENABLE, FALSE},
    {D3DRENDERSTATE_FOGENABLE, FALSE},
    {D3DRENDERSTATE_SPECULARENABLE, FALSE},
    {D3DRENDERSTATE_STIPPLEDALPHA, FALSE},
    {D3DRENDERSTATE_FOGCOLOR, 0},
    {D3DRENDERSTATE_FOGSTART, 0x00000000u},
    {D3DRENDERSTATE_FOGEND, 0x3F800000u},
    {D3DRENDERSTATE_FOGDENSITY, 0x3F800000u},
    {D3DRENDERSTATE_STENCILENABLE, FALSE},
    {D3DRENDERSTATE_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRENDERSTATE_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRENDERSTATE_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRENDERSTATE_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRENDERSTATE_STENCILREF, 0},
    {D3DRENDERSTATE_STENCILMASK, 0xFFFFFFFFu},
    {D3DRENDERSTATE_STENCILWRITEMASK, 0xFFFFFFFFu},
    {D3DRENDERSTATE_TEXTUREFACTOR, 0xFFFFFFFFu},
    {D3DRENDERSTATE_WRAP0 + 0, 0}, {D3DRENDERSTATE_WRAP0 + 1, 0}, {D3DRENDERSTATE_WRAP0 + 2, 0},
    {D3DRENDERSTATE_WRAP0 + 3, 0}, {D3DRENDERSTATE_WRAP0 + 4, 0}, {D3DRENDERSTATE_WRAP0 + 5, 0},
    {D3DRENDERSTATE_WRAP0 + 6, 0}, {D3DRENDERSTATE_WRAP0 + 7, 0},
    {D3DRENDERSTATE_LIGHTING, TRUE},
    {D3DRENDERSTATE_AMBIENT, 0},
    {D3DRENDERSTATE_FOGVERTEXMODE, D3DFOG_NONE},
    {D3DRENDERSTATE_COLORVERTEX, TRUE},
    {D3DRENDERSTATE_LOCALVIEWER, TRUE},
    {D3DRENDERSTATE_NORMALIZENORMALS, FALSE},
    {D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRENDERSTATE_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRENDERSTATE_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
};
bool KnownState(DWORD s) {
  for (const StateDefault& d : kStates)
    if (d.state == s) return true;
  return false;
}
// Both ends are included.
bool InRange(DWORD v, DWORD lo, DWORD hi) { return v >= lo && v <= hi; }
// Values a state accepts; false for values the device cannot draw.
bool ValidStateValue(DWORD s, DWORD v) {
  switch (s) {
    case D3DRENDERSTATE_ZENABLE: return v <= D3DZB_USEW;
    case D3DRENDERSTATE_FILLMODE: return InRange(v, D3DFILL_POINT, D3DFILL_SOLID);
    case D3DRENDERSTATE_SHADEMODE: return InRange(v, D3DSHADE_FLAT, D3DSHADE_PHONG);
    case D3DRENDERSTATE_SRCBLEND:
    case D3DRENDERSTATE_DESTBLEND: return InRange(v, D3DBLEND_ZERO, D3DBLEND_BOTHINVSRCALPHA);
    case D3DRENDERSTATE_CULLMODE: return InRange(v, D3DCULL_NONE, D3DCULL_CCW);
    case D3DRENDERSTATE_ZFUNC:
    case D3DRENDERSTATE_ALPHAFUNC:
    case D3DRENDERSTATE_STENCILFUNC: return InRange(v, D3DCMP_NEVER, D3DCMP_ALWAYS);
    case D3DRENDERSTATE_STENCILFAIL:
    case D3DRENDERSTATE_STENCILZFAIL:
    case D3DRENDERSTATE_STENCILPASS: return InRange(v, D3DSTENCILOP_KEEP, D3DSTENCILOP_DECR);
    case D3DRENDERSTATE_FOGVERTEXMODE: return v <= D3DFOG_LINEAR;
    case D3DRENDERSTATE_DIFFUSEMATERIALSOURCE:
    case D3DRENDERSTATE_SPECULARMATERIALSOURCE:
    case D3DRENDERSTATE_AMBIENTMATERIALSOURCE:
    case D3DRENDERSTATE_EMISSIVEMATERIALSOURCE: return v <= D3DMCS_COLOR2;
    // States without a case take any value. For on/off states, the builders compare with FALSE, so
    // any non-zero value counts as on.
    default: return true;
  }
}
// Render states that change only vertex processing.
bool VertexOnlyState(DWORD s) {
  // SetRenderState marks just vertex_dirty_ for these, which spares a rebuild of the raster state.
  // That holds because BuildRasterState reads none of them; a state it starts to read must leave
  // this list, or draws would keep using the old value. Fog enable and specular enable are absent
  // because both builders read them.
  switch (s) {
    case D3DRENDERSTATE_LIGHTING:
    case D3DRENDERSTATE_AMBIENT:
    case D3DRENDERSTATE_FOGVERTEXMODE:
    case D3DRENDERSTATE_COLORVERTEX:
    case D3DRENDERSTATE_LOCALVIEWER:
    case D3DRENDERSTATE_NORMALIZENORMALS:
    case D3DRENDERSTATE_DIFFUSEMATERIALSOURCE:
    case D3DRENDERSTATE_SPECULARMATERIALSOURCE:
    case D3DRENDERSTATE_AMBIENTMATERIALSOURCE:
    case D3DRENDERSTATE_EMISSIVEMATERIALSOURCE:
    case D3DRENDERSTATE_FOGSTART:
    case D3DRENDERSTATE_FOGEND:
    case D3DRENDERSTATE_FOGDENSITY: return true;
    default: return false;
  }
}

bool ValidOp(DWORD v) {
  // Two ranges, because D3DTOP_ADDSMOOTH lies between SUBTRACT and BLENDDIFFUSEALPHA and is
  // refused. Operations after BLENDCURRENTALPHA, such as the premodulate and bump map ones, are
  // refused too.
  return InRange(v, D3DTOP_DISABLE, D3DTOP_SUBTRACT) || InRange(v, D3DTOP_BLENDDIFFUSEALPHA, D3DTOP_BLENDCURRENTALPHA);
}
// The low four bits select the source, up to D3DTA_SPECULAR (4); bits 0x10 and 0x20 are the
// complement and alpha replicate modifiers. So 0x12, the complemented texture, passes, while 0x05
// (no such source) and 0x42 (a stray bit) fail.
bool ValidArg(DWORD v) { return (v & ~0x3Fu) == 0 && (v & D3DTA_SELECTMASK) <= D3DTA_SPECULAR; }
bool ValidStageValue(DWORD s, DWORD v) {
  switch (s) {
    case D3DTSS_COLOROP:
    case D3DTSS_ALPHAOP: return ValidOp(v);
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2: return ValidArg(v);
    // The low word is the coordinate set, 0 to 7, and the high word selects how coordinates are
    // generated, 0 to 3. For example 0x00020001 is accepted, while 0x00000008 and 0x00040000 are
    // not.
    case D3DTSS_TEXCOORDINDEX: return (v & 0xFFFF) < 8 && (v >> 16) <= 3;
    case D3DTSS_ADDRESS:
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV: return InRange(v, D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP);
    // The magnification filters are listed one by one because the two cubic filters lie between
    // LINEAR and ANISOTROPIC in the enumeration and are not accepted.
    case D3DTSS_MAGFILTER: return v == D3DTFG_POINT || v == D3DTFG_LINEAR || v == D3DTFG_ANISOTROPIC;
    case D3DTSS_MINFILTER: return InRange(v, D3DTFN_POINT, D3DTFN_ANISOTROPIC);
    case D3DTSS_MIPFILTER: return InRange(v, D3DTFP_NONE, D3DTFP_LINEAR);
    case D3DTSS_MIPMAPLODBIAS:
    case D3DTSS_MAXMIPLEVEL:
    case D3DTSS_MAXANISOTROPY: return true;
    // The low byte is the coordinate count, at most 4, and D3DTTFF_PROJECTED is the one flag
    // allowed beside it. PROJECTED with a count of 3 passes; a count of 5 fails.
    case D3DTSS_TEXTURETRANSFORMFLAGS: return (v & ~(0xFFu | D3DTTFF_PROJECTED)) == 0 && (v & 0xFF) <= 4;
    default: return false;
  }
}

// The readable stage states. This must list the same states as ValidStageValue, so that whatever
// SetTextureStageState accepts can be read back through GetTextureStageState.
bool KnownStageState(DWORD s) {
  switch (s) {
    case D3DTSS_COLOROP: case D3DTSS_COLORARG1: case D3DTSS_COLORARG2: case D3DTSS_ALPHAOP:
    case D3DTSS_ALPHAARG1: case D3DTSS_ALPHAARG2: case D3DTSS_TEXCOORDINDEX: case D3DTSS_ADDRESS:
    case D3DTSS_ADDRESSU: case D3DTSS_ADDRESSV: case D3DTSS_MAGFILTER: case D3DTSS_MINFILTER:
    case D3DTSS_MIPFILTER: case D3DTSS_MIPMAPLODBIAS: case D3DTSS_MAXMIPLEVEL: case D3DTSS_MAXANISOTROPY:
    case D3DTSS_TEXTURETRANSFORMFLAGS: return true;
    default: return false;
  }
}

// Anything other than MIRROR and CLAMP falls back to wrapping.
Address AddressOf(DWORD v) {
  return v == D3DTADDRESS_MIRROR ? Address::Mirror : (v == D3DTADDRESS_CLAMP ? Address::Clamp : Address::Wrap);
}
// The clamp keeps the cast within the eight compare functions even for a value outside
// D3DCMP_NEVER to D3DCMP_ALWAYS.
Cmp CmpOf(DWORD v) { return static_cast<Cmp>(std::clamp<DWORD>(v, D3DCMP_NEVER, D3DCMP_ALWAYS)); }
// The rasteriser's compare codes follow the device's.
static_assert(static_cast<int>(kLess) == D3DCMP_LESS && static_cast<int>(kAlways) == D3DCMP_ALWAYS);

}  // namespace

// Holds a reference on both the owner and the target until the destructor runs. Neither pointer is
// tested here, so the caller must pass valid ones, with the target already checked as a render
// target.
Device::Device(Direct3D* owner, IDirectDrawSurface7* target, const GUID& type) : owner_(owner), type_(type) {
  owner_->AddRef();
  target_ = target;
  target_->AddRef();
  for (const StateDefault& d : kStates) rs_[d.state] = d.value;
  for (int s = 0; s < kMaxStages; ++s) {
    DWORD* t = tss_[s];
    // Stage 0 starts by modulating the texture with the current colour and taking its alpha from
    // the texture. The other stages start disabled, so the builders count exactly one active stage
    // on a new device.
    t[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    t[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Each stage starts with the coordinate set of its own number.
    t[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(s);
    t[D3DTSS_ADDRESS] = t[D3DTSS_ADDRESSU] = t[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    t[D3DTSS_MAGFILTER] = D3DTFG_POINT;
    t[D3DTSS_MINFILTER] = D3DTFN_POINT;
    t[D3DTSS_MIPFILTER] = D3DTFP_NONE;
    t[D3DTSS_MAXANISOTROPY] = 1;
    t[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
  }
  for (D3DMATRIX& m : world_) m = Identity();
  view_ = projection_ = Identity();
  for (D3DMATRIX& m : texture_) m = Identity();
  ddraw::SurfaceMemory mem;
  // The viewport starts as large as the target. If the memory cannot be read, the size members
  // keep the values they had.
  if (ddraw::read_surface_memory(target_, &mem)) {
    viewport_.dwWidth = mem.width;
    viewport_.dwHeight = mem.height;
  }
  viewport_.dvMaxZ = 1.0f;
}

// Gives back the references taken by SetTexture, by the constructor or SetRenderTarget, and on the
// owner. The owner goes last.
Device::~Device() {
  for (IDirectDrawSurface7*& t : textures_)
    if (t) t->Release();
  if (target_) target_->Release();
  owner_->Release();
}

Device* AsDevice(IDirect3DDevice7* d) { return static_cast<Device*>(d); }

// Hands out no other interface: any id, whatever it is, clears the output and returns
// E_NOINTERFACE.
HRESULT Device::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  (void)iid;
  return E_NOINTERFACE;
}

HRESULT Device::GetCaps(D3DDEVICEDESC7* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  FillCaps(type_, desc);
  return D3D_OK;
}

HRESULT Device::EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) {
  if (!callback) return D3DERR_INVALIDCALL;
  for (ddraw::PixelFormat f : ddraw::texture_formats()) {
    // The callback gets the address of a local copy, so writing through the pointer does not alter
    // the shared format table. A cancelled enumeration still returns D3D_OK.
    DDPIXELFORMAT pf = ddraw::format_info(f).ddpf;
    if (callback(&pf, context) == D3DENUMRET_CANCEL) break;
  }
  return D3D_OK;
}

HRESULT Device::BeginScene() {
  if (in_scene_) return D3DERR_SCENE_IN_SCENE;
  in_scene_ = true;
  // The counter moves at the start and at the end of a scene, so a texture copy stamped during one
  // scene is out of date in the next, and also for draws made between the two.
  ++scene_;
  raster_dirty_ = true;  // texture memory is looked up again for the new scene
  return D3D_OK;
}

HRESULT Device::EndScene() {
  if (!in_scene_) return D3DERR_SCENE_NOT_IN_SCENE;
  in_scene_ = false;
  ++scene_;
  // Copies of textures not used in the last scenes are dropped; views into them are rebuilt
  // before the next draw.
  std::erase_if(converted_, [&](const auto& e) { return e.second.scene + 2 < scene_; });
  raster_.NextFrame();
  raster_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetDirect3D(IDirect3D7** out) {
  if (!out) return D3DERR_INVALIDCALL;
  owner_->AddRef();
  *out = owner_;
  return D3D_OK;
}

HRESULT Device::SetRenderTarget(IDirectDrawSurface7* surface, DWORD) {
  if (!surface) return D3DERR_INVALIDCALL;
  if (!IsRenderTarget(surface)) return D3DERR_NOTARENDERTARGET;
  // The new surface gains its reference before the old one is released. Setting the same surface
  // again changes no reference count but still resets the viewport below.
  if (surface != target_) {
    surface->AddRef();
    target_->Release();
    target_ = surface;
  }
  ddraw::SurfaceMemory mem;
  // IsRenderTarget has just read this memory successfully, so the result is not tested again.
  ddraw::read_surface_memory(target_, &mem);
  // A change of target discards the application's viewport: it becomes the whole surface with
  // depth 0 to 1. The z surface is not fetched here, since BindTarget looks it up before each
  // clear or draw.
  viewport_ = D3DVIEWPORT7{0, 0, mem.width, mem.height, 0.0f, 1.0f};
  raster_dirty_ = vertex_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetRenderTarget(IDirectDrawSurface7** out) {
  if (!out) return D3DERR_INVALIDCALL;
  target_->AddRef();
  *out = target_;
  return D3D_OK;
}

// Refreshes bound_ from the target and its attached z surface. Clear and Draw call it first each
// time, because the memory address, pitch or attached surface can change between calls without the
// device being told. Returns false when the target memory is unreadable or its format is not
// drawable.
bool Device::BindTarget() {
  Target t;
  ddraw::SurfaceMemory mem;
  // Read only: what a draw writes is told afterwards (Written), with where it wrote.
  if (!ddraw::read_surface_memory(target_, &mem) || !mem.format) return false;
  t.color = Buffer{mem.bits, mem.pitch, static_cast<int>(mem.width), static_cast<int>(mem.height)};
  t.color_format = ColorOf(mem.format->id);
  if (IDirectDrawSurface7* z = ddraw::attached_z(target_)) {
    ddraw::SurfaceMemory zm;
    if (ddraw::read_surface_memory(z, &zm) && zm.format) {
      t.depth = Buffer{zm.bits, zm.pitch, static_cast<int>(zm.width), static_cast<int>(zm.height)};
      t.depth_format = DepthOf(zm.format->id);
    }
  }
  // A difference in address, pitch, size or format forces BuildRasterState, which passes the new
  // buffers to the rasteriser. When nothing moved, the prepared state is kept.
  if (std::memcmp(&t, &bound_, sizeof t) != 0) {
    bound_ = t;
    raster_dirty_ = true;
  }
  return t.color_format != ColorFormat::None;
}

// Reports a finished write to the surface layer. The z surface gets the same rectangle whenever a
// depth buffer is bound, whether or not depth values changed. It relies on bound_ matching
// target_, so BindTarget must have run before.
void Device::Written(const RECT& rect) {
  ddraw::surface_written(target_, rect);
  if (bound_.depth_format != DepthFormat::None)
    if (IDirectDrawSurface7* z = ddraw::attached_z(target_)) ddraw::surface_written(z, rect);
}

HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z, DWORD stencil) {
  if (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) return D3DERR_INVALIDCALL;
  if (count && !rects) return D3DERR_INVALIDCALL;
  // A failed bind is told apart here: a lost surface gives DDERR_SURFACELOST, so the application
  // can restore it, and anything else counts as an invalid call.
  if (!BindTarget()) return target_->IsLost() == DDERR_SURFACELOST ? DDERR_SURFACELOST : D3DERR_INVALIDCALL;
  const bool zf = (flags & D3DCLEAR_ZBUFFER) != 0, sf = (flags & D3DCLEAR_STENCIL) != 0;
  if ((zf || sf) && bound_.depth_format == DepthFormat::None) return D3DERR_INVALIDCALL;
  // Stencil can be cleared only in the two depth formats that carry stencil bits. This check and
  // the one above come before any pixel is touched, so a refused call leaves the target as it was.
  if (sf && bound_.depth_format != DepthFormat::Z24S8 && bound_.depth_format != DepthFormat::S8Z24)
    return D3DERR_INVALIDCALL;
  // Each term is capped at 2^20, so that position plus size is at most 2^21 and fits an int
  // whatever the viewport holds.
  const int vx0 = static_cast<int>(std::min<DWORD>(viewport_.dwX, 1u << 20));
  const int vy0 = static_cast<int>(std::min<DWORD>(viewport_.dwY, 1u << 20));
  const int vx1 = vx0 + static_cast<int>(std::min<DWORD>(viewport_.dwWidth, 1u << 20));
  const int vy1 = vy0 + static_cast<int>(std::min<DWORD>(viewport_.dwHeight, 1u << 20));
  // Cuts a rectangle to the viewport, then clears and reports what is left. With a viewport
  // spanning x 0 to 640, a rectangle from 600 to 700 clears 600 to 640. One that lies fully
  // outside, or has its corners reversed, ends up empty and is skipped.
  auto clear = [&](int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, vx0); y0 = std::max(y0, vy0);
    x1 = std::min(x1, vx1); y1 = std::min(y1, vy1);
    if (x0 < x1 && y0 < y1) {
      ClearRect(bound_, x0, y0, x1, y1, (flags & D3DCLEAR_TARGET) != 0, color, zf, z, sf, stencil);
      Written(RECT{x0, y0, x1, y1});
    }
  };
  // No rectangles means the whole viewport, not an empty clear.
  if (count == 0) {
    clear(vx0, vy0, vx1, vy1);
  } else {
    for (DWORD i = 0; i < count; ++i) clear(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
  }
  return D3D_OK;
}

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* m) {
  if (!m) return D3DERR_INVALIDCALL;
  switch (type) {
    case D3DTRANSFORMSTATE_WORLD: world_[0] = *m; break;
    case D3DTRANSFORMSTATE_WORLD1: world_[1] = *m; break;
    case D3DTRANSFORMSTATE_WORLD2: world_[2] = *m; break;
    case D3DTRANSFORMSTATE_WORLD3: world_[3] = *m; break;
    case D3DTRANSFORMSTATE_VIEW: view_ = *m; break;
    case D3DTRANSFORMSTATE_PROJECTION: projection_ = *m; break;
    default:
      // The texture matrices have consecutive codes, so the offset from TEXTURE0 is the stage
      // index. Any other code is refused before vertex_dirty_ is set.
      if (type >= D3DTRANSFORMSTATE_TEXTURE0 && type <= D3DTRANSFORMSTATE_TEXTURE7) {
        texture_[type - D3DTRANSFORMSTATE_TEXTURE0] = *m;
        break;
      }
      return D3DERR_INVALIDCALL;
  }
  // Only the vertex state is out of date: BuildRasterState reads no matrix.
  vertex_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* m) {
  if (!m) return D3DERR_INVALIDCALL;
  switch (type) {
    case D3DTRANSFORMSTATE_WORLD: *m = world_[0]; return D3D_OK;
    case D3DTRANSFORMSTATE_WORLD1: *m = world_[1]; return D3D_OK;
    case D3DTRANSFORMSTATE_WORLD2: *m = world_[2]; return D3D_OK;
    case D3DTRANSFORMSTATE_WORLD3: *m = world_[3]; return D3D_OK;
    case D3DTRANSFORMSTATE_VIEW: *m = view_; return D3D_OK;
    case D3DTRANSFORMSTATE_PROJECTION: *m = projection_; return D3D_OK;
    default:
      if (type >= D3DTRANSFORMSTATE_TEXTURE0 && type <= D3DTRANSFORMSTATE_TEXTURE7) {
        *m = texture_[type - D3DTRANSFORMSTATE_TEXTURE0];
        return D3D_OK;
      }
      return D3DERR_INVALIDCALL;
  }
}

HRESULT Device::SetViewport(const D3DVIEWPORT7* v) {
  if (!v || v->dwWidth == 0 || v->dwHeight == 0) return D3DERR_INVALIDCALL;
  // Written as a negated test so that a NaN depth also fails: comparisons with NaN are false, and
  // the negation turns that into a refusal.
  if (!(v->dvMinZ >= 0.0f && v->dvMaxZ <= 1.0f && v->dvMinZ <= v->dvMaxZ)) return D3DERR_INVALIDCALL;
  ddraw::SurfaceMemory mem;
  if (!ddraw::read_surface_memory(target_, &mem)) return D3DERR_INVALIDCALL;
  // The sum is taken in 64 bits. In 32 bits, dwX 0xFFFFFFFF plus a width of 2 would wrap to 1 and
  // pass as being inside the surface.
  if (static_cast<uint64_t>(v->dwX) + v->dwWidth > mem.width ||
      static_cast<uint64_t>(v->dwY) + v->dwHeight > mem.height)
    return D3DERR_INVALIDCALL;
  viewport_ = *v;
  raster_dirty_ = vertex_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT7* v) {
  if (!v) return D3DERR_INVALIDCALL;
  *v = viewport_;
  return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL7* m) {
  if (!m) return D3DERR_INVALIDCALL;
  material_ = *m;
  vertex_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetMaterial(D3DMATERIAL7* m) {
  if (!m) return D3DERR_INVALIDCALL;
  *m = material_;
  return D3D_OK;
}

// Bounds the growth of lights_, which is resized to the highest index used, so one huge index
// cannot claim a huge amount of memory.
constexpr DWORD kMaxLightIndex = 4096;

HRESULT Device::SetLight(DWORD index, const D3DLIGHT7* l) {
  if (!l || index >= kMaxLightIndex) return D3DERR_INVALIDCALL;
  if (l->dltType < D3DLIGHT_POINT || l->dltType > D3DLIGHT_DIRECTIONAL) return D3DERR_INVALIDCALL;
  // The negated comparison refuses a NaN range as well as a negative one.
  if (!(l->dvRange >= 0.0f)) return D3DERR_INVALIDCALL;
  // Slots below the new index come into being too, with their default contents. GetLight and
  // GetLightEnable succeed for them from then on.
  if (index >= lights_.size()) lights_.resize(index + 1);
  // Only the description is replaced; whether the light is on stays as LightEnable left it.
  lights_[index].light = *l;
  vertex_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetLight(DWORD index, D3DLIGHT7* l) {
  if (!l || index >= lights_.size()) return D3DERR_INVALIDCALL;
  *l = lights_[index].light;
  return D3D_OK;
}

HRESULT Device::LightEnable(DWORD index, BOOL enable) {
  if (index >= kMaxLightIndex) return D3DERR_INVALIDCALL;
  if (index >= lights_.size()) {
    // Disabling a light that has no slot succeeds without creating one.
    if (!enable) return D3D_OK;
    // A light enabled before it is set is a default white directional light.
    lights_.resize(index + 1);
    D3DLIGHT7& d = lights_[index].light;
    d.dltType = D3DLIGHT_DIRECTIONAL;
    d.dcvDiffuse = {1, 1, 1, 0};
    d.dvDirection = {0, 0, 1};
  }
  if (enable) {
    int on = 0;
    for (const LightSlot& s : lights_) on += s.enabled ? 1 : 0;
    // At most eight lights may be on at once. The slot's own flag is tested too, so enabling a
    // light that is already on succeeds even when eight are on, while a ninth light is refused.
    if (!lights_[index].enabled && on >= 8) return D3DERR_INVALIDCALL;
  }
  lights_[index].enabled = enable != FALSE;
  vertex_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetLightEnable(DWORD index, BOOL* enable) {
  if (!enable || index >= lights_.size()) return D3DERR_INVALIDCALL;
  *enable = lights_[index].enabled ? TRUE : FALSE;
  return D3D_OK;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  // The range test comes first, and the table and value tests follow, so rs_ is indexed only by a
  // state that passed them and invalid values are not stored.
  if (state >= D3DRENDERSTATE_COUNT || !KnownState(state) || !ValidStateValue(state, value)) return D3DERR_INVALIDCALL;
  // Setting the value already held leaves both dirty flags alone and so avoids a rebuild at the
  // next draw.
  if (rs_[state] == value) return D3D_OK;
  rs_[state] = value;
  if (VertexOnlyState(state)) vertex_dirty_ = true;
  else raster_dirty_ = vertex_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (!value || state >= D3DRENDERSTATE_COUNT || !KnownState(state)) return D3DERR_INVALIDCALL;
  *value = rs_[state];
  return D3D_OK;
}

HRESULT Device::SetTexture(DWORD stage, IDirectDrawSurface7* texture) {
  if (stage >= kMaxStages) return D3DERR_INVALIDCALL;
  if (texture) {
    ddraw::SurfaceMemory mem;
    // A texture needs readable memory and a known format that is not a depth format. This is
    // checked before the pointer comparison, so binding the same surface again fails if its memory
    // can no longer be read.
    if (!ddraw::read_surface_memory(texture, &mem) || !mem.format || mem.format->depth) return D3DERR_INVALIDCALL;
  }
  if (texture == textures_[stage]) return D3D_OK;
  // The new texture gains its reference before the old one is released. A null texture simply
  // unbinds the stage.
  if (texture) texture->AddRef();
  if (textures_[stage]) textures_[stage]->Release();
  textures_[stage] = texture;
  // The vertex state stays valid, because the number of active stages comes from the colour
  // operations and not from which textures are bound.
  raster_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetTexture(DWORD stage, IDirectDrawSurface7** out) {
  if (!out || stage >= kMaxStages) return D3DERR_INVALIDCALL;
  *out = textures_[stage];
  // The caller receives its own reference and must release it. An empty stage returns D3D_OK with
  // a null pointer.
  if (*out) (*out)->AddRef();
  return D3D_OK;
}

HRESULT Device::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
  if (stage >= kMaxStages || state >= D3DTSS_COUNT || !ValidStageValue(state, value)) return D3DERR_INVALIDCALL;
  // A value the stage already has changes nothing: the prepared states stay (meshes set their
  // stages before every draw). ADDRESS stands for both of its directions.
  const DWORD* has = tss_[stage];
  // ADDRESS needs all three slots compared, because ADDRESSU and ADDRESSV can be set on their own.
  // After ADDRESS = WRAP and then ADDRESSU = CLAMP, a new ADDRESS = WRAP finds its own slot
  // unchanged but must still reset U.
  if (has[state] == value &&
      (state != D3DTSS_ADDRESS || (has[D3DTSS_ADDRESSU] == value && has[D3DTSS_ADDRESSV] == value)))
    return D3D_OK;
  if (state == D3DTSS_ADDRESS) {
    tss_[stage][D3DTSS_ADDRESSU] = tss_[stage][D3DTSS_ADDRESSV] = value;
  }
  tss_[stage][state] = value;
  raster_dirty_ = vertex_dirty_ = true;
  return D3D_OK;
}

HRESULT Device::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value) {
  if (!value || stage >= kMaxStages || state >= D3DTSS_COUNT || !KnownStageState(state)) return D3DERR_INVALIDCALL;
  *value = tss_[stage][state];
  return D3D_OK;
}

// ---- textures ----------------------------------------------------------------------------------
const TexView* Device::TextureView(int stage) {
  // Fills views_[stage] with the mip chain of the bound texture and returns it, or null if there
  // is no texture or its first level is unusable. The view holds raw pointers into surface memory
  // or into converted_, so it must be rebuilt through BuildRasterState whenever either may have
  // moved.
  IDirectDrawSurface7* surface = textures_[stage];
  if (!surface) return nullptr;
  TexView& v = views_[stage];
  v.levels = 0;
  v.alpha_or = 0;
  for (int l = 0; l < kMaxLevels; ++l) {
    IDirectDrawSurface7* s = ddraw::mip_level(surface, static_cast<uint32_t>(l));
    if (!s) break;
    ddraw::SurfaceMemory mem;
    // The chain ends at the first missing or unreadable level. Smaller levels beyond a gap are not
    // used, and the levels already gathered stay valid.
    if (!ddraw::read_surface_memory(s, &mem) || !mem.format || !mem.bits || mem.width == 0 || mem.height == 0) break;
    TexLevel& lv = v.level[l];
    lv.width = static_cast<int>(mem.width);
    lv.height = static_cast<int>(mem.height);
    const ddraw::PixelFormat id = mem.format->id;
    if (id == ddraw::PixelFormat::A8R8G8B8 || id == ddraw::PixelFormat::X8R8G8B8) {
      // The 32-bit formats are read in place, with the pitch counted in whole texels. A pitch that
      // is not a multiple of 4 bytes cannot be expressed that way and ends the chain.
      if (mem.pitch % 4 != 0) break;
      lv.texels = reinterpret_cast<const uint32_t*>(mem.bits);
      lv.pitch = mem.pitch / 4;
      lv.generation = mem.generation;
      // The top byte of an X8 texel carries no alpha, so this mask supplies an opaque one for the
      // view.
      if (id == ddraw::PixelFormat::X8R8G8B8) v.alpha_or = 0xFF000000u;
    } else {
      // Other formats are read through a copy as 0xAARRGGBB, made once per scene.
      Converted& c = converted_[s];
      // The copy is made again when the scene counter has moved, or within a scene when the
      // surface's address, size or format differs. Each mip level is a surface of its own and has
      // its own entry.
      if (c.scene != scene_ || c.bits != mem.bits || c.width != mem.width || c.height != mem.height ||
          c.format != static_cast<int>(id)) {
        c.scene = scene_;
        c.bits = mem.bits;
        c.width = mem.width;
        c.height = mem.height;
        c.format = static_cast<int>(id);
        c.texels.assign(static_cast<size_t>(mem.width) * mem.height, 0xFFFFFFFFu);
        const ddraw::FormatInfo& argb = ddraw::format_info(ddraw::PixelFormat::A8R8G8B8);
        for (uint32_t y = 0; y < mem.height; ++y) {
          const uint8_t* row = mem.bits + static_cast<size_t>(y) * mem.pitch;
          uint32_t* dst = c.texels.data() + static_cast<size_t>(y) * mem.width;
          if (mem.format->palette) {
            // Palette formats hold one index byte per texel. Without a palette attached, every
            // texel becomes opaque black.
            for (uint32_t x = 0; x < mem.width; ++x) dst[x] = mem.palette ? mem.palette[row[x]] : 0xFF000000u;
          } else if (!mem.format->depth) {
            ddraw::convert_row(argb, reinterpret_cast<uint8_t*>(dst), *mem.format, row, mem.width);
          }
        }
      }
      lv.texels = c.texels.data();
      lv.pitch = static_cast<int>(mem.width);
      lv.generation = nullptr;  // a copy made once per scene
    }
    ++v.levels;
    // A 1 by 1 level is the smallest there is, so the search stops there.
    if (mem.width == 1 && mem.height == 1) break;
  }
  return v.levels ? &v : nullptr;
}

// ---- state translation -------------------------------------------------------------------------
void Device::BuildRasterState() {
  RasterState& r = rstate_;
  r = RasterState{};
  // Position and size are capped at 2^20 in the same way as in Clear, so the sums below cannot
  // overflow an int.
  r.clip_x0 = static_cast<int>(std::min<DWORD>(viewport_.dwX, 1u << 20));
  r.clip_y0 = static_cast<int>(std::min<DWORD>(viewport_.dwY, 1u << 20));
  r.clip_x1 = r.clip_x0 + static_cast<int>(std::min<DWORD>(viewport_.dwWidth, 1u << 20));
  r.clip_y1 = r.clip_y0 + static_cast<int>(std::min<DWORD>(viewport_.dwHeight, 1u << 20));
  flat_ = rs_[D3DRENDERSTATE_SHADEMODE] == D3DSHADE_FLAT;
  r.gouraud = !flat_;
  last_pixel_ = rs_[D3DRENDERSTATE_LASTPIXEL] != FALSE;
  r.last_pixel = last_pixel_;
  r.perspective = rs_[D3DRENDERSTATE_TEXTUREPERSPECTIVE] != FALSE;
  r.z_enable = rs_[D3DRENDERSTATE_ZENABLE] != D3DZB_FALSE;
  r.z_write = rs_[D3DRENDERSTATE_ZWRITEENABLE] != FALSE;
  r.z_func = CmpOf(rs_[D3DRENDERSTATE_ZFUNC]);
  r.stencil_enable = rs_[D3DRENDERSTATE_STENCILENABLE] != FALSE;
  r.stencil_func = CmpOf(rs_[D3DRENDERSTATE_STENCILFUNC]);
  r.stencil_fail = static_cast<uint8_t>(rs_[D3DRENDERSTATE_STENCILFAIL]);
  r.stencil_zfail = static_cast<uint8_t>(rs_[D3DRENDERSTATE_STENCILZFAIL]);
  r.stencil_pass = static_cast<uint8_t>(rs_[D3DRENDERSTATE_STENCILPASS]);
  r.stencil_ref = rs_[D3DRENDERSTATE_STENCILREF];
  r.stencil_mask = rs_[D3DRENDERSTATE_STENCILMASK];
  r.stencil_write_mask = rs_[D3DRENDERSTATE_STENCILWRITEMASK];
  r.alpha_test = rs_[D3DRENDERSTATE_ALPHATESTENABLE] != FALSE;
  r.alpha_func = CmpOf(rs_[D3DRENDERSTATE_ALPHAFUNC]);
  // Alpha is compared on a scale of 0 to 255, so a larger reference acts as 255.
  r.alpha_ref = std::min<DWORD>(rs_[D3DRENDERSTATE_ALPHAREF], 255);
  r.blend_enable = rs_[D3DRENDERSTATE_ALPHABLENDENABLE] != FALSE;
  DWORD sb = rs_[D3DRENDERSTATE_SRCBLEND], db = rs_[D3DRENDERSTATE_DESTBLEND];
  // The two BOTH modes, given as the source factor, set both factors and override the stored
  // destination. With BOTHSRCALPHA and a destination of ONE, the result is SRCALPHA and
  // INVSRCALPHA. Given only as the destination they have no such meaning and become ZERO.
  if (sb == D3DBLEND_BOTHSRCALPHA) { sb = D3DBLEND_SRCALPHA; db = D3DBLEND_INVSRCALPHA; }
  else if (sb == D3DBLEND_BOTHINVSRCALPHA) { sb = D3DBLEND_INVSRCALPHA; db = D3DBLEND_SRCALPHA; }
  if (db == D3DBLEND_BOTHSRCALPHA || db == D3DBLEND_BOTHINVSRCALPHA) db = D3DBLEND_ZERO;
  r.src_blend = static_cast<Blend>(sb);
  r.dst_blend = static_cast<Blend>(db);
  r.fog_enable = rs_[D3DRENDERSTATE_FOGENABLE] != FALSE;
  r.fog_color = rs_[D3DRENDERSTATE_FOGCOLOR];
  r.specular_enable = rs_[D3DRENDERSTATE_SPECULARENABLE] != FALSE;
  r.texture_factor = rs_[D3DRENDERSTATE_TEXTUREFACTOR];
  int count = 0;
  for (int s = 0; s < kMaxStages; ++s) {
    const DWORD* t = tss_[s];
    RasterState::Stage& g = r.stage[s];
    g.color_op = static_cast<Op>(t[D3DTSS_COLOROP]);
    g.alpha_op = static_cast<Op>(t[D3DTSS_ALPHAOP]);
    g.color_arg1 = static_cast<uint8_t>(t[D3DTSS_COLORARG1]);
    g.color_arg2 = static_cast<uint8_t>(t[D3DTSS_COLORARG2]);
    g.alpha_arg1 = static_cast<uint8_t>(t[D3DTSS_ALPHAARG1]);
    g.alpha_arg2 = static_cast<uint8_t>(t[D3DTSS_ALPHAARG2]);
    // The first disabled stage ends the cascade, even if later stages hold operations.
    // BuildVertexState counts stages by the same rule; the two must agree, or the vertices would
    // carry coordinates for a different number of stages than the rasteriser reads.
    if (g.color_op == Op::Disable) break;
    ++count;
    g.texture = TextureView(s);
    // Any filter other than POINT is drawn as linear, anisotropic included.
    g.mag = t[D3DTSS_MAGFILTER] == D3DTFG_POINT ? Filter::Point : Filter::Linear;
    g.min = t[D3DTSS_MINFILTER] == D3DTFN_POINT ? Filter::Point : Filter::Linear;
    g.mip = t[D3DTSS_MIPFILTER] == D3DTFP_POINT ? MipFilter::Point
                                                 : (t[D3DTSS_MIPFILTER] == D3DTFP_LINEAR ? MipFilter::Linear : MipFilter::None);
    g.address_u = AddressOf(t[D3DTSS_ADDRESSU]);
    g.address_v = AddressOf(t[D3DTSS_ADDRESSV]);
    float bias = AsFloat(t[D3DTSS_MIPMAPLODBIAS]);
    // The bias arrives as raw float bits and is not checked when set, so infinities and NaN become
    // 0 here and the rest is limited to 16 levels either way.
    g.lod_bias = std::isfinite(bias) ? std::clamp(bias, -16.0f, 16.0f) : 0.0f;
    g.max_mip_level = static_cast<int>(std::min<DWORD>(t[D3DTSS_MAXMIPLEVEL], kMaxLevels));
    const DWORD ttf = t[D3DTSS_TEXTURETRANSFORMFLAGS];
    // The projected flag counts only together with a non-zero coordinate count.
    g.projected = (ttf & D3DTTFF_PROJECTED) && (ttf & 0xFF) != 0;
    const DWORD set = t[D3DTSS_TEXCOORDINDEX] & 0x7;
    // Wrapping belongs to the coordinate set, not to the stage. If stage 0 uses set 2, it reads
    // D3DRENDERSTATE_WRAP0 + 2. The two lowest bits, for u and v, are kept.
    g.wrap = static_cast<uint8_t>(rs_[D3DRENDERSTATE_WRAP0 + set] & 3);
  }
  r.stage_count = count;
  // This passes bound_ on, so BindTarget must have refreshed it before this method runs, as Draw
  // does.
  raster_.Prepare(bound_, r);
  cull_ = static_cast<int>(rs_[D3DRENDERSTATE_CULLMODE]);
  fill_ = static_cast<int>(rs_[D3DRENDERSTATE_FILLMODE]);
  raster_dirty_ = false;
}

void Device::BuildVertexState() {
  VertexState& v = vstate_;
  v.world = world_[0];
  v.view = view_;
  v.projection = projection_;
  for (int i = 0; i < 8; ++i) v.texture[i] = texture_[i];
  v.viewport = viewport_;
  v.material = material_;
  // Enabled lights are packed together in index order, so lights 1 and 5 become entries 0 and 1.
  // LightEnable keeps their number to eight at most.
  v.lights.clear();
  for (const LightSlot& s : lights_)
    if (s.enabled) v.lights.push_back(s.light);
  v.lighting = rs_[D3DRENDERSTATE_LIGHTING] != FALSE;
  v.ambient = rs_[D3DRENDERSTATE_AMBIENT];
  v.color_vertex = rs_[D3DRENDERSTATE_COLORVERTEX] != FALSE;
  v.diffuse_source = rs_[D3DRENDERSTATE_DIFFUSEMATERIALSOURCE];
  v.specular_source = rs_[D3DRENDERSTATE_SPECULARMATERIALSOURCE];
  v.ambient_source = rs_[D3DRENDERSTATE_AMBIENTMATERIALSOURCE];
  v.emissive_source = rs_[D3DRENDERSTATE_EMISSIVEMATERIALSOURCE];
  v.normalize = rs_[D3DRENDERSTATE_NORMALIZENORMALS] != FALSE;
  v.local_viewer = rs_[D3DRENDERSTATE_LOCALVIEWER] != FALSE;
  v.specular = rs_[D3DRENDERSTATE_SPECULARENABLE] != FALSE;
  v.fog = rs_[D3DRENDERSTATE_FOGENABLE] != FALSE;
  v.fog_mode = rs_[D3DRENDERSTATE_FOGVERTEXMODE];
  v.fog_start = AsFloat(rs_[D3DRENDERSTATE_FOGSTART]);
  v.fog_end = AsFloat(rs_[D3DRENDERSTATE_FOGEND]);
  v.fog_density = AsFloat(rs_[D3DRENDERSTATE_FOGDENSITY]);
  int count = 0;
  while (count < kMaxStages && tss_[count][D3DTSS_COLOROP] != D3DTOP_DISABLE) ++count;
  v.stage_count = count;
  for (int s = 0; s < 8; ++s) {
    v.tex_index[s] = tss_[s][D3DTSS_TEXCOORDINDEX];
    v.tex_flags[s] = tss_[s][D3DTSS_TEXTURETRANSFORMFLAGS];
  }
  // Begin has to follow any change to vstate_. Process, the Device method, calls it again for the
  // same reason when it alters the state for a while.
  vp_.Begin(vstate_);
  vertex_dirty_ = false;
}

// ---- drawing -----------------------------------------------------------------------------------
void Device::RasterTriangle(const SVertex& a, const SVertex& b, const SVertex& c, const SVertex& flat) {
  // Twice the signed area on screen, where y grows downward, so a clockwise triangle is positive:
  // (0,0), (4,0), (4,3) gives 12. D3DCULL_CCW therefore drops negative areas and D3DCULL_CW
  // positive ones. A zero area passes both tests.
  float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (cull_ == D3DCULL_CCW && area < 0.0f) return;
  if (cull_ == D3DCULL_CW && area > 0.0f) return;
  if (fill_ == D3DFILL_SOLID) {
    raster_.TriangleFlat(a, b, c, flat);
  } else if (fill_ == D3DFILL_WIREFRAME) {
    // The last pixel of each edge is left out. The three lines form a loop in which each corner
    // starts one line, so a corner is drawn once and not twice, which matters with blending.
    raster_.Line(a, b, false);
    raster_.Line(b, c, false);
    raster_.Line(c, a, false);
  } else {
    raster_.Point(a);
    raster_.Point(b);
    raster_.Point(c);
  }
}

// Draws a triangle directly when no corner has a clip code, drops it when all corners share one,
// and otherwise clips it and draws the result as a fan. The flat vertex is passed separately,
// because strips swap corners and clipping replaces them, while the vertex that gives the flat
// colour must stay the same.
void Device::Triangle(PVertex* a, PVertex* b, PVertex* c, const PVertex* flat) {
  const uint32_t any = a->code | b->code | c->code;
  if (any == 0) {
    RasterTriangle(a->s, b->s, c->s, flat->s);
    return;
  }
  // A bit common to all three codes means that every corner lies beyond the same plane, so nothing
  // can be visible. Corners beyond different planes may still span the view and must be clipped.
  if (a->code & b->code & c->code) return;
  PVertex out[16];
  const PVertex* in[3] = {a, b, c};
  int n = ClipPolygon(vp_, in, 3, out);
  if (n < 3) return;
  // Culling on the whole clipped polygon, whose winding is that of the triangle.
  float area = 0.0f;
  for (int i = 0; i < n; ++i) {
    const SVertex& p = out[i].s;
    const SVertex& q = out[(i + 1) % n].s;
    // Sums the cross products around the outline, which gives twice the signed area with the same
    // sign convention as RasterTriangle. Thin fan pieces could have rounding errors that flip
    // their sign, and testing them one by one could leave holes.
    area += p.x * q.y - q.x * p.y;
  }
  if (cull_ == D3DCULL_CCW && area < 0.0f) return;
  if (cull_ == D3DCULL_CW && area > 0.0f) return;
  const int saved = cull_;
  // The polygon has passed the test, so culling is switched off while its pieces go through
  // RasterTriangle. It must be put back afterwards, because cull_ is rebuilt only when the raster
  // state is dirty.
  cull_ = D3DCULL_NONE;
  if (raster_.batching()) {
    // The batch holds its vertices by reference until it is drawn.
    const SVertex* kept[16];
    // The local array out ends with this call, so the corners move to clipped_. Its earlier
    // elements must keep their addresses as it grows, which any replacement container has to
    // guarantee too.
    for (int i = 0; i < n; ++i) kept[i] = &clipped_.emplace_back(out[i].s);
    for (int i = 1; i + 1 < n; ++i) RasterTriangle(*kept[0], *kept[i], *kept[i + 1], flat->s);
  } else {
    for (int i = 1; i + 1 < n; ++i) RasterTriangle(out[0].s, out[i].s, out[i + 1].s, flat->s);
  }
  cull_ = saved;
}

// The line counterpart of Triangle: draw directly, reject by a shared clip code, or clip. Clipped
// ends are copied to clipped_ while batching, since ca and cb are locals and the batch keeps
// references.
void Device::LineSeg(PVertex* a, PVertex* b) {
  if ((a->code | b->code) == 0) {
    raster_.Line(a->s, b->s, last_pixel_);
    return;
  }
  if (a->code & b->code) return;
  PVertex ca, cb;
  if (!ClipLine(vp_, *a, *b, &ca, &cb)) return;
  if (raster_.batching()) {
    const SVertex& ka = clipped_.emplace_back(ca.s);
    raster_.Line(ka, clipped_.emplace_back(cb.s), last_pixel_);
  } else {
    raster_.Line(ca.s, cb.s, last_pixel_);
  }
}

namespace {
// The smallest and the largest of n (> 0) indices.
template <typename Index>
void IndexRange(const Index* indices, DWORD n, DWORD* lo, DWORD* hi) {
  // The starting values are neutral, so the first index replaces both. With no index at all they
  // would come out as lo above hi, which is why the caller skips this for an empty list.
  DWORD a = 0xFFFFFFFFu, b = 0;
  DWORD i = 0;
#if defined(__SSE2__)
  if constexpr (sizeof(Index) == 2) {
    // Eight at a time, as signed words moved down by 0x8000 (the words are compared signed).
    const __m128i bias = _mm_set1_epi16(static_cast<int16_t>(0x8000));
    // The starting values are 0xFFFF and 0 in shifted form. Index 0 becomes -32768 and 0xFFFF
    // becomes 32767, so signed order matches unsigned order. With fewer than eight indices the
    // lanes fold back to 0xFFFF and 0, which do not disturb the result.
    __m128i mn = _mm_set1_epi16(0x7FFF), mx = bias;
    for (; i + 8 <= n; i += 8) {
      const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i)), bias);
      mn = _mm_min_epi16(mn, v);
      mx = _mm_max_epi16(mx, v);
    }
    alignas(16) uint16_t m[2][8];
    _mm_store_si128(reinterpret_cast<__m128i*>(m[0]), _mm_xor_si128(mn, bias));
    _mm_store_si128(reinterpret_cast<__m128i*>(m[1]), _mm_xor_si128(mx, bias));
    for (int k = 0; k < 8; ++k) a = std::min<DWORD>(a, m[0][k]), b = std::max<DWORD>(b, m[1][k]);
  }
#endif
  // Takes the up to seven indices left over by the vector loop, or all of them for 32-bit indices
  // and builds without SSE2.
  for (; i < n; ++i) {
    a = std::min(a, static_cast<DWORD>(indices[i]));
    b = std::max(b, static_cast<DWORD>(indices[i]));
  }
  *lo = a;
  *hi = b;
}
}  // namespace

template <typename Index>
HRESULT Device::Draw(D3DPRIMITIVETYPE type, const Source& src, const Index* indices, DWORD index_count) {
  // The common path of all draw calls: check, bind the target, bring dirty state up to date,
  // process the vertices, assemble primitives, then report the written area. With null indices the
  // vertices are taken in order and index_count is ignored.
  if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return D3DERR_INVALIDCALL;
  const DWORD n = indices ? index_count : src.count;
  // Only the vertices that the indices reach are processed.
  DWORD lo = 0, hi = src.count ? src.count - 1 : 0;
  if (indices && index_count) {
    IndexRange(indices, index_count, &lo, &hi);
    // One index beyond the supplied vertices refuses the whole draw before anything is processed
    // or written.
    if (hi >= src.count) return D3DERR_INVALIDCALL;
  }
  if (n == 0 || src.count == 0) return D3D_OK;
  // Must come before the dirty tests: BindTarget may set raster_dirty_ and provides the buffers
  // that BuildRasterState hands to the rasteriser.
  if (!BindTarget()) return target_->IsLost() == DDERR_SURFACELOST ? DDERR_SURFACELOST : D3DERR_INVALIDCALL;
  if (vertex_dirty_) BuildVertexState();
  if (raster_dirty_) BuildRasterState();
  // Indices running from 100 to 103 need four processed vertices, stored in verts_[0] to
  // verts_[3]. The lambda at() subtracts lo to undo that shift.
  const DWORD used = hi - lo + 1;
  // The array only grows here, so its memory is reused by later draws. It must not be resized
  // until the batch has ended, because recorded primitives refer to its elements.
  if (verts_.size() < used) verts_.resize(used);
  // Vertices are independent of each other: large draws process them on the drawing threads.
  raster_.ForEachPart(used, [&](size_t begin, size_t end) {
    // Each part reads from lo + begin and writes from begin, so parts fill separate stretches of
    // verts_ and need no locking.
    vp_.Process(*src.layout, src.data, lo + begin, end - begin, verts_.data() + begin, src.clip ? src.clip : nullptr);
  });
  PVertex* v = verts_.data();
  // Where the draw can write: around the vertices inside the guard band, and the whole viewport
  // when any lies outside it (its clipped primitives stay in the viewport).
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool outside = false;
  for (DWORD i = 0; i < used; ++i) {
    if (v[i].code != 0) {
      outside = true;
      continue;
    }
    x0 = std::min(x0, v[i].s.x), x1 = std::max(x1, v[i].s.x);
    y0 = std::min(y0, v[i].s.y), y1 = std::max(y1, v[i].s.y);
  }
  RECT bound{0, 0, 0, 0};
  // False when no vertex was inside, as the limits are then still crossed over. The clamp keeps
  // the cast to LONG in range, and the margin covers pixels touched beyond the exact corners: x
  // from 10.2 to 20.5 gives 9 to 23.
  if (x0 <= x1 && y0 <= y1) {
    auto edge = [](float f) { return static_cast<LONG>(std::clamp(f, -1e9f, 1e9f)); };
    bound = RECT{edge(std::floor(x0)) - 1, edge(std::floor(y0)) - 1, edge(std::ceil(x1)) + 2, edge(std::ceil(y1)) + 2};
  }
  if (outside) {
    const RECT view{static_cast<LONG>(std::min<DWORD>(viewport_.dwX, 1u << 20)),
                    static_cast<LONG>(std::min<DWORD>(viewport_.dwY, 1u << 20)),
                    static_cast<LONG>(std::min<DWORD>(viewport_.dwX + viewport_.dwWidth, 1u << 21)),
                    static_cast<LONG>(std::min<DWORD>(viewport_.dwY + viewport_.dwHeight, 1u << 21))};
    ddraw::grow_bounds(bound, view);
  }
  auto at = [&](DWORD i) -> PVertex* { return &v[(indices ? static_cast<DWORD>(indices[i]) : i) - lo]; };
  // Larger draws are recorded and drawn in bands on several threads (the same pixels as drawn
  // here one by one); for small ones handing out the work would cost more than it saves.
  constexpr DWORD kBatchVertices = 192;
  // The count n is that of indices for an indexed draw, so a few vertices used by many indices
  // also form a batch.
  const bool batch = n >= kBatchVertices && RasterThreads() > 1;
  if (batch) raster_.BeginBatch();
  switch (type) {
    case D3DPT_POINTLIST:
      for (DWORD i = 0; i < n; ++i)
        if (at(i)->code == 0) raster_.Point(at(i)->s);
      break;
    case D3DPT_LINELIST:
      // The loop conditions add to i rather than subtract from n, so a count of 0 or 1 does not
      // wrap around. Left-over vertices are ignored: three make one line here, and five make one
      // triangle in a list.
      for (DWORD i = 0; i + 1 < n; i += 2) LineSeg(at(i), at(i + 1));
      break;
    case D3DPT_LINESTRIP:
      for (DWORD i = 0; i + 1 < n; ++i) LineSeg(at(i), at(i + 1));
      break;
    case D3DPT_TRIANGLELIST:
      for (DWORD i = 0; i + 2 < n; i += 3) Triangle(at(i), at(i + 1), at(i + 2), at(i));
      break;
    case D3DPT_TRIANGLESTRIP:
      for (DWORD i = 0; i + 2 < n; ++i) {
        // Every second triangle of a strip is wound the other way, so its last two corners are
        // swapped to keep culling consistent. Triangle 1 is drawn as 1, 3, 2, with vertex 1 still
        // giving the flat colour.
        if (i & 1) Triangle(at(i), at(i + 2), at(i + 1), at(i));
        else Triangle(at(i), at(i + 1), at(i + 2), at(i));
      }
      break;
    case D3DPT_TRIANGLEFAN:
      // The flat colour comes from vertex i and not from the shared vertex 0, so the triangles of
      // a fan can differ in colour.
      for (DWORD i = 1; i + 1 < n; ++i) Triangle(at(0), at(i), at(i + 1), at(i));
      break;
  }
  if (batch) {
    // EndBatch has to come first: recorded primitives refer to the vertices in clipped_ until it
    // has drawn them.
    raster_.EndBatch();
    clipped_.clear();
  }
  if (bound.left < bound.right && bound.top < bound.bottom) Written(bound);
  return D3D_OK;
}

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, const void* vertices, DWORD count, DWORD) {
  FvfLayout layout;
  if (!vertices || !DecodeFvf(fvf, &layout)) return D3DERR_INVALIDCALL;
  Source src{&layout, static_cast<const uint8_t*>(vertices), count, nullptr};
  // The index type is spelled out because it cannot be deduced from a null pointer; it has no
  // effect here. Vertices from the application's memory come without stored clip positions.
  return Draw<WORD>(type, src, nullptr, 0);
}

HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, const void* vertices, DWORD vertex_count,
                                     const WORD* indices, DWORD index_count, DWORD) {
  FvfLayout layout;
  if (!vertices || !indices || !DecodeFvf(fvf, &layout)) return D3DERR_INVALIDCALL;
  Source src{&layout, static_cast<const uint8_t*>(vertices), vertex_count, nullptr};
  return Draw(type, src, indices, index_count);
}

HRESULT Device::BufferSource(IDirect3DVertexBuffer7* buffer, DWORD start, DWORD count, Source* src) {
  VertexBuffer* vb = AsVertexBuffer(buffer);
  if (!vb) return D3DERR_INVALIDCALL;
  if (vb->locked()) return D3DERR_VERTEXBUFFERLOCKED;
  // Comparing count with what remains after start avoids adding the two, which could wrap. The
  // first half of the test guarantees that the subtraction does not go below zero.
  if (start > vb->count() || count > vb->count() - start) return D3DERR_INVALIDCALL;
  const float(*clip)[4] = vb->clip_data();
  *src = Source{&vb->layout(), vb->data() + static_cast<size_t>(start) * vb->layout().stride, count,
                clip ? clip + start : nullptr};
  return D3D_OK;
}

HRESULT Device::DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD start, DWORD count,
                                DWORD) {
  Source src;
  const HRESULT hr = BufferSource(buffer, start, count, &src);
  return FAILED(hr) ? hr : Draw<WORD>(type, src, nullptr, 0);
}

HRESULT Device::DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD start,
                                       DWORD vertex_count, const WORD* indices, DWORD index_count, DWORD) {
  if (!indices) return D3DERR_INVALIDCALL;
  Source src;
  const HRESULT hr = BufferSource(buffer, start, vertex_count, &src);
  return FAILED(hr) ? hr : Draw(type, src, indices, index_count);
}

HRESULT Device::DrawIndexedPrimitiveVB32(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD start,
                                         DWORD vertex_count, const DWORD* indices, DWORD index_count, DWORD) {
  if (!indices) return D3DERR_INVALIDCALL;
  Source src;
  const HRESULT hr = BufferSource(buffer, start, vertex_count, &src);
  return FAILED(hr) ? hr : Draw(type, src, indices, index_count);
}

HRESULT Device::Process(VertexBuffer* dst, DWORD dest_index, VertexBuffer* src, DWORD src_index, DWORD count,
                        DWORD op) {
  // Transforms vertices from one buffer into another, storing screen positions, colours, texture
  // coordinates and clip positions. It shares vstate_, vp_ and verts_ with Draw. D3DVOP_TRANSFORM
  // is required; a call without it is refused.
  if (!dst || !src || !(op & D3DVOP_TRANSFORM)) return D3DERR_INVALIDCALL;
  if (dst->locked() || src->locked()) return D3DERR_VERTEXBUFFERLOCKED;
  const FvfLayout& sl = src->layout();
  const FvfLayout& dl = dst->layout();
  // The destination must hold transformed positions and the source must not. This also rules out
  // using one buffer as both.
  if (!dl.rhw || sl.rhw) return D3DERR_INVALIDCALL;
  if (src_index > src->count() || count > src->count() - src_index) return D3DERR_INVALIDCALL;
  if (dest_index > dst->count() || count > dst->count() - dest_index) return D3DERR_INVALIDCALL;
  if (count == 0) return D3D_OK;
  if (vertex_dirty_) BuildVertexState();
  const bool saved_lighting = vstate_.lighting;
  // Lighting needs both the render state and D3DVOP_LIGHT; the flag cannot switch on lighting that
  // the state has off.
  vstate_.lighting = saved_lighting && (op & D3DVOP_LIGHT);
  const int saved_stages = vstate_.stage_count;
  // With no active stages, the vertex processor makes no texture coordinates; the loop below
  // copies them from the source vertices instead.
  vstate_.stage_count = 0;
  vp_.Begin(vstate_);
  if (verts_.size() < count) verts_.resize(count);
  vp_.Process(sl, src->data(), src_index, count, verts_.data());
  // The borrowed settings are put back and Begin runs again. Because vertex_dirty_ stays false,
  // the next draw would otherwise go on with lighting or texture stages missing.
  vstate_.lighting = saved_lighting;
  vstate_.stage_count = saved_stages;
  vp_.Begin(vstate_);
  float(*clip)[4] = dst->clip_storage();
  auto pack = [](const float c[4], float alpha) {
    // Rounds to the nearest whole number and limits it to a byte: 127.6 becomes 128, 300 becomes
    // 255 and -3 becomes 0. The result is laid out as 0xAARRGGBB.
    auto b = [](float f) { return static_cast<uint32_t>(std::clamp(f + 0.5f, 0.0f, 255.0f)); };
    return (b(alpha) << 24) | (b(c[0]) << 16) | (b(c[1]) << 8) | b(c[2]);
  };
  for (DWORD i = 0; i < count; ++i) {
    PVertex& p = verts_[i];
    // A vertex with a clip code gets its projection here, because the buffer stores a screen
    // position for every vertex, whether or not it is in view.
    if (p.code != 0) vp_.Project(p);
    uint8_t* out = dst->data() + static_cast<size_t>(dest_index + i) * dl.stride;
    const uint8_t* in = src->data() + static_cast<size_t>(src_index + i) * sl.stride;
    float pos[4] = {p.s.x, p.s.y, p.s.z, p.s.rhw};
    // The position and rhw take the first 16 bytes of the vertex. The copies go through memcpy
    // because the offsets in a vertex carry no alignment guarantee for the compiler.
    std::memcpy(out, pos, sizeof pos);
    if (dl.diffuse >= 0) {
      uint32_t c = pack(p.s.diffuse, p.s.diffuse[3]);
      std::memcpy(out + dl.diffuse, &c, 4);
    }
    if (dl.specular >= 0) {
      uint32_t c = pack(p.s.specular, p.s.specular[3]);
      std::memcpy(out + dl.specular, &c, 4);
    }
    for (int t = 0; t < dl.tex_count; ++t) {
      // Starting from zero fills whatever the source lacks: a set of two values copied to one of
      // three gets 0 as its third, and a set missing from the source becomes all zeros. A smaller
      // destination set drops the extra values.
      float tc[4] = {0, 0, 0, 0};
      if (t < sl.tex_count) std::memcpy(tc, in + sl.tex_offset[t], 4 * static_cast<size_t>(sl.tex_size[t]));
      std::memcpy(out + dl.tex_offset[t], tc, 4 * static_cast<size_t>(dl.tex_size[t]));
    }
    // The clip position is kept beside the vertex, so that a later draw from this buffer receives
    // it through BufferSource.
    std::memcpy(clip[dest_index + i], p.clip, sizeof p.clip);
  }
  return D3D_OK;
}

}  // namespace d3dsw
