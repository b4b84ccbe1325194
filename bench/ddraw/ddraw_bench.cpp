// Surface work on an 800 x 600 frame, each beside a plain memcpy of the same bytes, the two
// timed in turns within the run. Every benchmark reports its best time per frame, the memcpy's,
// and as "x_ref" the first divided by the second; the memcpy is a floor (copying the bytes once
// is less work than any of these operations). Targets: a raw 32-bit BltFast within 1.5 x memcpy, the
// 8888 -> 565 conversion within 3 x, 30 lines of 60 characters of text under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/common/side_by_side.h"
#include "platform/ddraw/d3dx.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"
#include "platform/gdi/gdi.h"
#include "platform/win/window.h"

namespace {

constexpr DWORD W = 800, H = 600;

IDirectDraw7* DirectDraw() {
  static IDirectDraw7* dd = [] {
    void* p = nullptr;
    DirectDrawCreateEx(nullptr, &p, IID_IDirectDraw7, nullptr);
    return static_cast<IDirectDraw7*>(p);
  }();
  return dd;
}

IDirectDrawSurface7* Surface(ddraw::PixelFormat f, DWORD caps = DDSCAPS_OFFSCREENPLAIN) {
  DDSURFACEDESC2 d = ddraw::surface_desc(W, H, f, caps);
  IDirectDrawSurface7* s = nullptr;
  DirectDraw()->CreateSurface(&d, &s, nullptr);
  return s;
}

// Runs op per iteration, in turns with a memcpy of `bytes`.
template <class Op>
void Measure(benchmark::State& state, size_t bytes, Op op) {
  static std::vector<uint8_t> a(W * H * 4 + 64, 1), b(W * H * 4 + 64, 2);
  bench::SideBySide(state, "memcpy of the same bytes", bench::Reference::kFloor, op, [&] {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_Memcpy32(benchmark::State& state) {
  static std::vector<uint8_t> a(W * H * 4, 1), b(W * H * 4, 2);
  Measure(state, W * H * 4, [&] { std::memcpy(b.data(), a.data(), a.size()); });
}

// Raw BltFast of a whole frame: argument 0 a 32-bit colour surface, 1 a Z24S8 depth surface.
void BM_BltFast(benchmark::State& state) {
  const bool depth = state.range(0) == 1;
  const ddraw::PixelFormat f = depth ? ddraw::PixelFormat::Z24S8 : ddraw::PixelFormat::X8R8G8B8;
  const DWORD caps = depth ? DDSCAPS_ZBUFFER : DDSCAPS_OFFSCREENPLAIN;
  IDirectDrawSurface7* src = Surface(f, caps);
  IDirectDrawSurface7* dst = Surface(f, caps);
  RECT r{0, 0, static_cast<LONG>(W), static_cast<LONG>(H)};
  Measure(state, W * H * 4, [&] { dst->BltFast(0, 0, src, &r, DDBLTFAST_WAIT); });
  src->Release();
  dst->Release();
}

void BM_ColourFill32(benchmark::State& state) {
  IDirectDrawSurface7* dst = Surface(ddraw::PixelFormat::X8R8G8B8);
  DDBLTFX fx{};
  fx.dwSize = sizeof(fx);
  fx.dwFillColor = 0x00336699;
  Measure(state, W * H * 4, [&] { dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx); });
  dst->Release();
}

void BM_Convert8888To565(benchmark::State& state) {
  std::vector<uint32_t> src(W * H, 0x00A0B0C0);
  std::vector<uint16_t> dst(W * H);
  const auto& from = ddraw::format_info(ddraw::PixelFormat::X8R8G8B8);
  const auto& to = ddraw::format_info(ddraw::PixelFormat::R5G6B5);
  Measure(state, W * H * 4, [&] {
    ddraw::convert_row(to, reinterpret_cast<uint8_t*>(dst.data()), from, reinterpret_cast<uint8_t*>(src.data()),
                       W * H);
  });
}

void BM_Convert565To8888(benchmark::State& state) {
  std::vector<uint16_t> src(W * H, 0x7BEF);
  std::vector<uint32_t> dst(W * H);
  const auto& from = ddraw::format_info(ddraw::PixelFormat::R5G6B5);
  const auto& to = ddraw::format_info(ddraw::PixelFormat::A8R8G8B8);
  Measure(state, W * H * 4, [&] {
    ddraw::convert_row(to, reinterpret_cast<uint8_t*>(dst.data()), from, reinterpret_cast<uint8_t*>(src.data()),
                       W * H);
  });
}

// Lock a 16-bit surface and convert a 32-bit frame into it row by row (an upload).
void BM_LockConvert565(benchmark::State& state) {
  IDirectDrawSurface7* dst = Surface(ddraw::PixelFormat::R5G6B5);
  std::vector<uint32_t> src(W * H, 0x00123456);
  const auto& from = ddraw::format_info(ddraw::PixelFormat::X8R8G8B8);
  const auto& to = ddraw::format_info(ddraw::PixelFormat::R5G6B5);
  Measure(state, W * H * 4, [&] {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    dst->Lock(nullptr, &d, DDLOCK_WAIT, nullptr);
    for (DWORD y = 0; y < H; ++y)
      ddraw::convert_row(to, static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch, from,
                         reinterpret_cast<const uint8_t*>(src.data() + y * W), W);
    dst->Unlock(nullptr);
  });
  dst->Release();
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

HWND Window() {
  static HWND hwnd = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "ddraw bench";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "ddraw bench", "ddraw bench", WS_CAPTION, 0, 0, W, H, nullptr, nullptr, nullptr,
                           nullptr);
  }();
  return hwnd;
}

// UpdateFrame of a 32-bit and a 16-bit back buffer (the conversion into the window's texture and
// the renderer's copy; under the dummy video driver that renderer is a software one).
void BM_Present(benchmark::State& state) {
  D3DXInitialize();
  ID3DXContext* ctx = nullptr;
  if (FAILED(D3DXCreateContextEx(D3DX_DEFAULT, 0, Window(), nullptr, static_cast<DWORD>(state.range(0)), D3DX_DEFAULT,
                                 0, 0, D3DX_DEFAULT, W, H, D3DX_DEFAULT, &ctx))) {
    state.SkipWithError("no context");
    return;
  }
  Measure(state, W * H * 4, [&] { ctx->UpdateFrame(0); });
  ctx->Release();
  D3DXUninitialize();
}

void BM_Text30x60(benchmark::State& state) {
  IDirectDrawSurface7* dst = Surface(ddraw::PixelFormat::X8R8G8B8);
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  const char line[] = "The quick brown fox jumps over the lazy dog, 0123456789 ABCD";
  static_assert(sizeof(line) - 1 == 60);
  Measure(state, W * H * 4, [&] {
    HDC dc = nullptr;
    dst->GetDC(&dc);
    SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < 30; ++i) TextOutA(dc, 4, 4 + i * 19, line, 60);
    dst->ReleaseDC(dc);
  });
  DeleteObject(font);
  dst->Release();
}

}  // namespace

BENCHMARK(BM_Memcpy32)->UseManualTime();
BENCHMARK(BM_BltFast)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK(BM_ColourFill32)->UseManualTime();
BENCHMARK(BM_Convert8888To565)->UseManualTime();
BENCHMARK(BM_Convert565To8888)->UseManualTime();
BENCHMARK(BM_LockConvert565)->UseManualTime();
BENCHMARK(BM_Present)->Arg(32)->Arg(16)->UseManualTime();
BENCHMARK(BM_Text30x60)->UseManualTime();

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
