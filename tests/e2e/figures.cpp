/*
 * Picks out grey figures in a picture by testing each scanned pixel with LitGrey and growing
 * bounding boxes around hits in one pass, row by row. Separately, cameras are parsed from text
 * into a map, and one of them can carry a picture point back to the ground. The functions share no
 * state.
 */
#include "e2e/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

bool LitGrey(uint32_t c) {
    const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
    // Red and blue are compared only through green, so 0x607080 passes although they differ by
    // 0x20.
    return r > 0x50 && g > 0x50 && b > 0x50 && std::abs(r - g) < 0x20 && std::abs(g - b) < 0x20;
}

std::vector<Spot> Figures(const Picture& p, int kFewest, int kNarrowest) {
    constexpr int kStep = 1, kNear = 4;
    struct Group {
        double x = 0, y = 0;
        int n = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    std::vector<Group> groups;
    // The picture's one-pixel frame is left out.
    for (int y = 40; y < p.height - 2; y += kStep)
        for (int x = 2; x < p.width - 2; x += kStep) {
            if (!LitGrey(p.At(x, y))) continue;
            Group* g = nullptr;
            for (Group& h : groups)
                if (x >= h.left - kNear && x <= h.right + kNear && y >= h.top - kNear && y <= h.bottom + kNear) g = &h;
            if (!g) {
                // The box starts as this one pixel with a count of 0; the lines below then count
                // it.
                groups.push_back({0, 0, 0, x, y, x, y});
                g = &groups.back();
            }
            g->x += x, g->y += y, ++g->n;
            g->left = std::min(g->left, x), g->right = std::max(g->right, x);
            g->top = std::min(g->top, y), g->bottom = std::max(g->bottom, y);
        }
    std::vector<Spot> out;
    for (const Group& g : groups)
        if (g.n >= kFewest / (kStep * kStep) && g.right - g.left >= kNarrowest) {
            // Edges are inclusive, hence the + 1: columns 5 to 14 and rows 40 to 59 make 200, so
            // 51 pixels count as filled.
            const int box = ((g.right - g.left) / kStep + 1) * ((g.bottom - g.top) / kStep + 1);
            out.push_back({g.x / g.n, g.y / g.n, g.bottom - g.top, g.n * 4 > box, g.bottom});
        }
    return out;
}

std::map<std::string, Camera> ReadCameras(const std::filesystem::path& file) {
    std::map<std::string, Camera> out;
    std::ifstream in(file);
    std::string line, name;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("CAMERA ", 0) == 0) name = line.substr(7);
        // The name outlasts its line, so a later MATRIX under the same name replaces the earlier
        // camera.
        if (line != "MATRIX" || name.empty()) continue;
        Camera c;
        double w;
        for (double* row : {c.across, c.up, c.back, c.at}) {
            std::getline(in, line);
            std::istringstream(line) >> row[0] >> row[1] >> row[2] >> w;
        }
        out[name] = c;
    }
    return out;
}

std::pair<double, double> Unproject(const Camera& c, double sx, double sy, double height) {
    const double f = 400 / std::tan(22.5 * 3.14159265358979 / 180);
    const double x = (sx - 400) / f, y = -(sy - 300) / f;
    double d[3];
    // Back points away from the view, so it is subtracted.
    for (int i = 0; i < 3; ++i) d[i] = c.across[i] * x + c.up[i] * y - c.back[i];
    // From height 10 with d[1] = -0.5, height 0 gives t = 20.
    const double t = (height - c.at[1]) / d[1];
    return {c.at[0] + d[0] * t, c.at[2] + d[2] * t};
}

}  // namespace e2e
