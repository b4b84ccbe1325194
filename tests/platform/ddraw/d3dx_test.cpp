/*
 * Checks the D3DX layer from context creation to presented frame, and its matrix helpers on their
 * own. The context tests share a fixture that gives them a 64 x 48 window and an initialised
 * library; most then create a context, change its back buffer, call UpdateFrame and compare the
 * captured frame with what was written. Refused surface formats, frame capture and the present
 * filter are settings that outlive a context. The fixture resets the first two around each test,
 * while a test that changes the filter sets it back to Linear itself.
 */
#include "platform/ddraw/d3dx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/ddraw/surface_helpers.h"
#include "platform/ddraw/surface_memory.h"
#include "platform/testing.h"
#include "platform/win/window.h"

using namespace ddtest;
using ddraw::PixelFormat;
namespace pt = platform::testing;

namespace {

LRESULT Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProcA(hwnd, msg, w, l); }

class D3DXTest : public ::testing::Test {
 protected:
  // The resets come first because each test registers the same class name, and RegisterClassA
  // returns 0 for a name that is still registered.
  void SetUp() override {
    pt::ResetWindows();
    pt::ClearRefusedSurfaceFormats();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "ddraw test";
    ASSERT_NE(RegisterClassA(&wc), 0);
    // The tests count on a client area of exactly 64 x 48 here, even with a caption in the style;
    // frame sizes and pixel loops below use those numbers directly.
    hwnd = CreateWindowExA(0, "ddraw test", "ddraw test", WS_CAPTION | WS_SYSMENU, 0, 0, 64, 48, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Creating a context before this call gives D3DXERR_NOTINITIALIZED.
    D3DXInitialize();
  }
  void TearDown() override {
    D3DXUninitialize();
    pt::ClearRefusedSurfaceFormats();
    pt::CapturePresentedFrames(false);
    pt::ResetWindows();
  }
  // Left at its defaults this asks for a windowed context without stencil, sized to the window.
  // Stencil is the one format argument that defaults to 0 rather than D3DX_DEFAULT, so a test that
  // wants it has to say so.
  HRESULT Create(ID3DXContext** out, DWORD flags = 0, DWORD color = D3DX_DEFAULT, DWORD alpha = D3DX_DEFAULT,
                 DWORD depth = D3DX_DEFAULT, DWORD stencil = 0, DWORD back = D3DX_DEFAULT, DWORD w = D3DX_DEFAULT,
                 DWORD h = D3DX_DEFAULT) {
    return D3DXCreateContextEx(D3DX_DEFAULT, flags, hwnd, nullptr, color, alpha, depth, stencil, back, w, h,
                               D3DX_DEFAULT, out);
  }
  HWND hwnd = nullptr;
};

// The description starts zeroed, and identify answers Unknown for an all-zero one, so a surface
// that fills in nothing can't pass for a known format.
PixelFormat FormatOf(IDirectDrawSurface7* s) {
  DDPIXELFORMAT pf{};
  s->GetPixelFormat(&pf);
  return ddraw::identify(pf);
}

// The display context's creation as the render device asks for it: four attempts, each one
// only after the one before failed. Returns the attempt that succeeded (0: none).
int CreateLikeTheRenderDevice(HWND hwnd, bool full, bool stencil, DWORD colour, DWORD alpha, ID3DXContext** out) {
  const DWORD D = D3DX_DEFAULT, f = full ? D3DX_CONTEXT_FULLSCREEN : 0;
  struct Attempt {
    DWORD flags, colour, alpha, depth, stencil, back, w, h;
  };
  // In a window the colour stays at D3DX_DEFAULT in every attempt, so the colour argument counts
  // only in full screen. The second attempt gives up the requested alpha and one back buffer, the
  // third gives up stencil and, in full screen, drops to 16-bit colour and depth. The last asks
  // for stencil again whether or not the caller wanted it, and leaves the size to the library.
  const Attempt attempts[] = {
      {full ? f : D, full ? colour : D, alpha, D, stencil ? D : 0, full ? 2u : D, 320, 240},
      {f, full ? colour : D, D, D, stencil ? D : 0, full ? 1u : D, 320, 240},
      {f, full ? 16u : D, D, full ? 16u : D, 0, full ? 1u : D, 320, 240},
      {f, D, D, D, D, full ? 1u : D, D, D},
  };
  int step = 0;
  for (const Attempt& a : attempts) {
    ++step;
    if (SUCCEEDED(D3DXCreateContextEx(D, a.flags, hwnd, nullptr, a.colour, a.alpha, a.depth, a.stencil, a.back, a.w,
                                      a.h, D, out)))
      return step;
  }
  return 0;
}

}  // namespace

