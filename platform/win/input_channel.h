// The input channel, a testing aid: when BRACKWOOD_INPUT names a file or a FIFO, every line
// written to it becomes host input events pushed on SDL's own queue, so that they take the path
// of a person's keys, mouse and window events. Lines are read without blocking whenever the
// event queue is pumped; `wait` and `sleep` lines hold back the lines after them, and `picture`
// lines write the next presented frame to a file. docs/formats.md describes the lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The longest step the game's world takes in one frame; a `sleep` counts each frame's time up to
// it, so a key held for a time moves the figure as far however slowly the frames come.
inline constexpr unsigned kLongestWorldStepMs = 100;

// Reads what arrived and runs the lines up to the first wait still running or the first line that
// pushed an event; true in that last case, when the pump translates that event and calls again.
// Called by the event pump before it takes SDL's queue.
bool InputChannelPump();

// True when a picture of the frame being presented is asked for.
bool InputChannelWantsPicture();
// Called once a frame was presented: counts it for `wait` and writes the pictures asked for from
// its pixels (0xAARRGGBB, rows from the top; null when none was wanted).
void InputChannelPresented(const std::vector<uint32_t>* pixels, int width, int height);

// Reads this file instead of the one BRACKWOOD_INPUT names (empty: none), from its start, with a
// fresh state; for tests.
void InputChannelUse(const std::string& path);

}  // namespace platform
