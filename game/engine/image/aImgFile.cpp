/*
 * Gives the picture readers their common steps: opening by the image's name, reads that succeed
 * only in full, a check of header sizes against the bytes left, and one failure exit that logs and
 * closes.
 */
#include "game/engine/image/aImgFile.h"

#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"

bool aImageFile::OpenForRead(aImage* image, const char* text) {
    if (!image || !Open(image->GetName(), GENERIC_READ)) return Fail(text, image ? image->GetName() : "");
    return true;
}

// CacheRead may deliver less than asked, so it is repeated until n bytes are in. After a failure
// the buffer may be partly filled.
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

bool aImageFile::Holds(int64_t bytes) {
    if (bytes <= 0) return true;
    const int here = Tell();
    const int end = Seek(0, FILE_END);
    Seek(here, FILE_BEGIN);
    return end >= here && int64_t(end) - here >= bytes;
}

bool aImageFile::Fail(const char* text, const char* file) {
    aErr::Log1(0, text, file ? file : "");
    Close();
    return false;
}

bool aImageFile::CreateKeepingName(aImage* image, int bits, int orientation, int width, int height) {
    image->ownsName = 0;  // Create's Free then leaves name and palette alone
    const bool made = image->Create(bits, orientation, width, height, 0);
    image->ownsName = 1;
    return made;
}
