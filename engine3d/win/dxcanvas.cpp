// The engine's canvas.
#include "engine3d/win/dxcanvas.h"

#include <cmath>
#include <cstring>

#include "engine3d/win/dxdevice.h"
#include "engine3d/win/dxvalues.h"
#include "engine3d/win/winfont.h"

namespace {
// Draws text through GDI on the main surface and flat shapes through the 3D device. Text needs the
// surface's device context: callers either bracket several calls with BeginDraw and EndDraw or let
// a text call open and close its own. Boxes and spheres are reduced to point pairs for DrawLines,
// and both rectangle fills end in Quad. The priority of 2020 builds the canvas after the device at
// 2010 and destroys it earlier, which keeps pDevice valid for the EndDraw in the destructor; the
// constructor also needs pFontMng ready.
__attribute__((init_priority(2020))) TDxCanvas aCanvas;

D3DLVERTEX lineVertices[TDxCanvas::kMaxLinePoints];

// -1 selects the canvas colour, so 0xFFFFFFFF, which has the same bits, cannot be passed as an
// explicit colour.
DWORD Pick(int colour, uint32_t canvasColour) { return colour == -1 ? canvasColour : static_cast<DWORD>(colour); }

// World-space flat drawing: identity world, no lighting, no texture, Z written, no blending.
IDirect3DDevice7* BeginFlat3D() {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return nullptr;
  // The points are already in world space, so only the device's current view and projection move
  // them. None of the states set here is put back afterwards, so later drawing must set its own.
  const D3DMATRIX identity = ToD3D(TMatrix(1.0f));
  dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
  dev->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
  dev->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 1);
  dev->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, 0);
  dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
  dev->SetTexture(0, nullptr);
  return dev;
}

D3DLVERTEX LVertex(const TVector& p, DWORD colour, float u = 0.0f, float v = 0.0f) {
  return D3DLVERTEX{p.x, p.y, p.z, 0, colour, 0, u, v};
}

D3DTLVERTEX TLVertex(float x, float y, DWORD colour, float u, float v) {
  // These vertices are already in screen pixels. Depth 0 is the nearest value, and the same
  // reciprocal w of 0.5 at all corners keeps texture interpolation linear.
  return D3DTLVERTEX{x, y, 0.0f, 0.5f, colour, 0, u, v};
}

}  // namespace

TCanvas* const pCanvas = &aCanvas;

TDxCanvas::TDxCanvas() {
  defaultFont = pFontMng->CreateFont("Arial", -1);
  currentFont = defaultFont;
}

TDxCanvas::~TDxCanvas() {
  EndDraw();
  currentFont = defaultFont;
}

int TDxCanvas::BeginDraw() {
  // Calls are not counted: a second BeginDraw succeeds at once, and the first EndDraw releases the
  // context. DirectDraw keeps the surface locked while the context is out, so 3D drawing has to
  // wait for EndDraw.
  if (contextHeld) return 0;
  TDeviceSurface* main = pDevice->surface;
  IDirectDrawSurface7* s = main ? main->GetSurface() : nullptr;
  HDC got = nullptr;
  if (!s || FAILED(s->GetDC(&got)) || !got) return 1;
  dc = got;
  contextHeld = 1;
  return 0;
}

int TDxCanvas::EndDraw() {
  if (!contextHeld) return 0;
  TDeviceSurface* main = pDevice->surface;
  IDirectDrawSurface7* s = main ? main->GetSurface() : nullptr;
  if (s) s->ReleaseDC(dc);
  dc = nullptr;
  contextHeld = 0;
  return 0;
}

int TDxCanvas::SetFont(TFont* font) {
  if (!contextHeld) return 1;
  currentFont = font;
  if (!font) return 0;
  font->Create();
  if (auto* w = dynamic_cast<TWinFont*>(font); w && w->handle) SelectObject(dc, w->handle);
  return 0;
}

