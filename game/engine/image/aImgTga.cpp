// Uncompressed true-colour Targa: 18-byte header, then the rows. 24-bit files are stored bottom
// row first and 32-bit files top row first, unless the descriptor's origin bit says otherwise.
#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"
#include "game/engine/image/aImgFile.h"

namespace {
constexpr int kHeader = 18;
constexpr uint8_t kTopOrigin = 0x20;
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
    // The descriptor's origin bit, where a file sets it against the usual order of its depth.
    const bool usualTop = bits == 32;
    const bool fileTop = (h[17] & kTopOrigin) != 0;
    const bool topFirst = h[17] == 0 ? usualTop : fileTop;

    // The rows must be in the file before the picture is made for them.
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        (width > 0 && height > 0 && !Holds(int64_t(width) * height * (bits / 8))))
        return Fail(bits == 32 ? "aImageFileTGA::ReadImage -> 32 BIT" : "aImageFileTGA::ReadImage -> 24 BIT", file);
    if (!CreateKeepingName(image, bits, 2, width, height)) return Fail("aImageFileTGA::ReadImage - Create", file);

    const int rowBytes = width * image->bytesPerPixel;
    for (int i = 0; i < height; ++i) {
        // Orientation 2: picture row y lies at buffer row height - 1 - y.
        const int pictureRow = topFirst ? i : height - 1 - i;
        uint8_t* target = image->pixels + int64_t(height - 1 - pictureRow) * image->rowSize;
        if (!ReadExact(target, rowBytes)) {
            image->format = 6;
            return Fail(bits == 32 ? "aImageFileTGA::ReadImage -> 32 BIT" : "aImageFileTGA::ReadImage -> 24 BIT", file);
        }
    }
    Close();
    image->format = 6;
    return true;
}
