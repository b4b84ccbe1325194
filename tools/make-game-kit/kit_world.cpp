// The kit's world: one hall for each story space, a room of it for each of the space's camera
// locations, with the collision model's floors, walls and props, the location and automatic
// camera files that see the rooms, and the visibility caches of the backgrounds.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine3d/loader/model_writer.h"
#include "game/engine/3d/Visibility.h"
#include "kit.h"

namespace kit {
namespace {

using Bytes = std::vector<unsigned char>;
using modelwriter::Box;
using modelwriter::kCollision;
using modelwriter::kNoCull;
using modelwriter::Out;

bool StorySpace(const std::string& space) { return !space.empty() && space[0] >= '0' && space[0] <= '9'; }

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace

bool ParsePlace(const std::string& text, float out[3]) {
    int used = 0;
    if (std::sscanf(text.c_str(), "%f %f %f%n", &out[0], &out[1], &out[2], &used) != 3 || size_t(used) != text.size())
        return false;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(out[i]) || std::fabs(out[i]) > kMaxPlace) return false;
    return true;
}

bool ParseLight(const std::string& text, std::string* camera, float at[3], float* range) {
    const size_t space = text.find(' ');
    if (space == 0 || space == std::string::npos) return false;
    const std::string place = text.substr(space + 1);
    const size_t last = place.rfind(' ');
    if (last == std::string::npos || !ParsePlace(place.substr(0, last), at)) return false;
    float r[3];
    if (!ParsePlace(place.substr(last + 1) + " 0 0", r) || (r[0] < 0 && r[0] != -1)) return false;
    if (camera) *camera = text.substr(0, space);
    *range = r[0];
    return true;
}

std::vector<Hall> Layout(const Manifest& manifest) {
    std::map<std::string, Hall> halls;
    for (const Entry& e : manifest.entries) {
        if (!StorySpace(e.space)) continue;
        Hall& h = halls[e.space];
        h.space = e.space;
        if (e.kind == "camera") h.rooms.push_back(e.name);
        if (float at[3]; e.kind == "start" && !h.placed && ParsePlace(e.name, at)) {
            for (int i = 0; i < 3; ++i) h.start[i] = at[i];
            h.placed = true;
        }
    }
    // A space whose code puts the player nowhere is entered by a chapter's call with the player
    // where he stood: its hall begins where the story's start puts him.
    const auto story = halls.find("01");
    std::vector<Hall> out;
    for (auto& [space, h] : halls) {
        if (!h.placed && story != halls.end() && story->second.placed)
            for (int i = 0; i < 3; ++i) h.start[i] = story->second.start[i];
        if (!h.rooms.empty()) out.push_back(h);
    }
    return out;
}

void Hall::RoomCentre(int room, float out[3]) const {
    out[0] = start[0];
    out[1] = start[1];
    out[2] = start[2] + kStartMargin - kRoomLength * (float(room) + 0.5f);
}

std::string Hall::CameraBlock(int room) const {
    // A placement looks along its negative z axis: the camera stands behind the room, above a
    // person's height, and looks down the hall a little downwards over the whole room.
    const float z = start[2] - kRoomLength * float(room) + kCameraBack;
    const float c = std::cos(kCameraPitch * 3.14159265f / 180.0f), s = std::sin(kCameraPitch * 3.14159265f / 180.0f);
    const std::string& name = rooms[size_t(room)];
    return Lines({"CAMERA " + name, "ASPECT 1.333333", "NEARCLIP 10", "FARCLIP 10000", "HEIGHTANGLE 45", "MATRIX",
                  "1 0 0 0", "0 " + Number(c) + " " + Number(-s) + " 0", "0 " + Number(s) + " " + Number(c) + " 0",
                  Number(start[0]) + " " + Number(start[1] + kCameraHeight) + " " + Number(z) + " 1",
                  "END_CAMERA " + name});
}

std::string Hall::CameraFile() const {
    std::string out;
    for (size_t r = 0; r < rooms.size(); ++r) out += CameraBlock(int(r));
    return out;
}

// A piece's mesh name: its kind, space and room, in letters (the first number in a mesh's name
// is its collision layer) and unique (the collision cache keeps each mesh's tree by its name).
std::string PieceName(const char* kind, const std::string& space, size_t room, const char* part) {
    std::string name = std::string(kind) + "_";
    for (char c : space) name += c >= '0' && c <= '9' ? char('a' + (c - '0')) : c;
    name += "_";
    for (size_t r = room;; r /= 26) {
        name += char('a' + r % 26);
        if (r < 26) break;
    }
    return name + part;
}

Bytes WorldCollisionModel(const std::vector<Hall>& halls, const std::vector<int>& layers,
                          const std::vector<std::string>& frames) {
    struct Piece {
        std::string name;
        float centre[3], half[3];
    };
    std::vector<Piece> pieces;
    for (const Hall& h : halls) {
        const float halfRoom = Hall::kRoomLength / 2;
        for (size_t r = 0; r < h.rooms.size(); ++r) {
            float c[3];
            h.RoomCentre(int(r), c);
            pieces.push_back({PieceName("floor", h.space, r, ""), {c[0], c[1] - 10, c[2]}, {Hall::kHalfWidth, 10, halfRoom}});
            for (float side : {-1.0f, 1.0f})
                pieces.push_back({PieceName("wall", h.space, r, side < 0 ? "left" : "right"),
                                  {c[0] + side * (Hall::kHalfWidth + 10), c[1] + 100, c[2]},
                                  {10, 100, halfRoom}});
            // A chest by the right-hand wall, out of the straight way down the hall.
            pieces.push_back({PieceName("chest", h.space, r, ""), {c[0] + Hall::kHalfWidth - 40, c[1] + 20, c[2]}, {20, 20, 20}});
        }
        // The ends: behind the start, and after the last room.
        const float first = h.start[2] + Hall::kStartMargin;
        const float last = first - Hall::kRoomLength * float(h.rooms.size());
        pieces.push_back({PieceName("wall", h.space, 0, "back"), {h.start[0], h.start[1] + 100, first + 10}, {Hall::kHalfWidth + 20, 100, 10}});
        pieces.push_back({PieceName("wall", h.space, h.rooms.size(), "end"), {h.start[0], h.start[1] + 100, last - 10},
                          {Hall::kHalfWidth + 20, 100, 10}});
    }
    Out o;
    o.Raw("modelPCK").Raw("OBS0").I32(int32_t(pieces.size() + layers.size() + frames.size()));
    for (const Piece& p : pieces) Box(o, p.name, p.centre, p.half, kNoCull | kCollision);
    // One small box for each layer the story switches, far below the ground, out of every
    // character's way.
    const float half[3] = {10, 10, 10};
    for (size_t i = 0; i < layers.size(); ++i) {
        const float centre[3] = {30.0f * float(i), -1000.0f, 0};
        Box(o, "layer" + std::to_string(layers[i]), centre, half, kNoCull | kCollision);
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        const float centre[3] = {30.0f * float(i), -1100.0f, 0};
        Box(o, frames[i], centre, half, kNoCull | kCollision);
    }
    return o.b;
}

Bytes VisibilityCache(int width, int height) {
    // The kit's backgrounds are painted at the farthest depth everywhere: every cell lets the
    // characters be seen.
    const std::vector<uint16_t> depth(size_t(width) * size_t(height), 0xFFFF);
    Visibility mask;
    mask.CreateMask(width, height, 1, 10000, width * 2, depth.data());
    const std::vector<uint8_t> bytes = mask.CacheBytes();
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace kit
