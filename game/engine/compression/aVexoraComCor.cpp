// Codebook decoding: entry 0 is stored as it is, then every channel of every further entry is
// predicted from the same pixel and channel of the entry before, with one width per channel.
#include "game/engine/compression/aVexoraBits.h"
#include "game/engine/compression/aVexoraCompression.h"

#include <cstring>

bool aVexoraCompression::DecompressCor(const uint8_t* source, uint32_t length, int rawBytes, int maxIndex) {
    if (maxIndex < 0 || maxIndex >= kCodebookEntries || (rawBytes != 8 && rawBytes != 16) || source == nullptr ||
        length < uint32_t(rawBytes))
        return false;
    std::memcpy(codebook, source, size_t(rawBytes));
    aVexoraBits bits(source + rawBytes, length - uint32_t(rawBytes));
    const int pixels = rawBytes / 4;
    for (int e = 1; e <= maxIndex; ++e) {
        uint8_t* entry = codebook + 16 * e;
        const uint8_t* previous = entry - 16;
        for (int c = 0; c < 4; ++c) {
            const int width = int(bits.Read(3));
            if (width == 7) {
                for (int p = 0; p < pixels; ++p) entry[4 * p + c] = uint8_t(bits.Read(8));
                continue;
            }
            for (int p = 0; p < pixels; ++p) {
                const uint32_t m = bits.Read(width);
                uint8_t value = previous[4 * p + c];
                if (m != 0) value = bits.Bit() ? uint8_t(value - m) : uint8_t(value + m);
                entry[4 * p + c] = value;
            }
        }
        if (bits.Overrun()) return false;
    }
    if (interlaced) {
        // Doubled channels make the row average of the painting exact. Every rewritten entry is
        // doubled, entry maxIndex included, so that all paintable entries have the same scale.
        for (int e = 0; e <= maxIndex; ++e) {
            for (int p = 0; p < pixels; ++p) {
                uint8_t* word = codebook + 16 * e + 4 * p;
                uint32_t v;
                std::memcpy(&v, word, 4);
                v <<= 1;
                std::memcpy(word, &v, 4);
            }
        }
    }
    return true;
}
