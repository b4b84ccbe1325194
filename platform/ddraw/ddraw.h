// DirectDraw 7 in memory: the DirectDraw object, surfaces, palettes and their descriptions.
//
// Surfaces live in memory and are drawn by software (this layer's blits and fills, the GDI text
// of platform/gdi, the 3D device of platform/d3d). The memory kind is reported as asked:
// DDSCAPS_SYSTEMMEMORY gives system memory; DDSCAPS_VIDEOMEMORY, or neither, gives video memory
// (DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM), so render targets report video memory.
//
// Rows of a surface are lPitch bytes apart. The pitch is wider than width x bytes per pixel
// (rows are 16-byte aligned and padded), so code that assumes a packed row goes wrong at once.
//
// Only the result codes below are returned; DDERR_WASSTILLDRAWING never is (all work is done
// when a call returns), DDERR_SURFACELOST only after a simulated loss (platform/testing.h).
#pragma once

#include "platform/windef.h"

// ---- result codes ------------------------------------------------------------------------------
constexpr HRESULT MakeDDHResult(DWORD code) { return static_cast<HRESULT>(0x88760000u + code); }

inline constexpr HRESULT DD_OK = S_OK;
inline constexpr HRESULT DD_FALSE = S_FALSE;
inline constexpr HRESULT DDERR_GENERIC = E_FAIL;
inline constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
inline constexpr HRESULT DDERR_OUTOFMEMORY = E_OUTOFMEMORY;
inline constexpr HRESULT DDERR_UNSUPPORTED = E_NOTIMPL;
inline constexpr HRESULT DDERR_INVALIDCAPS = MakeDDHResult(100);
inline constexpr HRESULT DDERR_INVALIDOBJECT = MakeDDHResult(130);
inline constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDDHResult(145);
inline constexpr HRESULT DDERR_INVALIDRECT = MakeDDHResult(150);
inline constexpr HRESULT DDERR_CANNOTATTACHSURFACE = MakeDDHResult(110);
inline constexpr HRESULT DDERR_CANNOTDETACHSURFACE = MakeDDHResult(120);
inline constexpr HRESULT DDERR_NOTFOUND = MakeDDHResult(255);
inline constexpr HRESULT DDERR_NOPALETTEATTACHED = MakeDDHResult(330);
inline constexpr HRESULT DDERR_SURFACEALREADYATTACHED = MakeDDHResult(410);
inline constexpr HRESULT DDERR_SURFACEBUSY = MakeDDHResult(430);
inline constexpr HRESULT DDERR_SURFACELOST = MakeDDHResult(450);
inline constexpr HRESULT DDERR_SURFACENOTATTACHED = MakeDDHResult(460);
inline constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDDHResult(380);
inline constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDDHResult(481);
inline constexpr HRESULT DDERR_WASSTILLDRAWING = MakeDDHResult(540);
inline constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDDHResult(582);
inline constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = MakeDDHResult(581);
inline constexpr HRESULT DDERR_NOTLOCKED = MakeDDHResult(584);
inline constexpr HRESULT DDERR_WRONGMODE = MakeDDHResult(587);
inline constexpr HRESULT DDERR_CANTCREATEDC = MakeDDHResult(588);
inline constexpr HRESULT DDERR_NODC = MakeDDHResult(586);
inline constexpr HRESULT DDERR_DCALREADYCREATED = MakeDDHResult(620);

// ---- description flags -------------------------------------------------------------------------
inline constexpr DWORD DDSD_CAPS = 0x00000001;
inline constexpr DWORD DDSD_HEIGHT = 0x00000002;
inline constexpr DWORD DDSD_WIDTH = 0x00000004;
inline constexpr DWORD DDSD_PITCH = 0x00000008;
inline constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020;
inline constexpr DWORD DDSD_ZBUFFERBITDEPTH = 0x00000040;
inline constexpr DWORD DDSD_ALPHABITDEPTH = 0x00000080;
inline constexpr DWORD DDSD_LPSURFACE = 0x00000800;
inline constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;
inline constexpr DWORD DDSD_CKSRCBLT = 0x00010000;
inline constexpr DWORD DDSD_MIPMAPCOUNT = 0x00020000;
inline constexpr DWORD DDSD_TEXTURESTAGE = 0x00100000;
inline constexpr DWORD DDSD_ALL = 0x00FFF9EE;

