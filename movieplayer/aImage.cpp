/*
 * Holds one picture in a single zero-filled block and can draw it to a device context. Create
 * works out the row layout from format and width, then allocates; Destroy frees the block and
 * zeroes the description, and runs both at the start of Create and from the destructor.
 */
#include "movieplayer/aImage.h"

#include <cstring>

#include "game/engine/base/aErr.h"
#include "movieplayer/aGlobalMem.h"
#include "platform/gdi/gdi.h"

const char aEmptyText[256] = {};

namespace {
// The largest block a picture may take; sizes beyond it are refused rather than wrapped.
constexpr uint64_t kMaxBlock = uint64_t(1) << 31;
}  // namespace

aImage::~aImage() { Destroy(); }

const char* aImage::GetName() const { return aEmptyText; }

void aImage::ClearDescription() {
    format = bitCount = bytesPerPixel = pitch = orientation = 0;
    rowStep = width = height = 0;
}

// Spare bytes follow the pixel rows: a pitch of 24 and a height of 10 give 240 + 1024 = 1264
// bytes.
uint64_t aImage::BlockSize() const { return uint64_t(pitch) * uint32_t(height) + (format == 17 ? 4096 : 1024); }

bool aImage::Create(int fmt, int orient, int w, int h) {
    Destroy();
    switch (fmt) {
        case 16:
        case 17: bitCount = 16; break;
        case 2: bitCount = 4; break;
        case 8:
        case 24:
        case 32: bitCount = uint32_t(fmt); break;
        default:
            aErr::Log(4, "aImage::Create NO ERROR Undefind Format");
            return false;
    }
    if (w < 1 || h < 1) {
        bitCount = 0;
        aErr::Log(4, "");
        return false;
    }
    format = uint32_t(fmt);
    width = w;
    height = h;
    // Except at 32 bits, rows are padded to a multiple of four pixels: a width of 5 makes 2 quads,
    // so 24 bytes per row at 24 bits.
    const uint64_t quads = (uint64_t(w) + 3) / 4;
    uint64_t rowBytes = 0;
    switch (fmt) {
        case 2:
            bytesPerPixel = 1;
            pitch = uint32_t((4 * quads + 1) / 2);
            aErr::Log(10000, "aImage::Create - NOT SUPPORTED");
            return false;
        case 8: bytesPerPixel = 1; rowBytes = 4 * quads; break;
        case 16:
        case 17: bytesPerPixel = 2; rowBytes = 8 * quads; break;
        case 24: bytesPerPixel = 3; rowBytes = 12 * quads; break;
        default: bytesPerPixel = 4; rowBytes = 4 * uint64_t(w); break;
    }
    // Tested in 64 bits before the row size is narrowed to the 32-bit pitch, so a huge size cannot
    // wrap into a small block.
    if (rowBytes * uint64_t(h) > kMaxBlock) {
        ClearDescription();
        aErr::Log(2, "");
        return false;
    }
    pitch = uint32_t(rowBytes);
    orientation = uint32_t(orient);
    // Any orientation other than 1 steps backwards through memory, for example by -24 for a pitch
    // of 24.
    rowStep = orient == 1 ? int32_t(pitch) : -int32_t(pitch);
    // BlockSize reads format, height and pitch, so all three must be set by now.
    pixelMemory = aGlobalAlloc(size_t(BlockSize()));
    if (pixelMemory == nullptr) {
        ClearDescription();
        aErr::Log(2, "");
        return false;
    }
    pixels = static_cast<uint8_t*>(pixelMemory);
    return true;
}

// Can be called repeatedly, as the pointers are null after the first call.
void aImage::Destroy() {
    aGlobalFree(pixelMemory);
    pixelMemory = nullptr;
    pixels = nullptr;
    ClearDescription();
}

bool aImage::Display1(HDC dc, int x, int y) {
    if (pixels == nullptr) return false;
    // Room for the 40-byte header and a colour table of 256 four-byte entries, 1064 bytes in all.
    void* block = aGlobalAlloc(sizeof(BITMAPINFOHEADER) + 256 * 4);
    if (block == nullptr) {
        aErr::Log(0, "aImage::Display1 -> GlobalAlloc failed");
        return false;
    }
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    // A positive height tells GDI that the first row in memory is the bottom one.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = uint16_t(bitCount);
    header.biCompression = BI_RGB;
    std::memcpy(block, &header, sizeof header);
    const int rows = StretchDIBits(dc, x, y, width, height, 0, 0, width, height, pixels,
                                   static_cast<const BITMAPINFO*>(block), DIB_RGB_COLORS, SRCCOPY);
    aGlobalFree(block);
    return rows > 0;
}