TEST_F(D3DXTest, FallbackOrderWhenFormatsAreRefused) {
  // A step of 0 means that no attempt may succeed; the formats and the back buffer count of such a
  // case are not looked at.
  struct Case {
    const char* what;
    std::initializer_list<DWORD> refused;
    bool full, stencil;
    DWORD colour, alpha;
    int step;
    PixelFormat colour_format, depth_format;
    DWORD back_buffers;
  };
  // Two rows traced: with both stencil formats refused in full screen, attempts 1 and 2 fail
  // because they ask for stencil, and attempt 3 succeeds with 16-bit colour and Z16. In a window
  // attempt 3 keeps the defaults, so the same refusals end in X8R8G8B8 with Z32. Refusing Z16 as
  // well defeats attempt 3 in full screen, and attempt 4 fails on stencil once more. Refusing only
  // Z32 costs no attempt, since a default depth falls back to Z16 within the first one.
  const Case cases[] = {
      {"everything available", {}, true, true, 32, 0, 1, PixelFormat::X8R8G8B8, PixelFormat::Z24S8, 2},
      {"alpha asked", {}, true, false, 32, 8, 1, PixelFormat::A8R8G8B8, PixelFormat::Z32, 2},
      {"other stencil order", {D3DX_SF_Z24S8}, true, true, 32, 0, 1, PixelFormat::X8R8G8B8, PixelFormat::S8Z24, 2},
      {"no stencil, full screen", {D3DX_SF_Z24S8, D3DX_SF_S8Z24}, true, true, 32, 0, 3, PixelFormat::R5G6B5,
       PixelFormat::Z16, 1},
      {"no stencil, window", {D3DX_SF_Z24S8, D3DX_SF_S8Z24}, false, true, 32, 0, 3, PixelFormat::X8R8G8B8,
       PixelFormat::Z32, 1},
      {"no 32-bit colour", {D3DX_SF_X8R8G8B8}, true, false, 32, 0, 3, PixelFormat::R5G6B5, PixelFormat::Z16, 1},
      {"no 32-bit depth", {D3DX_SF_Z32S0}, false, false, 32, 0, 1, PixelFormat::X8R8G8B8, PixelFormat::Z16, 1},
      {"window ignores the colour asked", {}, false, false, 16, 0, 1, PixelFormat::X8R8G8B8, PixelFormat::Z32, 1},
      {"16-bit depth refused too", {D3DX_SF_Z24S8, D3DX_SF_S8Z24, D3DX_SF_Z16S0}, true, true, 32, 0, 0,
       PixelFormat::Unknown, PixelFormat::Unknown, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refusals add up until cleared, so without this a case would inherit those of the cases
    // before it.
    pt::ClearRefusedSurfaceFormats();
    for (DWORD f : c.refused) pt::RefuseSurfaceFormat(f, true);
    Ref<ID3DXContext> ctx;
    ASSERT_EQ(CreateLikeTheRenderDevice(hwnd, c.full, c.stencil, c.colour, c.alpha, ctx.out()), c.step) << c.what;
    if (c.step == 0) {
      EXPECT_EQ(ctx.get(), nullptr);
      continue;
    }
    Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)};
    Ref<IDirectDrawSurface7> z{ctx->GetZBuffer()};
    ASSERT_NE(back.get(), nullptr);
    ASSERT_NE(z.get(), nullptr);
    EXPECT_EQ(FormatOf(back.get()), c.colour_format);
    EXPECT_EQ(FormatOf(z.get()), c.depth_format);
    // The depth buffer must be the very surface attached to the back buffer, not merely one of the
    // same format.
    EXPECT_EQ(ddraw::attached_z(back.get()), z.get());
    EXPECT_EQ(ctx->GetNumBackBuffers(), c.back_buffers) << c.what;
  }
}