int TDxCanvas::Text(float x, float y, const char* text, const RECT* clip, TFont* font) {
  if (!text) return 0;
  const bool opened = !contextHeld;
  if (opened) {
    if (BeginDraw() != 0) return 1;
    // The font argument counts only here, and it stays in currentFont after the call. Inside a
    // caller's own BeginDraw the font chosen with SetFont is used instead.
    SetFont(font);
  }
  if (currentFont) SetTextColor(dc, currentFont->colour);
  SetBkMode(dc, TRANSPARENT);
  const BOOL done = ExtTextOutA(dc, static_cast<int>(x), static_cast<int>(y), clip ? ETO_CLIPPED : 0, clip, text,
                                static_cast<UINT>(std::strlen(text)), nullptr);
  // On success this is 0 when the context was opened here, but the nonzero result of ExtTextOutA
  // when the caller holds it.
  return opened ? EndDraw() : done;
}

int TDxCanvas::DrawText(float x, float y, const char* text) { return Text(x, y, text, nullptr, defaultFont); }

int TDxCanvas::DrawTextClipped(float x, float y, const char* text, float left, float top, float right,
                               float bottom) {
  const RECT clip{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
  return Text(x, y, text, &clip, currentFont);
}

int TDxCanvas::DrawLine3D(TVector* a, TVector* b, int colour) {
  IDirect3DDevice7* dev = BeginFlat3D();
  if (!dev || !a || !b) return kDxNothing;
  const DWORD c = Pick(colour, this->colour);
  D3DLVERTEX v[2] = {LVertex(*a, c), LVertex(*b, c)};
  return dev->DrawPrimitive(D3DPT_LINELIST, D3DFVF_LVERTEX, v, 2, D3DDP_WAIT);
}

void TDxCanvas::DrawLines(TArray<TVector>& points, int colour) {
  IDirect3DDevice7* dev = BeginFlat3D();
  if (!dev) return;
  const int n = points.count < kMaxLinePoints ? points.count : kMaxLinePoints;
  const DWORD c = Pick(colour, this->colour);
  for (int i = 0; i < n; ++i) lineVertices[i] = LVertex(points[i], c);
  // Each pair of points is one line, so an odd last point is dropped: 5 points give 4 vertices and
  // 2 lines.
  if (n >= 2) dev->DrawPrimitive(D3DPT_LINELIST, D3DFVF_LVERTEX, lineVertices, static_cast<DWORD>(n & ~1), D3DDP_WAIT);
}

int TDxCanvas::DrawLine(float* a, float* b, int colour) {
  IDirect3DDevice7* dev = BeginFlat3D();
  if (!dev || !a || !b) return kDxNothing;
  const DWORD c = Pick(colour, this->colour);
  D3DTLVERTEX v[2] = {TLVertex(a[0], a[1], c, 0, 0), TLVertex(b[0], b[1], c, 0, 0)};
  return dev->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, v, 2, D3DDP_WAIT);
}

int TDxCanvas::Quad(float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2, int pixels) {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return kDxNothing;
  if (!pixels) {
    const TViewport* vp = pDevice->surface->viewport;
    const float hw = static_cast<float>(vp->width) / 2.0f, hh = static_cast<float>(vp->height) / 2.0f;
    // Maps -1 to 1 with y up onto pixels with y down: in an 800 by 600 viewport (-1, 1) becomes
    // (0, 0) and (1, -1) becomes (800, 600).
    x1 = hw * (x1 + 1.0f), x2 = hw * (x2 + 1.0f);
    y1 = hh - hh * y1, y2 = hh - hh * y2;
  }
  // Swapped corners reverse the winding, so without this such a rectangle could vanish. Culling
  // stays off afterwards; texture and blending are whatever the caller set.
  dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
  const DWORD c = colour;
  D3DTLVERTEX v[4] = {TLVertex(x1, y2, c, u1, v2), TLVertex(x1, y1, c, u1, v1), TLVertex(x2, y2, c, u2, v2),
                      TLVertex(x2, y1, c, u2, v1)};
  return dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, v, 4, D3DDP_WAIT);
}

