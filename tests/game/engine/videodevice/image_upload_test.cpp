// Images on the device: the pixel converters, texture uploads, stored backgrounds, the texture
// cache, tiled blits and the measured depth tables of background depth images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"
#include "game/engine/image/aImgFile.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxConvert.h"
#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekdxTexture.h"
#include "game/engine/videodevice/ekdxZBuffer.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/videodevice/recording_device.h"
#include "game/engine/videodevice/recording_port.h"
#include "platform/ddraw/d3dx.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace pt = platform::testing;
using ddraw::PixelFormat;

namespace {

ekdxDisplay& Display() { return ekdxDisplay::Instance(); }

// Makes a plain surface in system memory, whose pixels can be locked and compared. The caller gets
// the only reference and has to release it or hand it on to an owner such as the port. On failure
// the test is marked as failed and the pointer returned may be null.
IDirectDrawSurface7* MakeSurface(IDirectDraw7* dd, int w, int h, PixelFormat f) {
    DDSURFACEDESC2 sd = ddraw::surface_desc(DWORD(w), DWORD(h), f, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    IDirectDrawSurface7* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&sd, &s, nullptr), DD_OK);
    return s;
}

// The pixels of a surface as raw values, row by row.
std::vector<uint32_t> Pixels(IDirectDrawSurface7* s) {
    DDSURFACEDESC2 sd{};
    // DirectDraw refuses a description whose size field is not set, which is why it is filled in
    // before each such call in these tests.
    sd.dwSize = sizeof sd;
    std::vector<uint32_t> out;
    if (FAILED(s->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr))) return out;
    DDPIXELFORMAT pf = sd.ddpfPixelFormat;
    // A depth surface states its bits in the Z field of the format and a colour surface in the RGB
    // field; Pixels serves both, as the depth tests read depth surfaces with it.
    const uint32_t bytes = (pf.dwFlags & DDPF_ZBUFFER ? pf.dwZBufferBitDepth : pf.dwRGBBitCount) / 8;
    // Rows are found through the pitch, which may be larger than the width times the pixel size.
    for (DWORD y = 0; y < sd.dwHeight; ++y)
        for (DWORD x = 0; x < sd.dwWidth; ++x)
            out.push_back(ddraw::read_pixel(static_cast<uint8_t*>(sd.lpSurface) + y * sd.lPitch + x * bytes, bytes));
    s->Unlock(nullptr);
    return out;
}

// The same, read through the surface's memory: neither a lock nor a new content generation.
std::vector<uint32_t> Peek(IDirectDrawSurface7* s) {
    ddraw::SurfaceMemory m;
    std::vector<uint32_t> out;
    // An unreadable surface gives an empty vector. Peek exists because a plain lock raises the
    // surface's content generation, and the next conversion would then write although nothing had
    // changed; tests that watch the generation must read this way.
    if (!ddraw::read_surface_memory(s, &m) || !m.format) return out;
    const uint32_t bytes = m.format->bytes;
    for (uint32_t y = 0; y < m.height; ++y)
        for (uint32_t x = 0; x < m.width; ++x) out.push_back(ddraw::read_pixel(m.bits + y * m.pitch + x * bytes, bytes));
    return out;
}

// Runs the display driver against a recording device with real surfaces in system memory. Each
// test gets its own DirectDraw object, render context and 8 by 4 port, and the global gDirect3D
// points to them for the length of the test. A port starts without a render target; tests that
// store backgrounds make one.
class DeviceImages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ekdxDisplay::Register());
        ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7, nullptr), DD_OK);
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        port = PutRecordedPort(*ctx, device, 8, 4);
        // The driver reaches DirectDraw and the device through this global, so it is set once both
        // exist.
        gDirect3D.dd = dd;
        gDirect3D.device = &device;
    }
    void TearDown() override {
        // The context goes first, while the device and the DirectDraw object its port uses are
        // still there. The global pointers are cleared because device is a member of the fixture
        // and dies with it.
        ctx.reset();
        gDirect3D.device = nullptr;
        gDirect3D.dd = nullptr;
        dd->Release();
    }
    RecordingDevice device;
    IDirectDraw7* dd = nullptr;
    std::unique_ptr<CeKGLDevice> ctx;
    // Not deleted by the fixture: the context's port handle keeps it, so it is valid only until
    // ctx is reset or another port is put in.
    ekdxPrimaryPort* port = nullptr;
};

TEST_F(DeviceImages, ColourConvertersPackByTheSurfaceMasks) {
    // The same colour in three byte orders, so that the cases share their expected numbers. Red
    // 0xF8 gives 0x1F in five bits, green 0x84 gives 0x21 in six bits but 0x10 in five, and blue
    // 0x18 gives 0x03.
    const uint8_t rgba[4] = {0xF8, 0x84, 0x18, 0x80};  // format 1: red, green, blue, alpha
    const uint8_t bgr[3] = {0x18, 0x84, 0xF8};         // format 5
    const uint8_t bgra[4] = {0x18, 0x84, 0xF8, 0x80};  // format 6
    struct Case {
        const char* what;
        PixelFormat surface;
        int code;
        const uint8_t* pixel;
        int pitch;
        uint32_t expected;
    } cases[] = {
        {"format 1 into 565, alpha dropped", PixelFormat::R5G6B5, 1, rgba, 4, (0x1Fu << 11) | (0x21u << 5) | 0x03u},
        {"format 6 into 8888 keeps the word", PixelFormat::A8R8G8B8, 6, bgra, 4, 0x80F88418u},
        {"format 5 into 1555: alpha bit 0", PixelFormat::A1R5G5B5, 5, bgr, 3, (0x1Fu << 10) | (0x10u << 5) | 0x03u},
        {"format 5 into 888 (three bytes)", PixelFormat::R8G8B8, 5, bgr, 3, 0xF88418u},
        {"other codes read red, green, blue", PixelFormat::X8R8G8B8, 9, rgba, 3, 0xF88418u},
    };
    for (const Case& c : cases) {
        IDirectDrawSurface7* s = MakeSurface(dd, 2, 2, c.surface);
        DDPIXELFORMAT pf{};
        pf.dwSize = sizeof pf;
        s->GetPixelFormat(&pf);
        auto conv = ekdxMakeColourConverter(pf, c.code);
        // One source pixel spread over a 2 by 2 surface, so each destination pixel must hold the
        // expected value.
        ekglImageWords w{c.pixel, c.pitch, c.code, 1, 1};
        ASSERT_TRUE(ekdxConvertInto(s, *conv, w, 2, 2, ekglViewport{})) << c.what;
        for (uint32_t v : Pixels(s)) EXPECT_EQ(v, c.expected) << c.what;
        s->Release();
    }
}

