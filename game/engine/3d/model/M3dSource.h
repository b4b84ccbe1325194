// Model and animation sources of the 3D layer: what one row of the source table loads. A model
// source reads an engine model file into a frame of the scene library and keeps its meshes at
// two detail levels and its skeleton; an animation source reads an engine animation file and
// samples its joints' rotations and its root position at any time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine3d/globals/math.h"
#include "game/engine/3d/model/M3dMesh.h"

class TFrame;
class TAnimationData;

inline constexpr int kW3dKindModel = 1;
inline constexpr int kW3dKindAnimation = 3;
inline constexpr int kW3dKindCharacter = 4;

// A joint of a model's skeleton: its name, its parent (-1 for a root, always an earlier
// joint), its rest matrix relative to the parent and its rest matrix in model space.
struct M3dJoint {
    std::string name;
    int32_t parent = -1;
    TMatrix rest = TMatrix(1.0f);
    TMatrix restModel = TMatrix(1.0f);
};

class M3dSource {
public:
    M3dSource(int32_t id, int32_t kind, std::string path, int32_t flags) : id(id), kind(kind), path(std::move(path)), flags(flags) {}
    virtual ~M3dSource() = default;
    // Reads the file once; false with the reason in error (which names the file).
    virtual bool Load(std::string* error) = 0;
    virtual void Unload() = 0;

    int32_t id;
    int32_t kind;
    std::string path;
    int32_t flags;
    bool loaded = false;
};

class M3dModelSource : public M3dSource {
public:
    using M3dSource::M3dSource;
    ~M3dModelSource() override { Unload(); }
    bool Load(std::string* error) override;
    void Unload() override;
    int JointIndex(const char* name) const;

    M3dMesh levels[2];  // level 1 is the lower detail; the same as level 0 without one
    std::vector<M3dJoint> joints;
    TFrame* frame = nullptr;  // the loaded file's frames under the scene library
    int materialCount = 0;
};

// The rotation of a joint in one frame of an animation file (the engine's key packing).
TQuaternion M3dDecodeKey(const uint8_t key[6]);
// The key of a rotation.
void M3dEncodeKey(const TQuaternion& q, uint8_t key[6]);

class M3dAnimationSource : public M3dSource {
public:
    using M3dSource::M3dSource;
    bool Load(std::string* error) override;
    void Unload() override;
    // Fills from a loaded animation record; false when it has no frames.
    bool Take(const TAnimationData& animation);

    float Duration() const;  // seconds from the first frame to the last
    int FrameCount() const { return frameCount; }
    int JointIndex(const char* name) const;
    // Rotation of joint at time seconds (clamped to the animation), between the two frames
    // around it.
    TQuaternion Sample(int joint, float seconds) const;
    TVector RootPosition(float seconds) const;

    std::string name;
    float framesPerSecond = 60.0f;
    int32_t rootJoint = -1;
    std::vector<std::string> jointNames;
    int frameCount = 0;
    std::vector<TQuaternion> rotations;  // frame after frame, one per joint
    std::vector<TVector> rootPositions;

private:
    void Frames(float seconds, int& a, int& b, float& t) const;
};
