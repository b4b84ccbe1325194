/*
 * Keeps a coarse grid of scene depths, one value per square block of depth-image pixels, and tests
 * whether points are hidden behind the scene. The grid comes from a depth image or from a cache
 * file, and MarkRect can then pull cells nearer. The point tests project world points through
 * viewProjection into a cell and look at its depth, so the matrix and screen scale must belong to
 * the view the mask was made for. Loading or creating first discards the old mask, so a failure
 * leaves none.
 */
#include "game/engine/3d/Visibility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/stream/stream.h"
#include "engine3d/system/log.h"
#include "game/engine/3d/xStream.h"
#include "platform/kernel/file.h"

namespace {

constexpr char kMagic[4] = {'W', 'V', 'I', 'S'};
constexpr int32_t kVersion = 1;
// Bounds the grid for both a loaded file and a new mask.
constexpr int32_t kMaxCells = 1 << 20;

// Fails only when the file cannot be opened. A short or empty read still returns true, with data
// cut to the bytes received, and is left for ReadCache to reject.
bool ReadFile(const std::string& path, std::vector<uint8_t>& data) {
    TFileStream f;
    if (f.Open(path.c_str(), smRead) != 0 || !f.Opened()) return false;
    const int size = f.GetSize();
    data.resize(size > 0 ? size_t(size) : 0);
    const int got = size > 0 ? f.Read(data.data(), size) : 0;
    f.Close();
    data.resize(got > 0 ? size_t(got) : 0);
    return true;
}

}  // namespace

std::string Visibility::CachePath(const char* n, const char* suffix) {
    std::string base = n ? n : "";
    const size_t dot = base.find('.');
    if (dot != std::string::npos) base.resize(dot);
    return "data\\Cache\\" + base + (suffix ? suffix : "") + ".vis";
}

// Returns 0 when the mask was loaded and 1 when it has to be made. A file that cannot be opened is
// not logged, a damaged one is.
int Visibility::LoadCache(int, const char* n, const char* suffix) {
    const std::string path = CachePath(n, suffix);
    name = n ? n : "";
    columns = rows = 0;
    depths.clear();
    std::vector<uint8_t> data;
    if (!ReadFile(path, data)) return 1;
    if (ReadCache(data.data(), data.size())) return 0;
    pLog->Add("Visibility::LoadCache error: '%s' is damaged; the mask is made again.", path.c_str());
    return 1;
}

bool Visibility::ReadCache(const uint8_t* data, size_t size) {
    columns = rows = 0;
    depths.clear();
    xMemoryStream s(data, size);
    char magic[4];
    int32_t version = 0, c = 0, r = 0;
    float nearDepth = 0, farDepth = 0;
    const bool head = s.Read(magic, 4) && std::memcmp(magic, kMagic, 4) == 0 && s.ReadI32(version) &&
                      version == kVersion && s.ReadI32(c) && s.ReadI32(r) && s.ReadF32(nearDepth) && s.ReadF32(farDepth);
    // The product is formed in 64 bits because 65536 by 65536 cells would overflow 32. The rest of
    // the file must be exactly four bytes per cell.
    if (!head || c <= 0 || r <= 0 || int64_t(c) * r > kMaxCells || s.Left() != size_t(c) * size_t(r) * 4) return false;
    std::vector<float> d(size_t(c) * size_t(r));
    if (!s.ReadFloats(d.data(), int(d.size()))) return false;
    // The members change together once everything has been read, so the grid size and the depths
    // always agree.
    columns = c, rows = r, nearPlane = nearDepth, farPlane = farDepth, depths = std::move(d);
    return true;
}

// The order of the fields must match ReadCache. The header takes 24 bytes, so 40 by 30 cells give
// 24 + 4800 = 4824 bytes.
std::vector<uint8_t> Visibility::CacheBytes() const {
    if (!HasMask()) return {};
    xMemoryStream s;
    s.Write(kMagic, 4), s.WriteI32(kVersion), s.WriteI32(columns), s.WriteI32(rows);
    s.WriteF32(nearPlane), s.WriteF32(farPlane), s.WriteFloats(depths.data(), int(depths.size()));
    return std::vector<uint8_t>(s.bytes.begin(), s.bytes.end());
}

int Visibility::SaveCache(int, const char* n, const char* suffix) {
    if (!HasMask()) return 0;
    const std::vector<uint8_t> bytes = CacheBytes();
    // Writing beside the old cache and replacing it at the end keeps the old one intact if the
    // write fails.
    const std::string path = CachePath(n, suffix), temporary = path + ".tmp";
    mkdir_win("data"), mkdir_win("data\\Cache");
    TFileStream f;
    if (f.Open(temporary.c_str(), smWrite) != 0 || !f.Opened()) {
        pLog->Add("Visibility::SaveCache error: '%s' cannot be written.", path.c_str());
        return 0;
    }
    const int wrote = f.Write(bytes.data(), int(bytes.size()));
    f.Close();
    if (wrote != int(bytes.size()) || !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        pLog->Add("Visibility::SaveCache error: '%s' cannot be written.", path.c_str());
        remove_win(temporary.c_str());
        return 0;
    }
    return 1;
}