// The conversion as it was done pixel by pixel before the table-driven one: each destination
// pixel packs its source bytes channel by channel (colour), looks its value up (depth) or takes
// the fill value.
struct ReferenceConversion {
    enum Kind { kColour, kDepth, kFill } kind;
    // For colours also the number of channels, as each source byte is one channel.
    int sourceBytes;
    // Borrowed from the converter under test, which has to live as long as this record.
    const ekdxChannel* channels;
    // 65536 entries indexed by the 16-bit source depth, of 16 or 32 bits each according to the
    // size of a destination pixel.
    const void* table;
    uint32_t fill;
};
// The slow, plain answer the real converters are compared with. The src corners of the viewport
// are fractions of the destination and the dst corners are fractions of the source. The walk goes
// through the destination pixels and finds the source pixel for each in 16.16 fixed point.
void ReferenceConvert(const ReferenceConversion& r, std::vector<uint8_t>& dest, int destBytes, int pitch, int width,
                      int height, const ekglImageWords& source, const ekglViewport& v) {
    auto trunc = [](double d) { return int64_t(d); };
    // Edges are truncated to whole pixels. On a width of 53 the fractions 0.25 and 0.8 give 13.25
    // and 42.4, so columns 13 to 41 are written, 29 in all.
    const int64_t left = trunc(double(width) * v.srcMin.x), top = trunc(double(height) * v.srcMin.y);
    const int64_t right = trunc(double(width) * v.srcMax.x), bottom = trunc(double(height) * v.srcMax.y);
    const int64_t rw = right - left, rh = bottom - top;
    // Besides having nothing to write, an empty rectangle would make the steps below divide by
    // zero.
    if (rw <= 0 || rh <= 0) return;
    // Source pixels per destination pixel times 65536, truncated: 37 source columns over 29
    // destination columns give 83614, a little over 1.27 pixels. The truncation is part of the
    // result, as it decides where the walk moves on to the next source pixel.
    const int64_t stepX = trunc(double(source.width) * (v.dstMax.x - v.dstMin.x) / double(rw) * 65536.0);
    const int64_t stepY = trunc(double(source.height) * (v.dstMax.y - v.dstMin.y) / double(rh) * 65536.0);
    const int64_t startX = trunc(double(v.dstMin.x) * source.width * 65536.0);
    const int64_t startY = trunc(double(v.dstMin.y) * source.height * 65536.0);
    const auto* src = static_cast<const uint8_t*>(source.pixels);
    // Only the rows on the surface are visited, but the source row is still counted from the
    // unclipped top, so clipping cuts the picture and does not move it.
    for (int64_t row = std::max<int64_t>(top, 0); row < std::min<int64_t>(bottom, height); ++row) {
        // A position outside the picture reads its nearest edge row; the shift rounds negative
        // positions down, and the clamp then brings them to 0.
        const int64_t sy = std::clamp<int64_t>((startY + (row - top) * stepY) >> 16, 0, source.height - 1);
        const int64_t x0 = std::max<int64_t>(left, 0);
        // Skips the steps of the columns cut off at the left. With a left edge of -26 the first
        // visible column starts 26 steps into the picture.
        int64_t x = startX + (x0 - left) * stepX;
        for (int64_t col = x0; col < std::min<int64_t>(right, width); ++col, x += stepX) {
            const int64_t sx = std::clamp<int64_t>(x >> 16, 0, source.width - 1);
            const uint8_t* s = src + sy * source.pitch + sx * r.sourceBytes;
            uint32_t value = r.fill;
            if (r.kind == ReferenceConversion::kColour) {
                value = 0;
                for (int c = 0; c < r.sourceBytes; ++c) {
                    const ekdxChannel& ch = r.channels[c];
                    // A channel the surface does not have adds nothing, such as alpha in 565, and
                    // a shift of 32 or more would be undefined for a 32-bit value.
                    if (ch.bits <= 0 || ch.shift >= 32) continue;
                    // Keeps the top bits of the byte and moves them to the channel's place: 0x84
                    // in a six-bit channel becomes 0x21.
                    value |= (uint32_t(s[c]) >> (8 - std::min(ch.bits, 8))) << ch.shift;
                }
            } else if (r.kind == ReferenceConversion::kDepth) {
                // Source depths are stored low byte first.
                const uint16_t d = uint16_t(s[0] | s[1] << 8);
                value = destBytes == 2 ? static_cast<const uint16_t*>(r.table)[d] : static_cast<const uint32_t*>(r.table)[d];
            }
            ddraw::write_pixel(dest.data() + row * pitch + col * destBytes, uint32_t(destBytes), value);
        }
    }
}

TEST_F(DeviceImages, ConversionsWriteTheBytesOfThePixelByPixelWalk) {
    // The fixed seed gives the same picture, tables and surface contents on each run, so a failure
    // can be repeated.
    std::mt19937 random(7);
    // 37 by 23 source pixels go onto 53 by 31 destination pixels; the sizes share no factor, so
    // the steps are fractional and rounding differences show. Four bytes per pixel are enough for
    // the narrower formats as well.
    std::vector<uint8_t> picture(37 * 23 * 4);
    for (uint8_t& b : picture) b = uint8_t(random());
    std::vector<uint16_t> table16(65536);
    std::vector<uint32_t> table32(65536);
    for (size_t i = 0; i < 65536; ++i) table16[i] = uint16_t(random()), table32[i] = uint32_t(random());
    const auto viewport = [](float a, float b, float c, float d, float e, float f, float g, float h) {
        ekglViewport v;
        v.srcMin = {a, b}, v.srcMax = {c, d}, v.dstMin = {e, f}, v.dstMax = {g, h};
        return v;
    };
    // In order: the whole surface, a part of the surface, a part of the picture, both running over
    // their edges so that clipping and clamping are used, and a small area of the surface that
    // shrinks the whole picture.
    const ekglViewport viewports[] = {
        ekglViewport{}, viewport(0.25f, 0.1f, 0.8f, 0.9f, 0, 0, 1, 1), viewport(0, 0, 1, 1, 0.2f, 0.3f, 0.7f, 0.6f),
        viewport(-0.5f, -0.2f, 1.5f, 1.3f, -0.1f, 0, 1.4f, 2.0f), viewport(0.1f, 0.1f, 0.2f, 0.3f, 0, 0, 1, 1)};
    struct Case {
        const char* what;
        PixelFormat surface;
        ReferenceConversion::Kind kind;
        int code;  // colour: the source format code; depth: the Z bits
    } cases[] = {
        {"rgba into 8888", PixelFormat::A8R8G8B8, ReferenceConversion::kColour, 1},
        {"bgra into x888", PixelFormat::X8R8G8B8, ReferenceConversion::kColour, 6},
        {"bgr into 565", PixelFormat::R5G6B5, ReferenceConversion::kColour, 5},
        {"rgb into 1555", PixelFormat::A1R5G5B5, ReferenceConversion::kColour, 9},
        {"bgr into 888", PixelFormat::R8G8B8, ReferenceConversion::kColour, 5},
        {"rgba into 565", PixelFormat::R5G6B5, ReferenceConversion::kColour, 1},
        {"depth into 16 bits", PixelFormat::R5G6B5, ReferenceConversion::kDepth, 16},
        {"depth into 32 bits", PixelFormat::X8R8G8B8, ReferenceConversion::kDepth, 32},
        {"a fill of 16 bits", PixelFormat::R5G6B5, ReferenceConversion::kFill, 16},
        {"a fill of 32 bits", PixelFormat::X8R8G8B8, ReferenceConversion::kFill, 32},
    };
    constexpr int kW = 53, kH = 31;
    for (const Case& c : cases)
        for (const ekglViewport& v : viewports) {
            SCOPED_TRACE(c.what);
            IDirectDrawSurface7* s = MakeSurface(dd, kW, kH, c.surface);
            DDPIXELFORMAT pf{};
            pf.dwSize = sizeof pf;
            s->GetPixelFormat(&pf);
            const int destBytes = int(pf.dwRGBBitCount / 8);
            // Codes 1 and 6 have four bytes per pixel; the other codes used here have three.
            const bool alpha = c.code == 1 || c.code == 6;
            // The pitch stays at 37 * 4 for each format, so with three-byte or two-byte pixels the
            // rows end in bytes the converter must step over.
            ekglImageWords image{picture.data(), 37 * 4, c.code, 37, 23};
            std::unique_ptr<ekdxConverter> conv;
            // The fill value is cut to the bits a two-byte pixel can hold, so 0x9ABCDEF1 becomes
            // 0xDEF1.
            ReferenceConversion r{c.kind, 0, nullptr, nullptr, 0x9ABCDEF1u & (destBytes == 2 ? 0xFFFFu : ~0u)};
            if (c.kind == ReferenceConversion::kColour) {
                conv = ekdxMakeColourConverter(pf, c.code);
                r.sourceBytes = alpha ? 4 : 3, r.channels = conv->channels;
            } else if (c.kind == ReferenceConversion::kDepth) {
                // The table's entry size must match the surface: 16-bit entries for two-byte
                // pixels, 32-bit entries for four-byte ones.
                r.table = c.code == 16 ? static_cast<const void*>(table16.data()) : table32.data();
                conv = ekdxMakeDepthConverter(c.code, r.table);
                r.sourceBytes = 2;
            }
            // Both start from the same bytes, so that what neither writes compares too.
            DDSURFACEDESC2 sd{};
            sd.dwSize = sizeof sd;
            ASSERT_EQ(s->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr), DD_OK);
            // Covers the full pitch of each row and not only its visible pixels, so that a write
            // past the end of a row is found as well.
            std::vector<uint8_t> want(size_t(sd.lPitch) * kH);
            for (uint8_t& b : want) b = uint8_t(random());
            std::memcpy(sd.lpSurface, want.data(), want.size());
            const int pitch = int(sd.lPitch);
            s->Unlock(nullptr);
            const bool wrote = c.kind == ReferenceConversion::kFill
                                   ? ekdxFillInto(s, destBytes, r.fill, kW, kH, v)
                                   : ekdxConvertInto(s, *conv, image, kW, kH, v);
            if (c.kind == ReferenceConversion::kFill) {
                static const uint32_t kOnePixel = 0;
                // A fill has no picture, but the reference needs one to work out its steps. A
                // single pixel with sourceBytes 0 does, as the value comes from the fill alone.
                ReferenceConvert(r, want, destBytes, pitch, kW, kH, ekglImageWords{&kOnePixel, 4, 0, 1, 1}, v);
            } else {
                ReferenceConvert(r, want, destBytes, pitch, kW, kH, image, v);
            }
            ASSERT_EQ(s->Lock(nullptr, &sd, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
            const bool same = std::memcmp(sd.lpSurface, want.data(), want.size()) == 0;
            s->Unlock(nullptr);
            // Each viewport leaves at least one pixel to write, even the smallest: 0.1 to 0.2 of
            // 53 columns is 5 to 10.
            EXPECT_TRUE(wrote);
            EXPECT_TRUE(same);
            s->Release();
        }
}

TEST_F(DeviceImages, ViewportChoosesTheDestinationAndEmptyRectanglesWriteNothing) {
    IDirectDrawSurface7* s = MakeSurface(dd, 8, 6, PixelFormat::X8R8G8B8);
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    s->GetPixelFormat(&pf);
    const uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0};
    auto conv = ekdxMakeColourConverter(pf, 1);
    ekglViewport v;
    // Half of 8 by 6 is column 4 and row 3, so only the lower right quarter is to be written; the
    // rest stays 0 and tells the two apart.
    v.srcMin = {0.5f, 0.5f};  // the port area
    ASSERT_TRUE(ekdxConvertInto(s, *conv, ekglImageWords{white, 0, 1, 1, 1}, 8, 6, v));
    std::vector<uint32_t> px = Pixels(s);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(px[size_t(y * 8 + x)] != 0, x >= 4 && y >= 3) << x << "," << y;
    // Fractions beyond the surface are clipped to it; beyond the image, the edge pixel is read.
    v.srcMin = {-1, -1};
    v.srcMax = {2, 2};
    v.dstMax = {3, 3};  // the part of the picture
    EXPECT_TRUE(ekdxConvertInto(s, *conv, ekglImageWords{white, 0, 1, 1, 1}, 8, 6, v));
    for (uint32_t p : Pixels(s)) EXPECT_EQ(p, 0xFFFFFFu);
    // A picture without width has no pixel to read and is refused.
    EXPECT_FALSE(ekdxConvertInto(s, *conv, ekglImageWords{white, 0, 1, 0, 1}, 8, 6, ekglViewport{}));
    v = ekglViewport{};
    // 0.1 of 8 columns is 0.8, which truncates to 0, so the rectangle is empty and the conversion
    // reports that it wrote nothing.
    v.srcMax = {0.1f, 1};  // less than one pixel wide
    EXPECT_FALSE(ekdxConvertInto(s, *conv, ekglImageWords{white, 0, 1, 1, 1}, 8, 6, v));
    EXPECT_FALSE(ekdxConvertInto(nullptr, *conv, ekglImageWords{white, 0, 1, 1, 1}, 8, 6, v));
    s->Release();
}

