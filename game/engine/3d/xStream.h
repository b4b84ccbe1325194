// The 3D layer's stream: the base every saved 3D object writes and reads its state through,
// a stream over memory, and little-endian field helpers.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

class xStream {
public:
    virtual ~xStream() = default;
    // True when all size bytes were written.
    virtual bool Write(const void* data, int size) = 0;
    // True when all size bytes were read.
    virtual bool Read(void* data, int size) = 0;

    // Fixed-width little-endian fields.
    bool WriteI32(int32_t v);
    bool WriteF32(float v);
    bool WriteU8(uint8_t v) { return Write(&v, 1); }
    bool ReadI32(int32_t& v);
    bool ReadF32(float& v);
    bool ReadU8(uint8_t& v) { return Read(&v, 1); }
    bool WriteFloats(const float* v, int n);
    bool ReadFloats(float* v, int n);
};

// A stream over a byte buffer: writes append, reads take from the read position on.
class xMemoryStream : public xStream {
public:
    xMemoryStream() = default;
    xMemoryStream(const void* data, size_t size)
        : bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}
    bool Write(const void* data, int size) override;
    bool Read(void* data, int size) override;
    size_t Left() const { return bytes.size() - position; }

    std::vector<uint8_t> bytes;
    size_t position = 0;
};
