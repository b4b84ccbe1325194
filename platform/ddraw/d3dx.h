// The D3DX utility calls: start-up, the display context (DirectDraw object, primary surface,
// back buffer, Z buffer, 3D device), presentation of the back buffer in the window, the surface
// format lists and two matrix helpers.
//
// One device is offered: a hardware transform-and-lighting device (GetDeviceIndex reports index
// 0 and level D3DX_HWLEVEL_TL). A context is made as asked or refused:
// - flags: D3DX_CONTEXT_FULLSCREEN for full screen; 0 or D3DX_DEFAULT for a window.
// - colour bits: D3DX_DEFAULT gives X8R8G8B8 (A8R8G8B8 when alpha bits are asked; R5G6B5 when
//   32 bits cannot be had), 32 or 24 the 32-bit format, 16 R5G6B5, 15 X1R5G5B5; others are
//   refused, and so are alpha bits with 16 or 15.
// - depth bits: 0 no Z buffer; D3DX_DEFAULT the best depth format (Z32, else Z16), or with a
//   stencil buffer asked the stencil format; 16 gives Z16, 24 or 32 a 32-bit format.
// - stencil bits: 0 none; D3DX_DEFAULT or 1..8 ask a stencil buffer (Z24S8, else S8Z24), which
//   needs depth bits of default, 24 or 32 (with depth bits 0, D3DX_DEFAULT gives no stencil).
// - back buffers: D3DX_DEFAULT gives 1 in a window and 2 in full screen; 1..3 as asked.
// - width, height: D3DX_DEFAULT gives the window's client size.
// A format that cannot be had (see platform/testing.h to refuse formats) makes creation fail
// with D3DXERR_CAPSNOTSUPPORTED. The context's 3D device (platform/d3d) renders into back
// buffer 0 with the Z buffer attached to it; GetDC on that back buffer ends the device's scene.
//
// UpdateFrame shows back buffer 0 in the context's window: one conversion into a streaming
// texture, drawn into the window's presentation rectangle (the whole client area in a window,
// the scaled client area in full screen) keeping the frame's aspect with black bars, nearest
// or linear by ddraw::set_present_filter. It answers DDERR_SURFACELOST for a lost back buffer.
#pragma once

#include "platform/d3d/d3d.h"
#include "platform/ddraw/ddraw.h"

inline constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFFu;
inline constexpr float D3DX_DEFAULT_FLOAT = 3.402823466e+38f;

// Hardware levels reported by GetDeviceIndex.
inline constexpr DWORD D3DX_HWLEVEL_NULL = D3DX_DEFAULT - 1;       // -2
inline constexpr DWORD D3DX_HWLEVEL_REFERENCE = D3DX_DEFAULT - 2;  // -3
inline constexpr DWORD D3DX_HWLEVEL_2D = D3DX_DEFAULT - 3;         // -4
inline constexpr DWORD D3DX_HWLEVEL_RASTER = D3DX_DEFAULT - 4;     // -5
inline constexpr DWORD D3DX_HWLEVEL_TL = D3DX_DEFAULT - 5;         // -6

inline constexpr DWORD D3DX_CONTEXT_FULLSCREEN = 0x00000001;
inline constexpr DWORD D3DX_UPDATE_NOVSYNC = 0x00000001;

// Surface classes for D3DXGetMaxSurfaceFormats / D3DXGetSurfaceFormat.
inline constexpr DWORD D3DX_SC_COLORTEXTURE = 0x01;
inline constexpr DWORD D3DX_SC_BUMPMAP = 0x02;
inline constexpr DWORD D3DX_SC_STENCILBUFFER = 0x04;
inline constexpr DWORD D3DX_SC_DEPTHBUFFER = 0x08;

enum D3DX_SURFACEFORMAT : DWORD {
  D3DX_SF_UNKNOWN = 0,
  D3DX_SF_R8G8B8 = 1,
  D3DX_SF_A8R8G8B8 = 2,
  D3DX_SF_X8R8G8B8 = 3,
  D3DX_SF_R5G6B5 = 4,
  D3DX_SF_R5G5B5 = 5,  // X1R5G5B5
  D3DX_SF_PALETTE8 = 7,
  D3DX_SF_A1R5G5B5 = 8,
  D3DX_SF_A4R4G4B4 = 10,
  D3DX_SF_Z16S0 = 256,
  D3DX_SF_Z32S0 = 257,
  D3DX_SF_Z24S8 = 259,
  D3DX_SF_S8Z24 = 261,
};

