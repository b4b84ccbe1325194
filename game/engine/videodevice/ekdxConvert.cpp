#include "game/engine/videodevice/ekdxConvert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"

namespace {

// Stores one destination pixel of `bytes` bytes, little-endian.
inline void Put(uint8_t* d, int bytes, uint32_t v) {
    if (bytes == 4) std::memcpy(d, &v, 4);
    else if (bytes == 2) {
        const uint16_t h = uint16_t(v);
        std::memcpy(d, &h, 2);
    } else {
        ddraw::write_pixel(d, uint32_t(bytes), v);
    }
}

// Colour: 3 or 4 source bytes packed by the channel table; 2-byte or wide destination. Each
// channel's contribution for every byte value is worked out once per conversion.
template <int SourceBytes, bool Wide>
class ColourConverter : public ekdxConverter {
public:
    bool Convert() override {
        uint32_t lut[SourceBytes][256];
        for (int c = 0; c < SourceBytes; ++c) {
            const ekdxChannel& ch = channels[c];
            const bool used = ch.bits > 0 && ch.shift < 32;
            for (uint32_t b = 0; b < 256; ++b) lut[c][b] = used ? (b >> (8 - std::min(ch.bits, 8))) << ch.shift : 0;
        }
        const int bytes = Wide ? destBytes : 2;
        return Walk(SourceBytes, [&](uint8_t* d, const uint8_t* row, const int32_t* cols, int64_t n) {
            for (int64_t i = 0; i < n; ++i, d += destBytes) {
                const uint8_t* s = row + cols[i];
                uint32_t v = lut[0][s[0]] | lut[1][s[1]] | lut[2][s[2]];
                if constexpr (SourceBytes == 4) v |= lut[3][s[3]];
                Put(d, bytes, v);
            }
        });
    }
    bool Describe(std::string& key, int& sourceBytes) const override {
        const int32_t words[] = {int32_t('C'), SourceBytes, Wide ? 1 : 0, destBytes};
        key.append(reinterpret_cast<const char*>(words), sizeof words);
        key.append(reinterpret_cast<const char*>(channels), sizeof channels);
        sourceBytes = SourceBytes;
        return true;
    }
};

// Depth: 16-bit source values through the table into 16- or 32-bit entries.
template <class Entry>
class DepthConverter : public ekdxConverter {
public:
    bool Convert() override {
        if (!table) return false;
        const Entry* t = static_cast<const Entry*>(table);
        return Walk(2, [this, t](uint8_t* d, const uint8_t* row, const int32_t* cols, int64_t n) {
            for (int64_t i = 0; i < n; ++i, d += destBytes) {
                const uint8_t* s = row + cols[i];
                Put(d, destBytes, uint32_t(t[uint16_t(s[0] | s[1] << 8)]));
            }
        });
    }
};

// One value everywhere in the area, whatever the source holds.
class FillConverter : public ekdxConverter {
public:
    explicit FillConverter(uint32_t value) : value_(value) {}
    bool Convert() override {
        return Walk(0, [this](uint8_t* d, const uint8_t*, const int32_t*, int64_t n) {
            for (int64_t i = 0; i < n; ++i, d += destBytes) Put(d, destBytes, value_);
        });
    }
    bool Describe(std::string& key, int& sourceBytes) const override {
        const uint32_t words[] = {uint32_t('F'), uint32_t(destBytes), value_};
        key.append(reinterpret_cast<const char*>(words), sizeof words);
        sourceBytes = 0;
        return true;
    }

private:
    uint32_t value_;
};

}  // namespace

template <class Put>
bool ekdxConverter::Walk(int sourceBytes, Put put) {
    const ekglViewportPixels p = ekglPixelsOf(viewport, destWidth, destHeight, source.width, source.height);
    const int64_t left = p.left, top = p.top, right = p.right, bottom = p.bottom;
    if (right - left <= 0 || bottom - top <= 0 || source.width <= 0 || source.height <= 0 || !source.pixels ||
        !destPixels)
        return false;
    const int64_t stepX = p.stepX, stepY = p.stepY, startX = p.startX, startY = p.startY;
    // Clip to the destination; the steps carry on from where the clipped rows and columns start.
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(right, destWidth);
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, destHeight);
    if (x1 <= x0) return true;
    // The source column of each destination column (as a byte offset), the same in every row.
    std::vector<int32_t> cols(size_t(x1 - x0));
    int64_t x = startX + (x0 - left) * stepX;
    for (int64_t col = x0; col < x1; ++col, x += stepX)
        cols[size_t(col - x0)] = int32_t(std::clamp<int64_t>(x >> 16, 0, source.width - 1) * sourceBytes);
    const auto* src = static_cast<const uint8_t*>(source.pixels);
    for (int64_t row = y0; row < y1; ++row) {
        const int64_t sy = std::clamp<int64_t>((startY + (row - top) * stepY) >> 16, 0, source.height - 1);
        put(destPixels + row * destPitch + x0 * destBytes, src + sy * source.pitch, cols.data(), x1 - x0);
    }
    return true;
}

ekdxChannel ekdxChannelOf(DWORD mask) {
    ekdxChannel c;
    if (!mask) return c;
    c.bits = __builtin_popcount(mask);
    c.shift = __builtin_ctz(mask);
    return c;
}

