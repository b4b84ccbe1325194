#include "game/engine/image/aImgFile.h"

#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"

bool aImageFile::OpenForRead(aImage* image, const char* text) {
    if (!image || !Open(image->GetName(), GENERIC_READ)) return Fail(text, image ? image->GetName() : "");
    return true;
}

bool aImageFile::ReadExact(void* buffer, int n) {
    auto* p = static_cast<uint8_t*>(buffer);
    while (n > 0) {
        int got = 0;
        if (!CacheRead(p, n, &got) || got <= 0) return false;
        p += got;
        n -= got;
    }
    return true;
}

bool aImageFile::Fail(const char* text, const char* file) {
    aErr::Log1(0, text, file ? file : "");
    Close();
    return false;
}
