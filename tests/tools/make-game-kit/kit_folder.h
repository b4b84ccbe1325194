// The whole game folder written from the game's own manifest, for the tests that only read it.
#pragma once

#include <filesystem>

#include "kit.h"

namespace kit_test {

// CTest writes the folder once per build (the game_kit fixture) and names it in BW_GAME_KIT, its
// manifest beside it (the folder's name with ".manifest"); a
// test program run by hand writes its own the first time it is asked for, into a temporary
// folder removed when the program ends. Empty (and a failure reported) when it cannot be written.
const std::filesystem::path& WholeKit();

// The manifest the folder is written from (read from the shared folder's, else generated once).
const kit::Manifest& WholeManifest();

// The file or folder below root whose path is relative in any case, as the game finds it (the
// kit writes a name the scripts give in two cases once); the path as given when none is there.
std::filesystem::path Found(const std::filesystem::path& root, const std::filesystem::path& relative);

}  // namespace kit_test
