// Fixed-width little-endian fields: a bounded reader over bytes in memory and field writers and
// readers on streams. Every read says whether the bytes were there; nothing reads past the end.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine3d/globals/math.h"
#include "engine3d/stream/stream.h"

class TFieldReader {
 public:
  TFieldReader(const uint8_t* data, int64_t size) : data_(data), size_(size) {}

  int64_t Left() const { return size_ - pos_; }
  int64_t Pos() const { return pos_; }
  bool AtEnd() const { return pos_ >= size_; }
  // False (and nothing consumed) when fewer than n bytes are left.
  bool Has(int64_t n) const { return n >= 0 && n <= Left(); }

  bool Skip(int64_t n) {
    if (!Has(n)) return false;
    pos_ += n;
    return true;
  }
  bool Bytes(void* out, int64_t n) {
    if (!Has(n)) return false;
    if (n) std::memcpy(out, data_ + pos_, static_cast<size_t>(n));
    pos_ += n;
    return true;
  }
  bool U32(uint32_t& v) {
    if (!Has(4)) return false;
    const uint8_t* p = data_ + pos_;
    v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    pos_ += 4;
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u;
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool U16(uint16_t& v) {
    if (!Has(2)) return false;
    v = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool U8(uint8_t& v) {
    if (!Has(1)) return false;
    v = data_[pos_++];
    return true;
  }
  bool F32(float& v) {
    uint32_t u;
    if (!U32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
  }
  bool Floats(float* out, int n) {
    if (!Has(int64_t(n) * 4)) return false;
    for (int i = 0; i < n; ++i) F32(out[i]);
    return true;
  }
  bool Vector(TVector& v) { return Floats(&v.x, 4); }
  bool Matrix(TMatrix& m) { return Floats(m.m, 16); }
  // A fixed field of n bytes into out[size]: always zero-terminated, cut when longer.
  bool Name(char* out, int size, int n) {
    if (!Has(n)) return false;
    const int keep = n < size - 1 ? n : size - 1;
    std::memcpy(out, data_ + pos_, static_cast<size_t>(keep));
    out[keep] = 0;
    pos_ += n;
    return true;
  }

 private:
  const uint8_t* data_;
  int64_t size_;
  int64_t pos_ = 0;
};

// Field writers and readers on a stream; the readers answer false on a short read.
inline bool StreamWriteI32(TStream& s, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  return s.Write(b, 4) == 4;
}
inline bool StreamWriteF32(TStream& s, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  return StreamWriteI32(s, static_cast<int32_t>(u));
}
inline bool StreamWriteMatrix(TStream& s, const TMatrix& m) {
  for (float f : m.m)
    if (!StreamWriteF32(s, f)) return false;
  return true;
}
inline bool StreamReadI32(TStream& s, int32_t& v) {
  uint8_t b[4];
  if (s.Read(b, 4) != 4) return false;
  v = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  return true;
}
inline bool StreamReadMatrix(TStream& s, TMatrix& m) {
  for (float& f : m.m) {
    int32_t v;
    if (!StreamReadI32(s, v)) return false;
    std::memcpy(&f, &v, 4);
  }
  return true;
}
