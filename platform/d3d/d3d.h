// Direct3D 7 in software: the fixed-function 3D device that draws into the surfaces of
// platform/ddraw.
//
// One device type exists (hardware transform and lighting, IID_IDirect3DTnLHalDevice); the plain
// HAL GUID is accepted by CreateDevice as well and gives the same device. Everything is done by
// the time a call returns.
//
// Numeric values follow the platform where callers use literal numbers (texture operations and
// arguments, blend factors, compare functions, cull modes, flexible vertex format bits, vertex
// operation flags, light types, transform state types).
//
// Behaviour worth knowing:
// - A stage whose texture argument has no texture bound reads opaque white.
// - 32-bit textures are read in place; textures of other formats (16-bit, 24-bit, palette) are
//   read through a 0xAARRGGBB copy made at their first use in a scene, so a change to their
//   pixels shows from the next scene on.
// - Drawing needs no open scene; BeginScene inside a scene and EndScene outside one fail.
// - Pixel centres are at integer coordinates; triangles follow the top-left rule; lines draw one
//   pixel per step of their longer axis, the last one only with D3DRENDERSTATE_LASTPIXEL.
// - Vertices are clipped against the near and far planes and a guard band of 16384 pixels around
//   the viewport (D3DDP_DONOTCLIP is accepted and clipping done all the same); drawing is limited
//   to the viewport.
//
// Factory: platform/ddraw creates the Direct3D object of a DirectDraw object with
//   HRESULT Direct3DCreateForDirectDraw(IDirectDraw7* dd, IDirect3D7** out);
// (from IDirectDraw7::QueryInterface(IID_IDirect3D7) and from the D3DX context). The Direct3D
// object keeps a reference on the DirectDraw object.
#pragma once

#include <cstdint>

#include "platform/windef.h"

class IDirectDraw7;
class IDirectDrawSurface7;
struct DDPIXELFORMAT;

class IDirect3D7;
class IDirect3DDevice7;
class IDirect3DVertexBuffer7;

extern const GUID IID_IDirect3D7;
extern const GUID IID_IDirect3DTnLHalDevice;  // {F5049E78-4861-11D2-A407-00A0C90629A8}
extern const GUID IID_IDirect3DHALDevice;

HRESULT Direct3DCreateForDirectDraw(IDirectDraw7* dd, IDirect3D7** out);

// ---- basic types -------------------------------------------------------------------------------
using D3DVALUE = float;
using D3DCOLOR = DWORD;  // 0xAARRGGBB

struct D3DVECTOR {
  D3DVALUE x, y, z;
};

struct D3DCOLORVALUE {
  D3DVALUE r, g, b, a;
};

struct D3DRECT {
  LONG x1, y1, x2, y2;
};

// Row vectors: a point p becomes p * M.
struct D3DMATRIX {
  union {
    struct {
      D3DVALUE _11, _12, _13, _14;
      D3DVALUE _21, _22, _23, _24;
      D3DVALUE _31, _32, _33, _34;
      D3DVALUE _41, _42, _43, _44;
    };
    D3DVALUE m[4][4];
  };
};

struct D3DVIEWPORT7 {
  DWORD dwX;
  DWORD dwY;
  DWORD dwWidth;
  DWORD dwHeight;
  D3DVALUE dvMinZ;
  D3DVALUE dvMaxZ;
};

struct D3DMATERIAL7 {
  D3DCOLORVALUE diffuse;
  D3DCOLORVALUE ambient;
  D3DCOLORVALUE specular;
  D3DCOLORVALUE emissive;
  D3DVALUE power;
};

enum D3DLIGHTTYPE : DWORD {
  D3DLIGHT_POINT = 1,
  D3DLIGHT_SPOT = 2,
  D3DLIGHT_DIRECTIONAL = 3,
};

