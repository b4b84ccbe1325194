// The tests' side of the movie writer (game/engine/compression/aVexoraWriter.h): random
// codebooks and the pixels a frame paints, so that pictures built from a known codebook and
// index map decode to known pixels.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/engine/compression/aVexoraWriter.h"

namespace moviewriter {

using namespace vexorawriter;

// A random codebook of entries 0..maxIndex.
inline std::vector<Entry> RandomCodebook(int maxIndex, uint32_t seed, int ppv = 4, bool even = false) {
    std::mt19937 rng(seed);
    std::vector<Entry> cb(size_t(maxIndex) + 1);
    for (auto& e : cb) {
        e.fill(0);
        for (int i = 0; i < 4 * ppv; ++i) {
            uint8_t v = uint8_t(rng());
            if (even) v &= 0x7F;  // doubled without spill in interlaced movies
            e[i] = v;
        }
        // Neighbouring entries often differ by little, so that small widths are used too.
        if (rng() % 2 && &e != &cb[0]) {
            const Entry& prev = *(&e - 1);
            for (int i = 0; i < 4 * ppv; ++i) e[i] = uint8_t(prev[i] + int(rng() % 7) - 3) & (even ? 0x7F : 0xFF);
        }
    }
    return cb;
}

// The pixels a non-interlaced frame paints (index 0 keeps `before`).
inline std::vector<uint32_t> Paint(const std::vector<uint32_t>& before, const std::vector<Entry>& cb,
                                   const std::vector<uint16_t>& indices, int width, int height, int ppv) {
    std::vector<uint32_t> out = before;
    const int W = width / ppv;
    for (int r = 0; r < height; ++r)
        for (int i = 0; i < W; ++i) {
            const uint16_t idx = indices[size_t(r) * W + i];
            if (!idx) continue;
            for (int p = 0; p < ppv; ++p) std::memcpy(&out[size_t(r) * width + i * ppv + p], &cb[idx][4 * p], 4);
        }
    return out;
}

}  // namespace moviewriter