struct D3DX_VIDMODEDESC {
  DWORD width;
  DWORD height;
  DWORD bpp;
  DWORD refreshRate;
};

// Result codes of the D3DX calls.
inline constexpr HRESULT D3DXERR_NOMEMORY = MakeDDHResult(2000);
inline constexpr HRESULT D3DXERR_NULLPOINTER = MakeDDHResult(2001);
inline constexpr HRESULT D3DXERR_INVALIDD3DXDEVICEINDEX = MakeDDHResult(2002);
inline constexpr HRESULT D3DXERR_NODIRECTDRAWAVAILABLE = MakeDDHResult(2003);
inline constexpr HRESULT D3DXERR_NODIRECT3DAVAILABLE = MakeDDHResult(2004);
inline constexpr HRESULT D3DXERR_NODIRECT3DDEVICEAVAILABLE = MakeDDHResult(2005);
inline constexpr HRESULT D3DXERR_NOPRIMARYAVAILABLE = MakeDDHResult(2006);
inline constexpr HRESULT D3DXERR_NOZBUFFERAVAILABLE = MakeDDHResult(2007);
inline constexpr HRESULT D3DXERR_NOBACKBUFFERAVAILABLE = MakeDDHResult(2008);
inline constexpr HRESULT D3DXERR_STARTUPFAILED = MakeDDHResult(2015);
inline constexpr HRESULT D3DXERR_NOTINITIALIZED = MakeDDHResult(2016);
inline constexpr HRESULT D3DXERR_CAPSNOTSUPPORTED = MakeDDHResult(2020);
inline constexpr HRESULT D3DXERR_INVALIDPARAMETER = MakeDDHResult(2029);

class ID3DXContext : public IUnknown {
 public:
  // Every getter adds a reference to what it returns (null when the context has none).
  virtual IDirectDraw7* GetDD() = 0;
  virtual IDirect3D7* GetD3D() = 0;
  virtual IDirect3DDevice7* GetD3DDevice() = 0;
  virtual IDirectDrawSurface7* GetPrimary() = 0;
  virtual IDirectDrawSurface7* GetZBuffer() = 0;
  virtual IDirectDrawSurface7* GetBackBuffer(DWORD which) = 0;
  virtual DWORD GetNumBackBuffers() = 0;
  virtual HRESULT GetBufferSize(DWORD* width, DWORD* height) = 0;
  virtual HRESULT GetDeviceIndex(DWORD* device_index, DWORD* hw_level) = 0;
  virtual HRESULT UpdateFrame(DWORD flags) = 0;
};

HRESULT D3DXInitialize();
HRESULT D3DXUninitialize();
HRESULT D3DXCreateContextEx(DWORD device_index, DWORD flags, HWND hwnd, HWND hwnd_focus,
                            DWORD color_bits, DWORD alpha_bits, DWORD depth_bits,
                            DWORD stencil_bits, DWORD back_buffers, DWORD width, DWORD height,
                            DWORD refresh_rate, ID3DXContext** out);

// Formats of a surface class, in the orders documented in platform/ddraw/pixel_format.h.
DWORD D3DXGetMaxSurfaceFormats(DWORD device_index, D3DX_VIDMODEDESC* mode, DWORD surface_class);
HRESULT D3DXGetSurfaceFormat(DWORD device_index, D3DX_VIDMODEDESC* mode, DWORD surface_class,
                             DWORD which, D3DX_SURFACEFORMAT* out);

// Matrices in the device's row-vector convention (a point p becomes p * M).
struct D3DXMATRIX : D3DMATRIX {};

// Left-handed orthographic projection of a w x h view, depths zn .. zf onto 0 .. 1. Null (out
// unchanged) when w, h or zf - zn is 0.
D3DXMATRIX* D3DXMatrixOrtho(D3DXMATRIX* out, float w, float h, float zn, float zf);
// The inverse of m; determinant (may be null) receives m's determinant. Null (out unchanged) when
// m cannot be inverted.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m);

namespace ddraw {
enum class PresentFilter { Nearest, Linear };
// How UpdateFrame scales the back buffer to a window of another size (default Linear).
void set_present_filter(PresentFilter filter);
}  // namespace ddraw
