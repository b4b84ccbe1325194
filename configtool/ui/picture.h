// The picture the two dialogs show beside their choices: 250 x 250 pixels, 24 bits, drawn in
// code (a house on a hill under a night sky).
#pragma once

#include <cstdint>
#include <vector>

namespace config {

inline constexpr int kPictureSize = 250;

// Rows from the top, 3 bytes per pixel in red, green, blue order.
std::vector<uint8_t> DrawPicture();

}  // namespace config