int TDxCanvas::FillRect(const TVector& a, const TVector& b, int pixels) {
  // z and w carry texture coordinates here, a's for the first corner and b's for the opposite one.
  return Quad(a.x, a.y, b.x, b.y, a.z, a.w, b.z, b.w, pixels);
}

int TDxCanvas::FillRectXY(float x1, float y1, float x2, float y2, int pixels) {
  return Quad(x1, y1, x2, y2, 0.0f, 0.0f, 1.0f, 1.0f, pixels);
}

int TDxCanvas::DrawBillboard(TMatrix* m, TVector* centre, float width, float height) {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev || !m || !centre) return kDxNothing;
  const D3DMATRIX identity = ToD3D(TMatrix(1.0f));
  dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
  // Given a view matrix, these columns are the camera's right and up axes in world space, which
  // turns the quad towards the viewer.
  const TVector a(m->at(0, 0), m->at(1, 0), m->at(2, 0)), b(m->at(0, 1), m->at(1, 1), m->at(2, 1));
  const TVector& c = *centre;
  const DWORD grey = 0x808080;
  // width and height are half sizes: with unit axes a width of 3 makes the quad 6 units wide.
  D3DLVERTEX v[4] = {LVertex(c - a * width - b * height, grey, 0, 1), LVertex(c - a * width + b * height, grey, 0, 0),
                     LVertex(c + a * width - b * height, grey, 1, 1), LVertex(c + a * width + b * height, grey, 1, 0)};
  return dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_LVERTEX, v, 4, D3DDP_WAIT);
}

void TDxCanvas::DrawBoundingBox(TBox* box, TMatrix* m) {
  if (!box) return;
  TVector corner[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the index choose max over min for x, y and z: corner 5 has max x, min y
    // and max z.
    corner[i] = TVector((i & 1) ? box->max.x : box->min.x, (i & 2) ? box->max.y : box->min.y,
                        (i & 4) ? box->max.z : box->min.z);
    if (m) corner[i] = m->VectorTransform(corner[i]);
  }
  TArray<TVector> points;
  points.SetCapacity(24);
  // Joining a corner only to those with one more bit set visits every edge once: 12 edges, 24
  // points.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) points.Add(corner[i]), points.Add(corner[i | bit]);
  DrawLines(points, -1);
}

void TDxCanvas::DrawSphere(TSphere* sphere) {
  if (!sphere) return;
  constexpr float kPi = 3.14159265f;
  const TVector& c = sphere->center;
  TArray<TVector> points;
  // 5 steps, 2 rings, 12 segments and 2 ends make 240 points, which fits within kMaxLinePoints.
  points.SetCapacity(5 * 2 * 12 * 2);
  for (int i = 1; i <= 5; ++i) {
    const float a = static_cast<float>(i) * kPi / 7.0f;
    // The squares of r and h add up to the squared radius, so the rings lie on the sphere's
    // surface.
    const float r = sphere->radius * std::sin(a), h = sphere->radius * std::cos(a);
    for (int k = 0; k < 12; ++k) {
      const float t0 = static_cast<float>(k) * kPi / 6.0f, t1 = static_cast<float>(k + 1) * kPi / 6.0f;
      // A ring around the y axis at height h, and one around the x axis at distance h.
      points.Add(c + TVector(r * std::cos(t0), h, r * std::sin(t0)));
      points.Add(c + TVector(r * std::cos(t1), h, r * std::sin(t1)));
      points.Add(c + TVector(h, r * std::cos(t0), r * std::sin(t0)));
      points.Add(c + TVector(h, r * std::cos(t1), r * std::sin(t1)));
    }
  }
  DrawLines(points, -1);
}
