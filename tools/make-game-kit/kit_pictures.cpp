// Placeholder pictures: a dark field with a light frame and the picture's own name drawn in a
// small block font, written as TGA (32-bit, top row first), BMP (24-bit, bottom row first),
// "eki3" (32-bit with a Z buffer) or as a compressed picture (with or without depths).
#include <cctype>
#include <cstdint>
#include <cstring>

#include "game/engine/compression/aVexoraWriter.h"
#include "kit.h"
#include "kit_glyphs.h"

namespace kit {
namespace {

using Bytes = std::vector<unsigned char>;

// The bits of a character's glyph; 0 for a character the font lacks.
uint16_t Glyph(char c) {
    const char u = char(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& g : kGlyphs)
        if (g.c == u) return g.bits;
    return 0;
}

}  // namespace

// Top row first, 4 bytes a pixel (blue, green, red, alpha).
std::vector<uint32_t> Pixels(int w, int h, const std::string& label) {
    std::vector<uint32_t> px(size_t(w) * size_t(h), 0xFF202830u);
    for (int x = 0; x < w; ++x) px[size_t(x)] = px[size_t(h - 1) * w + x] = 0xFFC0C0C0u;
    for (int y = 0; y < h; ++y) px[size_t(y) * w] = px[size_t(y) * w + w - 1] = 0xFFC0C0C0u;
    const int scale = w >= 400 ? 4 : (w >= 100 ? 2 : 1);
    int penX = 4, penY = 4;
    for (char c : label) {
        if (penX + 3 * scale > w - 2) {
            penX = 4;
            penY += 6 * scale;
        }
        if (penY + 5 * scale > h - 2) break;
        const uint16_t bits = Glyph(c);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (bits & (1u << (14 - (row * 3 + col))))
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            px[size_t(penY + row * scale + sy) * w + size_t(penX + col * scale + sx)] = 0xFFF0E060u;
        penX += 4 * scale;
    }
    return px;
}

namespace {

void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

Bytes Tga(int w, int h, const std::string& label) {
    const std::vector<uint32_t> px = Pixels(w, h, label);
    Bytes out(18 + px.size() * 4, 0);
    out[2] = 2;  // uncompressed true colour
    Put16(out, 12, uint32_t(w));
    Put16(out, 14, uint32_t(h));
    out[16] = 32;
    out[17] = 0x28;  // top row first, 8 alpha bits
    for (size_t i = 0; i < px.size(); ++i) Put32(out, 18 + 4 * i, px[i]);
    return out;
}

Bytes Bmp(int w, int h, const std::string& label) {
    const std::vector<uint32_t> px = Pixels(w, h, label);
    const size_t row = (size_t(w) * 3 + 3) / 4 * 4;
    Bytes out(54 + row * size_t(h), 0);
    out[0] = 'B', out[1] = 'M';
    Put32(out, 2, uint32_t(out.size()));
    Put32(out, 10, 54);
    Put32(out, 14, 40);
    Put32(out, 18, uint32_t(w));
    Put32(out, 22, uint32_t(h));
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 34, uint32_t(row * size_t(h)));
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = &px[size_t(h - 1 - y) * w];
        unsigned char* dst = &out[54 + row * size_t(y)];
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = uint8_t(src[x]);
            dst[3 * x + 1] = uint8_t(src[x] >> 8);
            dst[3 * x + 2] = uint8_t(src[x] >> 16);
        }
    }
    return out;
}

Bytes Compressed(int w, int h, const std::string& label, bool withDepth) {
    const std::vector<uint32_t> px = Pixels(w, h, label);
    // The farthest depth everywhere, over the range the "eki3" placeholders give.
    const std::vector<uint16_t> depth(withDepth ? px.size() : 0, 0xFFFF);
    return vexorawriter::StillPicture(w, h, px, withDepth ? &depth : nullptr, 1.0f, 10000.0f);
}

Bytes Eki(int w, int h, const std::string& label) {
    const std::vector<uint32_t> px = Pixels(w, h, label);
    Bytes out(48 + px.size() * 4 + px.size() * 2, 0);
    std::memcpy(out.data(), "eki3", 5);
    Put32(out, 28, uint32_t(w));
    Put32(out, 32, uint32_t(h));
    Put32(out, 36, 1);  // a Z buffer follows
    const float zNear = 1.0f, zFar = 10000.0f;
    uint32_t bits;
    std::memcpy(&bits, &zNear, 4);
    Put32(out, 40, bits);
    std::memcpy(&bits, &zFar, 4);
    Put32(out, 44, bits);
    for (size_t i = 0; i < px.size(); ++i) Put32(out, 48 + 4 * i, px[i]);
    // The farthest depth everywhere: the scene draws in front of the whole picture.
    for (size_t i = 0; i < px.size(); ++i) Put16(out, 48 + px.size() * 4 + 2 * i, 0xFFFF);
    return out;
}

}  // namespace kit