struct D3DLIGHT7 {
  D3DLIGHTTYPE dltType;
  D3DCOLORVALUE dcvDiffuse;
  D3DCOLORVALUE dcvSpecular;
  D3DCOLORVALUE dcvAmbient;
  D3DVECTOR dvPosition;
  D3DVECTOR dvDirection;
  D3DVALUE dvRange;
  D3DVALUE dvFalloff;
  D3DVALUE dvAttenuation0;
  D3DVALUE dvAttenuation1;
  D3DVALUE dvAttenuation2;
  D3DVALUE dvTheta;  // inner cone angle (radians)
  D3DVALUE dvPhi;    // outer cone angle (radians)
};

// ---- capabilities ------------------------------------------------------------------------------
struct D3DPRIMCAPS {
  DWORD dwSize;
  DWORD dwMiscCaps;
  DWORD dwRasterCaps;
  DWORD dwZCmpCaps;
  DWORD dwSrcBlendCaps;
  DWORD dwDestBlendCaps;
  DWORD dwAlphaCmpCaps;
  DWORD dwShadeCaps;
  DWORD dwTextureCaps;
  DWORD dwTextureFilterCaps;
  DWORD dwTextureBlendCaps;
  DWORD dwTextureAddressCaps;
  DWORD dwStippleWidth;
  DWORD dwStippleHeight;
};

struct D3DDEVICEDESC7 {
  DWORD dwDevCaps;
  D3DPRIMCAPS dpcLineCaps;
  D3DPRIMCAPS dpcTriCaps;
  DWORD dwDeviceRenderBitDepth;
  DWORD dwDeviceZBufferBitDepth;
  DWORD dwMinTextureWidth, dwMinTextureHeight;
  DWORD dwMaxTextureWidth, dwMaxTextureHeight;
  DWORD dwMaxTextureRepeat;
  DWORD dwMaxTextureAspectRatio;
  DWORD dwMaxAnisotropy;
  D3DVALUE dvGuardBandLeft;
  D3DVALUE dvGuardBandTop;
  D3DVALUE dvGuardBandRight;
  D3DVALUE dvGuardBandBottom;
  D3DVALUE dvExtentsAdjust;
  DWORD dwStencilCaps;
  DWORD dwFVFCaps;
  DWORD dwTextureOpCaps;
  WORD wMaxTextureBlendStages;
  WORD wMaxSimultaneousTextures;
  DWORD dwMaxActiveLights;
  D3DVALUE dvMaxVertexW;
  GUID deviceGUID;
  WORD wMaxUserClipPlanes;
  WORD wMaxVertexBlendMatrices;
  DWORD dwVertexProcessingCaps;
  DWORD dwReserved1, dwReserved2, dwReserved3, dwReserved4;
};

inline constexpr DWORD D3DDEVCAPS_FLOATTLVERTEX = 0x00000001;
inline constexpr DWORD D3DDEVCAPS_EXECUTESYSTEMMEMORY = 0x00000010;
inline constexpr DWORD D3DDEVCAPS_TLVERTEXSYSTEMMEMORY = 0x00000040;
inline constexpr DWORD D3DDEVCAPS_TEXTURESYSTEMMEMORY = 0x00000100;
inline constexpr DWORD D3DDEVCAPS_DRAWPRIMTLVERTEX = 0x00000400;
inline constexpr DWORD D3DDEVCAPS_DRAWPRIMITIVES2EX = 0x00008000;
inline constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000;
inline constexpr DWORD D3DDEVCAPS_HWRASTERIZATION = 0x00080000;

inline constexpr DWORD D3DPTEXTURECAPS_PERSPECTIVE = 0x00000001;
inline constexpr DWORD D3DPTEXTURECAPS_POW2 = 0x00000002;
inline constexpr DWORD D3DPTEXTURECAPS_ALPHA = 0x00000004;
inline constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x00000020;
inline constexpr DWORD D3DPTEXTURECAPS_ALPHAPALETTE = 0x00000080;
inline constexpr DWORD D3DPTEXTURECAPS_PROJECTED = 0x00000400;

