// "eki3" images: 48-byte header, width x height x 4 bytes of colour (blue, green, red, alpha,
// top row first), then width x height 16-bit depth values when the header's Z flag is set.
#include <cstdio>
#include <cstring>

#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"
#include "game/engine/image/aImgFile.h"

namespace {
float F32(const uint8_t* p) {
    const uint32_t bits = aImgU32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
}  // namespace

// The signature "eki3" and its zero, compared without regard to case.
bool aImgEkiSignature(const uint8_t* header) {
    static const char kSig[5] = {'e', 'k', 'i', '3', 0};
    for (int i = 0; i < 5; ++i) {
        uint8_t c = header[i];
        if (c >= 'A' && c <= 'Z') c = uint8_t(c - 'A' + 'a');
        if (c != uint8_t(kSig[i])) return false;
    }
    return true;
}

void aImgEkiDepthRange(const uint8_t* header, float* zNear, float* zFar) {
    *zNear = F32(header + 40);
    *zFar = F32(header + 44);
}

bool aImageFileEKI::LoadImage(aImage* image, int, int, int, int) {
    if (!OpenForRead(image, "aImageFileEKI::LoadImage - Open")) return false;
    // The loaded image keeps no name (Create releases it): report with a copy.
    char file[512];
    std::snprintf(file, sizeof file, "%s", image->GetName());
    uint8_t h[kHeaderSize];
    if (!ReadExact(h, kHeaderSize)) return Fail("aImageFileEKI::ReadHeader", file);
    if (!aImgEkiSignature(h)) return Fail("aImageFileEki::LoadImage - signature not valid!", file);
    const int32_t width = int32_t(aImgU32(h + 28));
    const int32_t height = int32_t(aImgU32(h + 32));
    const bool withZ = aImgU32(h + 36) != 0;
    // The colour (and depth) values must be in the file before the picture is made for them.
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        (width > 0 && height > 0 && !Holds(int64_t(width) * height * (withZ ? 6 : 4))))
        return Fail("aImageFileEKI::ReadColorBuffer", file);
    if (!image->Create(32, 1, width, height, withZ ? 16 : 0)) return Fail("aImageFileEKI::ReadImage - Create", file);
    if (!ReadExact(image->pixels, image->rowSize * height)) return Fail("aImageFileEKI::ReadColorBuffer", file);
    if (withZ) {
        if (!ReadExact(image->zBuffer, image->zRowSize * height)) return Fail("aImageFileEKI::ReadZBuffer", file);
        aImgEkiDepthRange(h, &image->zNear, &image->zFar);
    }
    Close();
    image->format = 6;
    return true;
}
