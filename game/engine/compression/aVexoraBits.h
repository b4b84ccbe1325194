// Bit reader of the compressed picture streams: bits are taken from consecutive bytes, least
// significant bit first, and a field of n bits is read least significant bit first. Every read
// fetches one little-endian 64-bit word at the current byte, so a field costs one load and a
// shift. The reader never touches a byte at or beyond the end it was given: those bytes read
// as zero, and a read that uses them marks the stream as overrun so that the caller can refuse
// a frame whose stream is shorter than its contents claim.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the 64-bit fetch relies on a little-endian host");

class aVexoraBits {
public:
    aVexoraBits(const uint8_t* data, size_t length) : data_(data), length_(length), limit_(uint64_t(length) * 8) {}

    // The next n bits (0..32) without consuming them.
    uint32_t Peek(int n) const {
        if (n == 0) return 0;
        uint64_t word = Fetch(size_t(pos_ >> 3));
        uint64_t value = word >> (pos_ & 7);
        return uint32_t(value & ((uint64_t(1) << n) - 1));
    }
    void Skip(int n) {
        pos_ += uint64_t(n);
        if (pos_ > limit_) overrun_ = true;
    }
    uint32_t Read(int n) {
        uint32_t v = Peek(n);
        Skip(n);
        return v;
    }
    uint32_t Bit() {
        // One byte is enough for one bit.
        const uint32_t v = pos_ < limit_ ? (data_[pos_ >> 3] >> (pos_ & 7)) & 1u : 0u;
        Skip(1);
        return v;
    }

    bool Overrun() const { return overrun_; }
    uint64_t Position() const { return pos_; }

private:
    uint64_t Fetch(size_t at) const {
        uint64_t word = 0;
        if (at + 8 <= length_) {
            std::memcpy(&word, data_ + at, 8);
            return word;  // little-endian host: bytes in stream order
        }
        for (size_t i = 0; i < 8 && at + i < length_; ++i) word |= uint64_t(data_[at + i]) << (8 * i);
        return word;
    }

    const uint8_t* data_;
    size_t length_;
    uint64_t limit_;
    uint64_t pos_ = 0;
    bool overrun_ = false;
};

// Number of significant bits of v (0 for 0): the width of literal indices for a largest index v.
inline int aVexoraBitLength(uint32_t v) {
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}