TEST_F(D3DXTest, DepthFormatListFollowsWhatCanBeHad) {
  // Walks the list as a caller would, asking for the count first and then for each index below it.
  auto list = [] {
    std::vector<DWORD> out;
    DWORD n = D3DXGetMaxSurfaceFormats(D3DX_DEFAULT, nullptr, D3DX_SC_DEPTHBUFFER);
    for (DWORD i = 0; i < n; ++i) {
      D3DX_SURFACEFORMAT f = D3DX_SF_UNKNOWN;
      EXPECT_EQ(D3DXGetSurfaceFormat(D3DX_DEFAULT, nullptr, D3DX_SC_DEPTHBUFFER, i, &f), S_OK);
      out.push_back(f);
    }
    return out;
  };
  EXPECT_EQ(list(), (std::vector<DWORD>{D3DX_SF_Z16S0, D3DX_SF_Z32S0, D3DX_SF_S8Z24, D3DX_SF_Z24S8}));
  EXPECT_EQ(D3DX_SF_Z16S0, 256u);
  EXPECT_EQ(D3DX_SF_Z32S0, 257u);
  EXPECT_EQ(D3DX_SF_Z24S8, 259u);
  EXPECT_EQ(D3DX_SF_S8Z24, 261u);
  pt::RefuseSurfaceFormat(D3DX_SF_Z16S0, true);
  // A refused format leaves no gap: Z32S0 moves from index 1 to index 0, and the valid indices
  // shrink to 0 through 2. That is why index 3, good a moment ago, is an invalid parameter below.
  EXPECT_EQ(list(), (std::vector<DWORD>{D3DX_SF_Z32S0, D3DX_SF_S8Z24, D3DX_SF_Z24S8}));
  D3DX_SURFACEFORMAT f;
  EXPECT_EQ(D3DXGetSurfaceFormat(D3DX_DEFAULT, nullptr, D3DX_SC_DEPTHBUFFER, 3, &f), D3DXERR_INVALIDPARAMETER);
  // Index 0 is valid here, so the null output pointer is the only thing that can be refused.
  EXPECT_EQ(D3DXGetSurfaceFormat(D3DX_DEFAULT, nullptr, D3DX_SC_DEPTHBUFFER, 0, nullptr), D3DXERR_NULLPOINTER);
  EXPECT_EQ(D3DXGetMaxSurfaceFormats(D3DX_DEFAULT, nullptr, D3DX_SC_COLORTEXTURE), 8u);
}

