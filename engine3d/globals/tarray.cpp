// Shared array storage and the name hash.
#include "engine3d/globals/tarray.h"

#include <algorithm>

// The new block is filled before old is let go. If the request fails, old keeps its contents and
// its owner, so null can mean either a failed request or newBytes 0.
void* ReallocateArrayBuffer(void* old, unsigned long newBytes, unsigned long oldBytes) {
  void* fresh = nullptr;
  if (newBytes > 0) {
    fresh = __new__(newBytes);
    if (!fresh) return nullptr;
    if (old) std::memcpy(fresh, old, std::min(oldBytes, newBytes));
  }
  // A negative count marks a pointer the allocator refuses, which is left alone.
  if (old && __getinstancecount__(old) >= 0) __delete__(old);
  return fresh;
}

int32_t HashMix(int32_t a, int32_t b, int32_t c) {
  // Wrap-around arithmetic on unsigned values; right shifts keep the sign.
  auto sub = [](int32_t x, int32_t y, int32_t z) {
    return static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(y) - static_cast<uint32_t>(z));
  };
  auto shl = [](int32_t x, int s) { return static_cast<int32_t>(static_cast<uint32_t>(x) << s); };
  // Each step reads the values just updated above it, so reordering the lines changes every stored
  // or compared hash.
  a = sub(a, b, c) ^ (c >> 13);
  b = sub(b, a, c) ^ shl(a, 8);
  c = sub(c, a, b) ^ (b >> 13);
  a = sub(a, b, c) ^ (c >> 12);
  b = sub(b, a, c) ^ shl(a, 16);
  c = sub(c, a, b) ^ (b >> 5);
  a = sub(a, b, c) ^ (c >> 3);
  b = sub(b, a, c) ^ shl(a, 10);
  c = sub(c, a, b) ^ (b >> 15);
  return c;
}

namespace {
// Little-endian word of the name's bytes at pos; bytes at or after the end count as zero.
int32_t Word(const char* name, size_t n, size_t pos) {
  uint32_t w = 0;
  for (size_t k = 0; k < 4; ++k) {
    // The unsigned cast stops a byte of 0x80 or more from spreading ones into the higher bytes.
    uint32_t byte = pos + k < n ? static_cast<uint8_t>(name[pos + k]) : 0;
    w |= byte << (8 * k);
  }
  return static_cast<int32_t>(w);
}
}  // namespace

int32_t NameHash(const char* name) {
  const size_t n = std::strlen(name);
  if (n == 0) return 0;
  if (n < 4) {
    int32_t c[3] = {0, 0, 0};
    // Short names give one signed character per mix input: byte 0xE9 enters as -23.
    for (size_t k = 0; k < n; ++k) c[k] = static_cast<int8_t>(name[k]);
    return HashMix(c[0], c[1], c[2]);
  }
  uint32_t sum = 0;
  for (size_t g = 0; 12 * g < n; ++g) {
    int32_t a = Word(name, n, 12 * g);
    // A second or third word counts only if the name runs past its end: length 8 gives b = 0,
    // length 9 gives bytes 4 to 7.
    int32_t b = 12 * g + 8 < n ? Word(name, n, 12 * g + 4) : 0;
    int32_t c = 12 * g + 12 < n ? Word(name, n, 12 * g + 8) : 0;
    sum += static_cast<uint32_t>(HashMix(a, b, c));
  }
  return static_cast<int32_t>(sum);
}
