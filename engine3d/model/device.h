// Abstract drawing layer of the engine: render device with its primary surface and viewport,
// render-state block, 2D and debug canvas, fonts and their manager. The Direct3D and GDI classes
// implement them; callers rely on the field order and the virtual operations in this order.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"

class IDirectDrawSurface7;

class TViewport {
 public:
  TViewport() = default;
  TViewport(const TViewport&) = default;
  TViewport& operator=(const TViewport&) = default;
  virtual ~TViewport() = default;
  // Makes the viewport current on the 3D device.
  virtual int Apply() = 0;

  // Stores the six values; aspect = height / width.
  void Set(int w, int h, float minimumDepth, float maximumDepth, int left, int top);

  int32_t x = 0, y = 0;
  int32_t width = 256, height = 256;
  float aspect = 1.0f;
  int32_t bitsPerPixel;  // set by the surface's owner
  float minZ = 0.0f, maxZ = 1.0f;
};

class TDeviceSurface {
 public:
  TDeviceSurface() = default;
  TDeviceSurface(const TDeviceSurface&) = default;
  TDeviceSurface& operator=(const TDeviceSurface&) = default;
  virtual ~TDeviceSurface() = default;
  // Makes the surface the render target (with depth buffer) and applies its viewport; 0 on success.
  virtual int SetRenderTarget() = 0;
  virtual int BeginUse() = 0;
  virtual int EndUse() = 0;
  virtual void SetSurface(IDirectDrawSurface7* surface) = 0;
  virtual IDirectDrawSurface7* GetSurface() = 0;
  // True when the surface exists and the display took its memory away (it must be restored).
  bool IsLost();
  virtual int ReleaseSurface() = 0;  // nonzero when there is no surface
  virtual int SaveScreenshot(const char* fileName) = 0;

  TViewport* viewport = nullptr;
};

// Clear flags.
inline constexpr int kClearColour = 1;
inline constexpr int kClearDepth = 2;

class TDevice {
 public:
  TDevice() = default;
  TDevice(const TDevice&) = default;
  TDevice& operator=(const TDevice&) = default;
  virtual ~TDevice() = default;
  // Nonzero once a 3D device has been handed over.
  virtual int IsActive() = 0;
  // Copies the 3D device's viewport into the primary surface's viewport.
  virtual void UpdateViewport() = 0;
  // Bit 0 clears the colour to colour (ARGB), bit 1 the depth to 1.0.
  virtual int Clear(int flags, uint32_t colour) = 0;
  virtual int DeviceHook() = 0;
  virtual void Release() = 0;
  virtual int BeginScene() = 0;  // nonzero when the scene could be begun
  virtual int EndScene() = 0;

  TDeviceSurface* surface = nullptr;         // primary drawing surface
  TDeviceSurface* currentSurface = nullptr;  // the last render target
};

// Render-state block; Apply sets the device's render states from the fields.
class TRenderer {
 public:
  TRenderer() = default;
  TRenderer(const TRenderer&) = default;
  TRenderer& operator=(const TRenderer&) = default;
  virtual int Apply() = 0;
  virtual ~TRenderer() = default;

  int32_t option = 1;
  int32_t option2 = 0;
  int32_t lighting = 1;
  int32_t vertexData = 1;
  int32_t option3 = 1;
  int32_t zWrite = 1;
  int32_t word1 = 0;
  int32_t word2 = 4;
  int32_t cullMode = 3;  // counter-clockwise culling
};

class TFont;

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = default;
  TCanvas& operator=(const TCanvas&) = default;
  virtual ~TCanvas() = default;
  virtual int BeginDraw() = 0;  // 0 on success, 1 when no drawing context can be had
  virtual int EndDraw() = 0;
  virtual int SetFont(TFont* font) = 0;  // 1 when no drawing context is held
  virtual int DrawText(float x, float y, const char* text) = 0;
  virtual int DrawTextClipped(float x, float y, const char* text, float left, float top, float right,
                              float bottom) = 0;
  virtual int DrawLine3D(TVector* a, TVector* b, int colour) = 0;
  virtual void DrawLines(TArray<TVector>& points, int colour) = 0;
  virtual int DrawLine(float* a, float* b, int colour) = 0;
  // Corners carry the position in x, y and the texture coordinates in z, w.
  virtual int FillRect(const TVector& a, const TVector& b, int pixels) = 0;
  virtual int FillRectXY(float x1, float y1, float x2, float y2, int pixels) = 0;
  virtual int DrawBillboard(TMatrix* m, TVector* centre, float width, float height) = 0;
  virtual void DrawBoundingBox(TBox* box, TMatrix* m) = 0;
  virtual void DrawSphere(TSphere* sphere) = 0;

  uint32_t colour = 0xFFFFFF;
  TFont* defaultFont = nullptr;
  TFont* currentFont = nullptr;
};

class TFont {
 public:
  TFont() = default;
  // Height -1 keeps the default height 16.
  TFont(const char* face, int fontHeight);
  TFont(const TFont&) = default;
  TFont& operator=(const TFont&) = default;
  virtual ~TFont() = default;
  virtual void SetHeight(int fontHeight);
  virtual int GetHeight();
  virtual void SetFont(const char* face, int fontHeight);
  // Creates the GDI font when marked: 1 when it was already created, 0 when it created it.
  virtual int Create() = 0;

  int32_t created = 0;
  int32_t height = 16;
  uint32_t colour = 0xFFFFFF;
  char faceName[32] = {};
};

class TFontMng {
 public:
  TFontMng() = default;
  TFontMng(const TFontMng&) = default;
  TFontMng& operator=(const TFontMng&) = default;
  virtual ~TFontMng() = default;
  virtual TFont* CreateFont(const char* face, int fontHeight) = 0;
  virtual int DeleteFont(TFont* font) = 0;
  virtual int GetFontCount() = 0;
  virtual TFont* GetFont(int index) = 0;
};

// Defined with their Direct3D and GDI classes.
extern TDevice* const pDevice;
extern TCanvas* const pCanvas;
extern TFontMng* const pFontMng;
