// Falling leaves: the leaf system that drifts leaves through a location (born in spawn boxes,
// fluttering down with a random walk of two tilt angles, bouncing off walls, settling on floors,
// floating on marked surfaces and sinking, lying on the ground and now and then fading, after
// which they are born again), paced at 20 ms a step; the leaves effect that owns and draws it;
// and the leaf-model effect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/videodevice/ekfxIllumination.h"

// A spawn box (24 words): its origin and size, the rest unused by the simulation.
struct LeafBox {
    float origin[4] = {0, 0, 0, 1};
    float size[3] = {0, 0, 0};
    int32_t rest[17] = {};
};

// What the simulation reads of the leaves' parameters.
struct LeavesParams {
    std::vector<LeafBox> boxes;
    float ground = 0;
    float fadeChance = 0;  // per step, 0 .. 1
    uint8_t wind = 0;
    float windVelocity[4] = {0, 0, 0, 0};
    float windSpin = 0;
};

inline constexpr uint8_t kLeafNew = 1, kLeafFalling = 2, kLeafGround = 3, kLeafFloating = 4, kLeafFading = 9;

struct Leaf {
    float position[4] = {0, 0, 0, 0};
    float velocity[4] = {0, 0, 0, 0};  // the floating centre while floating
    float angleA = 0, angleB = 0;      // degrees, kept in (-180, 180)
    float rateA = 0, rateB = 0;
    float spinA = 0, spinB = 0;
    uint8_t state = 0;
    uint8_t variant = 0;  // the drawing takes it modulo 8
    int32_t counter = 0;
    float alpha = 1.0f;
    uint32_t colour = 0;  // 0x00RRGGBB tint, 0 none
    float phase = 0;
    float radiusX = 0, radiusZ = 0;
};

class LeafSystem {
public:
    static constexpr uint32_t kStepMs = 20;
    static constexpr int kMaxSteps = 30;

    // Makes n fresh leaves (every field 0, alpha 1, state 0); the old ones go.
    void Allocate(int n);
    // The first trunc(g1) leaves new, the next trunc(g2) falling, the rest on the ground, each
    // placed for its state.
    void Start(float g1, float g2);
    // Runs the steps due by the multimedia clock.
    int Update();
    // Runs the steps due at `now` (ms): one per 20 ms since the last step, at most 30 (a clock
    // that went backwards only takes the time); pending warm-up steps replace that count once.
    // Returns the steps run.
    int Update(uint32_t now);
    // The leaf's next state after one step.
    uint8_t StepLeaf(Leaf& leaf, const LeavesParams& params);
    // Puts the leaf into a random box, for state s (-1: its own state).
    void PlaceLeaf(Leaf& leaf, const LeavesParams& params, int s);
    // The box a random value r in [0, 1] picks among count boxes.
    static int PickBox(float r, int count);

    // Leaves its old state's count (and the ground list), enters the new one's.
    void Move(int index, uint8_t to);

    uint32_t lastStep = 0;
    int32_t inUse = 0;
    int32_t pending = 0;
    int32_t count = 0;
    int32_t newCount = 0, fallingCount = 0, groundCount = 0;
    float group1 = 0, group2 = 0;
    char name[64] = {};
    LeavesParams* params = nullptr;
    std::vector<std::unique_ptr<Leaf>> leaves;
    std::vector<int32_t> ground;  // indices of the leaves on the ground
};

// The draw record of the falling leaves: the vertex buffer the leaves' quads go into.
struct ekfxLeavesDraw {
    int32_t first = 0;
    ekglVertexBuffer buffer;
    ekglStatePreset preset;
    aSharedArray<uint32_t> indices;
    int32_t built = 0;  // leaves the index list was made for
};

// The parameter data of the falling leaves.
struct ekfxLeavesData {
    int32_t restart = 1;
    LeavesParams params;
    int32_t warmup = 0;
    LeafSystem system;
    int32_t leafCount = 0;
    char source[100] = {};
};

class ekfxLeaves : public aVisObjFXHandler {
public:
    explicit ekfxLeaves(ekfxLeavesData& data);
    ~ekfxLeaves() override;
    void Render(CeKGLDevice& ctx) override;

    uint8_t setUp = 1;
    ekfxLeavesData* data;
    ekfxLeavesDraw draw;
    int32_t workSize = 0;
    std::vector<float> work;  // six vertices of four floats per leaf
};

// What the leaf model draws: a model placed in the location.
class M3dModel;
struct ekfxLeafModelData {
    M3dModel* model = nullptr;  // not owned
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

class ekfxLeafModel : public aVisObjFXHandler {
public:
    explicit ekfxLeafModel(ekfxLeafModelData* d) : data(d) {}
    // The leaf model of the location being drawn; clears the flag on its first call.
    void Render(CeKGLDevice& ctx) override;

    uint8_t flag = 1;
    ekfxLeafModelData* data;
};
