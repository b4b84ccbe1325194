// The D3DX display context: DirectDraw object, primary, back buffers, Z buffer, 3D device, and
// presentation of the back buffer.
#include "platform/ddraw/d3dx.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <set>
#include <span>
#include <vector>

#include "platform/ddraw/d3d_link.h"
#include "platform/ddraw/objects.h"
#include "platform/ddraw/present.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace ddraw {
namespace {

// Start-up calls not yet matched by a shut-down; a context can be created only while this is above
// zero.
std::atomic<int> g_initialized{0};
std::mutex g_refused_mutex;
// Callers hold g_refused_mutex while they use the set, as the reference returned here carries no
// lock.
std::set<DWORD>& refused_formats() {
  static std::set<DWORD> s;
  return s;
}

bool refused(DWORD d3dx_format) {
  std::lock_guard lock(g_refused_mutex);
  return refused_formats().count(d3dx_format) != 0;
}

struct FormatPair {
  PixelFormat format;
  D3DX_SURFACEFORMAT d3dx;
};
constexpr FormatPair kPairs[] = {
    {PixelFormat::R8G8B8, D3DX_SF_R8G8B8},     {PixelFormat::A8R8G8B8, D3DX_SF_A8R8G8B8},
    {PixelFormat::X8R8G8B8, D3DX_SF_X8R8G8B8}, {PixelFormat::R5G6B5, D3DX_SF_R5G6B5},
    {PixelFormat::X1R5G5B5, D3DX_SF_R5G5B5},   {PixelFormat::P8, D3DX_SF_PALETTE8},
    {PixelFormat::A1R5G5B5, D3DX_SF_A1R5G5B5}, {PixelFormat::A4R4G4B4, D3DX_SF_A4R4G4B4},
    {PixelFormat::Z16, D3DX_SF_Z16S0},         {PixelFormat::Z32, D3DX_SF_Z32S0},
    {PixelFormat::Z24S8, D3DX_SF_Z24S8},       {PixelFormat::S8Z24, D3DX_SF_S8Z24},
};

D3DX_SURFACEFORMAT d3dx_of(PixelFormat f) {
  for (const FormatPair& p : kPairs)
    if (p.format == f) return p.d3dx;
  // Formats missing from the table all share this value, so refusing D3DX_SF_UNKNOWN would refuse
  // every one of them.
  return D3DX_SF_UNKNOWN;
}

// The first candidate that is not refused; Unknown when all are.
PixelFormat first_available(std::initializer_list<PixelFormat> candidates) {
  for (PixelFormat f : candidates)
    if (!refused(d3dx_of(f))) return f;
  return PixelFormat::Unknown;
}

// The colour may already be filled in when ok is false, so ok has to be tested before either
// format is used.
struct Choice {
  PixelFormat color = PixelFormat::Unknown;
  PixelFormat depth = PixelFormat::Unknown;  // Unknown: no Z buffer
  bool ok = false;
};

// Settles the colour format first, then depth and stencil; each early return leaves ok false,
// except the one for no Z buffer. For example, 16 colour bits, no alpha, 24 depth bits and 8
// stencil bits give R5G6B5 with Z24S8, or with S8Z24 if the first is refused.
Choice choose(DWORD color_bits, DWORD alpha_bits, DWORD depth_bits, DWORD stencil_bits) {
  Choice c;
  // D3DX_DEFAULT is the largest DWORD, so without its own test it would count as a request for
  // alpha.
  const bool alpha = alpha_bits != D3DX_DEFAULT && alpha_bits > 0;
  if (alpha_bits != D3DX_DEFAULT && alpha_bits > 8) return c;
  if (color_bits == D3DX_DEFAULT) {
    c.color = alpha ? first_available({PixelFormat::A8R8G8B8})
                    : first_available({PixelFormat::X8R8G8B8, PixelFormat::R5G6B5});
  } else if (color_bits == 32 || color_bits == 24) {
    c.color = first_available({alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8});
  } else if (color_bits == 16 && !alpha) {
    c.color = first_available({PixelFormat::R5G6B5});
  } else if (color_bits == 15 && !alpha) {
    c.color = first_available({PixelFormat::X1R5G5B5});
  }
  // Also catches the combinations that matched no branch above, such as 16 colour bits with alpha
  // or 8 colour bits.
  if (c.color == PixelFormat::Unknown) return c;

  const bool stencil = stencil_bits == D3DX_DEFAULT || (stencil_bits >= 1 && stencil_bits <= 8);
  if (stencil_bits != D3DX_DEFAULT && stencil_bits > 8) return c;
  if (depth_bits == 0) {
    // Only an explicit stencil request conflicts with having no Z buffer; the default simply goes
    // without.
    if (stencil && stencil_bits != D3DX_DEFAULT) return c;  // a stencil buffer lives in the Z buffer
    c.ok = true;
    return c;
  }
  // With a stencil asked, 16 depth bits match nothing here, so depth stays Unknown and the choice
  // fails. That includes a stencil request of D3DX_DEFAULT; 16 depth bits need stencil bits of 0.
  if (stencil) {
    if (depth_bits == D3DX_DEFAULT || depth_bits == 24 || depth_bits == 32)
      c.depth = first_available({PixelFormat::Z24S8, PixelFormat::S8Z24});
  } else if (depth_bits == D3DX_DEFAULT) {
    c.depth = first_available({PixelFormat::Z32, PixelFormat::Z16});
  } else if (depth_bits == 16) {
    c.depth = first_available({PixelFormat::Z16});
  } else if (depth_bits == 24 || depth_bits == 32) {
    c.depth = first_available({PixelFormat::Z32});
  }
  c.ok = c.depth != PixelFormat::Unknown;
  return c;
}

// Owns one reference to each DirectDraw and Direct3D object it holds. Objects are made through
// Make, which runs Build after construction so that a failure can be reported as a result code;
// the getters rely on Build having succeeded.
class Context final : public Counted<ID3DXContext> {
 public:
  static HRESULT Make(HWND hwnd, bool fullscreen, const Choice& choice, DWORD back_buffers, DWORD width,
                      DWORD height, ID3DXContext** out) {
    auto* c = new (std::nothrow) Context();
    if (!c) return D3DXERR_NOMEMORY;
    c->hwnd_ = hwnd;
    HRESULT hr = c->Build(fullscreen, choice, back_buffers, width, height);
    if (FAILED(hr)) {
      // The destructor copes with a half-built context: pointers not reached by Build are still
      // null and back_count_ covers only the surfaces made.
      c->Release();
      return hr;
    }
    *out = c;
    return S_OK;
  }

