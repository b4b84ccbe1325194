// Index map decoding and painting. The index stream codes positions in groups of 8 with an
// adaptive context: copies of the row above, candidates among the neighbours, a history of the
// values that followed each value in the row below, small deltas and literals.
#include <algorithm>
#include <bit>
#include <cstring>

#include "game/engine/compression/aVexoraBits.h"
#include "game/engine/compression/aVexoraCompression.h"

bool aVexoraCompression::DecodeIndices(const uint8_t* stream, uint32_t length, int perRow, int rows, int maxIndex) {
    const uint32_t W = uint32_t(perRow);
    const uint32_t total = W * uint32_t(rows);
    const int literalBits = aVexoraBitLength(uint32_t(maxIndex));
    const uint32_t top = uint32_t(maxIndex);
    uint16_t* seq = seqBuf;
    aVexoraBits bits(stream, length);
    uint32_t n = 0;
    while (n < total) {
        if (bits.Bit()) {
            // The next 8 positions repeat those one row up; positions past the end land in the
            // buffer's margin.
            if (W < 8 || n < W) return false;
            std::memcpy(seq + n, seq + n - W, 8 * sizeof(uint16_t));
            n += 8;
            continue;
        }
        for (uint32_t g = 0; g < 8 && n < total;) {
            // A run of positions that repeat the one above: their copy bits are read at once
            // and the run is copied as one block (positions past it are written again later),
            // so that the mix of copies and other codes costs no branch per position.
            const uint32_t room = std::min(8 - g, total - n);
            const uint32_t run = std::min(uint32_t(std::countr_one(bits.Peek(8))), room);
            if ((run != 0) & (n < W)) return false;
            if (W >= 8) {
                // Eight positions from W >= 8 back, so they never overlap their source. The first
                // row allows no run, so there is nothing to copy there.
                if (n >= W) std::memcpy(seq + n, seq + n - W, 8 * sizeof(uint16_t));
            } else {
                // Forward, one position at a time: a run longer than the row repeats the values
                // the same run has just written.
                for (uint32_t j = 0; j < run; ++j) seq[n + j] = seq[n + j - W];
            }
            bits.Skip(int(run));
            n += run;
            g += run;
            if (run == room) break;
            // A position of its own: its copy bit is 0, the two kind bits follow.
            const bool haveAbove = n >= W;
            const uint32_t above = haveAbove ? seq[n - W] : 0;
            uint32_t value;
            bool remember = true;
            const uint32_t head = bits.Read(3);
            const uint32_t b1 = (head >> 1) & 1;
            const uint32_t b2 = head >> 2;
            if (b1 && !b2) {
                const uint32_t stamp = n + 1;
                if (haveAbove) seenTable[above] = stamp;
                int count = 0;
                // Without a branch on whether the value was offered already.
                auto offer = [&](uint32_t v) {
                    const bool fresh = seenTable[v] != stamp;
                    seenTable[v] = stamp;
                    candidates[count] = uint16_t(v);
                    count += fresh;
                };
                const uint32_t col = n % W;
                if (col >= 1) offer(seq[n - 1]);
                if (n >= W + 1 && col >= 1) offer(seq[n - W - 1]);
                if (n + 1 >= W && col + 2 <= W) offer(seq[n + 1 - W]);
                if (n >= 2 * W) offer(seq[n - 2 * W]);
                if (count == 0) return false;
                const uint32_t pick = bits.Read((count >= 2) + (count >= 3));  // 0, 1 or 2 bits
                if (pick >= uint32_t(count)) return false;
                value = candidates[pick];
            } else if (b1 && b2) {
                if (!haveAbove) return false;
                value = history[above * 32 + 1 + bits.Read(4)];
                remember = false;
            } else if (b2) {
                if (!haveAbove) return false;
                const uint32_t field = bits.Read(5);  // the delta less one, then its sign
                const uint32_t d = (field & 15) + 1;
                value = (field & 16) ? (above - d) & 0xFFFF : (above + d) & 0xFFFF;
                if (value > top) return false;
            } else {
                value = bits.Read(literalBits);
                if (value > top) return false;
            }
            if (remember && haveAbove) {
                uint16_t* record = history + above * 32;
                const uint16_t cursor = record[0];
                record[1 + cursor] = uint16_t(value);
                record[0] = uint16_t((cursor + 1) & 15);
            }
            seq[n++] = uint16_t(value);
            ++g;
        }
    }
    return !bits.Overrun();
}

