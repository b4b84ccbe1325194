// A small movie for the tests that play whole movies: `count` frames of width x height pixels,
// each with its own codebook, and before frame k a stereo 16-bit 44100 Hz sound block of
// sound[k] on channel 1 (when given). The decoded pictures are kept, as the library shows them.
#pragma once

#include <cstring>
#include <vector>

#include "movieplayer/movie_writer.h"

struct TestMovie {
    moviewriter::Movie movie;
    int width, height;
    // Each frame as it shows, rows from the top, 0xRRGGBB (the first row in memory is the
    // picture's bottom row).
    std::vector<std::vector<uint32_t>> shown;

    TestMovie(int w, int h, int count, const std::vector<std::vector<int16_t>>& sound = {}) : width(w), height(h) {
        using namespace moviewriter;
        movie.width = w;
        movie.height = h;
        movie.frames = count;
        movie.rate = 1500;
        movie.channels = sound.empty() ? 0 : 1;
        movie.channelRecords[0][0] = 1, movie.channelRecords[0][1] = 16;
        movie.channelRecords[0][2] = 0x44, movie.channelRecords[0][3] = 0xAC;  // 44100
        for (int k = 0; k < count; ++k) {
            if (size_t(k) < sound.size()) {
                std::vector<uint8_t> pcm(sound[size_t(k)].size() * 2);
                std::memcpy(pcm.data(), sound[size_t(k)].data(), pcm.size());
                movie.blocks.push_back(SoundBlock('Z', pcm));
            }
            auto cb = RandomCodebook(8, uint32_t(300 + k));
            std::vector<uint16_t> map(size_t(w / 4) * h);
            for (size_t i = 0; i < map.size(); ++i) map[i] = uint16_t(1 + (i * 3 + k) % 8);
            const std::vector<uint32_t> picture = Paint(std::vector<uint32_t>(size_t(w) * h, 0), cb, map, w, h, 4);
            std::vector<uint32_t> out(picture.size());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) out[size_t(y) * w + x] = picture[size_t(h - 1 - y) * w + x] & 0xFFFFFF;
            shown.push_back(out);
            movie.blocks.push_back(FrameBlock(Frame{w, h, 4, 8, 1500, 'S', map, cb}));
        }
    }
    std::vector<uint8_t> Bytes() const { return moviewriter::Build(movie); }
};
