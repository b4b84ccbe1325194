// Windows bitmaps: 14-byte file header, 40-byte info header, palette for 8 bits, rows bottom
// row first, each padded to a multiple of 4 bytes.
#include <cstring>
#include <vector>

#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"
#include "game/engine/image/aImgFile.h"

namespace {

constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;

// Writes the low byte first by shifting, so the file layout does not depend on the machine's byte
// order.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// File rows are padded in bytes, unlike the buffer's rows: width 5 at 24 bits takes 15 bytes,
// rounded to 16, while aImage uses 24. Rows are therefore copied one by one through a line buffer.
int FileRow(int width, int bytesPerPixel) { return (width * bytesPerPixel + 3) & ~3; }

}  // namespace

bool aImageFileBMP::LoadImage(aImage* image, int, int, int, int) {
    if (!OpenForRead(image, "aImageFileBMP::LoadImage - Open")) return false;
    const char* file = image->GetName();
    Seek(0, FILE_BEGIN);
    uint8_t fh[kFileHeader];
    if (!ReadExact(fh, kFileHeader)) return Fail("aImageFileBMP::ReadHeader-1", file);
    if (fh[0] != 'B' || fh[1] != 'M') return Fail("aImageFileBMP::ReadHeader-2", file);
    uint8_t ih[kInfoHeader];
    if (!ReadExact(ih, kInfoHeader)) return Fail("aImageFileBMP::ReadInfo", file);
    const int32_t width = int32_t(aImgU32(ih + 4));
    const int32_t height = int32_t(aImgU32(ih + 8));
    const int bits = aImgU16(ih + 14);
    const uint32_t compression = aImgU32(ih + 16);
    uint32_t colours = aImgU32(ih + 32);
    const uint32_t pixelOffset = aImgU32(fh + 10);
    if (bits == 1) return Fail("aImageFileBMP::ReadImage - NOT SUPPORTED 1 Bit", file);
    if (bits == 4) return Fail("aImageFileBMP::ReadImage - NOT SUPPORTED 4 Bit", file);
    if (bits != 8 && bits != 24) return Fail("aImageFileBMP::ReadImage - Switch Default", file);
    // Run-length and bit-field bitmaps would be read as plain rows: refused.
    if (compression != 0) return Fail("aImageFileBMP::ReadInfo -> compressed bitmaps are not supported", file);

    // The palette is gathered in a local copy, so a failure before the pixels are made leaves the
    // image's own palette as it was.
    aImagePalette palette;
    bool hasPalette = false;
    if (bits <= 8) {
        // A count of 0 stands for the full 256 colours, and larger counts are cut to 256 so that
        // the loop stays inside the entries table.
        if (colours == 0 || colours > 256) colours = 256;
        hasPalette = true;
        for (uint32_t i = 0; i < colours; ++i) {
            uint8_t e[4];
            if (!ReadExact(e, 4)) return Fail("aImageFileBMP::ReadPalette", file);
            // The file stores blue, green, red and a fourth byte that is dropped; the table wants
            // red first.
            palette.entries[i][0] = e[2];
            palette.entries[i][1] = e[1];
            palette.entries[i][2] = e[0];
        }
        palette.count = int32_t(colours);
    }
    // Rows start at the file header's pixel offset when it lies past the headers read so far.
    if (pixelOffset > uint32_t(Tell()) && pixelOffset < 0x7FFFFFFFu) Seek(int(pixelOffset), FILE_BEGIN);

    // A short file still counts as loaded (the rows not there stay zero), so the picture's
    // size is bounded by what a game picture can be, and at least one row must be there.
    if (width > kMaxPictureSide || height > kMaxPictureSide || (width > 0 && !Holds(FileRow(width, bits / 8))))
        return Fail("aImageFileBMP::ReadImage - Create", file);
    // Create refuses a height of 0 or below, so bitmaps with a negative height end here. The name
    // must be kept because `file` points into it and is still used for reports.
    if (!CreateKeepingName(image, bits, 1, width, height)) return Fail("aImageFileBMP::ReadImage - Create", file);
    if (hasPalette && image->NewPallette()) *image->palette = palette;

    const int bpp = image->bytesPerPixel;
    const int row = FileRow(width, bpp);
    std::vector<uint8_t> line(size_t(row) + 4);
    // The first row in the file is the bottom one, so filling from height - 1 upwards puts the
    // picture's top row in buffer row 0, matching orientation 1.
    for (int y = height - 1; y >= 0; --y) {
        if (!ReadExact(line.data(), row)) {
            aErr::Log1(0, "aImageFileBMP::ReadRow256", file);
            break;  // a short file counts as loaded; the rows not read stay zero
        }
        // Only width x bpp bytes are copied; the file's padding stays behind in the line buffer.
        std::memcpy(image->pixels + int64_t(y) * image->rowSize, line.data(), size_t(width) * bpp);
    }
    Close();
    // 8-bit pictures get this code too, but Paste still refuses them, because channel position 2
    // lies outside a one-byte pixel.
    image->format = 5;
    return true;
}

