// Writer of the movie container and its compressed pictures: a bit writer in the streams' bit
// order, a codebook encoder, a simple index-map encoder (block copies, copies of the row above
// and literals), a builder of whole movie files and of still pictures (with their depth), as
// the decoders of the movie library and of the game read them. The game-data kit writes its
// pictures with it, and the tests build their fixtures with it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vexorawriter {

struct BitWriter {
    std::vector<uint8_t> bytes;
    uint64_t pos = 0;
    void Put(uint32_t value, int n) {
        for (int i = 0; i < n; ++i, ++pos) {
            if (pos / 8 >= bytes.size()) bytes.push_back(0);
            if ((value >> i) & 1) bytes[pos / 8] |= uint8_t(1u << (pos % 8));
        }
    }
};

inline int BitLength(uint32_t v) {
    int n = 0;
    while (v) ++n, v >>= 1;
    return n;
}

using Entry = std::array<uint8_t, 16>;

// Entry 0 raw, then entries 1..max predicted from the entry before.
inline std::vector<uint8_t> EncodeCodebook(const std::vector<Entry>& entries, int ppv) {
    std::vector<uint8_t> out(entries[0].begin(), entries[0].begin() + 4 * ppv);
    BitWriter w;
    for (size_t e = 1; e < entries.size(); ++e) {
        for (int c = 0; c < 4; ++c) {
            int d[4] = {};
            int top = 0;
            for (int p = 0; p < ppv; ++p) {
                d[p] = int8_t(uint8_t(entries[e][4 * p + c] - entries[e - 1][4 * p + c]));
                top = std::max(top, std::abs(d[p]));
            }
            if (top > 63) {
                w.Put(7, 3);
                for (int p = 0; p < ppv; ++p) w.Put(entries[e][4 * p + c], 8);
                continue;
            }
            const int width = BitLength(uint32_t(top));
            w.Put(uint32_t(width), 3);
            for (int p = 0; p < ppv; ++p) {
                w.Put(uint32_t(std::abs(d[p])), width);
                if (d[p] != 0) w.Put(d[p] < 0 ? 1 : 0, 1);
            }
        }
    }
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    return out;
}

// Index map of W x R positions coded with block copies, copies of the row above and literals.
inline std::vector<uint8_t> EncodeIndices(const std::vector<uint16_t>& map, int W, int R, int maxIndex) {
    BitWriter w;
    const int total = W * R;
    const int b = BitLength(uint32_t(maxIndex));
    int n = 0;
    while (n < total) {
        bool block = W >= 8 && n >= W;
        for (int i = n; block && i < n + 8 && i < total; ++i) block = map[i] == map[i - W];
        if (block) {
            w.Put(1, 1);
            n += 8;
            continue;
        }
        w.Put(0, 1);
        for (int g = 0; g < 8 && n < total; ++g, ++n) {
            if (n >= W && map[n] == map[n - W]) {
                w.Put(1, 1);
            } else {
                w.Put(0, 3);
                w.Put(map[n], b);
            }
        }
    }
    return w.bytes;
}

inline void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}
inline void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}

// A picture frame: index map, and a codebook when `codebook` is not empty.
struct Frame {
    int width = 0, height = 0, ppv = 4, maxIndex = 1, rate = 2500;
    char letter = 'S';
    std::vector<uint16_t> indices;  // W x R
    std::vector<Entry> codebook;    // entries 0..maxIndex, or empty
};

// Letter, 47-byte header and frame data of a frame.
inline std::vector<uint8_t> FrameBlock(const Frame& f, bool interlaced = false) {
    const int W = f.width / f.ppv;
    const int R = interlaced ? (f.height >> 1) + 1 : f.height;
    std::vector<uint8_t> seq = EncodeIndices(f.indices, W, R, f.maxIndex);
    std::vector<uint8_t> cor = f.codebook.empty() ? std::vector<uint8_t>{} : EncodeCodebook(f.codebook, f.ppv);
    std::vector<uint8_t> out(1 + 47, 0);
    out[0] = uint8_t(f.letter);
    Put32(out, 1, uint32_t(seq.size() + cor.size()));
    Put32(out, 5, uint32_t(seq.size()));
    Put16(out, 9, uint16_t(f.maxIndex));
    Put16(out, 11, uint16_t(f.ppv));
    Put32(out, 13, uint32_t(f.width));
    Put32(out, 17, uint32_t(f.height));
    Put32(out, 25, uint32_t(f.rate));
    out.insert(out.end(), seq.begin(), seq.end());
    out.insert(out.end(), cor.begin(), cor.end());
    return out;
}

inline std::vector<uint8_t> CodebookBlock(const std::vector<Entry>& entries, int ppv) {
    std::vector<uint8_t> cor = EncodeCodebook(entries, ppv);
    std::vector<uint8_t> out(1 + 8, 0);
    out[0] = 'T';
    Put32(out, 1, uint32_t(cor.size()));
    Put16(out, 5, uint16_t(entries.size() - 1));
    Put16(out, 7, uint16_t(ppv));
    out.insert(out.end(), cor.begin(), cor.end());
    return out;
}