  HRESULT QueryInterface(REFIID, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOINTERFACE;
  }

  IDirectDraw7* GetDD() override { return ref(static_cast<IDirectDraw7*>(dd_)); }
  IDirect3D7* GetD3D() override {
    add_ref(d3d_);
    return d3d_;
  }
  IDirect3DDevice7* GetD3DDevice() override {
    add_ref(device_);
    return device_;
  }
  IDirectDrawSurface7* GetPrimary() override { return ref(static_cast<IDirectDrawSurface7*>(primary_)); }
  IDirectDrawSurface7* GetZBuffer() override { return ref(static_cast<IDirectDrawSurface7*>(z_)); }
  IDirectDrawSurface7* GetBackBuffer(DWORD which) override {
    return which < back_count_ ? ref(static_cast<IDirectDrawSurface7*>(back_[which])) : nullptr;
  }
  DWORD GetNumBackBuffers() override { return back_count_; }
  HRESULT GetBufferSize(DWORD* width, DWORD* height) override {
    // A finished context has at least one back buffer, because zero is raised to one before Make
    // is called.
    if (!width || !height) return D3DXERR_NULLPOINTER;
    *width = back_[0]->width();
    *height = back_[0]->height();
    return S_OK;
  }
  HRESULT GetDeviceIndex(DWORD* device_index, DWORD* hw_level) override {
    if (!device_index || !hw_level) return D3DXERR_NULLPOINTER;
    *device_index = 0;
    *hw_level = D3DX_HWLEVEL_TL;
    return S_OK;
  }
  HRESULT UpdateFrame(DWORD) override { return presenter_.Present(hwnd_, back_[0]); }

 private:
  Context() = default;
  ~Context() override {
    // The hook holds device_ as a plain pointer. It is removed before the device is released,
    // since a caller may still hold the back buffer and ask it for a DC later.
    if (back_count_ > 0) set_dc_hook(back_[0], nullptr, nullptr);
    release(device_);
    release(d3d_);
    if (z_) z_->Release();
    for (DWORD i = 0; i < back_count_; ++i) back_[i]->Release();
    if (primary_) primary_->Release();
    if (dd_) dd_->Release();
  }