// A conversion made again into a surface nobody touched since, from the same source (the same
// picture, unchanged) with the same converter and viewport, leaves the surface as it is (its
// content generation too); any change of the source, the surface, the viewport or the converter
// converts again, as does a source whose generation is not known; a converter through a table
// always converts.
TEST_F(DeviceImages, AConversionMadeAgainOverAnUntouchedSurfaceLeavesItAlone) {
    IDirectDrawSurface7* a = MakeSurface(dd, 4, 2, PixelFormat::X8R8G8B8);
    IDirectDrawSurface7* b = MakeSurface(dd, 4, 2, PixelFormat::X8R8G8B8);
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    a->GetPixelFormat(&pf);
    // The content generation grows when a surface is written or locked, so comparing it before and
    // after a call shows whether the call wrote. The answer is 0 if the surface's memory cannot be
    // read.
    const auto generation = [](IDirectDrawSurface7* s) {
        ddraw::SurfaceMemory m;
        return ddraw::read_surface_memory(s, &m) && m.generation ? m.generation->load() : 0;
    };
    aImage picture;
    ASSERT_TRUE(picture.Create(32, 1, 4, 2, 0));
    picture.format = 1;
    const auto paint = [&](aImage& im, int scale) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = im.pixels + y * im.rowSize + x * 4;
                // The red of pixel i is scale * (i + 1), so the checks below can tell from one
                // pixel which painting they see.
                p[0] = uint8_t(scale * (y * 4 + x + 1)), p[1] = uint8_t(y), p[2] = 0, p[3] = 0xFF;
            }
        // Writing through the pixel pointer is not noticed by the picture; Changed gives it the
        // new generation by which the converter knows that it differs.
        im.Changed();
    };
    paint(picture, 10);
    auto conv = ekdxMakeColourConverter(pf, 1);
    // Returns whether the surface was written, while the conversion itself must succeed either
    // way: a skipped one also reports true. The converter is captured by reference, so replacing
    // conv later changes what this uses.
    const auto convertFrom = [&](IDirectDrawSurface7* s, const ekglImageWords& source, const ekglViewport& v) {
        const uint64_t before = generation(s);
        EXPECT_TRUE(ekdxConvertInto(s, *conv, source, 4, 2, v));
        return generation(s) != before;  // whether the surface was written
    };
    const auto convert = [&](IDirectDrawSurface7* s, const ekglViewport& v = ekglViewport{}) {
        return convertFrom(s, ekglImageDesc::Of(picture), v);
    };
    // Read without locking the surface.
    const auto red = [&](IDirectDrawSurface7* s, int i) { return Peek(s)[size_t(i)] >> 16 & 0xFF; };

    EXPECT_TRUE(convert(a));
    EXPECT_FALSE(convert(a));
    EXPECT_TRUE(convert(b));  // another surface
    // The conversion into b must not make a forget its own: what was last converted is remembered
    // for each surface apart.
    EXPECT_FALSE(convert(a));
    EXPECT_FALSE(convert(b));
    // The picture changed in place.
    picture.pixels[picture.rowSize + 12] = 200;
    picture.Changed();
    EXPECT_TRUE(convert(a));
    // Byte rowSize + 12 is the red of the fourth pixel in the second row, which is pixel 1 * 4 + 3
    // = 7 of the surface.
    EXPECT_EQ(red(a, 7), 200u);
    EXPECT_FALSE(convert(a));
    EXPECT_EQ(Pixels(a)[7] >> 16 & 0xFF, 200u);
    // The Pixels call just above locked the surface, and a lock counts as a possible write, so the
    // conversion cannot rely on the old contents.
    EXPECT_TRUE(convert(a));  // reading the pixels through a lock
    EXPECT_FALSE(convert(a));
    // Told of a change that left the bytes as they were: the generation decides.
    picture.Changed();
    EXPECT_TRUE(convert(a));
    EXPECT_FALSE(convert(a));
    // Pasted into, made again, and freed and made again where the old one was, with other pixels.
    aImage other;
    ASSERT_TRUE(other.Create(32, 1, 4, 2, 0));
    other.format = 1;
    paint(other, 3);
    // Paste alone is enough here, without a call of Changed. The stamp was painted with scale 3,
    // so pixel 1 becomes 3 * 2 = 6.
    picture.Paste(&other, 0, 0);
    EXPECT_TRUE(convert(a));
    EXPECT_FALSE(convert(a));
    EXPECT_EQ(red(a, 1), 6u);
    EXPECT_FALSE(convert(a));
    // Create over an existing picture gives zeroed pixels and counts as a change. The format is
    // set again after it, here and in the loop below.
    ASSERT_TRUE(picture.Create(32, 1, 4, 2, 0));
    picture.format = 1;
    EXPECT_TRUE(convert(a));
    EXPECT_EQ(red(a, 1), 0u);
    EXPECT_FALSE(convert(a));
    // Repeated so that the allocator has chances to hand back the old memory. Address, size and
    // format are then the same as before, and only the generation shows that the picture is a new
    // one.
    for (int i = 0; i < 8; ++i) {
        const uint8_t* before = picture.pixels;
        picture.Free();
        ASSERT_TRUE(picture.Create(32, 1, 4, 2, 0));
        picture.format = 1;
        paint(picture, 10 + i);
        EXPECT_TRUE(convert(a)) << "made again " << (picture.pixels == before ? "in its old memory" : "elsewhere");
        EXPECT_EQ(red(a, 1), uint32_t(2 * (10 + i)));
        EXPECT_FALSE(convert(a));
    }
    // The same pixels with their generation not known, or as another part of the picture.
    ekglImageWords unknown = ekglImageDesc::Of(picture);
    // Generation 0 means that the source cannot say whether it changed, so it is converted each
    // time, even twice in a row.
    unknown.generation = 0;
    EXPECT_TRUE(convertFrom(a, unknown, ekglViewport{}));
    EXPECT_TRUE(convertFrom(a, unknown, ekglViewport{}));
    EXPECT_TRUE(convert(a));
    EXPECT_FALSE(convert(a));
    // The generation is still that of the whole picture, so the start address and the size have to
    // be compared too.
    ekglImageWords shifted = ekglImageDesc::Of(picture);
    shifted.pixels = picture.pixels + 4;
    shifted.width = 3;
    EXPECT_TRUE(convertFrom(a, shifted, ekglViewport{}));
    EXPECT_FALSE(convertFrom(a, shifted, ekglViewport{}));
    shifted.width = 4;  // the same layout as the whole picture, one pixel on
    EXPECT_TRUE(convertFrom(a, shifted, ekglViewport{}));
    EXPECT_TRUE(convert(a));
    // The surface written by others.
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    // The lock makes the surface count as written by someone else, and the conversion has to
    // restore the pixels.
    ASSERT_EQ(a->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr), DD_OK);
    std::memset(sd.lpSurface, 0x55, 4);
    a->Unlock(nullptr);
    EXPECT_TRUE(convert(a));
    // The last turn of the loop above painted with scale 10 + 7, so pixel 0 holds 17.
    EXPECT_EQ(red(a, 0), 17u);
    EXPECT_FALSE(convert(a));
    // Another viewport, another converter.
    ekglViewport half;
    half.srcMax = {0.5f, 1};
    EXPECT_TRUE(convert(a, half));
    EXPECT_FALSE(convert(a, half));
    // Only the latest conversion of a surface is remembered, so going back from the half to the
    // whole writes again although the whole was converted earlier.
    EXPECT_TRUE(convert(a));
    conv = ekdxMakeColourConverter(pf, 6);  // blue first
    EXPECT_TRUE(convert(a));
    // With blue first, red is read from the third byte of a pixel, which paint leaves at 0.
    EXPECT_EQ(red(a, 0), 0u);
    // Fills by their value; depth conversions through a table every time.
    EXPECT_TRUE(ekdxFillInto(b, 4, 7, 4, 2, ekglViewport{}));
    // Fills are remembered like pictures: the same value again leaves the generation alone, and 8
    // in place of 7 writes.
    const uint64_t filled = generation(b);
    EXPECT_TRUE(ekdxFillInto(b, 4, 7, 4, 2, ekglViewport{}));
    EXPECT_EQ(generation(b), filled);
    EXPECT_TRUE(ekdxFillInto(b, 4, 8, 4, 2, ekglViewport{}));
    EXPECT_NE(generation(b), filled);
    EXPECT_EQ(Pixels(b)[5], 8u);
    std::vector<uint32_t> table(ekdxZBufferConvert::kEntries, 3);
    auto depth = ekdxMakeDepthConverter(32, table.data());
    ekglImageWords depths = ekglImageDesc::Of(picture);
    depths.format = 0;
    for (int i = 0; i < 2; ++i) {
        // The table belongs to the caller and may change behind the same pointer, so nothing tells
        // the converter that the result would be the same.
        const uint64_t before = generation(b);
        EXPECT_TRUE(ekdxConvertInto(b, *depth, depths, 4, 2, ekglViewport{}));
        EXPECT_NE(generation(b), before);
    }
    a->Release();
    b->Release();
}

