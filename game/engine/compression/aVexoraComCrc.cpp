// Check value of still-image frames: the exclusive-or of the whole little-endian 32-bit words.
#ifndef VEXORA_MOVIE_LIBRARY
#include "game/engine/compression/aVexoraCompression.h"

uint32_t aVexoraCompression::CRCCode(const uint8_t* data, int count) {
    uint32_t value = 0;
    for (int i = 0; i + 4 <= count; i += 4)
        value ^= uint32_t(data[i]) | uint32_t(data[i + 1]) << 8 | uint32_t(data[i + 2]) << 16 | uint32_t(data[i + 3]) << 24;
    return value;
}
#endif
