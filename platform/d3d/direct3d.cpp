// The Direct3D object, vertex buffers, capabilities and the factory used by platform/ddraw.
#include <cstring>
#include <new>

#include "platform/d3d/objects.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"

// Creates the Direct3D object on top of a DirectDraw object, describes the software device to
// callers, and builds devices and vertex buffers. Ownership runs upward: a vertex buffer holds a
// reference on its Direct3D object, which in turn holds one on the DirectDraw object, so either
// parent outlives what depends on it. Creation calls clear the output pointer before checking the
// other arguments, so a failed call leaves null there. Vertex sizes come from decoding the FVF
// code, and vertex processing is handed to the device.
const GUID IID_IDirect3D7 = {0xF5049E77, 0x4861, 0x11D2, {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8}};
const GUID IID_IDirect3DTnLHalDevice = {0xF5049E78, 0x4861, 0x11D2, {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8}};
const GUID IID_IDirect3DHALDevice = {0x84E63DE0, 0x46AA, 0x11CF, {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E}};

DWORD D3DFVFGetVertexSize(DWORD fvf) {
  d3dsw::FvfLayout l;
  // A code that DecodeFvf rejects gives a size of 0, so callers can use 0 as the sign of an
  // invalid format.
  return d3dsw::DecodeFvf(fvf, &l) ? static_cast<DWORD>(l.stride) : 0;
}

HRESULT Direct3DCreateForDirectDraw(IDirectDraw7* dd, IDirect3D7** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The constructor calls AddRef on this pointer without a test of its own, so null has to be
  // stopped here.
  if (!dd) return E_INVALIDARG;
  d3dsw::Direct3D* d = new (std::nothrow) d3dsw::Direct3D(dd);
  if (!d) return E_OUTOFMEMORY;
  *out = d;
  return S_OK;
}

namespace d3dsw {

// Vertex buffers beyond this many bytes are refused.
constexpr size_t kMaxVertexBufferBytes = size_t{1} << 30;

// EnumDevices announces only the transform and lighting GUID, but the plain HAL GUID is accepted
// too when a caller passes it directly.
bool IsDeviceGuid(const GUID& g) { return IsEqualGUID(g, IID_IDirect3DTnLHalDevice) || IsEqualGUID(g, IID_IDirect3DHALDevice); }

void FillCaps(const GUID& device_guid, D3DDEVICEDESC7* d) {
  // Clearing first means that a capability not set below reads as unsupported rather than as stack
  // garbage.
  std::memset(d, 0, sizeof *d);
  d->dwDevCaps = D3DDEVCAPS_FLOATTLVERTEX | D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY |
                 D3DDEVCAPS_TEXTURESYSTEMMEMORY | D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_DRAWPRIMITIVES2EX |
                 D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
  D3DPRIMCAPS p{};
  p.dwSize = sizeof p;
  p.dwRasterCaps = D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX;
  p.dwZCmpCaps = D3DPCMPCAPS_ALL;
  p.dwAlphaCmpCaps = D3DPCMPCAPS_ALL;
  p.dwSrcBlendCaps = p.dwDestBlendCaps = 0x1FFF;  // every blend factor
  p.dwShadeCaps = D3DPSHADECAPS_COLORFLATRGB | D3DPSHADECAPS_COLORGOURAUDRGB;
  p.dwTextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_ALPHA |
                    D3DPTEXTURECAPS_ALPHAPALETTE | D3DPTEXTURECAPS_PROJECTED;
  p.dwTextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                          D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
  p.dwTextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP;
  // Lines and triangles share one set of capabilities, so p must be complete before these two
  // copies.
  d->dpcLineCaps = p;
  d->dpcTriCaps = p;
  // The value joins DDBD_16 (0x400) and DDBD_32 (0x100). It has to agree with the target formats
  // that CreateDevice accepts.
  d->dwDeviceRenderBitDepth = 0x00000500;  // 16 and 32 bits
  d->dwDeviceZBufferBitDepth = 0x00000500;
  d->dwMinTextureWidth = d->dwMinTextureHeight = 1;
  d->dwMaxTextureWidth = d->dwMaxTextureHeight = 2048;
  d->dwMaxTextureRepeat = 32768;
  // With sides from 1 to 2048, the most extreme texture is 2048 by 1, so this ratio adds no
  // further limit.
  d->dwMaxTextureAspectRatio = 2048;
  d->dwMaxAnisotropy = 1;
  d->dvGuardBandLeft = -16384.0f;
  d->dvGuardBandTop = -16384.0f;
  d->dvGuardBandRight = 16384.0f;
  d->dvGuardBandBottom = 16384.0f;
  d->dwStencilCaps = D3DSTENCILCAPS_KEEP | D3DSTENCILCAPS_ZERO | D3DSTENCILCAPS_REPLACE | D3DSTENCILCAPS_INCRSAT |
                     D3DSTENCILCAPS_DECRSAT | D3DSTENCILCAPS_INVERT | D3DSTENCILCAPS_INCR | D3DSTENCILCAPS_DECR;
  d->dwFVFCaps = 8;  // texture coordinate sets
  d->dwTextureOpCaps = 0x0000F3FF;
  d->wMaxTextureBlendStages = 8;
  d->wMaxSimultaneousTextures = 8;
  d->dwMaxActiveLights = 8;
  d->dvMaxVertexW = 1.0e10f;
  d->deviceGUID = device_guid;
  d->wMaxUserClipPlanes = 0;
  d->wMaxVertexBlendMatrices = 1;
}

// ---- Direct3D ----------------------------------------------------------------------------------
Direct3D::Direct3D(IDirectDraw7* dd) : dd_(dd) { dd_->AddRef(); }
Direct3D::~Direct3D() { dd_->Release(); }

HRESULT Direct3D::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (IsEqualGUID(iid, IID_IDirect3D7)) {
    AddRef();
    *out = static_cast<IDirect3D7*>(this);
    return S_OK;
  }
  // Any other interface, IUnknown included, is answered by the DirectDraw object, and the
  // reference is then counted there and not here.
  return dd_->QueryInterface(iid, out);
}