// A background whose picture changed goes to the port with its new pixels though nothing read
// the port in between; one drawn again unchanged (a page redrawn) leaves the port untouched.
TEST_F(DeviceImages, ABackgroundDrawnAgainShowsItsPictureAsItIsNow) {
    port->renderTarget = MakeSurface(dd, 8, 4, PixelFormat::X8R8G8B8);
    ctx->driver = &Display();
    const auto generation = [](IDirectDrawSurface7* s) {
        ddraw::SurfaceMemory m;
        return ddraw::read_surface_memory(s, &m) && m.generation ? m.generation->load() : 0;
    };
    aImage im, stamp;
    ASSERT_TRUE(im.Create(32, 1, 2, 2, 0));
    ASSERT_TRUE(stamp.Create(32, 1, 2, 2, 0));
    im.format = stamp.format = 6;
    // The background works on im itself, so the steps can free it and make it again in place and
    // the next draw shows the new pixels.
    ekglBackground bg(&im);
    // Each step says what is done to the picture and which colour the port must show afterwards.
    // The steps build on each other, so the unchanged ones expect the colour of the step before,
    // and their order matters.
    struct Step {
        const char* what;
        std::function<void()> change;  // null: the picture stays as it is
        uint32_t shown;
    } steps[] = {
        {"first", [&] { std::memset(im.pixels, 0x40, 16), im.Changed(); }, 0x404040u},
        {"unchanged", nullptr, 0x404040u},
        {"pasted into", [&] { std::memset(stamp.pixels, 0x50, 16), stamp.Changed(), im.Paste(&stamp, 0, 0); }, 0x505050u},
        {"written and told", [&] { std::memset(im.pixels, 0x60, 16), im.Changed(); }, 0x606060u},
        {"unchanged again", nullptr, 0x606060u},
        {"made again", [&] {
             // An ASSERT inside a lambda leaves only the lambda, so the step's checks still run
             // after a failure here. The new picture is black without being written, which is why
             // the step expects 0.
             ASSERT_TRUE(im.Create(32, 1, 2, 2, 0));
             im.format = 6;
         }, 0u},
        {"made again and written", [&] {
             im.Free();
             ASSERT_TRUE(im.Create(32, 1, 2, 2, 0));
             im.format = 6;
             std::memset(im.pixels, 0x70, 16), im.Changed();
         }, 0x707070u},
    };
    // Each step draws twice; the port is read without locking it, so only a change of the
    // picture makes the next draw write it.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.change) s.change();
        const uint64_t before = generation(port->renderTarget);
        // Marks the background as due, so that each draw gets as far as the conversion. Whether
        // the port is then written is decided there, from the generation of the picture.
        bg.changed = 1;
        bg.Draw(*ctx, false);
        const uint64_t drawn = generation(port->renderTarget);
        bg.changed = 1;
        bg.Draw(*ctx, false);
        EXPECT_EQ(generation(port->renderTarget), drawn) << "drawn again unchanged";
        // Only a step with a change may touch the port, and it must do so with its first draw.
        if (s.change) EXPECT_NE(drawn, before);
        else EXPECT_EQ(drawn, before);
        const std::vector<uint32_t> px = Peek(port->renderTarget);
        ASSERT_EQ(px.size(), 32u);
        // The mask leaves out the unused top byte of the X8R8G8B8 pixels.
        for (uint32_t p : px) EXPECT_EQ(p & 0xFFFFFFu, s.shown);
    }
}

TEST_F(DeviceImages, FourByFourUploadCoversTwoByTwoTexelsOfAnEightByEight565Texture) {
    // The only texture format on offer is 565, so the texture has to be made in it and the upload
    // has to convert.
    device.formats = {ddraw::format_info(PixelFormat::R5G6B5).ddpf};
    const ekglHandle texture = Display().CreateTexture(ekglTextureDesc{0, 8, 8});
    ekdxTexture* t = texture.As<ekdxTexture>(kSlotTexture);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->surface, nullptr);
    ASSERT_EQ(t->contentWidth, 8);
    std::vector<uint8_t> image(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        // The sixteen texels get different colours, and all values stay within a byte: at i = 15
        // red is 240, green 15 and blue 120.
        image[size_t(i) * 4 + 0] = uint8_t(i * 16);  // red
        image[size_t(i) * 4 + 1] = uint8_t(255 - i * 16);
        image[size_t(i) * 4 + 2] = uint8_t(i * 8);
        image[size_t(i) * 4 + 3] = 0xFF;
    }
    ASSERT_TRUE(Display().UploadImage(texture, tk_rgba, ekglImageWords{image.data(), 16, 1, 4, 4}));
    const std::vector<uint32_t> px = Pixels(t->surface);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each texel covers two by two pixels. Pixel (5, 2) comes from texel 1 * 4 + 2 = 6,
            // whose 96, 159 and 48 become 12, 39 and 6 in the five, six and five bits of 565.
            const int i = (y / 2) * 4 + x / 2;
            const uint32_t want = uint32_t(image[size_t(i) * 4] >> 3) << 11 | uint32_t(image[size_t(i) * 4 + 1] >> 2) << 5 |
                                  uint32_t(image[size_t(i) * 4 + 2] >> 3);
            EXPECT_EQ(px[size_t(y * 8 + x)], want) << x << "," << y;
        }
    // A handle that names the driver but holds no texture is refused.
    EXPECT_FALSE(Display().UploadImage(ekglHandle(&Display()), tk_rgba, ekglImageWords{image.data(), 16, 1, 4, 4}));
}