std::unique_ptr<ekdxConverter> ekdxMakeColourConverter(const DDPIXELFORMAT& pf, int code) {
    const bool alpha = code == 1 || code == 6;
    const bool bgr = code == 5 || code == 6;
    const int bytes = int(pf.dwRGBBitCount / 8);
    std::unique_ptr<ekdxConverter> c;
    if (bytes == 2) c = alpha ? std::unique_ptr<ekdxConverter>(new ColourConverter<4, false>)
                              : std::unique_ptr<ekdxConverter>(new ColourConverter<3, false>);
    else c = alpha ? std::unique_ptr<ekdxConverter>(new ColourConverter<4, true>)
                   : std::unique_ptr<ekdxConverter>(new ColourConverter<3, true>);
    c->destBytes = bytes;
    const ekdxChannel red = ekdxChannelOf(pf.dwRBitMask), green = ekdxChannelOf(pf.dwGBitMask);
    const ekdxChannel blue = ekdxChannelOf(pf.dwBBitMask), alphaCh = ekdxChannelOf(pf.dwRGBAlphaBitMask);
    c->channels[0] = bgr ? blue : red;
    c->channels[1] = green;
    c->channels[2] = bgr ? red : blue;
    c->channels[3] = alphaCh;
    return c;
}

std::unique_ptr<ekdxConverter> ekdxMakeDepthConverter(int zBits, const void* table) {
    std::unique_ptr<ekdxConverter> c;
    if (zBits == 16) c.reset(new DepthConverter<uint16_t>);
    else if (zBits == 32) c.reset(new DepthConverter<uint32_t>);
    else return nullptr;
    c->destBytes = zBits / 8;
    c->table = table;
    return c;
}

namespace {

// The last conversions made, each with the surface's content generation right after it: the
// same again into a surface still of that generation would write the pixels it holds (a loading
// page redrawn as each location is added converts the same background every time). The source
// is known by its pixel address, layout and content generation, so nothing of it is copied or
// compared.
struct Conversion {
    IDirectDrawSurface7* surface = nullptr;
    uint64_t generation = 0;
    std::string key;  // converter, destination size, viewport, source address, layout and generation
};

constexpr int kConversions = 4;

struct Conversions {
    std::mutex lock;
    Conversion kept[kConversions];
    int next = 0;
};

Conversions& Recent() {
    static Conversions* recent = new Conversions;
    return *recent;
}

uint64_t GenerationOf(IDirectDrawSurface7* surface) {
    ddraw::SurfaceMemory m;
    if (!ddraw::read_surface_memory(surface, &m) || !m.generation) return 0;
    return m.generation->load(std::memory_order_relaxed);
}

template <class T>
void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The key of a conversion; false when it cannot be told apart from another: a converter that
// does not describe itself, or one that reads a source whose content generation is not known.
bool Describe(const ekdxConverter& c, const ekglImageWords& image, int width, int height, const ekglViewport& viewport,
              std::string& key) {
    int sourceBytes = 0;
    if (!c.Describe(key, sourceBytes) || sourceBytes < 0) return false;
    const int32_t words[] = {width, height, image.pitch, image.format, image.width, image.height};
    Append(key, words);
    const float area[] = {viewport.srcMin.x, viewport.srcMin.y, viewport.srcMax.x, viewport.srcMax.y,
                          viewport.dstMin.x, viewport.dstMin.y, viewport.dstMax.x, viewport.dstMax.y};
    Append(key, area);
    if (sourceBytes == 0) return true;  // the source is not read
    if (image.generation == 0) return false;
    Append(key, image.pixels);
    Append(key, image.generation);
    return true;
}

}  // namespace

bool ekdxConvertInto(IDirectDrawSurface7* surface, ekdxConverter& c, const ekglImageWords& image, int width,
                     int height, const ekglViewport& viewport) {
    if (!surface) return false;
    std::string key;
    const bool described = Describe(c, image, width, height, viewport, key);
    if (described) {
        const uint64_t now = GenerationOf(surface);
        Conversions& recent = Recent();
        std::lock_guard<std::mutex> guard(recent.lock);
        for (const Conversion& k : recent.kept)
            if (now != 0 && k.surface == surface && k.generation == now && k.key == key) return true;
    }
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    if (FAILED(surface->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr))) return false;
    c.destPixels = static_cast<uint8_t*>(sd.lpSurface);
    c.destPitch = int32_t(sd.lPitch);
    // Never past the locked surface, whatever size the caller's destination claims.
    c.destWidth = std::min<int>(width, int(sd.dwWidth));
    c.destHeight = std::min<int>(height, int(sd.dwHeight));
    c.source = image;
    c.viewport = viewport;
    const bool ok = c.Convert();
    surface->Unlock(nullptr);
    Conversions& recent = Recent();
    std::lock_guard<std::mutex> guard(recent.lock);
    // A conversion kept for the surface is replaced (or forgotten, when this one cannot be
    // kept); else the oldest goes.
    int slot = -1;
    for (int i = 0; i < kConversions; ++i)
        if (recent.kept[i].surface == surface) slot = i;
    if (slot < 0) {
        if (!described || !ok) return ok;
        slot = recent.next;
        recent.next = (recent.next + 1) % kConversions;
    }
    Conversion& k = recent.kept[slot];
    const bool keep = described && ok;
    k.surface = keep ? surface : nullptr;
    k.generation = keep ? GenerationOf(surface) : 0;
    k.key = keep ? std::move(key) : std::string();
    return ok;
}

bool ekdxFillInto(IDirectDrawSurface7* surface, int destBytes, uint32_t value, int width, int height,
                  const ekglViewport& viewport) {
    if (destBytes < 1 || destBytes > 4) return false;
    FillConverter c(value);
    c.destBytes = destBytes;
    // The walk maps a source onto the area: a one-pixel one that the fill never reads.
    static const uint32_t kOnePixel = 0;
    return ekdxConvertInto(surface, c, ekglImageWords{&kOnePixel, 4, 0, 1, 1}, width, height, viewport);
}