  // Adds the reference that a getter's caller must release, and passes null through.
  template <class T>
  static T* ref(T* p) {
    if (p) p->AddRef();
    return p;
  }

  // Creates the objects in order of dependence: display mode, surfaces, Z buffer, then the device
  // that renders into them. It returns at the first failure and cleans up nothing itself, leaving
  // that to the destructor.
  HRESULT Build(bool fullscreen, const Choice& choice, DWORD back_buffers, DWORD width, DWORD height) {
    void* dd = nullptr;
    if (FAILED(DirectDrawCreateEx(nullptr, &dd, IID_IDirectDraw7, nullptr))) return D3DXERR_NODIRECTDRAWAVAILABLE;
    // The void pointer came from an IDirectDraw7 request, so it is cast to that type first and
    // only then down to the concrete class.
    dd_ = static_cast<DirectDraw*>(static_cast<IDirectDraw7*>(dd));
    dd_->SetCooperativeLevel(hwnd_, fullscreen ? (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) : DDSCL_NORMAL);
    const FormatInfo& cf = format_info(choice.color);
    if (FAILED(dd_->SetDisplayMode(width, height, cf.bytes == 2 ? 16 : 32, 0, 0))) return D3DXERR_CAPSNOTSUPPORTED;
    // The display is given the format without alpha; the surfaces themselves keep A8R8G8B8.
    dd_->set_display_format(choice.color == PixelFormat::A8R8G8B8 ? PixelFormat::X8R8G8B8 : choice.color);

    const DWORD video = DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    primary_ = Surface::Make(dd_, width, height, choice.color, DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | video, 0);
    if (!primary_) return D3DXERR_NOPRIMARYAVAILABLE;
    back_count_ = 0;
    for (DWORD i = 0; i < back_buffers; ++i) {
      back_[i] = Surface::Make(dd_, width, height, choice.color, DDSCAPS_BACKBUFFER | DDSCAPS_3DDEVICE | video, 0);
      if (!back_[i]) return D3DXERR_NOBACKBUFFERAVAILABLE;
      // Counted only after the surface exists, so that the destructor releases no null entry if a
      // later one fails.
      ++back_count_;
    }
    // This reference is on top of the context's own, which the destructor releases through back_.
    back_[0]->AddRef();
    primary_->set_back_buffer(back_[0]);
    if (choice.depth != PixelFormat::Unknown) {
      z_ = Surface::Make(dd_, width, height, choice.depth, DDSCAPS_ZBUFFER | video, 0);
      if (!z_) return D3DXERR_NOZBUFFERAVAILABLE;
      // Attached before the device is created, so the render target already has its Z buffer by
      // then.
      if (FAILED(back_[0]->AddAttachedSurface(z_))) return D3DXERR_NOZBUFFERAVAILABLE;
    }
    if (FAILED(create_device(dd_, back_[0], &d3d_, &device_))) return D3DXERR_NODIRECT3DDEVICEAVAILABLE;
    // Text on the back buffer ends the device's open scene first.
    set_dc_hook(back_[0], end_scene, device_);
    return S_OK;
  }

  HWND hwnd_ = nullptr;
  DirectDraw* dd_ = nullptr;
  Surface* primary_ = nullptr;
  // D3DXCreateContextEx refuses more than three back buffers, which keeps Build within this array;
  // raise both limits together.
  Surface* back_[3] = {};
  DWORD back_count_ = 0;
  Surface* z_ = nullptr;
  IDirect3D7* d3d_ = nullptr;
  IDirect3DDevice7* device_ = nullptr;
  Presenter presenter_;
};

}  // namespace
}  // namespace ddraw

using namespace ddraw;

HRESULT D3DXInitialize() {
  ++g_initialized;
  return S_OK;
}

HRESULT D3DXUninitialize() {
  int n = g_initialized.load();
  // A failed exchange reloads n, so the loop retries with the current count and stops at zero. A
  // plain decrement could go to -1 after an unmatched call, and the next D3DXInitialize would then
  // only bring it back to 0.
  while (n > 0 && !g_initialized.compare_exchange_weak(n, n - 1)) {
  }
  return S_OK;
}

