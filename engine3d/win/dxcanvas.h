// The canvas behind pCanvas: GDI text through the main surface's device context, and flat
// coloured lines, rectangles, billboards, boxes and spheres drawn with the 3D device.
#pragma once

#include "engine3d/model/device.h"
#include "platform/gdi/gdi.h"

class TDxCanvas final : public TCanvas {
 public:
  TDxCanvas();  // the default font is the font manager's "Arial" of the default height
  TDxCanvas(const TDxCanvas&) = delete;
  TDxCanvas& operator=(const TDxCanvas&) = delete;
  ~TDxCanvas() override;

  int BeginDraw() override;
  int EndDraw() override;
  int SetFont(TFont* font) override;
  int DrawText(float x, float y, const char* text) override;
  int DrawTextClipped(float x, float y, const char* text, float left, float top, float right,
                      float bottom) override;
  int DrawLine3D(TVector* a, TVector* b, int colour) override;
  // At most the first kMaxLinePoints points.
  void DrawLines(TArray<TVector>& points, int colour) override;
  int DrawLine(float* a, float* b, int colour) override;
  int FillRect(const TVector& a, const TVector& b, int pixels) override;
  int FillRectXY(float x1, float y1, float x2, float y2, int pixels) override;
  int DrawBillboard(TMatrix* m, TVector* centre, float width, float height) override;
  void DrawBoundingBox(TBox* box, TMatrix* m) override;
  void DrawSphere(TSphere* sphere) override;

  static constexpr int kMaxLinePoints = 1024;

  int contextHeld = 0;
  HDC dc = nullptr;

 private:
  int Text(float x, float y, const char* text, const RECT* clip, TFont* font);
  int Quad(float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2, int pixels);
};
