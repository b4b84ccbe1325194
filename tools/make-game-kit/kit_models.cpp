// Placeholder 3D content in the engine's file formats: a figure of boxes on a skeleton of eight
// joints (the shape of a person, about 18 units tall, standing on y = 0), a box for a
// prop or a collision shape, and an animation of the figure's joints swinging in a loop.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <string>

#include "engine3d/globals/math.h"
#include "engine3d/loader/model_writer.h"
#include "game/engine/3d/model/M3dSource.h"
#include "kit.h"

namespace kit {
namespace {

using Bytes = std::vector<unsigned char>;
using modelwriter::Box;
using modelwriter::kNoCull;
using modelwriter::Out;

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
    {"Body", -1, {0, 10, 0}, {0, 12.5f, 0}, {2.2f, 2.8f, 1.2f}},  {"Head", 0, {0, 5.5f, 0}, {0, 16.8f, 0}, {1.1f, 1.2f, 1.1f}},
    {"ArmL", 0, {-2.6f, 5, 0}, {-3, 12.2f, 0}, {0.5f, 2.6f, 0.5f}}, {"ArmR", 0, {2.6f, 5, 0}, {3, 12.2f, 0}, {0.5f, 2.6f, 0.5f}},
    {"LegL2", 0, {-1.1f, 0, 0}, {-1.1f, 5, 0}, {0.7f, 4.8f, 0.7f}}, {"LegR2", 0, {1.1f, 0, 0}, {1.1f, 5, 0}, {0.7f, 4.8f, 0.7f}},
    // Inside the body: the neck, and the chest the automatic camera follows (joint 7).
    {"Neck", 0, {0, 5, 0}, {0, 15, 0}, {0.5f, 0.5f, 0.5f}},      {"Chest", 0, {0, 2.5f, 0}, {0, 12.5f, 0}, {1.5f, 1.5f, 0.8f}},
};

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
    return modelwriter::BoxModel(name, halfSize, kNoCull | (collision ? modelwriter::kCollision : 0u));
}

Bytes SwingAnimation(const std::string& name, int frames, float rise) {
    Out o;
    const int joints = int(std::size(kParts));
    o.Raw("ANI0").Zero(4).Name(name, 16).I32(0).F32(30.0f).I32(frames).I32(joints).I32(0).I32(0).I32(0).Zero(16);
    for (int j = 0; j < joints; ++j) o.Name(kParts[j].name, 16).I32(j + 1 < joints ? j + 1 : -1);
    for (int f = 0; f < frames; ++f) {
        o.Vector(0, rise * float(f) / float(std::max(frames - 1, 1)), 0, 1).Vector(0, 0, 0, 1);
        // Arms and legs swing against each other once a second; the body and head keep still.
        const float phase = 2.0f * 3.14159265f * float(f) / float(kSwingFrames);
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