namespace {

inline uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void Store8(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// Index 0 keeps the pixels already there. Painting chooses between the entry's pixels and the
// kept ones with a mask rather than a branch, which the mix of kept and new vectors in a frame
// would mispredict; entry 0 is read but not used.
inline uint64_t KeepMask(uint16_t index) { return index ? 0 : ~uint64_t(0); }
inline uint64_t Chosen(uint64_t fresh, uint64_t kept, uint64_t keep) { return (fresh & ~keep) | (kept & keep); }

// Two pixel words added word by word, the 64-bit pair then halved as one number.
inline uint64_t Average(uint64_t a, uint64_t b) {
    const uint32_t lo = uint32_t(a) + uint32_t(b);
    const uint32_t hi = uint32_t(a >> 32) + uint32_t(b >> 32);
    return ((uint64_t(hi) << 32) | lo) >> 1;
}

}  // namespace

void aVexoraCompression::Paint(uint8_t* pixels, int perRow, int rows) {
    const int ppv = FramePixelsPerVector();
    const int units = ppv == 4 ? 2 : 1;
    const size_t vector = size_t(units) * 8;
    const uint16_t* seq = seqBuf;
    const int width = FrameWidth();
    const int height = FrameHeight();
    // The vector size is a constant in each loop, so that every copy is a plain load and store.
    auto copyRow = [&](const uint16_t* indices, uint8_t* out) {
        const uint8_t* book = codebook;
        if (vector == 16) {
            for (int i = 0; i < perRow; ++i, out += 16) {
                const uint16_t index = indices[i];
                const uint8_t* entry = book + 16 * size_t(index);
                const uint64_t keep = KeepMask(index);
                Store8(out, Chosen(Load8(entry), Load8(out), keep));
                Store8(out + 8, Chosen(Load8(entry + 8), Load8(out + 8), keep));
            }
        } else {
            for (int i = 0; i < perRow; ++i, out += 8) {
                const uint16_t index = indices[i];
                Store8(out, Chosen(Load8(book + 16 * size_t(index)), Load8(out), KeepMask(index)));
            }
        }
    };
    if (!interlaced) {
        for (int r = 0; r < rows; ++r) copyRow(seq + size_t(r) * perRow, pixels + size_t(r) * perRow * vector);
        return;
    }
    const size_t pitch = size_t(width) * 4;
    const int inner = (height >> 1) - 1 + (height % 2);
    const int last = 1 - (height % 2);
    copyRow(seq, pixels);
    for (int k = 1; k <= inner; ++k) {
        const uint16_t* indices = seq + size_t(k) * perRow;
        uint8_t* row = pixels + size_t(2 * k) * pitch;
        uint8_t* between = row - pitch;
        const uint8_t* before = row - 2 * pitch;
        for (int i = 0; i < perRow; ++i) {
            const uint16_t index = indices[i];
            const uint8_t* entry = codebook + 16 * size_t(index);
            const uint64_t keep = KeepMask(index);
            for (int u = 0; u < units; ++u) {
                const size_t at = size_t(i) * vector + size_t(u) * 8;
                const uint64_t fresh = Load8(entry + 8 * u);
                Store8(between + at, Chosen(Average(Load8(before + at), fresh), Load8(between + at), keep));
                Store8(row + at, Chosen(fresh, Load8(row + at), keep));
            }
        }
    }
    if (last == 1 && height >= 2) copyRow(seq + size_t(inner + 1) * perRow, pixels + size_t(height - 1) * pitch);
}

bool aVexoraCompression::DecompressSeq(uint8_t* pixels, const uint8_t* stream, uint32_t length) {
    const int ppv = FramePixelsPerVector();
    const int perRow = FrameWidth() / ppv;
    const int height = FrameHeight();
    const int rows = interlaced ? int(uint32_t(height) >> 1) + 1 : height;
    std::memset(seenTable, 0, sizeof(seenTable));
    std::memset(history, 0, sizeof(history));
    if (!DecodeIndices(stream, length, perRow, rows, FrameMaxIndex())) return false;
    Paint(pixels, perRow, rows);
    return true;
}
