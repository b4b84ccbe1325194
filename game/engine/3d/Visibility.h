// The visibility cache of a location background: the screen is cut into cells of 16 x 16
// pixels, and each cell keeps the farthest depth of the painted background in it (in view-space
// units). A 3D point is hidden where it lies behind everything painted in its cell. The mask is
// built once per background from its depth data and kept in "data\Cache\<name>.vis".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/3d/mMatrix.h"

class Visibility {
public:
    static constexpr int kCell = 16;

    // Reads "data\Cache\<name up to its first '.'><suffix>.vis". 1 when the file is missing or
    // damaged (the mask is then empty and has to be made), 0 when it was read.
    int LoadCache(int unused, const char* name, const char* suffix);
    // Reads a cache file's bytes; false (the mask left empty) when they are damaged.
    bool ReadCache(const uint8_t* data, size_t size);
    // Writes the cache file; 1 written, 0 failed.
    int SaveCache(int unused, const char* name, const char* suffix);
    // The cache file's bytes (empty without a mask).
    std::vector<uint8_t> CacheBytes() const;
    // The mask of a background of width x height pixels whose 16-bit depth values (0 nearest,
    // 65535 nothing painted) run from nearDepth to farDepth; pitch is the row length in bytes.
    void CreateMask(int width, int height, int nearDepth, int farDepth, int pitch, const uint16_t* depth);
    // Folds an image drawn over the background (its own depth data, rows of width values) into
    // the cells it covers: a cell keeps the nearer of its depth and the image's.
    void MarkRect(int x, int y, int width, int height, const uint16_t* depth);
    // Non-zero when one of the points projects into a cell where something lies behind the
    // painted background's nearest plane; every point counts as visible without a mask.
    int TestPoints(int count, const float* points) const;
    // 1 when a point projects inside the screen with a depth of at least 1.0 and no deeper than
    // its cell's depth.
    int TestPoints2(int count, const float* points) const;
    bool HasMask() const { return columns > 0 && rows > 0; }
    // The cell's depth, or -1 outside the mask.
    float CellDepth(int column, int row) const;
    static std::string CachePath(const char* name, const char* suffix);

    int32_t locationId = 0;
    std::string name;
    mMatrix viewProjection{};
    float halfWidth = 400.0f, halfHeight = 300.0f;
    float scaleX = 1.0f, scaleY = 1.0f;  // screen to mask pixels

    int32_t columns = 0, rows = 0;
    float nearPlane = 0.0f, farPlane = 0.0f;
    std::vector<float> depths;  // column after column within each row

private:
    // Screen cell of a point, and its view depth; false when it falls outside the mask.
    bool Project(const float* point, int& column, int& row, float& depth) const;
    float Linear(uint16_t z) const { return nearPlane + (farPlane - nearPlane) * float(z) / 65535.0f; }
};
