/*
 * Turns integers and floats into four little-endian bytes and back on top of the virtual Write and
 * Read, so saved data does not depend on the machine's byte order. Floats travel as their bit
 * pattern through the integer helpers.
 */
#include "game/engine/3d/xStream.h"

bool xStream::WriteI32(int32_t v) {
    const uint32_t u = uint32_t(v);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    return Write(b, 4);
}

// On a failed read v keeps its old value.
bool xStream::ReadI32(int32_t& v) {
    uint8_t b[4];
    if (!Read(b, 4)) return false;
    v = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool xStream::WriteF32(float v) {
    int32_t u;
    std::memcpy(&u, &v, 4);
    return WriteI32(u);
}

bool xStream::ReadF32(float& v) {
    int32_t u;
    if (!ReadI32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
}

// Stops at the first failure; the values before it are already in the stream.
bool xStream::WriteFloats(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!WriteF32(v[i])) return false;
    return true;
}

bool xStream::ReadFloats(float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!ReadF32(v[i])) return false;
    return true;
}

bool xMemoryStream::Write(const void* data, int size) {
    if (size < 0 || (size > 0 && !data)) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
    return true;
}

// All or nothing: a request for more than Left() bytes copies nothing and leaves the position
// where it was.
bool xMemoryStream::Read(void* data, int size) {
    if (size < 0 || size_t(size) > Left() || (size > 0 && !data)) return false;
    if (size > 0) std::memcpy(data, bytes.data() + position, size_t(size));
    position += size_t(size);
    return true;
}