TEST_F(D3DXTest, ContextReportsOneTransformAndLightingDevice) {
  Ref<ID3DXContext> ctx;
  ASSERT_EQ(Create(ctx.out()), S_OK);
  // Both start at a value that is not expected back, so an output left unwritten fails the checks.
  DWORD index = 99, level = 99;
  ASSERT_EQ(ctx->GetDeviceIndex(&index, &level), S_OK);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(level, D3DX_HWLEVEL_TL);
  // DWORD is unsigned, so the level only shows as a negative number after the cast.
  EXPECT_EQ(static_cast<int32_t>(level), -6);
  DWORD w = 0, h = 0;
  ASSERT_EQ(ctx->GetBufferSize(&w, &h), S_OK);
  EXPECT_EQ(w, 64u);  // the window's client size
  EXPECT_EQ(h, 48u);
  // The back buffer is a render target in video memory; getters add a reference each.
  Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)};
  DDSURFACEDESC2 d{};
  back->GetSurfaceDesc(&d);
  // Masking with both flags and comparing with both demands that the two are set together; a plain
  // truth test would pass with either one.
  EXPECT_EQ(d.ddsCaps.dwCaps & (DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY), DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY);
  EXPECT_EQ(ctx->GetBackBuffer(1), nullptr);
  Ref<IDirectDraw7> dd{ctx->GetDD()};
  ASSERT_NE(dd.get(), nullptr);
  // Release returns the count that remains. After the pair cancels out, at least two references
  // must be left: the one held by dd and one that keeps the object alive for the context.
  dd->AddRef();
  EXPECT_GE(dd->Release(), 2u);
  Ref<IDirectDrawSurface7> primary{ctx->GetPrimary()};
  // Looking up the back buffer through the primary's attachments must lead to the same object that
  // GetBackBuffer returned.
  DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
  Ref<IDirectDrawSurface7> attached;
  ASSERT_EQ(primary->GetAttachedSurface(&caps, attached.out()), DD_OK);
  EXPECT_EQ(attached.get(), back.get());
  EXPECT_EQ(ctx->GetDeviceIndex(nullptr, &level), D3DXERR_NULLPOINTER);
}

// Each call spoils one argument or one combination and names the error it must give. The shared
// ctx starts null and is checked once after the group, so a refused creation that wrote a pointer
// would show.
TEST_F(D3DXTest, CreationRefusesBadArguments) {
  ID3DXContext* ctx = nullptr;
  EXPECT_EQ(Create(nullptr), D3DXERR_NULLPOINTER);
  EXPECT_EQ(D3DXCreateContextEx(5, 0, hwnd, nullptr, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DX_DEFAULT,
                                D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, &ctx),
            D3DXERR_INVALIDD3DXDEVICEINDEX);
  EXPECT_EQ(D3DXCreateContextEx(D3DX_DEFAULT, 0, nullptr, nullptr, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, &ctx),
            D3DXERR_INVALIDPARAMETER);
  EXPECT_EQ(Create(&ctx, 0, 8), D3DXERR_CAPSNOTSUPPORTED);                        // 8-bit colour
  EXPECT_EQ(Create(&ctx, 0, 16, 8), D3DXERR_CAPSNOTSUPPORTED);                    // 16-bit with alpha
  EXPECT_EQ(Create(&ctx, 0, D3DX_DEFAULT, D3DX_DEFAULT, 0, 8), D3DXERR_CAPSNOTSUPPORTED);  // stencil, no Z
  // Stencil needs more than a 16-bit depth buffer can hold, so this pair is refused although a
  // depth of 16 alone is a valid request.
  EXPECT_EQ(Create(&ctx, 0, D3DX_DEFAULT, D3DX_DEFAULT, 16, 8), D3DXERR_CAPSNOTSUPPORTED);
  EXPECT_EQ(Create(&ctx, 0, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, 4), D3DXERR_INVALIDPARAMETER);
  EXPECT_EQ(ctx, nullptr);
  // Initialised again right after the check, because the creation below needs it and TearDown
  // uninitialises once more.
  D3DXUninitialize();
  EXPECT_EQ(Create(&ctx), D3DXERR_NOTINITIALIZED);
  D3DXInitialize();
  // Without a depth buffer there is no Z buffer to get.
  ASSERT_EQ(Create(&ctx, 0, D3DX_DEFAULT, D3DX_DEFAULT, 0), S_OK);
  EXPECT_EQ(ctx->GetZBuffer(), nullptr);
  ctx->Release();
}

