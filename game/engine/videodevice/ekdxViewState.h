// The view state: transformation and lighting of one render context (projection from the view
// description, user projection, view, world and texture matrices, texture-coordinate generation,
// lights, material, fog), changed by token and sent to the device lazily, part by part.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglRenderState.h"

struct ekdxLightRecord {
    uint8_t enabled = 1;
    D3DLIGHT7 light{};
};

// The part of the view state that PushViewState saves.
struct ekdxViewCurrent {
    float fog[16] = {};
    int32_t fogMode = 0;  // 0 off, 1 exp, 2 exp squared, 3 linear
    D3DMATRIX userProjection, view, world[4], texture[8];
    ekglToken texGenToken[8];
    D3DMATRIX genMatrix[8];
    DWORD genFlag[8] = {};
    D3DMATERIAL7 material{};
    std::vector<ekdxLightRecord> lights;
    uint8_t materialSet = 1;
    D3DMATRIX userProjectionInverse;

    ekdxViewCurrent();
    void ResetMaterial();
};

inline constexpr float kLightRangeMax = 1.8446743e19f;

class ekdxViewState : public ekglResource {
public:
    explicit ekdxViewState(const ekglViewDesc& d) : desc(d) {}

    int GetKind() const override { return kSlotView; }
    void ReleaseDeviceObjects() override { MarkAll(); }
    void Select() override { MarkAll(); }

    // Every part is sent again at the next apply, and the projection rebuilt.
    void MarkAll();
    // Every applied flag cleared (the projection is re-sent, not rebuilt).
    void MarkApplied();
    bool SetState(ekglToken token, int index, const void* value);
    void Push() { stack.push_back(cur); }
    bool Pop();
    // Builds the projection from the description, the context viewport and the port.
    void BuildProjection(const ekglViewport& v, const ekdxPrimaryPort& port);
    void Apply(const ekglViewport& v, ekdxPrimaryPort& port);
    void TransformPoints(uint32_t flags, float* points, int count) const;

    D3DMATRIX built;
    D3DMATRIX builtInverse;
    uint8_t projectionBuilt = 0;
    // applied flags: 0 sends the part at the next apply
    uint8_t appliedProjection = 0, appliedView = 0, appliedLights = 0, appliedMaterial = 0,
            appliedFog = 0, appliedLighting = 0;
    uint8_t appliedTexture[8] = {}, appliedWorld[4] = {}, appliedTexTransform[8] = {};
    ekglViewDesc desc;
    std::vector<ekdxViewCurrent> stack;
    ekdxViewCurrent cur;
    int32_t lightsEnabled = 0;  // device lights enabled by the last apply

private:
    ekdxLightRecord* Light(int index);
};

void ekdxIdentity(D3DMATRIX* m);
D3DMATRIX ekdxMultiply(const D3DMATRIX& a, const D3DMATRIX& b);
