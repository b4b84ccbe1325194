// Readers of the image files. aImage::Load makes one, calls LoadImage once and deletes it.
// Every damaged file (short, negative or huge sizes, wrong signature) fails with a report that
// names the file.
#pragma once

#include <cstdint>

#include "game/engine/base/aFilIOBuf.h"

class aImage;

class aImageFile : public aFileIoBuf {
public:
    // The largest side of a picture the readers accept: a picture of the game is at most a
    // screen or a texture, and a damaged header must not have gigabytes allocated for it.
    static constexpr int kMaxPictureSide = 4096;

    ~aImageFile() override = default;
    virtual bool LoadImage(aImage* image, int source, int s1, int s2, int spare) = 0;
    virtual bool SaveImage(aImage* image) = 0;

protected:
    // Opens the image's name for reading; false (reported with `text` and the name) otherwise.
    bool OpenForRead(aImage* image, const char* text);
    // Reads exactly n bytes; false when fewer arrive.
    bool ReadExact(void* buffer, int n);
    // True when the file holds at least `bytes` more bytes behind the read position (which is
    // kept): sizes from a header are checked with it before the picture is allocated.
    bool Holds(int64_t bytes);
    // aImage::Create without Z that keeps the image's name (and palette) as they are.
    static bool CreateKeepingName(aImage* image, int bits, int orientation, int width, int height);
    // Reports text with the file's name and answers false.
    bool Fail(const char* text, const char* name);
};

// Windows bitmaps: 8-bit with palette and 24-bit; also the only writer (8, 24 and 32 bits).
class aImageFileBMP : public aImageFile {
public:
    bool LoadImage(aImage* image, int source, int s1, int s2, int spare) override;
    bool SaveImage(aImage* image) override;
};

// Uncompressed true-colour Targa, 24 and 32 bits.
class aImageFileTGA : public aImageFile {
public:
    bool LoadImage(aImage* image, int source, int s1, int s2, int spare) override;
    bool SaveImage(aImage*) override { return true; }
};

// "eki3": raw 32-bit pixels with an optional 16-bit Z buffer.
class aImageFileEKI : public aImageFile {
public:
    static constexpr int kHeaderSize = 48;
    bool LoadImage(aImage* image, int source, int s1, int s2, int spare) override;
    bool SaveImage(aImage*) override { return true; }
};

// One picture in the compressed stream format, from disc or from an archive member.
class aImageFileVexora : public aImageFile {
public:
    static constexpr int kHeaderSize = 192;
    static constexpr int kMaxWidth = 4096;
    static constexpr int kMaxHeight = 4096;
    static constexpr uint32_t kMaxControlEntries = 1u << 20;
    bool LoadImage(aImage* image, int source, int s1, int s2, int spare) override;
    bool SaveImage(aImage*) override { return true; }
};

// Little-endian fields of file headers.
inline uint32_t aImgU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t aImgU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The 48-byte "eki3" header shared by ".eki" files and the depth of compressed pictures.
bool aImgEkiSignature(const uint8_t* header);
void aImgEkiDepthRange(const uint8_t* header, float* zNear, float* zFar);
