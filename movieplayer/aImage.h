// The movie library's in-memory picture: one uncompressed frame in a zero-filled block, drawn
// into a device context with a device-independent bitmap. Rows are whole 32-bit words.
#pragma once

#include <cstdint>

#include "game/engine/base/aRooObj.h"
#include "platform/ddraw/ddraw.h"
#include "platform/windef.h"

class aImage : public aRooObj {
public:
    aImage() = default;
    ~aImage() override;
    aImage(const aImage&) = delete;
    aImage& operator=(const aImage&) = delete;

    // format 8, 16, 17, 24 or 32; orientation 1 keeps rows top-down in memory (row step +pitch),
    // any other value bottom-up (row step -pitch).
    bool Create(int format, int orientation, int width, int height);
    void Destroy();
    bool IsValid() const { return pixels != nullptr; }
    const char* GetName() const;
    // Draws the whole picture at (x, y) through GDI, first row in memory at the bottom. True
    // when anything was drawn.
    bool Display1(HDC dc, int x, int y);

    // Bytes of the pixel block: pitch x height plus the spare bytes behind the last row.
    uint64_t BlockSize() const;

    void* pixelMemory = nullptr;
    uint8_t* pixels = nullptr;
    uint32_t format = 0;
    uint32_t bitCount = 0;
    uint32_t bytesPerPixel = 0;
    uint32_t pitch = 0;
    uint32_t orientation = 1;
    int32_t rowStep = 0;
    int32_t width = 0;
    int32_t height = 0;

private:
    void ClearDescription();
};

// The library's empty text, handed out wherever there is no text to give.
extern const char aEmptyText[256];
