// What the pictures of the kit's views show of the player's figure, and where on the ground that
// puts him: the figures' groups of lit grey pixels, and the cameras of a space's location file
// that the pictures are drawn from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "e2e/player.h"

namespace e2e {

struct Spot {
    double x = 0, y = 0;
    int height = 0;       // of the figure's group of pixels
    bool filled = false;  // its pixels fill much of its box
    int bottom = 0;       // its lowest row: the figure's feet
};

// A pixel of the kit's lit grey figures (see LitGreyPixels).
bool LitGrey(uint32_t c);

// The figures the picture shows below the location's name, inside its frame: the middle of each
// group of lit grey pixels that lie near each other, big and wide groups only (not the thin
// outlines of the kit's overlay pictures): at least `fewest` pixels and `narrowest` + 1 columns.
std::vector<Spot> Figures(const Picture& p, int fewest = 12, int narrowest = 3);

// A camera of the space's location file: its axes (across, up, and back from where it looks)
// and its place.
struct Camera {
    double across[3], up[3], back[3], at[3];
};

// The cameras of the kit's location file, by name.
std::map<std::string, Camera> ReadCameras(const std::filesystem::path& file);

// Where across the ground a point of the picture lies, at a height: the ray from the camera
// through it (45 degrees high, the picture 800 by 600) met with that height.
std::pair<double, double> Unproject(const Camera& c, double sx, double sy, double height);

}  // namespace e2e