HRESULT D3DXCreateContextEx(DWORD device_index, DWORD flags, HWND hwnd, HWND, DWORD color_bits, DWORD alpha_bits,
                            DWORD depth_bits, DWORD stencil_bits, DWORD back_buffers, DWORD width, DWORD height,
                            DWORD, ID3DXContext** out) {
  if (!out) return D3DXERR_NULLPOINTER;
  *out = nullptr;
  if (g_initialized.load() <= 0) return D3DXERR_NOTINITIALIZED;
  if (device_index != D3DX_DEFAULT && device_index != 0 && device_index != D3DX_HWLEVEL_TL)
    return D3DXERR_INVALIDD3DXDEVICEINDEX;
  if (!hwnd || !IsWindow(hwnd)) return D3DXERR_INVALIDPARAMETER;
  // Has to come before the flag test, because D3DX_DEFAULT has every bit set and would read as
  // full screen.
  if (flags == D3DX_DEFAULT) flags = 0;  // the default is a windowed context
  const bool fullscreen = (flags & D3DX_CONTEXT_FULLSCREEN) != 0;
  if (back_buffers == D3DX_DEFAULT) back_buffers = fullscreen ? 2 : 1;
  if (back_buffers == 0) back_buffers = 1;
  if (back_buffers > 3) return D3DXERR_INVALIDPARAMETER;
  if (width == D3DX_DEFAULT || height == D3DX_DEFAULT) {
    RECT client{0, 0, 640, 480};
    // An empty client area, or one that cannot be read, falls back to 640 x 480 instead of giving
    // a zero size.
    if (!GetClientRect(hwnd, &client) || client.right <= client.left || client.bottom <= client.top)
      client = RECT{0, 0, 640, 480};
    // Each side is filled in on its own: a width of 800 with a default height keeps 800 and takes
    // only the height from the window.
    if (width == D3DX_DEFAULT) width = static_cast<DWORD>(client.right - client.left);
    if (height == D3DX_DEFAULT) height = static_cast<DWORD>(client.bottom - client.top);
  }
  // Checked after the defaults are resolved, so sizes taken from the window obey the same limits.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return D3DXERR_INVALIDPARAMETER;
  Choice choice = choose(color_bits, alpha_bits, depth_bits, stencil_bits);
  if (!choice.ok) return D3DXERR_CAPSNOTSUPPORTED;
  return Context::Make(hwnd, fullscreen, choice, back_buffers, width, height, out);
}

namespace ddraw {
namespace {
// The formats of a surface class that can be had, in their documented order.
std::vector<PixelFormat> class_formats(DWORD surface_class) {
  // Stays empty for a class with none of the bits tested below, such as D3DX_SC_BUMPMAP alone,
  // which then reports no formats. Depth or stencil bits win over the texture bit when both are
  // set.
  std::span<const PixelFormat> all;
  if (surface_class & (D3DX_SC_DEPTHBUFFER | D3DX_SC_STENCILBUFFER))
    all = depth_formats();
  else if (surface_class & D3DX_SC_COLORTEXTURE)
    all = texture_formats();
  std::vector<PixelFormat> out;
  for (PixelFormat f : all)
    if (!refused(d3dx_of(f))) out.push_back(f);
  return out;
}
}  // namespace
}  // namespace ddraw

DWORD D3DXGetMaxSurfaceFormats(DWORD, D3DX_VIDMODEDESC*, DWORD surface_class) {
  return static_cast<DWORD>(class_formats(surface_class).size());
}

HRESULT D3DXGetSurfaceFormat(DWORD, D3DX_VIDMODEDESC*, DWORD surface_class, DWORD which, D3DX_SURFACEFORMAT* out) {
  if (!out) return D3DXERR_NULLPOINTER;
  std::vector<PixelFormat> formats = class_formats(surface_class);
  // The list is built anew on each call, so refusing a format shifts the later ones down by one;
  // an index is good only while the refusals stay the same.
  if (which >= formats.size()) return D3DXERR_INVALIDPARAMETER;
  *out = d3dx_of(formats[which]);
  return S_OK;
}

namespace platform::testing {

void LoseSurfaces() { ddraw::lose_all_surfaces(); }

void RefuseSurfaceFormat(DWORD d3dx_format, bool refuse) {
  // Contexts already made keep their formats; the set is read only when a format is chosen or
  // listed.
  std::lock_guard lock(ddraw::g_refused_mutex);
  if (refuse)
    ddraw::refused_formats().insert(d3dx_format);
  else
    ddraw::refused_formats().erase(d3dx_format);
}

void ClearRefusedSurfaceFormats() {
  std::lock_guard lock(ddraw::g_refused_mutex);
  ddraw::refused_formats().clear();
}

}  // namespace platform::testing
