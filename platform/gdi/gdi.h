// GDI text and bitmaps on DirectDraw surfaces: fonts, text output and extents, DIB blits.
//
// A device context comes from IDirectDrawSurface7::GetDC (drawing into the surface) or from
// GetDC(window) (measuring only: drawing on it fails). Fonts are drawn with FreeType; a face
// name is found through fontconfig ("Arial" resolves to a metric-compatible face). Text bytes
// are Windows-1250 whatever the charset asked.
//
// Font height: negative = character height (the em size in pixels), positive = cell height
// (ascent + descent, which is what GetTextExtentPoint32A reports as cy), 0 = a cell of 16;
// heights beyond 1000 pixels either way are taken as 1000.
// Width, escapement and orientation are not used. Quality NONANTIALIASED_QUALITY draws with
// one-bit coverage; every other quality draws anti-aliased.
#pragma once

#include "platform/windef.h"

using COLORREF = DWORD;  // 0x00BBGGRR
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>(c >> 8); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>(c >> 16); }
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// ExtTextOutA options.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// Weights.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_HEAVY = 900;

// Character sets.
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE EASTEUROPE_CHARSET = 238;

inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FF_DONTCARE = 0;

inline constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face);
HFONT CreateFontIndirectA(const LOGFONTA* font);
// A font still selected into a context stays usable there until the context lets it go.
BOOL DeleteObject(HGDIOBJ object);
// Returns the object it replaces (the context's default font the first time), null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

COLORREF SetTextColor(HDC dc, COLORREF color);  // previous colour, CLR_INVALID on failure
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);  // previous mode, 0 on failure

// Text with its top-left corner at (x, y); OPAQUE also fills the text's extent with the
// background colour.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
// dx (may be null) gives the advance after each character. ETO_CLIPPED clips to rect,
// ETO_OPAQUE fills rect with the background colour first.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx);
// cx = the sum of the characters' advances (no kerning), cy = the font's cell height.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);

// Adds the fonts of a font file (a Windows path) for this run; the number of faces added, 0 when
// the file cannot be used.
int AddFontResourceA(LPCSTR file);
BOOL RemoveFontResourceA(LPCSTR file);

// A device context of a window, for measuring text.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// ---- device-independent bitmaps ----------------------------------------------------------------
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr int GDI_ERROR = static_cast<int>(0xFFFFFFFF);

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: bottom-up (the first row in memory is the bottom row)
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// Copies a DIB (8 bits with a colour table, 16 as X1R5G5B5 or bit fields, 24, 32) into the
// surface of dc, converting to its pixel format and scaling by nearest pixel; the destination is
// clipped to the surface. Only SRCCOPY. Returns the number of source rows, 0 on failure.
int StretchDIBits(HDC dc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src,
                  int y_src, int src_width, int src_height, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);
