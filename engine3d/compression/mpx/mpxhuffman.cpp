// Builds the two-level lookup tables of the Layer III Huffman codes, once for all decoders.
#include "engine3d/compression/mpx/mpxhuffman.h"

#include <cstddef>
#include <vector>

namespace {

// Expands the Huffman code lists into lookup tables indexed by upcoming stream bits. Build makes a
// first level of at most 8 bits plus sub-tables for longer codes, the constructor runs it once per
// distinct code set, and Tables holds the one shared instance, made on first use. The tables point
// into the store vectors, so a copied Built would still refer to the original's entries.
struct Built {
  std::vector<uint32_t> store[34];
  MpegHuffmanTable tables[32];
  MpegHuffmanTable count1[2];

  static void Build(const MpegHuffmanCodes& c, bool quads, std::vector<uint32_t>& out, int* firstBits) {
    const int n = quads ? 16 : c.size * c.size;
    int maxLen = 0;
    for (int i = 0; i < n; ++i) maxLen = c.len[i] > maxLen ? c.len[i] : maxLen;
    const int w = maxLen < 8 ? maxLen : 8;
    *firstBits = w;
    out.assign(static_cast<size_t>(1) << w, 0);
    // Entry layout: y in bits 0-3, x in bits 4-7, code bits used from bit 8 up. A quad keeps its
    // whole index, 0-15, in x.
    auto leaf = [&](int i, int used) -> uint32_t {
      const int x = quads ? i : i / c.size;
      const int y = quads ? 0 : i % c.size;
      return static_cast<uint32_t>((y & 15) | ((x & 15) << 4) | (used << 8));
    };
    // codes that fit the first level
    for (int i = 0; i < n; ++i) {
      const int len = c.len[i];
      if (len > w) continue;
      // A short code owns every index that starts with it: code 101 of length 3 with w = 8 fills
      // entries 160 to 191.
      const uint32_t base = static_cast<uint32_t>(c.code[i]) << (w - len);
      for (uint32_t s = 0; s < (1u << (w - len)); ++s) out[base + s] = leaf(i, len);
    }
    // longer codes: one sub-table per first-level prefix, as wide as its longest code needs,
    // laid out in the order of the prefixes
    const auto prefixOf = [&](int i) { return static_cast<uint32_t>(c.code[i]) >> (c.len[i] - w); };
    std::vector<int> sub(static_cast<size_t>(1) << w, 0);
    for (int i = 0; i < n; ++i)
      if (c.len[i] > w && c.len[i] - w > sub[prefixOf(i)]) sub[prefixOf(i)] = c.len[i] - w;
    std::vector<uint32_t> offset(sub.size(), 0);
    for (uint32_t prefix = 0; prefix < sub.size(); ++prefix) {
      if (!sub[prefix]) continue;
      offset[prefix] = static_cast<uint32_t>(out.size());
      out.resize(out.size() + (static_cast<size_t>(1) << sub[prefix]), 0);
      // The offset lies below the width at bit 16, so it must stay under 65536.
      out[prefix] = kMpegHuffLink | offset[prefix] | (static_cast<uint32_t>(sub[prefix]) << 16);
    }
    for (int i = 0; i < n; ++i) {
      const int len = c.len[i];
      if (len <= w) continue;
      const uint32_t prefix = prefixOf(i);
      const int rest = len - w;
      const uint32_t low = static_cast<uint32_t>(c.code[i]) & ((1u << rest) - 1);
      // Shorter codes repeat here too: with 3 bits left in a 5-bit sub-table a code fills 4
      // entries, each recording 3 used bits, not the prefix.
      const uint32_t base = low << (sub[prefix] - rest);
      for (uint32_t s = 0; s < (1u << (sub[prefix] - rest)); ++s) out[offset[prefix] + base + s] = leaf(i, rest);
    }
  }

  Built() {
    static const int linbits[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    1, 2, 3, 4, 6, 8, 10, 13, 4, 5, 6, 7, 8, 9, 11, 13};
    for (int t : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 24}) {
      int fb = 0;
      Build(kMpegHuffmanCodes[t], false, store[t], &fb);
      // Take the pointer only after Build, because growing the vector can move its entries.
      tables[t] = {store[t].data(), fb, 0, 0};
    }
    for (int t = 0; t < 32; ++t) {
      // Selectors 16-23 share one code set and 24-31 another, differing in linbits: 16 and 20 use
      // the same entries with 1 and 6.
      const int src = t >= 24 ? 24 : t >= 16 ? 16 : t;
      if (src == 0 || src == 4 || src == 14) {
        tables[t] = {nullptr, 0, 0, 0};
        continue;
      }
      tables[t] = tables[src];
      tables[t].linbits = linbits[t];
      tables[t].kind = t >= 16 ? 3 : (t <= 6 ? 1 : 2);
    }
    for (int q = 0; q < 2; ++q) {
      int fb = 0;
      Build(kMpegHuffmanCodes[32 + q], true, store[32 + q], &fb);
      count1[q] = {store[32 + q].data(), fb, 0, 1};
    }
  }
};

const Built& Tables() {
  static const Built b;
  return b;
}

}  // namespace

// Selectors wrap to 0-31; 0, 4 and 14 return a table with null entries.
const MpegHuffmanTable& MpegHuffmanTableFor(int tableSelect) { return Tables().tables[tableSelect & 31]; }
const MpegHuffmanTable& MpegHuffmanCount1(int select) { return Tables().count1[select & 1]; }
