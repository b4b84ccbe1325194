// The game's in-memory picture: a pixel buffer of 8, 16, 24 or 32 bits per pixel with an
// optional 16-bit depth buffer, a pixel-format code telling the byte order of the colour
// channels, an optional palette and the name it was loaded from. Textures, backgrounds with
// their depth, image cursors and text images all hold one.
//
// Pixel-format codes (byte positions of red, green, blue inside one pixel):
//   1: 0, 1, 2    5: 2, 1, 0 (bitmaps)    6: 2, 1, 0, alpha at 3 (Targa, eki, compressed)
//   7: 3, 2, 1    2, 3, 4: not copyable   0: empty image
#pragma once

#include <cstdint>

#include "game/engine/base/aRooObj.h"

class aString;

// 256 entries of red, green, blue, then the number of entries in use.
class aImagePalette : public aRooObj {
public:
    ~aImagePalette() override = default;
    uint8_t entries[256][3] = {};
    int32_t count = 256;
};

class aImage : public aRooObj {
public:
    // Sources of Load.
    static constexpr int kFromDisc = 101;
    static constexpr int kFromArchive = 102;
    // Slack after the last row of every buffer, for readers and writers touching bytes past it.
    static constexpr int kSlack = 8192;
    // The largest picture accepted (each side, and the pixel count).
    static constexpr int kMaxSide = 32768;
    static constexpr int64_t kMaxPixels = int64_t(1) << 26;

    aImage();
    ~aImage() override;
    aImage(const aImage&) = delete;
    aImage& operator=(const aImage&) = delete;

    // Releases pixels and Z; with the owns-name flag also palette and name. Sizes as new.
    void Free();
    // bits 8, 16, 17, 24 or 32; orientation 1 top-down, anything else bottom-up; Z format 0 or 16.
    bool Create(int bits, int orientation, int width, int height, int zFormat);
    // Address of pixel (x, y) as the orientation places it; offset kept in `offset`. An address
    // outside the buffer (offset below 0 or above height x row size) is reported and gives null.
    uint8_t* SetOffset(int x, int y);
    void SetClip(int left, int top, int right, int bottom);
    bool HasPixels() const { return pixels != nullptr; }
    const char* GetName() const;
    // source kFromDisc chooses the reader by extension (bmp, tga, eki, vx3); kFromArchive reads
    // every name as a compressed picture from the archive selected by s1, s2.
    bool Load(const char* name, int source, int s1, int s2, int spare);
    // A fresh palette of 256 black entries; false when it could not be made.
    bool NewPallette();
    // Copies red, green and blue of the source window starting at (x, y) into this image's
    // top-left corner, converting the channel order; other bytes stay.
    void Paste(const aImage* source, int x, int y);
    // Replaces the name (null clears it).
    void SetName(const char* text);

    // Byte positions of red, green and blue for a format code; false for codes not copyable.
    static bool ChannelPositions(int format, int* red, int* green, int* blue);

    // The content generation of the pixels and depths: a number that no other content of any
    // picture has had. Create, Free, Load and Paste take a new one; code that writes the
    // buffers itself calls Changed after writing. Conversions of the picture made before are
    // known to be out of date by it.
    uint64_t Generation() const { return generation_; }
    void Changed();

    uint8_t ownsName = 1;
    uint8_t* pixels = nullptr;
    int32_t format = 0;
    aString* name = nullptr;
    int32_t requestedBits = 0;
    int32_t bitsPerPixel = 0;
    int32_t bytesPerPixel = 0;
    int32_t rowSize = 0;
    int32_t zFormat = 0;
    int32_t zBytesPerPixel = 0;
    int32_t zRowSize = 0;
    float zNear = 0.0f;
    float zFar = 1.0f;
    int32_t orientation = 1;
    int32_t rowStep = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offset = 0;
    int32_t clipLeft = 0, clipTop = 0, clipRight = -1, clipBottom = -1;
    int32_t reserved = -1;
    aImagePalette* palette = nullptr;
    uint8_t* zBuffer = nullptr;

private:
    void ResetSizes();
    uint64_t generation_ = 0;
};
