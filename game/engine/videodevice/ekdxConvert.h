// Software conversion of images into locked surfaces: each destination pixel takes the source
// pixel under it (16.16 fixed-point steps, so images are scaled onto the destination rectangle)
// and writes it in the surface's pixel format. Colour converters pack the channels by the
// surface's masks; depth converters translate 16-bit depth values through a lookup table.
//
// The destination rectangle is clipped to the destination and source positions to the image,
// so viewport fractions outside 0..1 never read or write outside either buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "platform/ddraw/ddraw.h"

// One source byte's place in the destination pixel: left shift and bit count (0: dropped).
struct ekdxChannel {
    int32_t shift = 32;
    int32_t bits = 0;
};

class ekdxConverter {
public:
    virtual ~ekdxConverter() = default;
    // True when pixels were written; the base writes nothing and answers true.
    virtual bool Convert() { return true; }
    // What decides the pixels a conversion writes besides the source pixels, the destination
    // and the viewport: the converter's kind and parameters (appended to key), and how many
    // bytes of each source pixel it reads. False when that cannot tell two conversions apart
    // (the base; a converter through a table): such a conversion is always made.
    virtual bool Describe(std::string& key, int& sourceBytes) const {
        (void)key, (void)sourceBytes;
        return false;
    }

    ekglViewport viewport;
    ekglImageWords source;
    uint8_t* destPixels = nullptr;
    int32_t destPitch = 0;
    int32_t destWords[3] = {1, 0, 0};
    int32_t destBytes = 0;
    int32_t destWidth = 0;
    int32_t destHeight = 0;
    ekdxChannel channels[4];       // colour converters: source bytes in memory order
    const void* table = nullptr;   // depth converters: 65536 entries of the destination's width

protected:
    // The walk shared by every converter: calls put(destination, source pixel) per pixel.
    template <class Put>
    bool Walk(int sourceBytes, Put put);
};

// Channel entry of a mask: bit count = set bits, shift = lowest set bit (32 for none).
ekdxChannel ekdxChannelOf(DWORD mask);

// The colour converter for a surface of pixel format `pf` and a source format code (1 and 6
// with alpha, 5 and 6 in blue-green-red order), with its channel table and destination bytes.
std::unique_ptr<ekdxConverter> ekdxMakeColourConverter(const DDPIXELFORMAT& pf, int formatCode);
// The depth converter for a Z bit count of 16 or 32 (null for any other); table entries are
// 16-bit or 32-bit by that count.
std::unique_ptr<ekdxConverter> ekdxMakeDepthConverter(int zBits, const void* table);

// Locks the surface (waiting), points the converter at it with the given destination size and
// viewport, converts and unlocks. False without a surface, on a failed lock or when nothing
// was written. A conversion that its converter describes, made again from the same source
// (its pixel address, layout and content generation, the image's `generation`), destination
// size and viewport into a surface untouched since it was made, would write what the surface
// holds: it is answered without locking the surface, which keeps its content generation (copies
// and presents of it then take nothing). A source of generation 0 is always converted.
bool ekdxConvertInto(IDirectDrawSurface7* surface, ekdxConverter& converter, const ekglImageWords& image,
                     int width, int height, const ekglViewport& viewport);

// The same walk writing `value`, destBytes (1 to 4) wide, into every pixel of the viewport's
// port area: the area a picture stored with that viewport covers.
bool ekdxFillInto(IDirectDrawSurface7* surface, int destBytes, uint32_t value, int width, int height,
                  const ekglViewport& viewport);