inline constexpr DWORD D3DPCMPCAPS_ALL = 0x000000FF;  // the eight compare functions
inline constexpr DWORD D3DPSHADECAPS_COLORFLATRGB = 0x00000008;
inline constexpr DWORD D3DPSHADECAPS_COLORGOURAUDRGB = 0x00000010;
inline constexpr DWORD D3DPRASTERCAPS_ZTEST = 0x00000010;
inline constexpr DWORD D3DPRASTERCAPS_FOGVERTEX = 0x00000080;
inline constexpr DWORD D3DPTADDRESSCAPS_WRAP = 0x00000001;
inline constexpr DWORD D3DPTADDRESSCAPS_MIRROR = 0x00000002;
inline constexpr DWORD D3DPTADDRESSCAPS_CLAMP = 0x00000004;
inline constexpr DWORD D3DPTFILTERCAPS_MINFPOINT = 0x00000100;
inline constexpr DWORD D3DPTFILTERCAPS_MINFLINEAR = 0x00000200;
inline constexpr DWORD D3DPTFILTERCAPS_MIPFPOINT = 0x00010000;
inline constexpr DWORD D3DPTFILTERCAPS_MIPFLINEAR = 0x00020000;
inline constexpr DWORD D3DPTFILTERCAPS_MAGFPOINT = 0x01000000;
inline constexpr DWORD D3DPTFILTERCAPS_MAGFLINEAR = 0x02000000;

inline constexpr DWORD D3DSTENCILCAPS_KEEP = 0x01;
inline constexpr DWORD D3DSTENCILCAPS_ZERO = 0x02;
inline constexpr DWORD D3DSTENCILCAPS_REPLACE = 0x04;
inline constexpr DWORD D3DSTENCILCAPS_INCRSAT = 0x08;
inline constexpr DWORD D3DSTENCILCAPS_DECRSAT = 0x10;
inline constexpr DWORD D3DSTENCILCAPS_INVERT = 0x20;
inline constexpr DWORD D3DSTENCILCAPS_INCR = 0x40;
inline constexpr DWORD D3DSTENCILCAPS_DECR = 0x80;

// ---- render states -----------------------------------------------------------------------------
enum D3DRENDERSTATETYPE : DWORD {
  D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4,
  D3DRENDERSTATE_ZENABLE = 7,
  D3DRENDERSTATE_FILLMODE = 8,
  D3DRENDERSTATE_SHADEMODE = 9,
  D3DRENDERSTATE_ZWRITEENABLE = 14,
  D3DRENDERSTATE_ALPHATESTENABLE = 15,
  D3DRENDERSTATE_LASTPIXEL = 16,
  D3DRENDERSTATE_SRCBLEND = 19,
  D3DRENDERSTATE_DESTBLEND = 20,
  D3DRENDERSTATE_CULLMODE = 22,
  D3DRENDERSTATE_ZFUNC = 23,
  D3DRENDERSTATE_ALPHAREF = 24,
  D3DRENDERSTATE_ALPHAFUNC = 25,
  D3DRENDERSTATE_DITHERENABLE = 26,
  D3DRENDERSTATE_ALPHABLENDENABLE = 27,
  D3DRENDERSTATE_FOGENABLE = 28,
  D3DRENDERSTATE_SPECULARENABLE = 29,
  D3DRENDERSTATE_STIPPLEDALPHA = 33,
  D3DRENDERSTATE_FOGCOLOR = 34,
  D3DRENDERSTATE_FOGSTART = 36,  // float bits
  D3DRENDERSTATE_FOGEND = 37,    // float bits
  D3DRENDERSTATE_FOGDENSITY = 38,  // float bits
  D3DRENDERSTATE_STENCILENABLE = 52,
  D3DRENDERSTATE_STENCILFAIL = 53,
  D3DRENDERSTATE_STENCILZFAIL = 54,
  D3DRENDERSTATE_STENCILPASS = 55,
  D3DRENDERSTATE_STENCILFUNC = 56,
  D3DRENDERSTATE_STENCILREF = 57,
  D3DRENDERSTATE_STENCILMASK = 58,
  D3DRENDERSTATE_STENCILWRITEMASK = 59,
  D3DRENDERSTATE_TEXTUREFACTOR = 60,
  D3DRENDERSTATE_WRAP0 = 128,  // WRAP0 + i for coordinate set i
  D3DRENDERSTATE_WRAP7 = 135,
  D3DRENDERSTATE_LIGHTING = 137,
  D3DRENDERSTATE_AMBIENT = 139,
  D3DRENDERSTATE_FOGVERTEXMODE = 140,
  D3DRENDERSTATE_COLORVERTEX = 141,
  D3DRENDERSTATE_LOCALVIEWER = 142,
  D3DRENDERSTATE_NORMALIZENORMALS = 143,
  D3DRENDERSTATE_DIFFUSEMATERIALSOURCE = 145,
  D3DRENDERSTATE_SPECULARMATERIALSOURCE = 146,
  D3DRENDERSTATE_AMBIENTMATERIALSOURCE = 147,
  D3DRENDERSTATE_EMISSIVEMATERIALSOURCE = 148,
};
inline constexpr DWORD D3DRENDERSTATE_COUNT = 160;  // states are below this number