TEST_F(DeviceImages, StoredColourOrTheBackBufferAfterClosingTheScene) {
    const uint8_t px[3] = {1, 2, 3};
    // Format 5 has blue first, so the bytes 1, 2, 3 appear as 0x030201 in the surface.
    const ekglImageWords image{px, 3, 5, 1, 1};
    EXPECT_FALSE(Display().StoreBackground(*ctx, tk_bgcl, image)) << "no render target";
    port->renderTarget = MakeSurface(dd, 8, 4, PixelFormat::X8R8G8B8);
    port->sceneOpen = 1;
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgcl, image));
    // Without a stored colour surface the picture goes straight into the render target, and the
    // open scene is ended first, exactly once.
    EXPECT_EQ(port->sceneOpen, 0);
    EXPECT_EQ(device.endScenes, 1);
    for (uint32_t p : Pixels(port->renderTarget)) EXPECT_EQ(p, 0x030201u);

    // From here on the port has a surface for stored colours. The picture goes there, and the
    // render target keeps its earlier contents.
    port->backgroundColour = MakeSurface(dd, 8, 4, PixelFormat::X8R8G8B8);
    const uint8_t other[3] = {9, 9, 9};
    port->sceneOpen = 1;
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgcl, ekglImageWords{other, 3, 5, 1, 1}));
    EXPECT_EQ(port->sceneOpen, 1) << "the stored surface leaves the scene open";
    for (uint32_t p : Pixels(port->backgroundColour)) EXPECT_EQ(p, 0x090909u);
    for (uint32_t p : Pixels(port->renderTarget)) EXPECT_EQ(p, 0x030201u);
    // "bgdp" without a stored depth writes the colour path into the render target.
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{other, 3, 5, 1, 1}));
    for (uint32_t p : Pixels(port->renderTarget)) EXPECT_EQ(p, 0x090909u);
}

TEST_F(DeviceImages, AQuarterPortAreaOverAFullSizePortWritesOnlyTheLowerRightQuarter) {
    // Puts an 800 by 600 port in place of the fixture's 8 by 4 one, and port has to follow, as the
    // old pointer is no longer the context's port.
    port = PutRecordedPort(*ctx, device, 800, 600);
    port->renderTarget = MakeSurface(dd, 800, 600, PixelFormat::X8R8G8B8);
    const uint8_t white[3] = {0xFF, 0xFF, 0xFF};
    ctx->viewport.srcMin = {0.5f, 0.5f};  // the port area: (0.5, 0.5)-(1, 1) of the port
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgcl, ekglImageWords{white, 3, 5, 1, 1}));
    const std::vector<uint32_t> px = Pixels(port->renderTarget);
    ASSERT_EQ(px.size(), 800u * 600u);
    // Every seventh pixel gives a quick look at the whole port, with ASSERT so that a wrong area
    // stops at the first failure. The loop after it checks the pixels on both sides of the edges,
    // 399 and 400 across and 299 and 300 down.
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7)
            ASSERT_EQ(px[size_t(y * 800 + x)] != 0, x >= 400 && y >= 300) << x << "," << y;
    for (int y : {299, 300, 599})
        for (int x : {399, 400, 799}) EXPECT_EQ(px[size_t(y * 800 + x)] != 0, x >= 400 && y >= 300) << x << "," << y;
}

// A picture placed at whole pixels covers exactly its rows and columns and reads one source
// pixel per destination pixel (or the whole ratio it is scaled by), however its fractions were
// made: divided by the port size, or through a location's clip coordinates fitted into the
// context's viewport as page pictures are. Each source pixel holds its column and row.
TEST_F(DeviceImages, APicturePlacedAtWholePixelsLandsExactlyThere) {
    constexpr int kW = 800, kH = 600;
    IDirectDrawSurface7* s = MakeSurface(dd, kW, kH, PixelFormat::X8R8G8B8);
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    s->GetPixelFormat(&pf);
    auto conv = ekdxMakeColourConverter(pf, 1);
    // The cases mix odd positions and sizes, whose fractions a float cannot hold exactly, with
    // parts and whole scales. A fraction that comes out a little under its pixel would lose a row
    // or column if it were simply cut off.
    struct Case {
        int x, y, w, h;                 // where it goes on the port
        int sourceW, sourceH;           // the picture
        int partX, partY, partW, partH; // the part of it drawn there
        bool clip;                      // fractions through clip coordinates (whole pictures only)
    } cases[] = {
        {200, 350, 120, 150, 120, 150, 0, 0, 120, 150, true},   // top at 350, bottom at 500
        {200, 350, 120, 150, 120, 150, 0, 0, 120, 150, false},
        {0, 0, 800, 600, 800, 600, 0, 0, 800, 600, true},
        {1, 1, 33, 17, 33, 17, 0, 0, 33, 17, true},
        {13, 299, 64, 201, 64, 201, 0, 0, 64, 201, true},
        {350, 450, 97, 149, 97, 149, 0, 0, 97, 149, true},
        {637, 71, 163, 529, 163, 529, 0, 0, 163, 529, true},
        {701, 583, 99, 17, 99, 17, 0, 0, 99, 17, false},
        {350, 350, 240, 100, 120, 50, 0, 0, 120, 50, false},   // twice the size
        {121, 350, 60, 75, 120, 150, 0, 0, 120, 150, false},   // half the size
        {350, 137, 40, 150, 120, 150, 40, 0, 40, 150, false},  // the middle third of its columns
        {222, 350, 120, 50, 120, 150, 0, 100, 120, 50, false}, // its bottom third
        {100, 500, 60, 100, 120, 150, 30, 50, 30, 50, false},  // a part, twice the size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << (c.clip ? " clip" : ""));
        std::vector<uint8_t> picture(size_t(c.sourceW) * size_t(c.sourceH) * 4);
        for (int y = 0; y < c.sourceH; ++y)
            for (int x = 0; x < c.sourceW; ++x) {
                uint8_t* p = &picture[(size_t(y) * size_t(c.sourceW) + size_t(x)) * 4];
                // The column goes into red and the row into green, with their higher bits in blue,
                // so each pixel names its place. Pixel (637, 299) is red 125, green 43 and blue
                // 0x80 | 2 << 2 | 1 = 0x89. The 0x80 keeps picture pixels apart from the cleared
                // surface.
                p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(0x80 | (x >> 8) << 2 | (y >> 8)), p[3] = 0xFF;
            }
        ekglViewport v;
        if (c.clip) {
            // A location's context viewport over the whole port, its picture in clip coordinates
            // of the design screen.
            const auto toClip = [&](int px, int py) {
                // Clip coordinates run from -1 to 1 with y upwards: column 200 of 800 is -0.5, and
                // row 350 of 600 is about -0.167.
                return aVec2{2.0f * float(px) / float(kW) - 1.0f, 1.0f - 2.0f * float(py) / float(kH)};
            };
            // The outer viewport spreads the clip range over the port with its top at 1 and its
            // bottom at -1. Fit then turns the inner clip rectangle back into fractions of the
            // port, so column 200 should arrive at 0.25 after two rounds of float arithmetic.
            v.srcMin = {0, 0}, v.srcMax = {1, 1}, v.dstMin = {-1, 1}, v.dstMax = {1, -1};
            ekglViewport inner;
            inner.srcMin = toClip(c.x, c.y), inner.srcMax = toClip(c.x + c.w, c.y + c.h);
            inner.dstMin = {0, 0}, inner.dstMax = {1, 1};
            v.Fit(inner);
        } else {
            v.srcMin = {float(c.x) / float(kW), float(c.y) / float(kH)};
            v.srcMax = {float(c.x + c.w) / float(kW), float(c.y + c.h) / float(kH)};
            v.dstMin = {float(c.partX) / float(c.sourceW), float(c.partY) / float(c.sourceH)};
            v.dstMax = {float(c.partX + c.partW) / float(c.sourceW), float(c.partY + c.partH) / float(c.sourceH)};
        }
        DDSURFACEDESC2 sd{};
        sd.dwSize = sizeof sd;
        ASSERT_EQ(s->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr), DD_OK);
        // Cleared for each case, as the pixels outside the picture are expected to be 0 and the
        // surface still holds the case before.
        std::memset(sd.lpSurface, 0, size_t(sd.lPitch) * kH);
        s->Unlock(nullptr);
        ASSERT_TRUE(ekdxConvertInto(s, *conv, ekglImageWords{picture.data(), c.sourceW * 4, 1, c.sourceW, c.sourceH},
                                    kW, kH, v));
        const std::vector<uint32_t> px = Pixels(s);
        int wrong = 0;
        // Stops after eight wrong pixels, so that a shifted picture does not fill the log with
        // nearly half a million lines.
        for (int y = 0; y < kH && wrong < 8; ++y)
            for (int x = 0; x < kW && wrong < 8; ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                uint32_t want = 0;
                if (inside) {
                    // Integer division gives the pixel expected: at twice the size, offset 5 reads
                    // 5 * 120 / 240 = 2, and at half the size it reads 5 * 120 / 60 = 10.
                    const int sx = c.partX + (x - c.x) * c.partW / c.w, sy = c.partY + (y - c.y) * c.partH / c.h;
                    want = uint32_t(sx & 0xFF) << 16 | uint32_t(sy & 0xFF) << 8 | uint32_t(0x80 | (sx >> 8) << 2 | (sy >> 8));
                }
                const uint32_t got = px[size_t(y * kW + x)] & 0xFFFFFFu;
                if (got != want) ++wrong, ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << got << " not " << want;
            }
    }
    s->Release();
}

