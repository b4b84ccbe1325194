// Frame pictures: 32-bit top-down BMP files, written whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes width x height pixels (0xAARRGGBB, rows from the top) as a 32-bit BMP at the host path.
// The file is written beside its place and renamed onto it, so a reader never sees half of it.
// False when there are fewer pixels than the size or the file cannot be written.
bool WriteBmpFile(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height);

}  // namespace platform