HRESULT Direct3D::EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) {
  if (!callback) return D3DERR_INVALIDCALL;
  D3DDEVICEDESC7 desc;
  FillCaps(IID_IDirect3DTnLHalDevice, &desc);
  char description[] = "software device with transform and lighting";
  char name[] = "tnl";
  // There is one device to report, so the callback's return value has nothing to stop and is
  // ignored. The strings and desc live on this stack frame, so a callback that wants to keep them
  // must copy them.
  callback(description, name, &desc, context);
  return D3D_OK;
}

HRESULT Direct3D::CreateDevice(REFGUID type, IDirectDrawSurface7* target, IDirect3DDevice7** out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (!IsDeviceGuid(type) || !target) return D3DERR_INVALIDCALL;
  ddraw::SurfaceMemory mem;
  DDSCAPS2 caps{};
  // The target needs readable surface memory, a known format and the DDSCAPS_3DDEVICE flag. The
  // tests run left to right, so mem.format is looked at only after the read has succeeded.
  if (!ddraw::read_surface_memory(target, &mem) || !mem.format || FAILED(target->GetCaps(&caps)) ||
      !(caps.dwCaps & DDSCAPS_3DDEVICE))
    return D3DERR_NOTARENDERTARGET;
  // Only these 16 and 32 bit colour layouts can be drawn to; other formats, depth formats among
  // them, are refused.
  switch (mem.format->id) {
    case ddraw::PixelFormat::X8R8G8B8:
    case ddraw::PixelFormat::A8R8G8B8:
    case ddraw::PixelFormat::R5G6B5:
    case ddraw::PixelFormat::X1R5G5B5:
    case ddraw::PixelFormat::A1R5G5B5: break;
    default: return D3DERR_NOTARENDERTARGET;
  }
  Device* d = new (std::nothrow) Device(this, target, type);
  if (!d) return E_OUTOFMEMORY;
  *out = d;
  return D3D_OK;
}

