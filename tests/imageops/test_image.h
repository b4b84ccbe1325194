// Test images: pixel rows with a pitch wider than the row, inside a buffer with canary bytes
// before, between and after the rows, so that any write outside the image shows.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "imageops/vecPaint.h"

class TestImage {
public:
    static constexpr int kMargin = 64;
    static constexpr uint8_t kCanary = 0xA5;

    // extraPitch bytes of padding after every row (need not be a multiple of 4).
    TestImage(int width, int height, int extraPitch = 12)
        : width_(width), height_(height), pitch_(width * 4 + extraPitch),
          buf_(size_t(2 * kMargin + (height > 0 ? height : 0) * pitch_), kCanary) {}

    CvecPaintContext Ctx() { return {buf_.data() + kMargin, pitch_}; }
    uint8_t* Pixel(int x, int y) { return buf_.data() + kMargin + y * pitch_ + 4 * x; }
    const uint8_t* Pixel(int x, int y) const { return buf_.data() + kMargin + y * pitch_ + 4 * x; }
    uint32_t Value(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, Pixel(x, y), 4);
        return v;
    }
    void Set(int x, int y, uint32_t v) { std::memcpy(Pixel(x, y), &v, 4); }

    void Randomize(std::mt19937& rng) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < 4 * width_; ++x) Pixel(0, y)[x] = uint8_t(rng());
    }
    // Random bytes drawn mostly from the extremes, where saturation and rounding matter.
    void RandomizeEdgy(std::mt19937& rng) {
        static const uint8_t picks[] = {0, 1, 2, 3, 4, 63, 64, 127, 128, 191, 252, 253, 254, 255};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < 4 * width_; ++x)
                Pixel(0, y)[x] = rng() % 2 ? uint8_t(rng()) : picks[rng() % sizeof picks];
    }
    void Fill(uint32_t v) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) Set(x, y, v);
    }

    // True when every byte outside the width x height pixels still holds the canary.
    bool CanariesIntact() const {
        for (size_t i = 0; i < buf_.size(); ++i) {
            const long off = long(i) - kMargin;
            const bool inside = off >= 0 && off < long(height_) * pitch_ && off % pitch_ < 4 * width_;
            if (!inside && buf_[i] != kCanary) return false;
        }
        return true;
    }

    bool SamePixels(const TestImage& o) const {
        for (int y = 0; y < height_; ++y)
            if (std::memcmp(Pixel(0, y), o.Pixel(0, y), size_t(4 * width_)) != 0) return false;
        return true;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_, pitch_;
    std::vector<uint8_t> buf_;
};