// ---- surface capabilities (DDSCAPS2::dwCaps) ---------------------------------------------------
inline constexpr DWORD DDSCAPS_ALPHA = 0x00000002;
inline constexpr DWORD DDSCAPS_BACKBUFFER = 0x00000004;
inline constexpr DWORD DDSCAPS_COMPLEX = 0x00000008;
inline constexpr DWORD DDSCAPS_FLIP = 0x00000010;
inline constexpr DWORD DDSCAPS_FRONTBUFFER = 0x00000020;
inline constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
inline constexpr DWORD DDSCAPS_OVERLAY = 0x00000080;
inline constexpr DWORD DDSCAPS_PALETTE = 0x00000100;
inline constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
inline constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800;
inline constexpr DWORD DDSCAPS_TEXTURE = 0x00001000;
inline constexpr DWORD DDSCAPS_3DDEVICE = 0x00002000;
inline constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x00004000;
inline constexpr DWORD DDSCAPS_ZBUFFER = 0x00020000;
inline constexpr DWORD DDSCAPS_OWNDC = 0x00040000;
inline constexpr DWORD DDSCAPS_MIPMAP = 0x00400000;
inline constexpr DWORD DDSCAPS_LOCALVIDMEM = 0x10000000;
// DDSCAPS2::dwCaps2
inline constexpr DWORD DDSCAPS2_TEXTUREMANAGE = 0x00000010;
inline constexpr DWORD DDSCAPS2_MIPMAPSUBLEVEL = 0x00010000;

// ---- pixel-format flags (DDPIXELFORMAT::dwFlags) -----------------------------------------------
inline constexpr DWORD DDPF_ALPHAPIXELS = 0x00000001;
inline constexpr DWORD DDPF_ALPHA = 0x00000002;
inline constexpr DWORD DDPF_FOURCC = 0x00000004;
inline constexpr DWORD DDPF_PALETTEINDEXED4 = 0x00000008;
inline constexpr DWORD DDPF_PALETTEINDEXED8 = 0x00000020;
inline constexpr DWORD DDPF_RGB = 0x00000040;
inline constexpr DWORD DDPF_ZBUFFER = 0x00000400;
inline constexpr DWORD DDPF_LUMINANCE = 0x00020000;
inline constexpr DWORD DDPF_BUMPLUMINANCE = 0x00040000;
inline constexpr DWORD DDPF_BUMPDUDV = 0x00080000;
inline constexpr DWORD DDPF_YUV = 0x00000200;
inline constexpr DWORD DDPF_STENCILBUFFER = 0x00004000;

// ---- Lock, Blt, BltFast, Flip, GetAttachedSurface, SetCooperativeLevel -------------------------
inline constexpr DWORD DDLOCK_WAIT = 0x00000001;
inline constexpr DWORD DDLOCK_SURFACEMEMORYPTR = 0x00000000;
inline constexpr DWORD DDLOCK_READONLY = 0x00000010;
inline constexpr DWORD DDLOCK_WRITEONLY = 0x00000020;
inline constexpr DWORD DDLOCK_NOSYSLOCK = 0x00000800;
inline constexpr DWORD DDLOCK_DISCARDCONTENTS = 0x00002000;

inline constexpr DWORD DDBLT_COLORFILL = 0x00000400;
inline constexpr DWORD DDBLT_DDFX = 0x00000800;
inline constexpr DWORD DDBLT_KEYDEST = 0x00004000;
inline constexpr DWORD DDBLT_KEYSRC = 0x00008000;
inline constexpr DWORD DDBLT_WAIT = 0x01000000;
inline constexpr DWORD DDBLT_ASYNC = 0x00000200;
inline constexpr DWORD DDBLT_DEPTHFILL = 0x02000000;
inline constexpr DWORD DDBLT_DONOTWAIT = 0x08000000;