HRESULT Direct3D::CreateVertexBuffer(D3DVERTEXBUFFERDESC* desc, IDirect3DVertexBuffer7** out, DWORD) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (!desc) return D3DERR_INVALIDCALL;
  FvfLayout layout;
  if (!DecodeFvf(desc->dwFVF, &layout) || desc->dwNumVertices == 0) return D3DERR_INVALIDCALL;
  // A size equal to the limit passes. With a 32 byte stride, 33554432 vertices make exactly
  // 1073741824 bytes and are allowed, while one more vertex is refused.
  if (static_cast<size_t>(desc->dwNumVertices) * static_cast<size_t>(layout.stride) > kMaxVertexBufferBytes)
    return D3DERR_VBUF_CREATE_FAILED;
  VertexBuffer* vb = new (std::nothrow) VertexBuffer(this, layout, desc->dwNumVertices, desc->dwCaps);
  if (!vb) return E_OUTOFMEMORY;
  *out = vb;
  return D3D_OK;
}

HRESULT Direct3D::EnumZBufferFormats(REFGUID type, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) {
  if (!callback || !IsDeviceGuid(type)) return D3DERR_INVALIDCALL;
  for (ddraw::PixelFormat f : ddraw::depth_formats()) {
    // The callback receives a pointer to this local copy, so whatever it writes there cannot alter
    // the format table.
    DDPIXELFORMAT pf = ddraw::format_info(f).ddpf;
    // Cancelling ends the loop early but still counts as success.
    if (callback(&pf, context) == D3DENUMRET_CANCEL) break;
  }
  return D3D_OK;
}

// ---- vertex buffers ----------------------------------------------------------------------------
VertexBuffer::VertexBuffer(Direct3D* owner, const FvfLayout& layout, DWORD count, DWORD caps)
    : owner_(owner), layout_(layout), count_(count), caps_(caps),
      data_(static_cast<size_t>(count) * static_cast<size_t>(layout.stride), 0) {
  // Keeps the Direct3D object alive until the destructor releases it. The vertex data starts out
  // as zeros.
  owner_->AddRef();
}
VertexBuffer::~VertexBuffer() { owner_->Release(); }

// The cast is unchecked, so the pointer must come from CreateVertexBuffer. Null stays null.
VertexBuffer* AsVertexBuffer(IDirect3DVertexBuffer7* vb) { return static_cast<VertexBuffer*>(vb); }

HRESULT VertexBuffer::QueryInterface(REFIID, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT VertexBuffer::Lock(DWORD flags, void** data, DWORD* size) {
  if (!data) return D3DERR_INVALIDCALL;
  *data = nullptr;
  // Locks do not nest: a second Lock before Unlock fails and leaves the caller's pointer null.
  if (locked_) return D3DERR_VERTEXBUFFERLOCKED;
  locked_ = true;
  // A lock that is not read-only may change the vertices, so clip_valid_ is dropped now; Unlock
  // receives no flags and could not tell the two kinds apart.
  if (!(flags & DDLOCK_READONLY)) clip_valid_ = false;
  *data = data_.data();
  if (size) *size = static_cast<DWORD>(data_.size());
  return D3D_OK;
}

HRESULT VertexBuffer::Unlock() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  return D3D_OK;
}

HRESULT VertexBuffer::ProcessVertices(DWORD op, DWORD dest_index, DWORD count, IDirect3DVertexBuffer7* src,
                                      DWORD src_index, IDirect3DDevice7* device, DWORD) {
  if (!src || !device) return D3DERR_INVALIDCALL;
  // This buffer is the destination. Process takes the destination and its index before the source
  // pair, unlike the order of the parameters here.
  return AsDevice(device)->Process(this, dest_index, AsVertexBuffer(src), src_index, count, op);
}

HRESULT VertexBuffer::GetVertexBufferDesc(D3DVERTEXBUFFERDESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  desc->dwSize = sizeof *desc;
  desc->dwCaps = caps_;
  // The format comes from the decoded layout, since the buffer keeps no separate copy of the
  // creation description.
  desc->dwFVF = layout_.fvf;
  desc->dwNumVertices = count_;
  return D3D_OK;
}

// Reports success without changing anything, so the buffer can still be locked and written
// afterwards.
HRESULT VertexBuffer::Optimize(IDirect3DDevice7*, DWORD) { return D3D_OK; }

}  // namespace d3dsw