// A location's port area and a tiled picture's rectangle on ports of several sizes, their
// fractions made as the location's are (through clip coordinates of the design screen): placed
// at whole pixels of the port they land exactly there; at fractional places they are truncated
// as the products of the exact fractions are. The pixels of whole placements are read back in
// LocationArea.ALocationAndATiledPictureAtWholePixelsLandExactlyThere.
TEST_F(DeviceImages, PortAreasAndTiledPicturesTakeWholePixelsAndTruncateTheRest) {
    ctx->driver = &Display();
    struct Rect {
        int left, top, right, bottom;  // of the 800 x 600 design screen
    };
    const Rect locations[] = {{0, 0, 800, 600}, {200, 350, 600, 500}, {1, 1, 499, 505}, {101, 3, 637, 599},
                              {9, 20, 89, 63}, {13, 299, 713, 500}};
    // The last rectangle starts left of the screen and ends below it. On the port 1000 wide its
    // left edge is -50 * 1000 / 800 = -62.5, which is truncated toward zero to -62 and not rounded
    // down to -63.
    const Rect pictures[] = {{350, 350, 590, 450}, {1, 9, 421, 505}, {212, 117, 474, 506}, {101, 3, 403, 17},
                             {0, 0, 800, 600}, {-50, 77, 333, 641}};
    const struct {
        int width, height;
    } ports[] = {{800, 600}, {1000, 750}, {640, 480}, {1024, 768}, {1280, 1024}};
    const auto clip = [](int x, int y) { return aVec2{2.0f * float(x) / 800.0f - 1.0f, 1.0f - 2.0f * float(y) / 600.0f}; };
    // The exact product truncated toward zero.
    const auto at = [](int v, int size, int of) { return LONG(int64_t(v) * size / of); };
    // Counts the placements whose left edge is not a whole pixel, so that the check at the end
    // proves the tables really test truncation.
    int fractional = 0;
    for (const auto& p : ports)
        for (const Rect& l : locations) {
            port = PutRecordedPort(*ctx, device, p.width, p.height);
            // Fit works on the viewport as it stands, so it must start whole again or this
            // location would be placed inside the one before.
            ctx->viewport = ekglViewport{};
            ekglViewport screen;
            screen.dstMin = {-1, 1};
            screen.dstMax = {1, -1};
            ctx->viewport.Fit(screen);
            ekglViewport inner;
            // The source and destination corners are the same, so the location cuts out its part
            // while coordinates inside it remain those of the whole design screen. That is why the
            // pictures' expected rectangles below do not depend on the location.
            inner.srcMin = inner.dstMin = clip(l.left, l.top);
            inner.srcMax = inner.dstMax = clip(l.right, l.bottom);
            ctx->viewport.Fit(inner);
            SCOPED_TRACE(testing::Message() << "port " << p.width << "x" << p.height << ", location " << l.left << ","
                                            << l.top << "-" << l.right << "," << l.bottom);
            const RECT area = ekdxPrimaryPort::PixelRect(ctx->viewport, p.width, p.height);
            EXPECT_EQ(area.left, at(l.left, p.width, 800));
            EXPECT_EQ(area.top, at(l.top, p.height, 600));
            EXPECT_EQ(area.right, at(l.right, p.width, 800));
            EXPECT_EQ(area.bottom, at(l.bottom, p.height, 600));
            // The device viewport must agree with PixelRect. It holds a width, so its far edges
            // are compared as sums: the edges are truncated, and the width is their difference. On
            // the port 640 wide, 1 to 499 is 0.8 to 399.2, so columns 0 to 399.
            port->ApplyContextViewport(ctx->viewport);
            EXPECT_EQ(LONG(port->viewport.dwX), area.left);
            EXPECT_EQ(LONG(port->viewport.dwY), area.top);
            EXPECT_EQ(LONG(port->viewport.dwX + port->viewport.dwWidth), area.right);
            EXPECT_EQ(LONG(port->viewport.dwY + port->viewport.dwHeight), area.bottom);
            for (const Rect& r : pictures) {
                SCOPED_TRACE(testing::Message() << "picture " << r.left << "," << r.top << "-" << r.right << "," << r.bottom);
                ekglImageBlit blit;
                blit.Create(r.right - r.left, r.bottom - r.top);
                // The blit's place is given in pixels of the design screen, and PortRect has to
                // turn it into pixels of the port.
                blit.x = r.left, blit.y = r.top;
                const RECT m = blit.PortRect(*ctx);
                EXPECT_EQ(m.left, at(r.left, p.width, 800));
                EXPECT_EQ(m.top, at(r.top, p.height, 600));
                EXPECT_EQ(m.right, at(r.right, p.width, 800));
                EXPECT_EQ(m.bottom, at(r.bottom, p.height, 600));
                fractional += int64_t(r.left) * p.width % 800 != 0;
            }
        }
    EXPECT_GT(fractional, 20) << "fractional placements among the cases";
}

TEST_F(DeviceImages, BackgroundGoesToThePortOnceAfterEachChange) {
    port->renderTarget = MakeSurface(dd, 8, 4, PixelFormat::X8R8G8B8);
    ctx->driver = &Display();
    aImage im;
    ASSERT_TRUE(im.Create(32, 1, 2, 2, 0));
    im.format = 6;
    std::memset(im.pixels, 0x40, 16);
    ekglBackground bg(&im);
    bg.Draw(*ctx, true);
    EXPECT_EQ(Pixels(port->renderTarget)[0], 0x404040u);
    std::memset(im.pixels, 0x50, 16);
    im.Changed();
    // The picture reports its change, but the background is not marked, and it is this mark that
    // decides whether it is stored again.
    bg.Draw(*ctx, true);
    EXPECT_EQ(Pixels(port->renderTarget)[0], 0x404040u) << "unchanged backgrounds are not stored again";
    bg.changed = 1;
    bg.Draw(*ctx, true);
    EXPECT_EQ(Pixels(port->renderTarget)[0], 0x505050u);
}

// ---- the texture cache ----------------------------------------------------------------------