void Visibility::CreateMask(int width, int height, int nearDepth, int farDepth, int pitch, const uint16_t* depth) {
    columns = rows = 0;
    depths.clear();
    // The pitch counts bytes, not pixels, and a row needs at least two bytes per pixel.
    if (width <= 0 || height <= 0 || !depth || pitch < width * 2) return;
    // Rounds up so a partly filled last cell counts: a width of kCell + 1 gives two columns.
    columns = (width + kCell - 1) / kCell;
    rows = (height + kCell - 1) / kCell;
    if (int64_t(columns) * rows > kMaxCells) {
        columns = rows = 0;
        return;
    }
    nearPlane = float(nearDepth), farPlane = float(farDepth);
    // Cells start at the near plane and can only grow. A cell still at that value holds nothing
    // farther away, which is what TestPoints looks for.
    depths.assign(size_t(columns) * size_t(rows), nearPlane);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(depth) + size_t(y) * size_t(pitch));
        float* cells = depths.data() + size_t(y / kCell) * size_t(columns);
        for (int x = 0; x < width; ++x) {
            float& cell = cells[x / kCell];
            // The farthest pixel decides, so a point seen through a small gap in a cell is not
            // taken for hidden.
            cell = std::max(cell, Linear(row[x]));
        }
    }
}

// Lowers the covered cells to the image's depth where that is nearer: a cell at 50 becomes 30 if
// the image's farthest pixel there is 30, and stays 50 if it is 80. The image rows are packed
// without padding, and pixels off the grid are skipped.
void Visibility::MarkRect(int x0, int y0, int width, int height, const uint16_t* depth) {
    if (!HasMask() || !depth || width <= 0 || height <= 0) return;
    // The farthest depth of the image within each covered cell.
    std::vector<float> image(depths.size(), -1.0f);
    for (int y = 0; y < height; ++y) {
        const int sy = y0 + y;
        if (sy < 0 || sy >= rows * kCell) continue;
        for (int x = 0; x < width; ++x) {
            const int sx = x0 + x;
            if (sx < 0 || sx >= columns * kCell) continue;
            float& cell = image[size_t(sy / kCell) * size_t(columns) + size_t(sx / kCell)];
            cell = std::max(cell, Linear(depth[size_t(y) * size_t(width) + size_t(x)]));
        }
    }
    for (size_t i = 0; i < depths.size(); ++i)
        if (image[i] >= 0.0f) depths[i] = std::min(depths[i], image[i]);
}

float Visibility::CellDepth(int c, int r) const {
    // -1 lies below any depth TestPoints2 accepts, so a cell off the grid never passes.
    if (c < 0 || r < 0 || c >= columns || r >= rows) return -1.0f;
    return depths[size_t(r) * size_t(columns) + size_t(c)];
}

bool Visibility::Project(const float* p, int& column, int& row, float& depth) const {
    Vec4 clip;
    Vec4::Transform(clip, p, viewProjection);
    // Written as a negated comparison so that a NaN w is rejected too.
    if (!(clip.w > 0.0f) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) return false;
    // With halfWidth 400, x = 1 and w = 2 land at 400 + 200 = 600. Y is subtracted because rows
    // count downwards. scaleX and scaleY then convert screen to mask pixels.
    const float sx = halfWidth + clip.x / clip.w * halfWidth;
    const float sy = halfHeight - clip.y / clip.w * halfHeight;
    if (sx < 0.0f || sy < 0.0f || sx >= 2.0f * halfWidth || sy >= 2.0f * halfHeight) return false;
    column = int(sx * scaleX) / kCell;
    row = int(sy * scaleY) / kCell;
    depth = clip.w;
    return column >= 0 && row >= 0 && column < columns && row < rows;
}

// Ignores the points' own depth: one point over a cell that reaches beyond the near plane is
// enough. Without a mask the answer is 1, even for no points.
int Visibility::TestPoints(int count, const float* points) const {
    if (!HasMask()) return 1;
    for (int i = 0; i < count && points; ++i) {
        int c, r;
        float d;
        if (Project(points + 3 * i, c, r, d) && CellDepth(c, r) > nearPlane) return 1;
    }
    return 0;
}

// Also compares depth: over a cell at 30, a point at 25 passes and one at 40 does not. With no
// points the result is 0, mask or not.
int Visibility::TestPoints2(int count, const float* points) const {
    for (int i = 0; i < count && points; ++i) {
        int c, r;
        float d;
        if (!HasMask()) {
            Vec4 clip;
            Vec4::Transform(clip, points + 3 * i, viewProjection);
            // Without a mask a point at least one unit in front of the camera passes, even if it
            // lies off the screen.
            if (clip.w >= 1.0f) return 1;
            continue;
        }
        if (Project(points + 3 * i, c, r, d) && d >= 1.0f && d <= CellDepth(c, r)) return 1;
    }
    return 0;
}