inline std::vector<uint8_t> SoundBlock(char letter, const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> out(5, 0);
    out[0] = uint8_t(letter);
    Put32(out, 1, uint32_t(pcm.size()));
    out.insert(out.end(), pcm.begin(), pcm.end());
    return out;
}

struct Movie {
    int width = 8, height = 4, frames = 1;
    uint32_t rate = 2500;
    bool interlaced = false;
    int channels = 0;
    std::string version = "1.0", author = "tester";
    int duration = 7;
    uint8_t isStream = 0;
    // Each block; blocks whose letter is S, U or X start a frame (its control entry).
    std::vector<std::vector<uint8_t>> blocks;
    int controlCount = -1;  // -1: one entry per picture block
    uint8_t channelRecords[3][16] = {};
};

inline std::vector<uint8_t> Build(const Movie& m) {
    std::vector<uint8_t> h(192, 0);
    std::memcpy(h.data(), m.version.data(), std::min<size_t>(m.version.size(), 7));
    Put32(h, 8, uint32_t(m.frames));
    Put32(h, 12, m.rate);
    Put32(h, 17, uint32_t(m.width));
    Put32(h, 21, uint32_t(m.height));
    h[26] = m.interlaced ? 1 : 0;
    h[27] = uint8_t(int8_t(m.channels));
    int pictures = 0;
    for (auto& b : m.blocks)
        if (b[0] == 'S' || b[0] == 'U' || b[0] == 'X') ++pictures;
    const int count = m.controlCount >= 0 ? m.controlCount : pictures;
    Put32(h, 28, uint32_t(count));
    Put32(h, 36, uint32_t(m.duration));
    h[40] = m.isStream;
    std::memcpy(h.data() + 64, m.author.data(), std::min<size_t>(m.author.size(), 119));
    const int channels = m.channels < 0 || m.channels > 3 ? 0 : m.channels;
    for (int c = 0; c < channels; ++c) h.insert(h.end(), m.channelRecords[c], m.channelRecords[c] + 16);
    const size_t tableAt = h.size();
    h.resize(h.size() + 8 * size_t(count), 0);
    // Control entries: the picture block and the first sound block before it.
    size_t at = h.size();
    int frame = 0;
    uint32_t firstSound = 0;
    for (auto& b : m.blocks) {
        if (b[0] == 'Z' || b[0] == 'A' || b[0] == 'B') {
            if (!firstSound) firstSound = uint32_t(at);
        } else if (b[0] == 'S' || b[0] == 'U' || b[0] == 'X') {
            if (frame < count) {
                Put32(h, tableAt + 8 * frame, uint32_t(at));
                Put32(h, tableAt + 8 * frame + 4, firstSound);
            }
            ++frame;
            firstSound = 0;
        }
        at += b.size();
    }
    for (auto& b : m.blocks) h.insert(h.end(), b.begin(), b.end());
    return h;
}

// The depth stream of a picture: the 48-byte depth header ("eki3", the depth range at 40 and
// 44) and the coded values, row by row. A value equal to the one before costs one bit (none
// when all are equal); any other is loaded whole.
inline std::vector<uint8_t> DepthStream(const std::vector<uint16_t>& depth, float nearZ, float farZ) {
    std::vector<uint8_t> out(48, 0);
    std::memcpy(out.data(), "eki3", 4);
    uint32_t bits;
    std::memcpy(&bits, &nearZ, 4);
    Put32(out, 40, bits);
    std::memcpy(&bits, &farZ, 4);
    Put32(out, 44, bits);
    const bool flat = std::all_of(depth.begin(), depth.end(), [&](uint16_t z) { return z == depth.front(); });
    // Operations 0 (repeat) and 5 (load): "0" and "10", the unused slope operations the
    // remaining prefix-free codes; a flat picture repeats with a code of no bits.
    const uint32_t codes[6] = {0, 3, 7, 15, 31, 1};
    const int lengths[6] = {flat ? 0 : 1, 3, 4, 5, 5, 2};
    BitWriter w;
    for (int k = 0; k < 6; ++k) w.Put(codes[k], 5), w.Put(uint32_t(lengths[k]), 3);
    w.Put(0, 4), w.Put(0, 4);
    w.Put(depth.empty() ? 0 : depth.front(), 16);
    for (size_t i = 1; i < depth.size() && !flat; ++i) {
        if (depth[i] == depth[i - 1]) {
            w.Put(codes[0], lengths[0]);
        } else {
            w.Put(codes[5], lengths[5]);
            w.Put(depth[i], 16);
        }
    }
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    return out;
}

