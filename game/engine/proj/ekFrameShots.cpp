#include "game/engine/proj/ekFrameShots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/kernel/thread.h"
#include "platform/testing.h"

namespace ekFrameShots {
namespace {

std::string gFolder;
uint32_t gEvery = 50;
uint32_t gMemoryEvery = 0;
bool gArmed = false;

bool Wanted(uint32_t frameNumber) { return !gFolder.empty() && (frameNumber + 1) % gEvery == 0; }

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

void Configure() {
    const char* folder = std::getenv("BRACKWOOD_SAVE_FRAMES");
    gFolder = folder ? folder : "";
    gEvery = 50;
    if (const char* every = std::getenv("BRACKWOOD_SAVE_EVERY")) {
        const unsigned long n = std::strtoul(every, nullptr, 10);
        if (n > 0 && n < 1000000) gEvery = static_cast<uint32_t>(n);
    }
    gMemoryEvery = 0;
    if (const char* every = std::getenv("BRACKWOOD_MEMORY_EVERY")) {
        const unsigned long n = std::strtoul(every, nullptr, 10);
        if (n > 0 && n < 100000000) gMemoryEvery = static_cast<uint32_t>(n);
    }
    if (!gFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(gFolder, ec);
        if (ec) {
            std::fprintf(stderr, "Cannot create the folder for frame pictures %s: %s\n", gFolder.c_str(),
                         ec.message().c_str());
            gFolder.clear();
        }
    }
}

void BeforeFrame(uint32_t frameNumber) {
    if (!Wanted(frameNumber)) return;
    platform::testing::CapturePresentedFrames(true);
    gArmed = true;
}

void AfterFrame(uint32_t frameNumber) {
    if (gMemoryEvery && (frameNumber + 1) % gMemoryEvery == 0) {
        std::printf("frame %u: resident %zu kB\n", frameNumber + 1, platform::ResidentMemoryBytes() / 1024);
        std::fflush(stdout);
    }
    if (!gArmed) return;
    gArmed = false;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    const bool have = platform::testing::PresentedFrame(&pixels, &w, &h);
    platform::testing::CapturePresentedFrames(false);
    if (!have) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05u.bmp", frameNumber + 1);
    const std::string path = (std::filesystem::path(gFolder) / name).string();
    if (!WriteBmp(path, pixels, w, h)) std::fprintf(stderr, "Cannot write the frame picture %s\n", path.c_str());
}

bool WriteBmp(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return false;
    const uint32_t imageBytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageBytes);  // file size
    Put32(out, 0);                // reserved
    Put32(out, 54);               // offset of the pixels
    Put32(out, 40);               // info header size
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(-height));  // negative: rows top-down
    Put16(out, 1);                // planes
    Put16(out, 32);               // bits per pixel
    Put32(out, 0);                // no compression
    Put32(out, imageBytes);
    Put32(out, 2835);             // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) Put32(out, pixels[i]);  // B, G, R, A
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace ekFrameShots
