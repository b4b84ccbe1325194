// Layer III Huffman tables: the code lists and the lookup tables built from them once.
#pragma once

#include <cstdint>

// Code words of one table: size x size pairs (x major), or 16 quadruples for the count1 tables.
struct MpegHuffmanCodes {
  int size;
  const uint16_t* code;
  const uint8_t* len;
};
// Indexed by table number: 1-15 (not 4, 14), 16 and 24 (shared by 17-23 and 25-31), 32 and 33
// (count1 tables A and B).
extern const MpegHuffmanCodes kMpegHuffmanCodes[34];

// Lookup entry: a leaf holds y (bits 0-3), x (bits 4-7) and the bits it consumes at its level
// (bits 8-15); a link (bit 31) holds the offset of its sub-table (bits 0-15) and the sub-table's
// width (bits 16-20).
inline constexpr uint32_t kMpegHuffLink = 0x80000000u;

struct MpegHuffmanTable {
  const uint32_t* lookup;  // null: the table has no codes (all pairs decode as 0, 0)
  int firstBits;           // bits looked at by the first level
  int linbits;
  int kind;                // 0 no codes, 1 single lookup, 2 with sub-tables, 3 sub-tables and linbits
};

// table_select 0-31; count1 tables by count1table_select 0 (A) or 1 (B).
const MpegHuffmanTable& MpegHuffmanTableFor(int tableSelect);
const MpegHuffmanTable& MpegHuffmanCount1(int select);