TEST_F(D3DXTest, PresentedFrameEqualsTheBackBuffer) {
  pt::CapturePresentedFrames(true);
  for (DWORD colour : {32u, 16u}) {
    SCOPED_TRACE(colour);
    Ref<ID3DXContext> ctx;
    ASSERT_EQ(Create(ctx.out(), 0, colour), S_OK);
    Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)};
    const ddraw::FormatInfo& f = ddraw::format_info(FormatOf(back.get()));
    // Whatever the unused alpha byte holds, the window shows the colour, opaque.
    WriteRaw(back.get(), [&](DWORD x, DWORD y) {
      // The alpha byte varies from pixel to pixel so that a present which let it through would be
      // noticed. Red and green stay within their bytes: the largest values are 63 * 4 = 252 and 47
      // * 5 = 235.
      return ddraw::pack_argb(f, ((x * 37 + y * 11) & 0xFF) << 24 | (x * 4 << 16) | (y * 5 << 8) | 0x3C);
    });
    ASSERT_EQ(ctx->UpdateFrame(0), S_OK);
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(pt::PresentedFrame(&frame, &w, &h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 48);
    std::vector<uint32_t> raw = ReadRaw(back.get());
    // The expected colour is unpacked from the raw back buffer rather than taken from the formula
    // above, because a 16-bit buffer has already dropped the low bits of each channel.
    for (int i = 0; i < w * h; ++i) ASSERT_EQ(frame[i], 0xFF000000u | ddraw::unpack_argb(f, raw[i])) << i;
  }
}

// A present takes only what changed since the last one: the window shows the back buffer after
// every kind of change, and after none.
TEST_F(D3DXTest, EachPresentShowsTheBackBufferWhateverChangedSince) {
  pt::CapturePresentedFrames(true);
  Ref<ID3DXContext> ctx;
  ASSERT_EQ(Create(ctx.out(), 0, 32), S_OK);
  Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)};
  WriteRaw(back.get(), [](DWORD x, DWORD y) { return (x * 4 << 16) | (y * 5 << 8); });
  // Presents, then compares the captured frame with the whole back buffer, so a region wrongly
  // taken as unchanged shows up as stale pixels. Rows are addressed through m.pitch, which need
  // not equal width * 4, and the unused top byte is forced to 0xFF as in the presented frame.
  auto shown = [&] {
    std::vector<uint32_t> frame;
    EXPECT_EQ(ctx->UpdateFrame(0), S_OK);
    EXPECT_TRUE(pt::PresentedFrame(&frame, nullptr, nullptr));
    std::vector<uint32_t> raw;
    ddraw::SurfaceMemory m;
    EXPECT_TRUE(ddraw::read_surface_memory(back.get(), &m));
    for (uint32_t y = 0; y < m.height; ++y)
      for (uint32_t x = 0; x < m.width; ++x)
        raw.push_back(0xFF000000u | ddraw::read_pixel(m.bits + y * m.pitch + x * 4, 4));
    EXPECT_EQ(frame, raw);
  };
  shown();
  DDBLTFX fx{};
  fx.dwSize = sizeof(fx);
  fx.dwFillColor = 0x00FF8000;
  // Right and bottom are exclusive, so the fill covers 20 x 6 pixels in the middle of the surface.
  RECT r{10, 20, 30, 26};
  ASSERT_EQ(back->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
  shown();
  // Nothing was drawn since the last call, so this is the present without any change; the frame
  // must still be complete.
  shown();
  ddraw::SurfaceMemory m;
  ASSERT_TRUE(ddraw::read_surface_memory(back.get(), &m));
  // This write goes straight to memory and not through a surface method, so the changed rectangle
  // has to be reported by hand afterwards. It is a single pixel in the last column, which also
  // tests the right-hand edge of the changed area.
  ddraw::write_pixel(m.bits + 40 * m.pitch + 63 * 4, 4, 0x0000FFFFu);
  ddraw::surface_written(back.get(), RECT{63, 40, 64, 41});
  shown();
  WriteRaw(back.get(), [](DWORD x, DWORD y) { return (y * 3 << 16) | (x * 2); });
  shown();
}