// A picture as one frame: width x height pixels of four bytes each (blue, green, red, alpha),
// row by row as the frame is to hold them. Pixels go by vectors of four (of two when the width
// is not a multiple of four), each distinct vector one codebook entry. False when the picture
// cannot be written so: an odd width, or more distinct vectors than a codebook holds.
inline bool PictureFrame(int width, int height, const std::vector<uint32_t>& pixels, Frame& f) {
    constexpr size_t kMaxEntries = 4096;
    if (width <= 0 || height <= 0 || width % 2 != 0 || pixels.size() != size_t(width) * size_t(height)) return false;
    f = Frame{};
    f.width = width, f.height = height;
    f.ppv = width % 4 == 0 ? 4 : 2;
    const int W = width / f.ppv;
    std::map<Entry, uint16_t> index;
    f.codebook.push_back(Entry{});  // index 0 keeps what was there: never used
    f.indices.reserve(size_t(W) * size_t(height));
    // A vector like the one before it (most of a plain picture) takes its index without a search.
    Entry last{};
    int lastIndex = -1;
    for (int r = 0; r < height; ++r)
        for (int v = 0; v < W; ++v) {
            Entry e{};
            std::memcpy(e.data(), &pixels[size_t(r) * size_t(width) + size_t(v * f.ppv)], size_t(4 * f.ppv));
            if (lastIndex < 0 || e != last) {
                auto [at, fresh] = index.emplace(e, uint16_t(f.codebook.size()));
                if (fresh) f.codebook.push_back(e);
                if (f.codebook.size() > kMaxEntries) return false;
                last = e;
                lastIndex = at->second;
            }
            f.indices.push_back(uint16_t(lastIndex));
        }
    f.maxIndex = int(f.codebook.size()) - 1;
    return true;
}

// A still picture as one compressed picture file (pixels top row first), with its depths (one
// a pixel) when given. Empty when the picture cannot be written so (PictureFrame).
inline std::vector<uint8_t> StillPicture(int width, int height, const std::vector<uint32_t>& pixels,
                                         const std::vector<uint16_t>* depth = nullptr, float nearZ = 1,
                                         float farZ = 10000) {
    Frame f;
    if (!PictureFrame(width, height, pixels, f)) return {};
    std::vector<uint8_t> block = FrameBlock(f);
    if (depth) {
        // The depth stream follows the codebook data; the frame's data grows by it.
        const uint32_t data = uint32_t(block[1]) | uint32_t(block[2]) << 8 | uint32_t(block[3]) << 16 | uint32_t(block[4]) << 24;
        const uint32_t indexBytes = uint32_t(block[5]) | uint32_t(block[6]) << 8 | uint32_t(block[7]) << 16 | uint32_t(block[8]) << 24;
        const std::vector<uint8_t> stream = DepthStream(*depth, nearZ, farZ);
        Put32(block, 1 + 28, data - indexBytes);
        Put32(block, 1, uint32_t(data + stream.size()));
        block.insert(block.end(), stream.begin(), stream.end());
    }
    Movie m;
    m.width = width, m.height = height;
    m.blocks = {block};
    std::vector<uint8_t> file = Build(m);
    if (depth) Put32(file, 41, 1);
    return file;
}

// A film: each picture (pixels top row first; the player shows a frame's first row at the
// bottom, so the rows are written bottom up) one frame with its own codebook, shown at `rate`
// hundredths of frames a second. With soundRate above 0 every frame comes after a block of
// silence on sound channel 1 (16-bit mono samples at that rate, as long as the frame shows).
// Empty when a picture cannot be written (PictureFrame).
inline std::vector<uint8_t> Film(int width, int height, const std::vector<std::vector<uint32_t>>& pictures,
                                 uint32_t rate, int soundRate) {
    Movie m;
    m.width = width, m.height = height;
    m.frames = int(pictures.size());
    m.rate = rate;
    m.duration = rate ? int(pictures.size() * 100 / rate) : 0;
    if (soundRate > 0) {
        m.channels = 1;
        m.channelRecords[0][0] = 0;  // one channel less than it has
        m.channelRecords[0][1] = 16;
        for (int i = 0; i < 4; ++i) m.channelRecords[0][2 + i] = uint8_t(uint32_t(soundRate) >> (8 * i));
    }
    const size_t samples = rate && soundRate > 0 ? size_t(uint64_t(soundRate) * 100 / rate) : 0;
    for (const std::vector<uint32_t>& picture : pictures) {
        if (picture.size() != size_t(width) * size_t(height)) return {};
        std::vector<uint32_t> bottomUp(picture.size());
        for (int y = 0; y < height; ++y)
            std::memcpy(&bottomUp[size_t(y) * size_t(width)], &picture[size_t(height - 1 - y) * size_t(width)], size_t(width) * 4);
        Frame f;
        if (!PictureFrame(width, height, bottomUp, f)) return {};
        f.rate = int(rate);
        if (samples) m.blocks.push_back(SoundBlock('Z', std::vector<uint8_t>(samples * 2, 0)));
        m.blocks.push_back(FrameBlock(f));
    }
    return Build(m);
}

}  // namespace vexorawriter
