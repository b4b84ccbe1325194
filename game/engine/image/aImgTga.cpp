// Uncompressed true-colour Targa: 18-byte header, the image-identification field (as long as
// the header's first byte says), then the rows. The row order goes by the depth alone, as the
// game's pictures are stored: 32-bit files top row first, 24-bit files bottom row first; the
// descriptor byte is not looked at.
// Pictures are drawn from their buffer top row first whatever their orientation (the
// orientation only says how SetOffset counts rows: 2 counts them from the bottom), so the row
// shown at the top goes to the first buffer row.
#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"
#include "game/engine/image/aImgFile.h"

namespace {
constexpr int kHeader = 18;
}  // namespace

bool aImageFileTGA::LoadImage(aImage* image, int, int, int, int) {
    if (!OpenForRead(image, "aImageFileTGA::LoadImage - Open")) return false;
    const char* file = image->GetName();
    Seek(0, FILE_BEGIN);
    uint8_t h[kHeader];
    if (!ReadExact(h, kHeader)) return Fail("aImageFileTGA::ReadInfo", file);
    if (h[2] != 2) {
        aErr::Log1(0, "aImageFileTGA::ReadInfo -> Wrong Type -> Should be 2 ", int(h[2]));
        return Fail("aImageFileTGA::ReadInfo", file);
    }
    const int bits = h[16];
    if (bits <= 16) {
        aErr::Log1(0, "aImageFileTGA::ReadInfo -> Only 24 and 32 TGA images are supported ", bits);
        return Fail("aImageFileTGA::ReadInfo", file);
    }
    if (bits != 24 && bits != 32) {
        aErr::Log1(0, "aImageFileTGA::ReadImage - Switch Default -> ", bits);
        return Fail("aImageFileTGA::ReadImage - Switch Default -> ", file);
    }
    const int width = int16_t(aImgU16(h + 12));
    const int height = int16_t(aImgU16(h + 14));
    const bool topFirst = bits == 32;
    // The rows follow the identification field.
    uint8_t id[255];
    if (h[0] > 0 && !ReadExact(id, h[0])) return Fail("aImageFileTGA::ReadInfo", file);

    // The rows must be in the file before the picture is made for them.
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        (width > 0 && height > 0 && !Holds(int64_t(width) * height * (bits / 8))))
        return Fail(bits == 32 ? "aImageFileTGA::ReadImage -> 32 BIT" : "aImageFileTGA::ReadImage -> 24 BIT", file);
    if (!CreateKeepingName(image, bits, 2, width, height)) return Fail("aImageFileTGA::ReadImage - Create", file);

    const int rowBytes = width * image->bytesPerPixel;
    for (int i = 0; i < height; ++i) {
        // The buffer row, counted from the top as drawn.
        const int shownRow = topFirst ? i : height - 1 - i;
        uint8_t* target = image->pixels + int64_t(shownRow) * image->rowSize;
        if (!ReadExact(target, rowBytes)) {
            image->format = 6;
            return Fail(bits == 32 ? "aImageFileTGA::ReadImage -> 32 BIT" : "aImageFileTGA::ReadImage -> 24 BIT", file);
        }
    }
    Close();
    image->format = 6;
    return true;
}