TEST_F(D3DXTest, SmallerFramesAreScaledAndLetterboxed) {
  pt::CapturePresentedFrames(true);
  // Nearest copies source pixels unchanged, which makes exact comparison possible; a linear filter
  // would blend neighbours at this scale.
  ddraw::set_present_filter(ddraw::PresentFilter::Nearest);
  {
    // 32 x 24 into 64 x 48: every pixel becomes 2 x 2.
    Ref<ID3DXContext> ctx;
    ASSERT_EQ(Create(ctx.out(), 0, 32, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DX_DEFAULT, 32, 24), S_OK);
    Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)};
    WriteRaw(back.get(), [](DWORD x, DWORD y) { return (x * 8 << 16) | (y * 10 << 8); });
    ASSERT_EQ(ctx->UpdateFrame(0), S_OK);
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(pt::PresentedFrame(&frame, &w, &h));
    // Each window pixel maps back by halving its coordinates. Pixel (5, 3) shows frame pixel (2,
    // 1), whose red is 16 and green is 10, so 0xFF100A00 is expected.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(frame[y * 64 + x], 0xFF000000u | (x / 2 * 8 << 16) | (y / 2 * 10 << 8)) << x << "," << y;
  }
  {
    // 64 x 24 into 64 x 48: bars of 12 black rows above and below.
    Ref<ID3DXContext> ctx;
    ASSERT_EQ(Create(ctx.out(), 0, 32, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DX_DEFAULT, 64, 24), S_OK);
    Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)};
    WriteRaw(back.get(), [](DWORD, DWORD) { return 0x00FFFFFFu; });
    ASSERT_EQ(ctx->UpdateFrame(0), S_OK);
    std::vector<uint32_t> frame;
    ASSERT_TRUE(pt::PresentedFrame(&frame, nullptr, nullptr));
    // The width already fits, so the scale is 1 and the 48 - 24 = 24 spare rows split evenly. The
    // picture takes rows 12 to 35; one column is enough, as every row is uniform.
    for (int y = 0; y < 48; ++y)
      ASSERT_EQ(frame[y * 64 + 10], (y >= 12 && y < 36) ? 0xFFFFFFFFu : 0xFF000000u) << y;
  }
  ddraw::set_present_filter(ddraw::PresentFilter::Linear);
}

TEST_F(D3DXTest, LostBackBufferIsNotPresented) {
  Ref<ID3DXContext> ctx;
  ASSERT_EQ(Create(ctx.out()), S_OK);
  pt::LoseSurfaces();
  // The loss is reported to the caller, and the same context presents again once its surfaces are
  // restored, without being recreated.
  EXPECT_EQ(ctx->UpdateFrame(0), DDERR_SURFACELOST);
  Ref<IDirectDraw7> dd{ctx->GetDD()};
  dd->RestoreAllSurfaces();
  EXPECT_EQ(ctx->UpdateFrame(0), S_OK);
}

TEST_F(D3DXTest, ContextDeviceDrawsIntoTheBackBufferAndGetDcEndsItsScene) {
  Ref<ID3DXContext> ctx;
  ASSERT_EQ(Create(ctx.out(), 0, 32, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT), S_OK);
  Ref<IDirect3DDevice7> device{ctx->GetD3DDevice()};
  Ref<IDirect3D7> d3d{ctx->GetD3D()};
  ASSERT_NE(device.get(), nullptr);
  ASSERT_NE(d3d.get(), nullptr);
  Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)}, target;
  ASSERT_EQ(device->GetRenderTarget(target.out()), D3D_OK);
  EXPECT_EQ(target.get(), back.get());
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  HDC dc = nullptr;
  ASSERT_EQ(back->GetDC(&dc), DD_OK);
  // GetDC closed the scene that was open on the device rendering to this surface, so a caller that
  // still ends it gets an error. After ReleaseDC a new scene can begin as usual.
  EXPECT_EQ(device->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);  // already ended by GetDC
  back->ReleaseDC(dc);
  EXPECT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_EQ(device->EndScene(), D3D_OK);
  // The DirectDraw object hands out a Direct3D object of its own.
  Ref<IDirectDraw7> dd{ctx->GetDD()};
  Ref<IDirect3D7> queried;
  EXPECT_EQ(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(queried.out())), S_OK);
  EXPECT_NE(queried.get(), nullptr);
}

