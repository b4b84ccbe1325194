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
// The same as the file `name` of the folder open as the descriptor `folder`. The temporary file
// "<name>.part" is made there exclusively and renamed onto the name, both relative to the folder
// and without following a link, so that a link at either name leads no byte elsewhere (a link
// at the name is replaced) and the folder stays the one opened, whatever its path leads to now.
bool WriteBmpFileAt(int folder, const std::string& name, const std::vector<uint32_t>& pixels, int width, int height);

}  // namespace platform