class TextureCache : public DeviceImages {
protected:
    // Gives each test an empty texture folder of its own and an empty cache. The cache looks for
    // its files under a path relative to the current directory, so the directory is switched to
    // the temporary one.
    void SetUp() override {
        DeviceImages::SetUp();
        std::random_device rd;
        // The random part keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("tex-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "DATA" / "TEXTURES");
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        // The cache and the frame number are shared by the whole program; entries from an earlier
        // test would be found again, and their upload frames would not fit the new count.
        ekglobImage::ReleaseAll();
        gEngineLoop.frameNumber = 0;
    }
    void TearDown() override {
        // The cached textures are released while the device still exists. The old directory is
        // restored before the folder is deleted, because Windows does not remove a directory that
        // is in use as the current one.
        ekglobImage::ReleaseAll();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
        DeviceImages::TearDown();
    }
    // A 2 x 2 24-bit Targa in the texture folder.
    void Texture(const std::string& name) {
        std::vector<uint8_t> b(18, 0);
        // The 18-byte Targa header: uncompressed true colour in byte 2, the low bytes of width and
        // height in 12 and 14, and 24 bits per pixel in 16. Four pixels of three bytes follow, all
        // 0x7F.
        b[2] = 2, b[12] = 2, b[14] = 2, b[16] = 24;
        b.resize(18 + 12, 0x7F);
        std::ofstream(dir_ / "DATA" / "TEXTURES" / (name + ".tga"), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    std::filesystem::path dir_, old_;
};

TEST_F(TextureCache, BucketsNamesAndNamespaces) {
    Texture("stone");
    // The two names have the same letters in another order and fall into one bucket, so Find has
    // to compare the names themselves and not only the bucket.
    EXPECT_EQ(ekglobImage::BucketOf("stone"), ekglobImage::BucketOf("notes"));
    ekglobImage* a = ekglobImage::Find("stone", 0);
    // There is no file of this name, yet the lookup makes an entry for it, as the bucket size of 2
    // below shows.
    ekglobImage* b = ekglobImage::Find("notes", 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(ekglobImage::BucketSize(ekglobImage::BucketOf("stone")), 2) << "anagrams share a bucket";
    EXPECT_EQ(ekglobImage::Find("stone", 0), a);
    ekglobImage* shader = ekglobImage::Find("stone", 1);
    EXPECT_NE(shader, a) << "namespaces are separate entries";
    EXPECT_NE(ekglobImage::Find("Stone", 0), a) << "names are case-sensitive";

    ASSERT_TRUE(a->HasImage()) << "the .tga is tried after the .bmp";
    EXPECT_STREQ(a->name.Text(), "DATA\\TEXTURES\\stone.tga");
    EXPECT_EQ(a->texture.desc.width, 2);
    EXPECT_EQ(a->texture.desc.setting, gTextureSizeSetting);
    // Marked as changed, so that the first bind uploads the picture.
    EXPECT_EQ(a->texture.changed, 1);
    EXPECT_FALSE(b->HasImage());
    EXPECT_STREQ(b->name.Text(), "") << "a texture that cannot be loaded keeps an empty name";
}

TEST_F(TextureCache, AMissingPictureIsTriedAgainAtEachBindAndShowsOnceItsFileIsThere) {
    device.formats = {ddraw::format_info(PixelFormat::A8R8G8B8).ddpf};
    ekglobImage* im = ekglobImage::Find("late", 0);
    ASSERT_FALSE(im->HasImage());
    gEngineLoop.frameNumber = 10;
    // Counted after Find, whose own first failure is not part of this check; only the binds below
    // have to add no report.
    const unsigned reports = aErr::ReportCount();
    for (int i = 0; i < 2; ++i) {
        ekglSlotBinding binding = ctx->BindTextureSlot(0);
        im->Bind(binding);
    }
    EXPECT_FALSE(im->HasImage());
    EXPECT_STREQ(im->name.Text(), "");
    EXPECT_EQ(aErr::ReportCount(), reports) << "a retry that fails is quiet";
    Texture("late");
    gEngineLoop.frameNumber = 11;
    ekglSlotBinding binding = ctx->BindTextureSlot(0);
    im->Bind(binding);
    ASSERT_TRUE(im->HasImage());
    EXPECT_STREQ(im->name.Text(), "DATA\\TEXTURES\\late.tga");
    // The upload is stamped with the number of the frame in which the file was first there.
    EXPECT_EQ(im->lastUpload, 11);
    ekdxTexture* t = ctx->textureSlots[0].As<ekdxTexture>(kSlotTexture);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->surface, nullptr);
    EXPECT_EQ(Pixels(t->surface)[0], 0x007F7F7Fu);
}

TEST_F(TextureCache, UploadOnceThenPurgeAfterMoreThanTheFrames) {
    Texture("wall");
    device.formats = {ddraw::format_info(PixelFormat::A8R8G8B8).ddpf};
    ekglobImage* im = ekglobImage::Find("wall", 0);
    ASSERT_TRUE(im->HasImage());
    gEngineLoop.frameNumber = 100;
    {
        // The blocks end each binding before the frame number moves on to the next case.
        ekglSlotBinding binding = ctx->BindTextureSlot(0);
        im->Bind(binding);
        EXPECT_EQ(im->lastUpload, 100);
        ekdxTexture* t = ctx->textureSlots[0].As<ekdxTexture>(kSlotTexture);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Pixels(t->surface)[0], 0x007F7F7Fu) << "a 24-bit picture is read as three bytes, alpha 0";
    }
    gEngineLoop.frameNumber = 105;
    {
        ekglSlotBinding binding = ctx->BindTextureSlot(0);
        im->Bind(binding);
        EXPECT_EQ(im->lastUpload, 100) << "a reused texture is not uploaded again";
    }
    // The upload was in frame 100. At 130 exactly 30 frames have passed, which is not more than
    // the limit, so the picture stays; at 131 it is freed.
    gEngineLoop.frameNumber = 130;
    ekglobImage::PurgeUnused(30);
    EXPECT_TRUE(im->HasImage());
    gEngineLoop.frameNumber = 131;
    ekglobImage::PurgeUnused(30);
    EXPECT_FALSE(im->HasImage());
    // -1 means that no upload is on record.
    EXPECT_EQ(im->lastUpload, -1);
    // A lost texture is made again, and the picture loaded again for it.
    im->texture.handle.As<ekdxTexture>(kSlotTexture)->ReleaseSurface();
    {
        ekglSlotBinding binding = ctx->BindTextureSlot(0);
        im->Bind(binding);
    }
    EXPECT_TRUE(im->HasImage());
    // Binding needed the pixels again after the purge, so the file was loaded once more and the
    // upload counts for the current frame.
    EXPECT_EQ(im->lastUpload, 131);
}

TEST_F(TextureCache, PaletteBitmapsBecomeTrueColourTextures) {
    aImage pal;
    ASSERT_TRUE(pal.Create(8, 1, 2, 2, 0));
    ASSERT_TRUE(pal.NewPallette());
    // The three parts of the entry differ, so a swap of red and blue on the way through file,
    // picture and texture would show.
    pal.palette->entries[3][0] = 0x11, pal.palette->entries[3][1] = 0x22, pal.palette->entries[3][2] = 0x33;
    // The second row starts at rowSize and not at 2, as rows may be padded.
    pal.pixels[0] = pal.pixels[1] = pal.pixels[pal.rowSize] = pal.pixels[pal.rowSize + 1] = 3;
    // The writer takes the file's path from the picture's name, so this puts the bitmap where the
    // cache will look for it.
    pal.SetName("DATA\\TEXTURES\\glass.bmp");
    aImageFileBMP writer;
    ASSERT_TRUE(writer.SaveImage(&pal));
    device.formats = {ddraw::format_info(PixelFormat::A8R8G8B8).ddpf};
    ekglobImage* im = ekglobImage::Find("glass", 0);
    ASSERT_TRUE(im->HasImage());
    // The palette is resolved on loading: one byte per pixel in the file becomes three in memory,
    // blue first, which is format 5.
    EXPECT_EQ(im->image->bytesPerPixel, 3);
    EXPECT_EQ(im->format, 5);
    ekglSlotBinding binding = ctx->BindTextureSlot(0);
    im->Bind(binding);
    ekdxTexture* t = ctx->textureSlots[0].As<ekdxTexture>(kSlotTexture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Pixels(t->surface)[0], 0x112233u);
}

TEST(TiledImage, TileSizes) {
    struct Case {
        // Tiles are at most 256 on a side and the last column and row take what is left: 300 is
        // 256 + 44. An exact multiple such as 512 leaves a full last tile of 256 and not one of 0,
        // and 600 needs three rows with 600 - 512 = 88 in the last.
        int w, h, across, down, lastWidth, lastHeight;
    } cases[] = {{300, 200, 2, 1, 44, 200}, {512, 256, 2, 1, 256, 256}, {256, 600, 1, 3, 256, 88}, {1, 1, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        ekglTiledImage t;
        t.Create(c.w, c.h);
        EXPECT_EQ(t.across, c.across);
        EXPECT_EQ(t.down, c.down);
        EXPECT_EQ(t.tileCount, c.across * c.down);
        EXPECT_EQ(t.lastColumnWidth, c.lastWidth);
        EXPECT_EQ(t.lastRowHeight, c.lastHeight);
        // Tiles are kept row by row, so the last is the one at the lower right, with both
        // remainders.
        const ekglTextureRecord& last = t.tiles.back();
        EXPECT_EQ(last.desc.width, c.lastWidth);
        EXPECT_EQ(last.desc.height, c.lastHeight);
        EXPECT_EQ(last.desc.setting, 0);
        EXPECT_EQ(t.tiles.front().desc.width, c.across > 1 ? 256 : c.lastWidth);
    }
}

// ---- depth tables on the software device ----------------------------------------------------

class DepthTables : public ::testing::Test {
protected:
    // Unlike the fixtures above, this one needs a device that really draws, as the depth tables
    // are measured by rendering a ramp and reading its depths back. It makes a window, a device on
    // it and a port built by hand that uses the device's render target.
    void SetUp() override {
        pt::ResetWindows();
        ASSERT_TRUE(ekdxDisplay::Register());
        hwnd = pt::MakePlainWindow("depth test", "depth test", WS_POPUP, width, height, false);
        ASSERT_NE(hwnd, nullptr);
        gDisplayFlags = kDisplayWindowed;
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());  // before the device: it makes its own port
        ASSERT_TRUE(gDirect3D.Create(hwnd, false, width, height, true, false, 32, 0));
        port = new ekdxPrimaryPort;
        port->record = gDirect3D.GetDeviceRecord();
        // GetRenderTarget adds a reference, which the port then holds.
        port->Device()->GetRenderTarget(&port->renderTarget);
        port->width = port->logicalWidth = width;
        port->height = port->logicalHeight = height;
        port->depthImage = new ekdxDepthImage(width, height);
        gDirect3D.CreateDepthSurface(&port->depthImage->surface, width, height);
        ASSERT_NE(port->depthImage->surface, nullptr);
        // Takes the place of the port the context was made with. From here on the context's handle
        // keeps this port, and the fixture's pointer only looks at it.
        ctx->port = ekglHandle(&Display(), port);
        ctx->driver = &Display();
    }
    void TearDown() override {
        // Taken down in the reverse order: the context with its port and surfaces, then what the
        // driver keeps, then the device and at last the window it was made on.
        ctx.reset();
        Display().ReleaseDeviceObjects();
        gDirect3D.Release();
        pt::ResetWindows();
        gDisplayFlags = 0;
    }
    // Finds the depth format of the device through the Z surface attached to the render target, so
    // that the tests do not fix the number of depth bits. GetAttachedSurface adds a reference,
    // which is released here.
    const ddraw::FormatInfo& ZFormat() {
        DDSCAPS2 caps{DDSCAPS_ZBUFFER, 0, 0, 0};
        IDirectDrawSurface7* z = nullptr;
        port->renderTarget->GetAttachedSurface(&caps, &z);
        DDPIXELFORMAT pf{};
        pf.dwSize = sizeof pf;
        z->GetPixelFormat(&pf);
        z->Release();
        return ddraw::format_info(ddraw::identify(pf));
    }
    HWND hwnd = nullptr;
    std::unique_ptr<CeKGLDevice> ctx;
    ekdxPrimaryPort* port = nullptr;
    // Read by SetUp, and large enough for the ramp to be drawn and measured.
    int width = 320, height = 260;
};

class SmallDepthTables : public DepthTables {
protected:
    // Set in the constructor, because SetUp of the base class uses the size to make the window and
    // the device.
    SmallDepthTables() { width = 64, height = 48; }
};

TEST_F(SmallDepthTables, ATargetSmallerThanTheRampIsNotMeasured) {
    // A depth call without pixels only builds the tables. It succeeds and leaves one layer even
    // though this target is too small to measure, so the later image still has a table to go
    // through.
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{}));
    ekdxDepthImage& di = *port->depthImage;
    ASSERT_EQ(di.layerCount, 1);
    EXPECT_TRUE(di.layers[0].table.empty());
    std::vector<uint16_t> depth(4, 500);
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{depth.data(), 4, 8, 2, 2}));
    for (uint32_t v : Pixels(di.surface)) EXPECT_EQ(v, 0u) << "a table without contents converts to zeros";
}

