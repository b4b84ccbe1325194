// Instances of the 3D layer: one per row of the instance table that is in use. The base keeps
// the placement (position, heading, per-axis scale) and the world matrix built from it; plain
// models, characters and animation instances derive from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine3d/globals/math.h"

class xStream;
class TFrame;

// A bone of a model instance: its current matrix in model space and its parent.
struct M3dBone {
    TMatrix matrix = TMatrix(1.0f);
    int32_t parent = -1;
};

class M3dInstance {
public:
    M3dInstance(int32_t id, int32_t kind, int32_t source, std::string name);
    virtual ~M3dInstance();
    M3dInstance(const M3dInstance&) = delete;
    M3dInstance& operator=(const M3dInstance&) = delete;

    // Makes what the instance needs to take part in the frame (sources, frame); false with
    // the reason logged. Deactivate undoes it; Unload drops what was loaded.
    virtual bool Activate();
    virtual void Deactivate();
    virtual void Unload() {}
    // The per-frame step.
    virtual void Update(float seconds);
    // The instance's own saved state; Load reads what Save wrote.
    virtual bool Save(xStream& stream);
    virtual bool Load(xStream& stream);

    void SetPosition(float x, float y, float z);
    void SetYaw(float degrees);
    void SetScale(float x, float y, float z);
    void GetPosition(float out[4]) const;
    float GetYaw() const { return rotation[1]; }
    // Rebuilds the world matrix from scale, heading and position when it is not clean, and
    // places the instance's engine frame there.
    void UpdateMatrix();
    // The world matrix that scale, heading and position give.
    TMatrix PlacementMatrix() const;

    int32_t id;
    int32_t kind;
    int32_t sourceId;
    std::string name;
    int32_t locks = 0;
    bool active = false;

    float position[4] = {0, 0, 0, 1};
    float rotation[4] = {0, 0, 0, 0};  // degrees about x, y (the heading), z
    float scale[3] = {1, 1, 1};
    TMatrix world = TMatrix(1.0f);
    uint8_t matrixClean = 0;
    uint8_t alwaysVisible = 0;
    uint8_t moved = 0;
    std::vector<TVector> points;  // the instance's bound points in model space
    std::vector<TQuaternion> pose;  // one rotation per bone, relative to the parent
    std::vector<M3dBone> bones;
    TFrame* frame = nullptr;  // the instance's place in the engine's scene
};