inline constexpr DWORD D3DWRAP_U = 1;
inline constexpr DWORD D3DWRAP_V = 2;

enum D3DCULL : DWORD { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum D3DFILLMODE : DWORD { D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3 };
enum D3DSHADEMODE : DWORD { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2, D3DSHADE_PHONG = 3 };
enum D3DZBUFFERTYPE : DWORD { D3DZB_FALSE = 0, D3DZB_TRUE = 1, D3DZB_USEW = 2 };
enum D3DFOGMODE : DWORD { D3DFOG_NONE = 0, D3DFOG_EXP = 1, D3DFOG_EXP2 = 2, D3DFOG_LINEAR = 3 };
enum D3DMATERIALCOLORSOURCE : DWORD { D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2 };

enum D3DCMPFUNC : DWORD {
  D3DCMP_NEVER = 1,
  D3DCMP_LESS = 2,
  D3DCMP_EQUAL = 3,
  D3DCMP_LESSEQUAL = 4,
  D3DCMP_GREATER = 5,
  D3DCMP_NOTEQUAL = 6,
  D3DCMP_GREATEREQUAL = 7,
  D3DCMP_ALWAYS = 8,
};

enum D3DSTENCILOP : DWORD {
  D3DSTENCILOP_KEEP = 1,
  D3DSTENCILOP_ZERO = 2,
  D3DSTENCILOP_REPLACE = 3,
  D3DSTENCILOP_INCRSAT = 4,
  D3DSTENCILOP_DECRSAT = 5,
  D3DSTENCILOP_INVERT = 6,
  D3DSTENCILOP_INCR = 7,
  D3DSTENCILOP_DECR = 8,
};

enum D3DBLEND : DWORD {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCCOLOR = 3,
  D3DBLEND_INVSRCCOLOR = 4,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
  D3DBLEND_DESTALPHA = 7,
  D3DBLEND_INVDESTALPHA = 8,
  D3DBLEND_DESTCOLOR = 9,
  D3DBLEND_INVDESTCOLOR = 10,
  D3DBLEND_SRCALPHASAT = 11,
  D3DBLEND_BOTHSRCALPHA = 12,     // source alpha and inverse source alpha
  D3DBLEND_BOTHINVSRCALPHA = 13,  // inverse source alpha and source alpha
};

// ---- texture stage states ----------------------------------------------------------------------
enum D3DTEXTURESTAGESTATETYPE : DWORD {
  D3DTSS_COLOROP = 1,
  D3DTSS_COLORARG1 = 2,
  D3DTSS_COLORARG2 = 3,
  D3DTSS_ALPHAOP = 4,
  D3DTSS_ALPHAARG1 = 5,
  D3DTSS_ALPHAARG2 = 6,
  D3DTSS_TEXCOORDINDEX = 11,
  D3DTSS_ADDRESS = 12,  // both ADDRESSU and ADDRESSV
  D3DTSS_ADDRESSU = 13,
  D3DTSS_ADDRESSV = 14,
  D3DTSS_MAGFILTER = 16,
  D3DTSS_MINFILTER = 17,
  D3DTSS_MIPFILTER = 18,
  D3DTSS_MIPMAPLODBIAS = 19,  // float bits
  D3DTSS_MAXMIPLEVEL = 20,
  D3DTSS_MAXANISOTROPY = 21,
  D3DTSS_TEXTURETRANSFORMFLAGS = 24,
};
inline constexpr DWORD D3DTSS_COUNT = 25;  // states are below this number
inline constexpr DWORD D3DMAX_TEXTURESTAGES = 8;

enum D3DTEXTUREOP : DWORD {
  D3DTOP_DISABLE = 1,
  D3DTOP_SELECTARG1 = 2,
  D3DTOP_SELECTARG2 = 3,
  D3DTOP_MODULATE = 4,
  D3DTOP_MODULATE2X = 5,
  D3DTOP_MODULATE4X = 6,
  D3DTOP_ADD = 7,
  D3DTOP_ADDSIGNED = 8,
  D3DTOP_ADDSIGNED2X = 9,
  D3DTOP_SUBTRACT = 10,
  D3DTOP_BLENDDIFFUSEALPHA = 12,
  D3DTOP_BLENDTEXTUREALPHA = 13,
  D3DTOP_BLENDFACTORALPHA = 14,
  D3DTOP_BLENDTEXTUREALPHAPM = 15,
  D3DTOP_BLENDCURRENTALPHA = 16,
};

// Texture stage arguments, optionally or-ed with a modifier.
inline constexpr DWORD D3DTA_SELECTMASK = 0x0000000F;
inline constexpr DWORD D3DTA_DIFFUSE = 0x00000000;
inline constexpr DWORD D3DTA_CURRENT = 0x00000001;
inline constexpr DWORD D3DTA_TEXTURE = 0x00000002;
inline constexpr DWORD D3DTA_TFACTOR = 0x00000003;
inline constexpr DWORD D3DTA_SPECULAR = 0x00000004;
inline constexpr DWORD D3DTA_COMPLEMENT = 0x00000010;
inline constexpr DWORD D3DTA_ALPHAREPLICATE = 0x00000020;

enum D3DTEXTUREADDRESS : DWORD {
  D3DTADDRESS_WRAP = 1,
  D3DTADDRESS_MIRROR = 2,
  D3DTADDRESS_CLAMP = 3,
};

enum D3DTEXTUREMAGFILTER : DWORD {
  D3DTFG_POINT = 1,
  D3DTFG_LINEAR = 2,
  D3DTFG_ANISOTROPIC = 5,  // drawn as linear
};
enum D3DTEXTUREMINFILTER : DWORD {
  D3DTFN_POINT = 1,
  D3DTFN_LINEAR = 2,
  D3DTFN_ANISOTROPIC = 3,  // drawn as linear
};
enum D3DTEXTUREMIPFILTER : DWORD {
  D3DTFP_NONE = 1,
  D3DTFP_POINT = 2,
  D3DTFP_LINEAR = 3,
};

// D3DTSS_TEXCOORDINDEX: coordinate set in the low bits, generation mode in the high word.
inline constexpr DWORD D3DTSS_TCI_PASSTHRU = 0x00000000;
inline constexpr DWORD D3DTSS_TCI_CAMERASPACENORMAL = 0x00010000;
inline constexpr DWORD D3DTSS_TCI_CAMERASPACEPOSITION = 0x00020000;
inline constexpr DWORD D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR = 0x00030000;

enum D3DTEXTURETRANSFORMFLAGS : DWORD {
  D3DTTFF_DISABLE = 0,
  D3DTTFF_COUNT1 = 1,
  D3DTTFF_COUNT2 = 2,
  D3DTTFF_COUNT3 = 3,
  D3DTTFF_COUNT4 = 4,
  D3DTTFF_PROJECTED = 256,
};

// ---- transforms, primitives, clears ------------------------------------------------------------
enum D3DTRANSFORMSTATETYPE : DWORD {
  D3DTRANSFORMSTATE_WORLD = 1,
  D3DTRANSFORMSTATE_VIEW = 2,
  D3DTRANSFORMSTATE_PROJECTION = 3,
  D3DTRANSFORMSTATE_WORLD1 = 4,
  D3DTRANSFORMSTATE_WORLD2 = 5,
  D3DTRANSFORMSTATE_WORLD3 = 6,
  D3DTRANSFORMSTATE_TEXTURE0 = 16,  // TEXTURE0 + i for stage i
  D3DTRANSFORMSTATE_TEXTURE7 = 23,
};

enum D3DPRIMITIVETYPE : DWORD {
  D3DPT_POINTLIST = 1,
  D3DPT_LINELIST = 2,
  D3DPT_LINESTRIP = 3,
  D3DPT_TRIANGLELIST = 4,
  D3DPT_TRIANGLESTRIP = 5,
  D3DPT_TRIANGLEFAN = 6,
};

inline constexpr DWORD D3DCLEAR_TARGET = 0x1;
inline constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
inline constexpr DWORD D3DCLEAR_STENCIL = 0x4;

// Draw flags.
inline constexpr DWORD D3DDP_WAIT = 0x1;
inline constexpr DWORD D3DDP_DONOTCLIP = 0x4;
inline constexpr DWORD D3DDP_DONOTUPDATEEXTENTS = 0x8;
inline constexpr DWORD D3DDP_DONOTLIGHT = 0x10;

// ---- flexible vertex formats -------------------------------------------------------------------
// Layout in this order: position (XYZ 12 bytes, XYZRHW 16, XYZBn 12 + 4n), normal (12), reserved
// DWORD (LVERTEX), diffuse (4), specular (4), texture coordinate sets (1 to 4 floats each).
inline constexpr DWORD D3DFVF_RESERVED0 = 0x001;
inline constexpr DWORD D3DFVF_POSITION_MASK = 0x00E;
inline constexpr DWORD D3DFVF_XYZ = 0x002;
inline constexpr DWORD D3DFVF_XYZRHW = 0x004;
inline constexpr DWORD D3DFVF_XYZB1 = 0x006;
inline constexpr DWORD D3DFVF_XYZB2 = 0x008;
inline constexpr DWORD D3DFVF_XYZB3 = 0x00A;
inline constexpr DWORD D3DFVF_NORMAL = 0x010;
inline constexpr DWORD D3DFVF_RESERVED1 = 0x020;
inline constexpr DWORD D3DFVF_DIFFUSE = 0x040;
inline constexpr DWORD D3DFVF_SPECULAR = 0x080;
inline constexpr DWORD D3DFVF_TEXCOUNT_MASK = 0xF00;
inline constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;
inline constexpr DWORD D3DFVF_TEX0 = 0x000;
inline constexpr DWORD D3DFVF_TEX1 = 0x100;
inline constexpr DWORD D3DFVF_TEX2 = 0x200;
inline constexpr DWORD D3DFVF_TEX3 = 0x300;
inline constexpr DWORD D3DFVF_TEX4 = 0x400;
inline constexpr DWORD D3DFVF_TEX5 = 0x500;
inline constexpr DWORD D3DFVF_TEX6 = 0x600;
inline constexpr DWORD D3DFVF_TEX7 = 0x700;
inline constexpr DWORD D3DFVF_TEX8 = 0x800;
inline constexpr DWORD D3DFVF_TEXTUREFORMAT1 = 3;
inline constexpr DWORD D3DFVF_TEXTUREFORMAT2 = 0;
inline constexpr DWORD D3DFVF_TEXTUREFORMAT3 = 1;
inline constexpr DWORD D3DFVF_TEXTUREFORMAT4 = 2;
constexpr DWORD D3DFVF_TEXCOORDSIZE1(DWORD i) { return D3DFVF_TEXTUREFORMAT1 << (i * 2 + 16); }
constexpr DWORD D3DFVF_TEXCOORDSIZE2(DWORD i) { return D3DFVF_TEXTUREFORMAT2 << (i * 2 + 16); }
constexpr DWORD D3DFVF_TEXCOORDSIZE3(DWORD i) { return D3DFVF_TEXTUREFORMAT3 << (i * 2 + 16); }
constexpr DWORD D3DFVF_TEXCOORDSIZE4(DWORD i) { return D3DFVF_TEXTUREFORMAT4 << (i * 2 + 16); }

// x, y, z, reserved, diffuse, specular, tu, tv (32 bytes).
inline constexpr DWORD D3DFVF_LVERTEX =
    D3DFVF_XYZ | D3DFVF_RESERVED1 | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
// sx, sy, sz, rhw, diffuse, specular, tu, tv (32 bytes).
inline constexpr DWORD D3DFVF_TLVERTEX = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
inline constexpr DWORD D3DFVF_VERTEX = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

struct D3DLVERTEX {
  D3DVALUE x, y, z;
  DWORD dwReserved;
  D3DCOLOR color;
  D3DCOLOR specular;
  D3DVALUE tu, tv;
};
struct D3DTLVERTEX {
  D3DVALUE sx, sy, sz;
  D3DVALUE rhw;
  D3DCOLOR color;
  D3DCOLOR specular;
  D3DVALUE tu, tv;
};

// Size in bytes of one vertex of a format; 0 for a format that is not valid.
DWORD D3DFVFGetVertexSize(DWORD fvf);

// ---- vertex buffers ----------------------------------------------------------------------------
struct D3DVERTEXBUFFERDESC {
  DWORD dwSize;
  DWORD dwCaps;
  DWORD dwFVF;
  DWORD dwNumVertices;
};

inline constexpr DWORD D3DVBCAPS_DONOTCLIP = 0x00000001;
inline constexpr DWORD D3DVBCAPS_SYSTEMMEMORY = 0x00000800;
inline constexpr DWORD D3DVBCAPS_WRITEONLY = 0x00010000;
inline constexpr DWORD D3DVBCAPS_OPTIMIZED = 0x80000000;

// ProcessVertices operations.
inline constexpr DWORD D3DVOP_TRANSFORM = 0x001;
inline constexpr DWORD D3DVOP_CLIP = 0x004;
inline constexpr DWORD D3DVOP_EXTENTS = 0x008;
inline constexpr DWORD D3DVOP_LIGHT = 0x400;
inline constexpr DWORD D3DPV_DONOTCOPYDATA = 0x1;

// ---- results -----------------------------------------------------------------------------------
constexpr HRESULT MakeD3DHResult(DWORD code) { return static_cast<HRESULT>(0x88760000u + code); }
inline constexpr HRESULT D3D_OK = S_OK;
inline constexpr HRESULT D3DERR_INVALIDCALL = E_INVALIDARG;  // bad argument or state
inline constexpr HRESULT D3DERR_NOTARENDERTARGET = MakeD3DHResult(0x250);  // not a 3D device surface
inline constexpr HRESULT D3DERR_INVALID_DEVICE = MakeD3DHResult(705);
inline constexpr HRESULT D3DERR_VERTEXBUFFERLOCKED = MakeD3DHResult(720);
inline constexpr HRESULT D3DERR_VBUF_CREATE_FAILED = MakeD3DHResult(721);
inline constexpr HRESULT D3DERR_SCENE_IN_SCENE = MakeD3DHResult(730);
inline constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = MakeD3DHResult(731);
inline constexpr HRESULT D3DERR_NOTINBEGIN = MakeD3DHResult(0x2F4);

inline constexpr HRESULT D3DENUMRET_CANCEL = 0;
inline constexpr HRESULT D3DENUMRET_OK = 1;

using LPD3DENUMDEVICESCALLBACK7 = HRESULT (*)(char* description, char* name, D3DDEVICEDESC7* desc,
                                              void* context);
using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(DDPIXELFORMAT* format, void* context);

// ---- interfaces --------------------------------------------------------------------------------
class IDirect3DVertexBuffer7 : public IUnknown {
 public:
  // data receives the first vertex, size (may be null) the buffer's size in bytes. Locks nest
  // no deeper than one: a second Lock fails until Unlock.
  virtual HRESULT Lock(DWORD flags, void** data, DWORD* size) = 0;
  virtual HRESULT Unlock() = 0;
  // Transforms, lights and clips count vertices of src from srcIndex into this buffer from
  // destIndex, with the device's current state. This buffer's format must be XYZRHW.
  virtual HRESULT ProcessVertices(DWORD vertexOp, DWORD destIndex, DWORD count,
                                  IDirect3DVertexBuffer7* src, DWORD srcIndex,
                                  IDirect3DDevice7* device, DWORD flags) = 0;
  virtual HRESULT GetVertexBufferDesc(D3DVERTEXBUFFERDESC* desc) = 0;
  virtual HRESULT Optimize(IDirect3DDevice7* device, DWORD flags) = 0;
};

class IDirect3DDevice7 : public IUnknown {
 public:
  virtual HRESULT GetCaps(D3DDEVICEDESC7* desc) = 0;
  virtual HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  virtual HRESULT GetDirect3D(IDirect3D7** out) = 0;
  // The new target keeps its own attached Z buffer (none: Z is off while it is the target).
  virtual HRESULT SetRenderTarget(IDirectDrawSurface7* surface, DWORD flags) = 0;
  virtual HRESULT GetRenderTarget(IDirectDrawSurface7** out) = 0;
  // rects may be null (count 0) for the whole viewport; rectangles are limited to the viewport.
  virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                        DWORD stencil) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT7* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT7* viewport) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL7* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL7* material) = 0;
  virtual HRESULT SetLight(DWORD index, const D3DLIGHT7* light) = 0;
  virtual HRESULT GetLight(DWORD index, D3DLIGHT7* light) = 0;
  virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
  virtual HRESULT GetLightEnable(DWORD index, BOOL* enable) = 0;
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
  virtual HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) = 0;
  virtual HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) = 0;
  virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value) = 0;
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, const void* vertices, DWORD count,
                                DWORD flags) = 0;
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, const void* vertices,
                                       DWORD vertexCount, const WORD* indices, DWORD indexCount,
                                       DWORD flags) = 0;
  virtual HRESULT DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                  DWORD startVertex, DWORD count, DWORD flags) = 0;
  // Indices are relative to startVertex and must be below vertexCount.
  virtual HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                         DWORD startVertex, DWORD vertexCount, const WORD* indices,
                                         DWORD indexCount, DWORD flags) = 0;
  // Our own addition: 32-bit indices, for buffers of more than 65536 vertices.
  virtual HRESULT DrawIndexedPrimitiveVB32(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                           DWORD startVertex, DWORD vertexCount,
                                           const DWORD* indices, DWORD indexCount, DWORD flags) = 0;
};

class IDirect3D7 : public IUnknown {
 public:
  virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) = 0;
  virtual HRESULT CreateDevice(REFGUID deviceType, IDirectDrawSurface7* target,
                               IDirect3DDevice7** out) = 0;
  virtual HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* desc, IDirect3DVertexBuffer7** out,
                                     DWORD flags) = 0;
  virtual HRESULT EnumZBufferFormats(REFGUID deviceType, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                     void* context) = 0;
  virtual HRESULT EvictManagedTextures() = 0;
};
