// Writers of the loader's binary files for the tests: fields in little-endian order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace loadertest {

// Builds a binary record by chaining: each writer appends to s and returns the object itself, so a
// chain of calls reads like the layout of the record.
struct Bytes {
  std::string s;

  Bytes& Raw(const std::string& text) { return s += text, *this; }
  // The shifts work on the unsigned value, so negative numbers are written as two's complement: 1
  // becomes 01 00 00 00 and -1 becomes FF FF FF FF. The byte order does not depend on the machine.
  Bytes& I32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& U16(uint16_t v) { return s += static_cast<char>(v & 0xFF), s += static_cast<char>(v >> 8), *this; }
  Bytes& U8(uint8_t v) { return s += static_cast<char>(v), *this; }
  Bytes& F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(static_cast<int32_t>(u));
  }
  // A fixed field of n bytes holding text (cut to n, zero-padded).
  Bytes& Name(const std::string& text, size_t n) {
    // A text of n or more characters fills the field completely and leaves no terminating zero.
    std::string f = text.substr(0, n);
    f.resize(n, '\0');
    return s += f, *this;
  }
  Bytes& Zero(size_t n) { return s.append(n, '\0'), *this; }
  Bytes& Vector(float x, float y, float z, float w = 1.0f) { return F32(x).F32(y).F32(z).F32(w); }
  // Identity rotation in the first three rows, with the translation in the fourth.
  Bytes& Matrix(float tx = 0, float ty = 0, float tz = 0) {
    Vector(1, 0, 0, 0).Vector(0, 1, 0, 0).Vector(0, 0, 1, 0);
    return Vector(tx, ty, tz, 1);
  }
  Bytes& Append(const Bytes& b) { return s += b.s, *this; }
};

struct SurfaceLayout {
  int32_t material, firstFace, faceCount, firstVertex, vertexCount;
};

// The defaults describe a valid mesh of one triangle and one surface without material. A test
// changes only the fields it is about.
struct MeshLayout {
  uint32_t flags = 0;
  int32_t parent = -1;
  float tx = 0, ty = 0, tz = 0;
  int vertices = 3;
  int written = -1;  // vertices actually written; -1: all of them
  // The length is given explicitly because the text contains zero bytes, at the first of which a
  // plain literal would end.
  std::string faces = std::string("\0\0\1\0\2\0", 6);  // one face 0 1 2
  int faceCount = 1;
  SurfaceLayout surfaces[2] = {{-1, 0, 1, 0, 3}, {0, 0, 1, 0, 3}};
  int surfaceCount = 1;
};

// A mesh record; flag 0x40 needs lod to be appended by the caller.
inline Bytes MeshRecord(const MeshLayout& m) {
  Bytes b;
  b.I32(static_cast<int32_t>(m.flags)).Matrix(m.tx, m.ty, m.tz).Vector(0, 0, 0).Vector(-1, -1, -1).Vector(1, 1, 1);
  // The words 11 to 14 differ from each other so that a test can see which one landed in which
  // field.
  b.I32(m.parent).I32(1).I32(11).I32(12).I32(13).I32(14).Zero(26);
  b.I32(m.vertices).I32(m.faceCount).I32(m.surfaceCount);
  // With written below vertices, the header promises more than the data holds.
  for (int i = 0; i < (m.written < 0 ? m.vertices : m.written); ++i) {
    b.Vector(float(i), 0, 0).Vector(0, 1, 0, 0);
    for (int k = 0; k < 8; ++k) b.F32(0.5f);
  }
  b.Raw(m.faces);
  for (int i = 0; i < m.surfaceCount; ++i) {
    const SurfaceLayout& s = m.surfaces[i];
    b.I32(0).I32(s.material).I32(s.firstFace).I32(s.faceCount).I32(s.firstVertex).I32(s.vertexCount);
  }
  return b;
}

inline Bytes Entry(const std::string& tag, const std::string& name, const Bytes& record) {
  Bytes b;
  return b.Raw(tag).Name(name, 64).Append(record), b;
}

inline Bytes MaterialEntry(const std::string& name, const std::string& texture) {
  Bytes b;
  b.Raw("MAT0").Name(name, 32).Name(texture, 32);
  b.Vector(0.1f, 0.2f, 0.3f).Vector(1, 1, 1).Vector(0, 0, 0).Vector(0, 0, 0).F32(8.0f).I32(77).Zero(20);
  return b;
}

inline Bytes ShaderEntry(const std::string& name, int stages, const std::string& texture, uint8_t mode) {
  Bytes b;
  b.Raw("SHD0").Name(name, 32).I32(stages).Vector(0, 0, 0).Vector(1, 1, 1).Vector(0, 0, 0).Vector(0, 0, 0);
  b.F32(2.0f).I32(5).Zero(16);
  // Eight stage slots of 48 bytes are written whatever the stage count says, and only the first
  // one names a texture.
  for (int k = 0; k < 8; ++k) b.Name(k == 0 ? texture : "", 32).U8(1).U8(mode).Zero(14);
  return b;
}

}  // namespace loadertest