inline constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x00000000;
inline constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x00000001;
inline constexpr DWORD DDBLTFAST_DESTCOLORKEY = 0x00000002;
inline constexpr DWORD DDBLTFAST_WAIT = 0x00000010;
inline constexpr DWORD DDBLTFAST_DONOTWAIT = 0x00000020;

inline constexpr DWORD DDFLIP_WAIT = 0x00000001;

inline constexpr DWORD DDSCL_FULLSCREEN = 0x00000001;
inline constexpr DWORD DDSCL_ALLOWREBOOT = 0x00000002;
inline constexpr DWORD DDSCL_NORMAL = 0x00000008;
inline constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010;
inline constexpr DWORD DDSCL_MULTITHREADED = 0x00000400;
inline constexpr DWORD DDSCL_FPUSETUP = 0x00000800;

// ---- palettes ----------------------------------------------------------------------------------
inline constexpr DWORD DDPCAPS_8BIT = 0x00000004;
inline constexpr DWORD DDPCAPS_INITIALIZE = 0x00000000;
inline constexpr DWORD DDPCAPS_ALLOW256 = 0x00000040;
inline constexpr DWORD DDPCAPS_ALPHA = 0x00000400;  // peFlags carries alpha

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// ---- descriptions ------------------------------------------------------------------------------
struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};

struct DDSCAPS2 {
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCaps3;
  DWORD dwCaps4;
};

// 32 bytes, as callers copy it.
struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  union {
    DWORD dwRGBBitCount;
    DWORD dwYUVBitCount;
    DWORD dwZBufferBitDepth;  // all bits of a depth pixel, stencil included
    DWORD dwAlphaBitDepth;
    DWORD dwLuminanceBitCount;
    DWORD dwBumpBitCount;
  };
  union {
    DWORD dwRBitMask;
    DWORD dwYBitMask;
    DWORD dwStencilBitDepth;
    DWORD dwLuminanceBitMask;
    DWORD dwBumpDuBitMask;
  };
  union {
    DWORD dwGBitMask;
    DWORD dwUBitMask;
    DWORD dwZBitMask;
    DWORD dwBumpDvBitMask;
  };
  union {
    DWORD dwBBitMask;
    DWORD dwVBitMask;
    DWORD dwStencilBitMask;
    DWORD dwBumpLuminanceBitMask;
  };
  union {
    DWORD dwRGBAlphaBitMask;
    DWORD dwYUVAlphaBitMask;
    DWORD dwLuminanceAlphaBitMask;
    DWORD dwRGBZBitMask;
    DWORD dwYUVZBitMask;
  };
};
static_assert(sizeof(DDPIXELFORMAT) == 32);

struct DDSURFACEDESC2 {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  union {
    LONG lPitch;
    DWORD dwLinearSize;
  };
  union {
    DWORD dwBackBufferCount;
    DWORD dwDepth;
  };
  union {
    DWORD dwMipMapCount;
    DWORD dwRefreshRate;
    DWORD dwSrcVBHandle;
  };
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  LPVOID lpSurface;
  union {
    DDCOLORKEY ddckCKDestOverlay;
    DWORD dwEmptyFaceColor;
  };
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcOverlay;
  DDCOLORKEY ddckCKSrcBlt;
  union {
    DDPIXELFORMAT ddpfPixelFormat;
    DWORD dwFVF;
  };
  DDSCAPS2 ddsCaps;
  DWORD dwTextureStage;
};

struct DDBLTFX {
  DWORD dwSize;
  DWORD dwDDFX;
  DWORD dwROP;
  DWORD dwDDROP;
  DWORD dwRotationAngle;
  DWORD dwZBufferOpCode;
  DWORD dwZBufferLow;
  DWORD dwZBufferHigh;
  DWORD dwZBufferBaseDest;
  DWORD dwZDestConstBitDepth;
  DWORD dwZDestConst;
  DWORD dwZSrcConstBitDepth;
  DWORD dwZSrcConst;
  DWORD dwAlphaEdgeBlendBitDepth;
  DWORD dwAlphaEdgeBlend;
  DWORD dwReserved;
  DWORD dwAlphaDestConstBitDepth;
  DWORD dwAlphaDestConst;
  DWORD dwAlphaSrcConstBitDepth;
  DWORD dwAlphaSrcConst;
  union {
    DWORD dwFillColor;  // raw pixel value in the destination's format
    DWORD dwFillDepth;  // raw depth value (stencil bits included)
    DWORD dwFillPixel;
  };
  DDCOLORKEY ddckDestColorkey;
  DDCOLORKEY ddckSrcColorkey;
};

