// Placeholder 3D content in the engine's file formats: a figure of six boxes on a skeleton of
// six joints (the shape of a person, about 180 units tall, standing on y = 0), a box for a
// prop or a collision shape, and an animation of the figure's joints swinging in a loop.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>

#include "engine3d/globals/math.h"
#include "game/engine/3d/model/M3dSource.h"
#include "kit.h"

namespace kit {
namespace {

using Bytes = std::vector<unsigned char>;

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

constexpr uint32_t kNoCull = 0x400000;   // the mesh is drawn from both sides
constexpr uint32_t kCollision = 0x10;    // the mesh is a collision shape

// One part of the figure: a joint and the box hung from it.
struct Part {
    const char* name;
    int32_t parent;
    float joint[3];   // the joint's place relative to its parent's
    float centre[3];  // the box's centre in model space
    float half[3];
};
// The figure's joints; the names are those the game looks for on a character.
constexpr Part kParts[] = {
    {"Body", -1, {0, 100, 0}, {0, 125, 0}, {22, 28, 12}},  {"Head", 0, {0, 55, 0}, {0, 168, 0}, {11, 12, 11}},
    {"ArmL", 0, {-26, 50, 0}, {-30, 122, 0}, {5, 26, 5}},  {"ArmR", 0, {26, 50, 0}, {30, 122, 0}, {5, 26, 5}},
    {"LegL2", 0, {-11, 0, 0}, {-11, 50, 0}, {7, 48, 7}},   {"LegR2", 0, {11, 0, 0}, {11, 50, 0}, {7, 48, 7}},
};

// An "OBJ0" entry of a box: 24 vertices (four a side, each side its own normal), 12 triangles,
// one surface without a material, placed at centre.
void Box(Out& o, const std::string& name, const float centre[3], const float half[3], uint32_t flags) {
    o.Raw("OBJ0").Name(name, 64);
    o.U32(flags).Matrix(centre[0], centre[1], centre[2]).Vector(0, 0, 0, 1);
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

}  // namespace

std::vector<std::string> FigureJoints() {
    std::vector<std::string> names;
    for (const Part& p : kParts) names.push_back(p.name);
    return names;
}

Bytes FigureModel() {
    Out o;
    o.Raw("modelPCK").Raw("SKE0").I32(int32_t(std::size(kParts))).Zero(28);
    for (const Part& p : kParts) o.Name(p.name, 16).I32(p.parent).I32(0).Matrix(p.joint[0], p.joint[1], p.joint[2]).Matrix(0, 0, 0);
    o.Raw("OBS0").I32(int32_t(std::size(kParts)));
    for (const Part& p : kParts) Box(o, p.name, p.centre, p.half, kNoCull);
    return o.b;
}

Bytes BoxModel(const std::string& name, float halfSize, bool collision) {
    Out o;
    const float centre[3] = {0, halfSize, 0}, half[3] = {halfSize, halfSize, halfSize};
    o.Raw("modelPCK").Raw("OBS0").I32(1);
    Box(o, name, centre, half, kNoCull | (collision ? kCollision : 0u));
    return o.b;
}

Bytes SwingAnimation(const std::string& name, int frames) {
    Out o;
    const int joints = int(std::size(kParts));
    o.Raw("ANI0").Zero(4).Name(name, 16).I32(0).F32(30.0f).I32(frames).I32(joints).I32(0).I32(0).I32(0).Zero(16);
    for (int j = 0; j < joints; ++j) o.Name(kParts[j].name, 16).I32(j + 1 < joints ? j + 1 : -1);
    for (int f = 0; f < frames; ++f) {
        o.Vector(0, 0, 0, 1).Vector(0, 0, 0, 1);
        // Arms and legs swing against each other once a loop; the body and head keep still.
        const float phase = 2.0f * 3.14159265f * float(f) / float(frames);
        for (int j = 0; j < joints; ++j) {
            const float side = (j == 2 || j == 5) ? 1.0f : (j == 3 || j == 4) ? -1.0f : 0.0f;
            TQuaternion q;
            q.FromAngleAxis(0.5f * side * std::sin(phase), TVector(1, 0, 0));
            uint8_t key[6];
            M3dEncodeKey(q, key);
            o.b.insert(o.b.end(), key, key + 6);
        }
    }
    return o.b;
}

}  // namespace kit
