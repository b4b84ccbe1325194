// Depth maps of still images: a table of six operation codes, then one operation per depth
// value that steps a slope, adds it, or loads a new value.
#ifndef VEXORA_MOVIE_LIBRARY
#include <cstring>

#include "game/engine/compression/aVexoraBits.h"
#include "game/engine/compression/aVexoraCompression.h"

bool aVexoraCompression::DecompressZBuf(const uint8_t* stream, uint32_t length, uint16_t* depth, uint8_t* header) {
    if (length < 48 || depth == nullptr) return false;
    if (header) std::memcpy(header, stream, 48);
    aVexoraBits bits(stream + 48, length - 48);
    uint32_t code[6];
    int len[6];
    for (int k = 0; k < 6; ++k) {
        code[k] = bits.Read(5);
        len[k] = int(bits.Read(3));
    }
    const int wa = int(bits.Read(4));
    const int wb = int(bits.Read(4));
    int32_t z = int32_t(bits.Read(16));
    int32_t slope = 0;
    // The operation of each value of the next five bits: the first whose code they end with.
    uint8_t operation[32];
    for (uint32_t v = 0; v < 32; ++v) {
        int k = 0;
        while (k < 6 && (v & ((1u << len[k]) - 1)) != code[k]) ++k;
        operation[v] = uint8_t(k);
    }
    const uint64_t total = uint64_t(uint32_t(FrameWidth())) * uint32_t(FrameHeight());
    depth[0] = uint16_t(z);
    for (uint64_t i = 1; i < total; ++i) {
        const int k = operation[bits.Peek(5)];
        if (k == 6) return false;
        bits.Skip(len[k]);
        switch (k) {
            case 0: break;
            case 1: slope = int32_t(uint32_t(slope) + bits.Read(wa) + 1); break;
            case 2: slope = int32_t(uint32_t(slope) - bits.Read(wa) - 1); break;
            case 3: slope = int32_t(uint32_t(slope) + bits.Read(wb) + 1); break;
            case 4: slope = int32_t(uint32_t(slope) - bits.Read(wb) - 1); break;
            default: z = int32_t(bits.Read(16)); break;
        }
        if (k != 5) z = int32_t(uint32_t(z) + uint32_t(slope));
        depth[i] = uint16_t(z);
        if (bits.Overrun()) return false;
    }
    return !bits.Overrun();
}
#endif
