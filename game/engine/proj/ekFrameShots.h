// Pictures of what the game presented, for runs without a display: every so many frames the
// presented frame is written as a 32-bit BMP into a folder (BRACKWOOD_SAVE_FRAMES names it).
// For long runs, BRACKWOOD_MEMORY_EVERY=N prints the resident memory every N frames.
#pragma once

#include <cstdint>

namespace ekFrameShots {

// Reads BRACKWOOD_SAVE_FRAMES (the folder) and BRACKWOOD_SAVE_EVERY (frames between pictures,
// 50 when unset; off when the folder is not set), and BRACKWOOD_MEMORY_EVERY.
void Configure();
// Called before a frame is drawn and after it was presented.
void BeforeFrame(uint32_t frameNumber);
void AfterFrame(uint32_t frameNumber);

}  // namespace ekFrameShots