TEST(D3DXMath, OrthoMapsTheViewOntoTheUnitCube) {
  D3DXMATRIX m;
  ASSERT_EQ(D3DXMatrixOrtho(&m, 8.0f, 4.0f, 1.0f, 5.0f), &m);
  // Treats the point as a row vector with w = 1, so the translation sits in row 3 of the matrix.
  auto apply = [&](float x, float y, float z, float out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
  };
  float p[3];
  // Width 8 scales x by 2/8, so 4 becomes 1; height 4 scales y by 2/4, so -2 becomes -1. Depth
  // maps as (z - 1) / (5 - 1), giving 0 at the near plane and 1 at the far one.
  apply(4.0f, -2.0f, 1.0f, p);  // right, bottom, near
  EXPECT_FLOAT_EQ(p[0], 1.0f);
  EXPECT_FLOAT_EQ(p[1], -1.0f);
  EXPECT_FLOAT_EQ(p[2], 0.0f);
  apply(-4.0f, 2.0f, 5.0f, p);  // left, top, far
  EXPECT_FLOAT_EQ(p[0], -1.0f);
  EXPECT_FLOAT_EQ(p[1], 1.0f);
  EXPECT_FLOAT_EQ(p[2], 1.0f);
  EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
  // A zero width, or near equal to far, would mean dividing by zero. Both must return null and
  // leave the output as it was, which the byte comparison proves.
  D3DXMATRIX untouched = m;
  EXPECT_EQ(D3DXMatrixOrtho(&untouched, 0.0f, 4.0f, 1.0f, 5.0f), nullptr);
  EXPECT_EQ(D3DXMatrixOrtho(&untouched, 8.0f, 4.0f, 2.0f, 2.0f), nullptr);
  EXPECT_EQ(std::memcmp(&untouched, &m, sizeof m), 0);
}

TEST(D3DXMath, InverseUndoesTheMatrix) {
  D3DXMATRIX ortho, perspective{}, rigid{};
  D3DXMatrixOrtho(&ortho, 640.0f, 480.0f, 0.5f, 100.0f);
  // A perspective as the render device builds it, and a rotation about z with a translation.
  const float q = 100.0f / (100.0f - 0.5f);
  perspective.m[0][0] = 1.7f, perspective.m[1][1] = 1.3f, perspective.m[2][2] = q;
  perspective.m[2][3] = 1.0f, perspective.m[3][2] = -q * 0.5f;
  // 0.6 and 0.8 are the cosine and sine of one angle, since their squares add up to 1, so this
  // part is a pure rotation.
  rigid.m[0][0] = 0.6f, rigid.m[0][1] = 0.8f, rigid.m[1][0] = -0.8f, rigid.m[1][1] = 0.6f;
  rigid.m[2][2] = 1.0f, rigid.m[3][0] = 5.0f, rigid.m[3][1] = -2.0f, rigid.m[3][2] = 7.0f, rigid.m[3][3] = 1.0f;
  for (const D3DXMATRIX& m : {ortho, perspective, rigid}) {
    D3DXMATRIX inv;
    float det = 0.0f;
    ASSERT_EQ(D3DXMatrixInverse(&inv, &det, &m), &inv);
    EXPECT_NE(det, 0.0f);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) sum += m.m[r][k] * inv.m[k][c];
        EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
      }
  }
  // Only one element is nonzero, so the determinant is 0. The output starts as a copy of rigid and
  // det as 1, which shows that a failed inverse writes the determinant but leaves the matrix
  // alone.
  D3DXMATRIX singular{}, out = rigid;
  singular.m[0][0] = 1.0f;
  float det = 1.0f;
  EXPECT_EQ(D3DXMatrixInverse(&out, &det, &singular), nullptr);
  EXPECT_EQ(det, 0.0f);
  EXPECT_EQ(std::memcmp(&out, &rigid, sizeof out), 0);
}