// ---- interfaces --------------------------------------------------------------------------------
class IDirectDraw7;
class IDirectDrawSurface7;
class IDirectDrawPalette;

extern const GUID IID_IDirectDraw7;
extern const GUID IID_IDirectDrawSurface7;
extern const GUID IID_IDirectDrawPalette;

class IDirectDrawPalette : public IUnknown {
 public:
  virtual HRESULT GetCaps(DWORD* caps) = 0;
  virtual HRESULT GetEntries(DWORD flags, DWORD base, DWORD count, PALETTEENTRY* entries) = 0;
  virtual HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries) = 0;
};

class IDirectDrawSurface7 : public IUnknown {
 public:
  // Attaches a Z buffer (at least as large as this surface) to a colour surface.
  virtual HRESULT AddAttachedSurface(IDirectDrawSurface7* attached) = 0;
  virtual HRESULT DeleteAttachedSurface(DWORD flags, IDirectDrawSurface7* attached) = 0;
  // Returns the attached surface with the asked caps (Z buffer, back buffer, next mip level),
  // with one reference added; DDERR_NOTFOUND when there is none.
  virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) = 0;
  // Rectangles are clipped to the surfaces; one that lies wholly outside or is inverted gives
  // DDERR_INVALIDRECT. Source and destination must have the same pixel layout (raw copy, depth
  // and stencil bits included); sizes that differ are scaled by nearest pixel.
  virtual HRESULT Blt(RECT* dest_rect, IDirectDrawSurface7* src, RECT* src_rect, DWORD flags,
                      DDBLTFX* fx) = 0;
  virtual HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7* src, RECT* src_rect,
                          DWORD trans) = 0;
  virtual HRESULT Flip(IDirectDrawSurface7* target_override, DWORD flags) = 0;
  virtual HRESULT GetCaps(DDSCAPS2* caps) = 0;
  virtual HRESULT GetDC(HDC* out) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;
  virtual HRESULT GetPalette(IDirectDrawPalette** out) = 0;
  virtual HRESULT SetPalette(IDirectDrawPalette* palette) = 0;
  virtual HRESULT GetPixelFormat(DDPIXELFORMAT* out) = 0;
  virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* out) = 0;
  virtual HRESULT IsLost() = 0;
  virtual HRESULT Restore() = 0;
  // rect null locks the whole surface; lpSurface then points at the rectangle's first pixel.
  virtual HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) = 0;
  virtual HRESULT Unlock(RECT* rect) = 0;
  // out receives an IDirectDraw7* with one reference added.
  virtual HRESULT GetDDInterface(LPVOID* out) = 0;
};

class IDirectDraw7 : public IUnknown {
 public:
  virtual HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown* outer) = 0;
  virtual HRESULT CreatePalette(DWORD flags, PALETTEENTRY* entries, IDirectDrawPalette** out,
                                IUnknown* outer) = 0;
  virtual HRESULT SetCooperativeLevel(HWND hwnd, DWORD flags) = 0;
  virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags) = 0;
  virtual HRESULT RestoreDisplayMode() = 0;
  virtual HRESULT GetDisplayMode(DDSURFACEDESC2* out) = 0;
  virtual HRESULT RestoreAllSurfaces() = 0;
  // Always DD_OK: the display mode never changes under the program.
  virtual HRESULT TestCooperativeLevel() = 0;
  virtual HRESULT WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;
  // Makes the surface the window system draws on the visible one, so that menus and dialog
  // boxes show in full screen. Every surface here is shown through its window, which the window
  // system draws over already: DD_OK.
  virtual HRESULT FlipToGDISurface() = 0;
};

// Creates a DirectDraw object; guid must be null (the one display), iid IID_IDirectDraw7.
HRESULT DirectDrawCreateEx(GUID* guid, LPVOID* out, REFIID iid, IUnknown* outer);