// Writes to the path held as the image's name, strictly from front to back, so sizes and offsets
// are worked out before the first byte goes out. Pixel bytes are written as they lie in memory
// without looking at the format code, so colours come out right for blue-first pictures (codes 5
// and 6).
bool aImageFileBMP::SaveImage(aImage* image) {
    if (!image) {
        aErr::Log(0, "aImageFileBMP::SaveImage - pim == NULL");
        return false;
    }
    const char* file = image->GetName();
    if (!image->pixels || (image->bytesPerPixel != 1 && image->bytesPerPixel != 3 && image->bytesPerPixel != 4))
        return Fail("aImageFileBMP::SaveImage - WriteImage", file);
    if (!Open(file, GENERIC_WRITE)) return Fail("aImageFileBMP::SaveImage - Open", file);
    const int bpp = image->bytesPerPixel;
    const bool withPalette = bpp == 1;
    const int paletteBytes = withPalette ? 256 * 4 : 0;
    const int row = FileRow(image->width, bpp);
    // Gives 14 + 40 + 1024 = 1078 for 8-bit pictures and 54 for the others.
    const uint32_t dataOffset = kFileHeader + kInfoHeader + paletteBytes;

    uint8_t fh[kFileHeader] = {'B', 'M'};
    Put32(fh + 2, dataOffset + uint32_t(row) * uint32_t(image->height));  // the final size
    Put32(fh + 10, dataOffset);
    if (!Write(fh, kFileHeader)) return Fail("aImageFileBMP::WriteHeader", file);
    uint8_t ih[kInfoHeader] = {};
    Put32(ih + 0, kInfoHeader);
    Put32(ih + 4, uint32_t(image->width));
    Put32(ih + 8, uint32_t(image->height));
    Put16(ih + 12, 1);
    Put16(ih + 14, uint32_t(bpp * 8));
    Put32(ih + 20, uint32_t(row) * uint32_t(image->height));
    Put32(ih + 32, withPalette ? 256 : 0);
    if (!Write(ih, kInfoHeader)) return Fail("aImageFileBMP::SaveImage - WriteInfo", file);
    if (withPalette) {
        uint8_t pal[256 * 4] = {};
        // Without a palette 256 black entries are still written, because the data offset already
        // counts their 1024 bytes.
        if (image->palette)
            for (int i = 0; i < 256; ++i) {
                pal[i * 4 + 0] = image->palette->entries[i][2];
                pal[i * 4 + 1] = image->palette->entries[i][1];
                pal[i * 4 + 2] = image->palette->entries[i][0];
            }
        if (!Write(pal, sizeof pal)) return Fail("aImageFileBMP::WriteImage", file);
    }
    // Starts zeroed, and the copies below never reach the padding, so the padding bytes are
    // written as zeros.
    std::vector<uint8_t> line(size_t(row), 0);
    for (int y = image->height - 1; y >= 0; --y) {
        // The file needs the bottom row first. At height 10 the first pass has y = 9 and takes
        // buffer row 9 for orientation 1, but row 0 for a bottom-up picture.
        const int bufferRow = image->orientation == 1 ? y : image->height - 1 - y;
        std::memcpy(line.data(), image->pixels + int64_t(bufferRow) * image->rowSize, size_t(image->width) * bpp);
        if (!Write(line.data(), row)) return Fail("aImageFileBMP::SaveImage - WriteImage", file);
    }
    Close();
    return true;
}