TEST_F(D3DXTest, FullScreenFramesFillTheScreenKeepingTheirAspect) {
  HWND popup = CreateWindowExA(0, "ddraw test", "full", WS_POPUP, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(popup, nullptr);
  pt::CapturePresentedFrames(true);
  // The picture is a single flat colour, so both filters must give the same values at the sampled
  // points.
  for (ddraw::PresentFilter filter : {ddraw::PresentFilter::Nearest, ddraw::PresentFilter::Linear}) {
    ddraw::set_present_filter(filter);
    ID3DXContext* raw_ctx = nullptr;
    // A frame wider than the screen's 4:3: black bars above and below it.
    ASSERT_EQ(D3DXCreateContextEx(D3DX_DEFAULT, D3DX_CONTEXT_FULLSCREEN, popup, nullptr, 32, D3DX_DEFAULT, 0, 0,
                                  D3DX_DEFAULT, 400, 240, D3DX_DEFAULT, &raw_ctx),
              S_OK);
    Ref<ID3DXContext> ctx{raw_ctx};
    Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)};
    WriteRaw(back.get(), [](DWORD, DWORD) { return 0x00408020u; });
    ASSERT_EQ(ctx->UpdateFrame(0), S_OK);
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(pt::PresentedFrame(&frame, &w, &h));
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    RECT area{};
    ASSERT_TRUE(GetWindowPresentRect(popup, &area));
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    // The frame is limited by its width, so its height follows from 400:240. In an area of 640 x
    // 480 that would be 384 rows with a bar of 48 on either side.
    const int shown = aw * 240 / 400, bar = (ah - shown) / 2;
    // With a thinner bar the samples in the middle of it could land on its edge.
    ASSERT_GT(bar, 2);
    const int cx = area.left + aw / 2;
    EXPECT_EQ(frame[(area.top + bar / 2) * w + cx], 0xFF000000u);
    EXPECT_EQ(frame[(area.top + ah / 2) * w + cx], 0xFF408020u);
    EXPECT_EQ(frame[(area.bottom - 1 - bar / 2) * w + cx], 0xFF000000u);
    // Two rows below the bar and one column from the left: the picture must reach the side of the
    // area, with a small margin for rounding and filtering at its top edge.
    EXPECT_EQ(frame[(area.top + bar + 2) * w + area.left + 1], 0xFF408020u);
  }
  ddraw::set_present_filter(ddraw::PresentFilter::Linear);
}

TEST_F(D3DXTest, SurfacesWithoutAFormatMatchTheBackBuffer) {
  // The stored background of a port is made without a pixel format and copied into the back
  // buffer every frame: it must have the back buffer's layout.
  for (DWORD colour : {32u, 16u, 15u}) {
    SCOPED_TRACE(colour);
    Ref<ID3DXContext> ctx;
    ASSERT_EQ(Create(ctx.out(), 0, colour, D3DX_DEFAULT, 0), S_OK);
    Ref<IDirectDraw7> dd{ctx->GetDD()};
    Ref<IDirectDrawSurface7> back{ctx->GetBackBuffer(0)};
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    // DDSD_PIXELFORMAT is left out on purpose of the test: the choice of format then falls to
    // CreateSurface.
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = 64;
    d.dwHeight = 48;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
    Ref<IDirectDrawSurface7> stored;
    ASSERT_EQ(dd->CreateSurface(&d, stored.out(), nullptr), DD_OK);
    EXPECT_EQ(FormatOf(stored.get()), FormatOf(back.get()));
    RECT all{0, 0, 64, 48};
    EXPECT_EQ(back->BltFast(0, 0, stored.get(), &all, DDBLTFAST_WAIT), DD_OK);
  }
}
