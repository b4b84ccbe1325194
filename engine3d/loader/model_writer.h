// A writer of the engine's model and animation files ("modelPCK", "ANI0"), field by field,
// little-endian: the fields, a box mesh entry and the framing of a model of boxes. The
// game-data kit writes its placeholder 3D content with it, and the tests build their models.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace modelwriter {

using Bytes = std::vector<unsigned char>;

inline constexpr uint32_t kNoCull = 0x400000;  // the mesh is drawn from both sides
inline constexpr uint32_t kCollision = 0x10;   // the mesh is a collision shape

// Little-endian fields of the engine's files.
struct Out {
    Bytes b;
    Out& Raw(const char* text) {
        b.insert(b.end(), text, text + std::strlen(text));
        return *this;
    }
    Out& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    Out& I32(int32_t v) { return U32(uint32_t(v)); }
    Out& U16(uint16_t v) {
        b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
        return *this;
    }
    Out& F32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return U32(u);
    }
    // A fixed field of n bytes holding text (cut to n - 1, zero-padded).
    Out& Name(const std::string& text, size_t n) {
        const size_t k = std::min(text.size(), n - 1);
        b.insert(b.end(), text.begin(), text.begin() + long(k));
        b.insert(b.end(), n - k, 0);
        return *this;
    }
    Out& Zero(size_t n) {
        b.insert(b.end(), n, 0);
        return *this;
    }
    Out& Vector(float x, float y, float z, float w) { return F32(x).F32(y).F32(z).F32(w); }
    Out& Matrix(float tx, float ty, float tz) {
        return Vector(1, 0, 0, 0).Vector(0, 1, 0, 0).Vector(0, 0, 1, 0).Vector(tx, ty, tz, 1);
    }
};

// An "OBJ0" entry of a box: 24 vertices (four a side, each side its own normal), 12 triangles,
// one surface without a material, placed at centre with its local axes turned to the rows of
// `axes` (a point p of the box lies at centre + p.x axes[0] + p.y axes[1] + p.z axes[2]).
inline void Box(Out& o, const std::string& name, const float axes[3][3], const float centre[3], const float half[3],
                uint32_t flags) {
    o.Raw("OBJ0").Name(name, 64);
    o.U32(flags);
    for (int r = 0; r < 3; ++r) o.Vector(axes[r][0], axes[r][1], axes[r][2], 0);
    o.Vector(centre[0], centre[1], centre[2], 1).Vector(0, 0, 0, 1);
    o.Vector(-half[0], -half[1], -half[2], 1).Vector(half[0], half[1], half[2], 1);
    o.I32(-1).I32(1).Zero(16).Zero(26);
    o.I32(24).I32(12).I32(1);
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (int corner = 0; corner < 4; ++corner) {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = float(sign) * half[axis];
                p[u] = (corner & 1 ? 1.0f : -1.0f) * half[u];
                p[v] = (corner & 2 ? 1.0f : -1.0f) * half[v];
                n[axis] = float(sign);
                o.Vector(p[0], p[1], p[2], 1).Vector(n[0], n[1], n[2], 0);
                o.F32(corner & 1 ? 1.0f : 0.0f).F32(corner & 2 ? 1.0f : 0.0f).Zero(24);
            }
        }
    for (uint16_t side = 0; side < 6; ++side) {
        const uint16_t a = uint16_t(side * 4);
        o.U16(a).U16(uint16_t(a + 1)).U16(uint16_t(a + 2)).U16(uint16_t(a + 1)).U16(uint16_t(a + 3)).U16(uint16_t(a + 2));
    }
    o.I32(0).I32(-1).I32(0).I32(12).I32(0).I32(24);
}

// The same box with its axes along the world's.
inline void Box(Out& o, const std::string& name, const float centre[3], const float half[3], uint32_t flags) {
    static constexpr float kAxes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Box(o, name, kAxes, centre, half, flags);
}

// A model of one box named `name` resting on y = 0, half size h on every axis.
inline Bytes BoxModel(const std::string& name, float h, uint32_t flags = kNoCull) {
    Out o;
    const float centre[3] = {0, h, 0}, half[3] = {h, h, h};
    o.Raw("modelPCK").Raw("OBS0").I32(1);
    Box(o, name, centre, half, flags);
    return o.b;
}

}  // namespace modelwriter