TEST_F(DepthTables, IdentityProjectionGivesLinearDepths) {
    // An unusual viewport, so that the check below notices if measuring leaves its own viewport
    // behind.
    D3DVIEWPORT7 before{10, 20, 200, 100, 0.0f, 1.0f};
    port->Device()->SetViewport(&before);
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{}));
    ekdxDepthImage& di = *port->depthImage;
    ASSERT_EQ(di.layerCount, 1);
    const ekdxZBufferConvert& t = di.layers[0];
    ASSERT_FALSE(t.table.empty());
    const ddraw::FormatInfo& f = ZFormat();
    // The points include both ends and the step from 255 to 256, where the high byte of a depth
    // changes.
    for (int i : {0, 1, 255, 256, 4097, 30000, 65535}) {
        // The ideal depth i / 65536 is passed through the device's depth format and back, so the
        // loss from its limited bits is in the expected value too, and the tolerance covers only
        // the measuring.
        const double want = ddraw::unpack_depth(f, ddraw::pack_depth(f, i / 65536.0, 0));
        EXPECT_NEAR(ddraw::unpack_depth(f, t.Entry(i)), want, 2.0 / 65536.0) << i;
    }
    EXPECT_FALSE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{})) << "tables are built once";
    D3DVIEWPORT7 vp{};
    port->Device()->GetViewport(&vp);
    EXPECT_EQ(vp.dwX, 10u) << "the device viewport is restored";
    EXPECT_EQ(vp.dwWidth, 200u);

    // A depth image converts through the table into the depth surface.
    std::vector<uint16_t> depth(4, 30000);
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{depth.data(), 4, 8, 2, 2}));
    EXPECT_EQ(Pixels(di.surface)[0], t.Entry(30000));
}

TEST_F(DepthTables, TwoProjectionLayersAndTheSelectedLayer) {
    // The two records differ in angle and in range, so that their tables cannot come out the same.
    const ekglDepthProjection records[2] = {{60, 1.333f, 1, 100, 1, 100}, {45, 1.333f, 2, 50, 2, 50}};
    ctx->SetDepthProjections(records, 2);
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{}));
    ekdxDepthImage& di = *port->depthImage;
    ASSERT_EQ(di.layerCount, 2);
    EXPECT_FLOAT_EQ(di.layers[1].nearZ, 2);
    EXPECT_FLOAT_EQ(di.layers[1].farZ, 50);
    // The perspective depth grows with the view depth, and the two layers differ.
    EXPECT_LT(di.layers[0].Entry(1000), di.layers[0].Entry(60000));
    EXPECT_NE(di.layers[0].Entry(30000), di.layers[1].Entry(30000));

    std::vector<uint16_t> depth(4, 30000);
    // Chooses the table by which the next depth image is converted; the surface must then hold the
    // entry of layer 1.
    ctx->depthLayer = 1;
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{depth.data(), 4, 8, 2, 2}));
    EXPECT_EQ(Pixels(di.surface)[0], di.layers[1].Entry(30000));
    // With two layers the valid numbers are 0 and 1, so 2 is refused.
    ctx->depthLayer = 2;
    EXPECT_FALSE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{depth.data(), 4, 8, 2, 2}));

    // The same list again: the tables stay as they were measured (the ramp is not drawn again,
    // so a mark on the target survives), and the answer is that of a new build.
    ctx->SetDepthProjections(records, 2);
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    ASSERT_EQ(port->renderTarget->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr), DD_OK);
    const uint32_t mark = 0x123456;
    // Marks the first pixel of the render target. Measuring draws its ramp there, so the mark
    // remains only if the tables were not measured again.
    std::memcpy(sd.lpSurface, &mark, 4);
    port->renderTarget->Unlock(nullptr);
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{})) << "the backgrounds' depths follow anew";
    EXPECT_EQ(di.layerCount, 2);
    EXPECT_EQ(Pixels(port->renderTarget)[0], mark) << "the same list again keeps its tables";
    EXPECT_FALSE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{})) << "and they are built once";

    ctx->SetDepthProjections(records, 1);
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{})) << "a changed list builds again";
    EXPECT_EQ(di.layerCount, 1);
    // The same record but for one value, so the comparison of the lists has to look at the
    // contents and not just at the number of records.
    ekglDepthProjection moved = records[0];
    moved.rangeEnd = 101;
    ctx->SetDepthProjections(&moved, 1);
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{})) << "so does a changed value";
    EXPECT_FLOAT_EQ(di.layers[0].farZ, 101);
}

}  // namespace

namespace {

TEST_F(DepthTables, AColourBackgroundPutsTheDepthOfItsAreaAtTheFarPlaneUntilItsDepthsFollow) {
    // Builds the tables first; the depth image below is converted through them.
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{}));
    ekdxDepthImage& di = *port->depthImage;
    const uint32_t near = di.layers[0].Entry(3000);
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    ASSERT_EQ(di.surface->GetPixelFormat(&pf), DD_OK);
    // All depth bits set is the largest depth the surface can hold, which is the far plane.
    const uint32_t far = pf.dwZBitMask;
    ASSERT_NE(near, far);
    const std::vector<uint16_t> depth(4, 3000);
    // Fills the whole surface with near, so that the far plane can only come from the colour
    // background below.
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{depth.data(), 4, 8, 2, 2}));

    // A picture without depths over the left half: there the depth is the far plane, the right
    // half keeps the earlier picture's depths.
    ekglViewport left;
    left.srcMax = {0.5f, 1.0f};
    ctx->viewport = left;
    const uint8_t colour[12] = {};
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgcl, ekglImageWords{colour, 6, 0, 2, 2}));
    std::vector<uint32_t> z = Pixels(di.surface);
    ASSERT_EQ(z.size(), size_t(width) * size_t(height));
    // Mismatches are counted and checked once, as a separate check for each of the 320 * 260
    // pixels would flood the log on a failure. The left half is columns 0 to 159.
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) wrong += z[size_t(y * width + x)] != (x < width / 2 ? far : near);
    EXPECT_EQ(wrong, 0);

    // Its depths, when it has them, follow the colour and replace the far plane.
    ASSERT_TRUE(Display().StoreBackground(*ctx, tk_bgdp, ekglImageWords{depth.data(), 4, 8, 2, 2}));
    z = Pixels(di.surface);
    // The viewport is still the left half. The right half kept its depths from the first picture,
    // so near must now be found on the whole surface.
    EXPECT_EQ(std::count(z.begin(), z.end(), near), std::ptrdiff_t(z.size()));
}

}  // namespace
