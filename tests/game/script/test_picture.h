// An image visual holding a 24-bit picture whose pixel (x, y) holds x and y (each modulo 256)
// in its first two bytes: the magnifying lenses' tests read where a copy came from.
#pragma once

#include <cstdint>
#include <memory>

#include "game/engine/image/aImg.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

struct TestPicture {
    TestPicture(int width, int height) {
        visual.image = std::make_unique<aImage>();
        aImage& image = *visual.image;
        image.Create(24, 1, width, height, 0);
        image.format = 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = image.pixels + y * image.rowSize + x * 3;
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 7;
            }
    }
    int Pixel(int x, int y, int channel) const {
        return visual.image->pixels[y * visual.image->rowSize + x * 3 + channel];
    }
    aVisualObjectImage visual;
};
