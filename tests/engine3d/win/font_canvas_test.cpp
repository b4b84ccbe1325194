// GDI fonts, the font manager and the canvas on the main surface.
#include <gtest/gtest.h>

#include "engine3d/win/dxcanvas.h"
#include "engine3d/win/winfont.h"
#include "tests/engine3d/win/win_fixture.h"

namespace {

using wintest::EngineDevice;

// Fonts live in the global manager, so the destructor removes those a test made; otherwise they
// would stay listed for later tests. A test that deletes a font itself has to take it out of made.
class FontTest : public ::testing::Test {
 protected:
  ~FontTest() override {
    for (TFont* f : made) pFontMng->DeleteFont(f);
  }
  TWinFont* Make(const char* face, int h) {
    auto* f = static_cast<TWinFont*>(pFontMng->CreateFont(face, h));
    made.push_back(f);
    return f;
  }
  std::vector<TFont*> made;
};

TEST_F(FontTest, FontsAreMadeAtFirstCreate) {
  TWinFont* f = Make("Arial", -1);
  // A height of -1 means none was given: a new font gets 16, while SetFont further down keeps the
  // current -22.
  EXPECT_EQ(f->GetHeight(), 16);
  EXPECT_EQ(f->handle, nullptr);
  EXPECT_EQ(f->Create(), 0);
  HFONT first = f->handle;
  EXPECT_NE(first, nullptr);
  // 1 says the font already existed, and its handle is kept.
  EXPECT_EQ(f->Create(), 1);
  EXPECT_EQ(f->handle, first);
  f->SetHeight(-22);
  // A new height only marks the font as not made; the next Create builds it.
  EXPECT_EQ(f->created, 0);
  EXPECT_EQ(f->Create(), 0);
  EXPECT_EQ(f->GetHeight(), -22);
  f->SetFont("A face name that is much longer than thirty-one characters", -1);
  // GDI's face name field holds 32 characters including the terminator.
  EXPECT_EQ(std::strlen(f->faceName), 31u);
  EXPECT_EQ(f->GetHeight(), -22);
}

TEST_F(FontTest, DeleteMovesTheLastFontIntoThePlace) {
  // Other fonts may already be listed, so counts and indices are taken relative to this.
  const int before = pFontMng->GetFontCount();
  TFont* a = Make("Arial", 10);
  Make("Arial", 10);  // a new font every time
  TFont* c = Make("Arial", 12);
  EXPECT_EQ(pFontMng->GetFontCount(), before + 3);
  EXPECT_EQ(pFontMng->DeleteFont(a), 0);
  made.erase(made.begin());
  // The list a, b, c becomes c, b: an index does not stay with its font across a delete.
  EXPECT_EQ(pFontMng->GetFont(before), c);
  EXPECT_EQ(pFontMng->DeleteFont(a), 0);  // no longer listed: nothing happens
  EXPECT_EQ(pFontMng->GetFontCount(), before + 2);
}

TEST(DxCanvas, DefaultFontIsArialOfHeight16) {
  ASSERT_NE(pCanvas->defaultFont, nullptr);
  EXPECT_STREQ(pCanvas->defaultFont->faceName, "Arial");
  EXPECT_EQ(pCanvas->defaultFont->height, 16);
  EXPECT_EQ(pCanvas->colour, 0xFFFFFFu);
}

TEST(DxCanvas, TextNeedsTheContextAndUsesTheRightFont) {
  EngineDevice device(64, 32);
  TFont* big = pFontMng->CreateFont("Arial", -20);
  // The refused call leaves the default font current.
  EXPECT_EQ(pCanvas->SetFont(big), 1);  // no context held
  EXPECT_EQ(pCanvas->currentFont, pCanvas->defaultFont);
  // Outside BeginDraw and EndDraw, DrawText takes the context for itself and gives it back, as
  // contextHeld shows below.
  EXPECT_EQ(pCanvas->DrawText(2, 2, "Hi"), 0);
  EXPECT_GT(device.LitPixels(), 0);
  EXPECT_EQ(static_cast<TDxCanvas*>(pCanvas)->contextHeld, 0);

  ASSERT_EQ(pCanvas->BeginDraw(), 0);
  EXPECT_EQ(pCanvas->BeginDraw(), 0);  // already held
  EXPECT_EQ(pCanvas->SetFont(big), 0);
  EXPECT_EQ(big->created, 1);
  // Success is nonzero here, unlike the calls around it, which return 0.
  EXPECT_NE(pCanvas->DrawTextClipped(0, 0, "Clipped", 0, 0, 4, 4), 0);
  EXPECT_EQ(pCanvas->currentFont, big);
  EXPECT_EQ(pCanvas->EndDraw(), 0);
  // Unbracketed DrawText selects the default font again.
  EXPECT_EQ(pCanvas->DrawText(0, 0, "x"), 0);
  EXPECT_EQ(pCanvas->currentFont, pCanvas->defaultFont);
  // The canvas is back on its default font by now, so it does not keep a pointer to the deleted
  // one.
  pFontMng->DeleteFont(big);
}

// Identity view and projection: world x, y in -1..1 cover the target, z 0..1 lies in front.
void FlatView(EngineDevice& device) {
  const TMatrix identity(1.0f);
  device.scene.dev->SetTransform(D3DTRANSFORMSTATE_VIEW, reinterpret_cast<const D3DMATRIX*>(identity.m));
  device.scene.dev->SetTransform(D3DTRANSFORMSTATE_PROJECTION, reinterpret_cast<const D3DMATRIX*>(identity.m));
}

TEST(DxCanvas, DrawLinesDrawsAtMostTheFirst1024Points) {
  EngineDevice device(32, 32);
  FlatView(device);
  device.scene.dev->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
  for (int count : {1024, 1500}) {
    SCOPED_TRACE(count);
    // Without this clear the second run would count the pixels lit by the first.
    device.scene.Clear(0xFF000000u, 1.0f, 0);
    // Invisible lines (beyond the far plane) with one visible pair at points 1022-1023 or past 1024.
    TArray<TVector> points;
    for (int i = 0; i < count; ++i) points.Add(TVector(0.0f, 0.0f, 5.0f));
    // 1022 and 1023 are the last two points within the limit, 1100 and 1101 lie past it, so one
    // run must draw and the other must not.
    const int pair = count == 1024 ? 1022 : 1100;
    points[pair] = TVector(-0.9f, 0.0f, 0.5f);
    points[pair + 1] = TVector(0.9f, 0.0f, 0.5f);
    pCanvas->DrawLines(points, 0xFFFFFFFF);
    if (count == 1024)
      EXPECT_GT(device.LitPixels(), 20);
    else
      EXPECT_EQ(device.LitPixels(), 0);
    EXPECT_EQ(points.count, count);  // the caller's points are left alone
  }
  EXPECT_EQ(device.State(D3DRENDERSTATE_LIGHTING), 0u);
  EXPECT_EQ(device.State(D3DRENDERSTATE_ZWRITEENABLE), 1u);
  EXPECT_EQ(device.State(D3DRENDERSTATE_ALPHABLENDENABLE), 0u);
}

TEST(DxCanvas, FillRectXYOfTheUnitSquareCoversTheViewport) {
  EngineDevice device(80, 60);
  // Culling starts switched on, so the check below can tell that FillRectXY turned it off.
  device.scene.dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
  device.scene.dev->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
  device.scene.dev->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
  pCanvas->colour = 0xFF00FF00u;
  // A last argument of 0 takes coordinates from -1 to 1, and 1 takes pixels.
  EXPECT_EQ(pCanvas->FillRectXY(-1, -1, 1, 1, 0), D3D_OK);
  EXPECT_EQ(device.LitPixels(), 80 * 60);
  EXPECT_EQ(device.State(D3DRENDERSTATE_CULLMODE), DWORD(D3DCULL_NONE));
  // Pixel corners: a 10 x 5 block.
  device.scene.Clear(0xFF000000u, 1.0f, 0);
  EXPECT_EQ(pCanvas->FillRectXY(10, 20, 20, 25, 1), D3D_OK);
  // Right and bottom edges are left out: columns 10 to 19 by rows 20 to 24 make 50.
  EXPECT_EQ(device.LitPixels(), 50);
  EXPECT_EQ(device.scene.Rgb(10, 20), 0x00FF00u);
  EXPECT_EQ(device.scene.Rgb(9, 20), 0u);
  // The canvas is shared by all tests, and the default-font test expects this colour.
  pCanvas->colour = 0xFFFFFF;
}

TEST(DxCanvas, BoxAndSphereDrawWireLines) {
  EngineDevice device(32, 32);
  FlatView(device);
  device.scene.dev->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
  pCanvas->colour = 0xFFFFFFFFu;
  TBox box;
  box.min = TVector(-0.5f, -0.5f, 0.2f);
  box.max = TVector(0.5f, 0.5f, 0.6f);
  pCanvas->DrawBoundingBox(&box, nullptr);
  EXPECT_EQ(device.scene.Rgb(16, 16), 0u);  // the inside stays empty
  // x is (0.5 + 1) / 2 * 32 = 24; y counts downwards on the screen, so it is (1 - 0.5) / 2 * 32 =
  // 8.
  EXPECT_NE(device.scene.Rgb(24, 8), 0u);   // the corner (0.5, 0.5)
  device.scene.Clear(0xFF000000u, 1.0f, 0);
  // Its depth runs from 0.1 to 0.9, inside the visible 0 to 1, so nothing is clipped away.
  TSphere sphere(TVector(0.0f, 0.0f, 0.5f), 0.4f);
  pCanvas->DrawSphere(&sphere);
  EXPECT_GT(device.LitPixels(), 20);
  pCanvas->colour = 0xFFFFFF;
}

}  // namespace
