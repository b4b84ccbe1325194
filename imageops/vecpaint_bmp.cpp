// BMP reading for vecPaint32Load: uncompressed Windows bitmaps with a 40-byte info header, named
// by Windows paths.
// Every size and offset is checked against the file before anything is read into memory,
// and nothing reaches the caller's image unless the colour picture loaded completely.
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imageops/vecPaint.h"
#include "platform/kernel/file.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int32_t kMaxSide = 32768;            // pixels per side
constexpr int64_t kMaxPixelBytes = 1LL << 28;  // 256 MiB of pixel rows
constexpr uint32_t kMaxPalette = 256;

uint32_t U32(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// One loaded bitmap: the kept info header with its palette, and the pixel rows.
class CvecPaintBmp {
public:
    ~CvecPaintBmp() { Release(); }

    // Reads a whole bitmap; false (and nothing kept) on any fault.
    bool Load(const char* name);
    void Release();

    bool Loaded() const { return bits_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }

    // Column x of row y, rows counted from the top of the picture.
    const uint8_t* PixelAt(int x, int y) const {
        const int row = topDown_ ? y : height_ - 1 - y;
        return bits_ + int64_t(row) * stride_ + int64_t(x) * bytesPerPixel_;
    }

private:
    bool SetHeader(const uint8_t* info, uint32_t pixelOffset, long fileSize);
    // The pixel block of the kept header: stride x rows bytes. False when it cannot be had.
    bool CreateSection();

    uint8_t* header_ = nullptr;  // info header followed by the palette
    uint8_t* bits_ = nullptr;
    uint32_t paletteCount_ = 0;
    int64_t pixelStart_ = 0;  // file offset of the first pixel row
    int64_t stride_ = 0;
    int bytesPerPixel_ = 0;
    int width_ = 0, height_ = 0, bitCount_ = 0;
    bool topDown_ = false;
};

void CvecPaintBmp::Release() {
    std::free(bits_);
    std::free(header_);
    bits_ = header_ = nullptr;
    paletteCount_ = 0;
    width_ = height_ = bitCount_ = 0;
}

bool CvecPaintBmp::SetHeader(const uint8_t* info, uint32_t pixelOffset, long fileSize) {
    if (U32(info) != kInfoHeaderSize) return false;
    const int32_t width = int32_t(U32(info + 4));
    const int32_t height = int32_t(U32(info + 8));
    const int bitCount = U16(info + 14);
    const uint32_t compression = U32(info + 16);
    uint32_t colours = U32(info + 32);

    if (compression != 0) return false;  // run-length and bit-field bitmaps are not read
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    if (width <= 0 || width > kMaxSide || height == 0 || height == INT32_MIN || height < -kMaxSide ||
        height > kMaxSide)
        return false;
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    if (colours > kMaxPalette) return false;

    const int rows = height < 0 ? -height : height;
    const int64_t stride = (int64_t(width) * bitCount + 31) / 32 * 4;
    const int64_t pixelBytes = stride * rows;
    if (pixelBytes > kMaxPixelBytes) return false;
    // The pixels start at the header's offset when it lies between the end of the palette and
    // the end of the file, else right after the palette; all of them must be in the file.
    const int64_t paletteEnd = kFileHeaderSize + kInfoHeaderSize + 4 * int64_t(colours);
    pixelStart_ = pixelOffset >= paletteEnd && pixelOffset <= fileSize ? pixelOffset : paletteEnd;
    if (pixelStart_ + pixelBytes > fileSize) return false;

    header_ = static_cast<uint8_t*>(std::malloc(kInfoHeaderSize + 4 * size_t(colours)));
    if (!header_) return false;
    std::memcpy(header_, info, kInfoHeaderSize);
    width_ = width;
    height_ = rows;
    topDown_ = height < 0;
    bitCount_ = bitCount;
    stride_ = stride;
    paletteCount_ = colours;
    bytesPerPixel_ = (bitCount + 7) / 8;
    return true;
}

bool CvecPaintBmp::CreateSection() {
    std::free(bits_);
    bits_ = static_cast<uint8_t*>(std::malloc(size_t(stride_) * size_t(height_)));
    return bits_ != nullptr;
}

bool CvecPaintBmp::Load(const char* name) {
    Release();
    if (!name) return false;
    // A Windows path through the path layer, as every file of the game: it stays inside the game
    // and disc folders, whatever links lie on its way.
    FILE* f = fopen_win(name, "rb");
    if (!f) return false;
    bool ok = false;
    uint8_t head[kFileHeaderSize + kInfoHeaderSize];
    long fileSize = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) fileSize = std::ftell(f);
    if (fileSize >= long(sizeof head) && std::fseek(f, 0, SEEK_SET) == 0 &&
        std::fread(head, 1, sizeof head, f) == sizeof head && head[0] == 'B' && head[1] == 'M' &&
        SetHeader(head + kFileHeaderSize, U32(head + 10), fileSize)) {
        const size_t pixelBytes = size_t(stride_) * size_t(height_);
        const size_t paletteBytes = 4 * size_t(paletteCount_);
        ok = CreateSection() && std::fread(header_ + kInfoHeaderSize, 1, paletteBytes, f) == paletteBytes &&
             std::fseek(f, long(pixelStart_), SEEK_SET) == 0 && std::fread(bits_, 1, pixelBytes, f) == pixelBytes;
    }
    std::fclose(f);
    if (!ok) Release();
    return ok;
}

}  // namespace

extern "C" bool vecPaint32Load(CvecPaintContext* ctx, const char* colourFile, const char* alphaFile, int redOffset,
                               int greenOffset, int blueOffset, int maxWidth, int maxHeight, int* width,
                               int* height) {
    auto channel = [](int offset) { return offset >= 0 && offset <= 3; };
    if (!ctx || !ctx->pixels || !colourFile || !channel(redOffset) || !channel(greenOffset) || !channel(blueOffset))
        return false;

    CvecPaintBmp colour;
    if (!colour.Load(colourFile) || colour.BitCount() < 24) return false;

    // byte 3: 0 without an alpha file, 255 where the alpha picture cannot give a value
    CvecPaintBmp alpha;
    const bool haveAlpha = alphaFile && alpha.Load(alphaFile) && alpha.BitCount() >= 8;
    const uint8_t alphaDefault = alphaFile ? 255 : 0;

    if (width) *width = colour.Width();
    if (height) *height = colour.Height();
    const int w = maxWidth < colour.Width() ? (maxWidth > 0 ? maxWidth : 0) : colour.Width();
    const int h = maxHeight < colour.Height() ? (maxHeight > 0 ? maxHeight : 0) : colour.Height();
    for (int y = 0; y < h; ++y) {
        uint8_t* row = ctx->pixels + ptrdiff_t(y) * ctx->pitch;
        for (int x = 0; x < w; ++x) {
            const uint8_t* bgr = colour.PixelAt(x, y);
            uint8_t* d = row + 4 * x;
            d[blueOffset] = bgr[0];
            d[greenOffset] = bgr[1];
            d[redOffset] = bgr[2];
            d[3] = haveAlpha && x < alpha.Width() && y < alpha.Height() ? alpha.PixelAt(x, y)[0] : alphaDefault;
        }
    }
    return true;
}
