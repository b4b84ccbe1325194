/*
 * Takes pictures of chosen frames by switching the platform's frame capture on just before such a
 * frame and off after it. Configure reads the environment; BeforeFrame and AfterFrame then work as
 * a pair around one frame, joined by gArmed. An empty gFolder turns the pictures off, and a folder
 * that cannot be made or opened ends in that same state. The memory line in AfterFrame needs no
 * folder.
 */
#include "game/engine/proj/ekFrameShots.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/common/bmp_file.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/thread.h"
#include "platform/testing.h"

namespace ekFrameShots {
namespace {

std::string gFolder;
int gFolderFd = -1;  // the pictures' folder, opened once: every picture is written relative to it
uint32_t gEvery = 50;
uint32_t gMemoryEvery = 0;
bool gArmed = false;

// Frame numbers start at 0 while the pictures count from 1: with gEvery at 50, frames 49 and 99
// are wanted and become frame-00050.bmp and frame-00100.bmp.
bool Wanted(uint32_t frameNumber) { return !gFolder.empty() && (frameNumber + 1) % gEvery == 0; }

}  // namespace

void Configure() {
    const char* folder = std::getenv("BRACKWOOD_SAVE_FRAMES");
    gFolder = folder ? folder : "";
    gEvery = static_cast<uint32_t>(platform::EnvironmentNumber("BRACKWOOD_SAVE_EVERY", 1, 999999).value_or(50));
    gMemoryEvery =
        static_cast<uint32_t>(platform::EnvironmentNumber("BRACKWOOD_MEMORY_EVERY", 1, 99999999).value_or(0));
    if (!gFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(gFolder, ec);
        if (ec) {
            std::fprintf(stderr, "Cannot create the folder for frame pictures %s: %s\n", gFolder.c_str(),
                         ec.message().c_str());
            gFolder.clear();
        }
    }
    // A repeated Configure closes the earlier folder here, so no descriptor is left behind.
    if (gFolderFd >= 0) close(gFolderFd);
    gFolderFd = -1;
    if (!gFolder.empty()) {
        gFolderFd = open(gFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (gFolderFd < 0) {
            std::fprintf(stderr, "Cannot open the folder for frame pictures %s\n", gFolder.c_str());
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
    // Capture goes off before the test of have, so a frame that gave no pixels does not leave it
    // running.
    platform::testing::CapturePresentedFrames(false);
    if (!have) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05u.bmp", frameNumber + 1);
    const std::string path = (std::filesystem::path(gFolder) / name).string();
    if (!platform::WriteBmpFileAt(gFolderFd, name, pixels, w, h)) std::fprintf(stderr, "Cannot write the frame picture %s\n", path.c_str());
}

}  // namespace ekFrameShots
