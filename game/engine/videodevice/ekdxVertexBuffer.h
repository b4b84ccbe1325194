// The driver's vertex buffer: a Direct3D vertex buffer whose layout comes from a description of
// format tokens, filled component by component.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglVertexBuffer.h"

// The vertex layout of a description.
struct ekdxVertexLayout {
    DWORD fvf = 0;
    DWORD stride = 0;
    int32_t positionCount = 3;  // 2, 3 or 4 floats written through "pprt"
    bool screen = false;        // "xsys" / "xyzw"
    bool hasNormal = false;
    DWORD normalOffset = 0;
    DWORD colourOffset = 0;     // diffuse; specular follows
    DWORD texOffset = 0;
    int32_t texSets = 0;
    int32_t texSetOffset[8] = {};  // in floats from the first set
    int32_t texSetSize[8] = {};
    int32_t blendWeights = 0;
    int32_t texFloats = 0;
};
ekdxVertexLayout ekdxComputeLayout(const ekglMeshArrays& desc);

class ekdxVertexBuffer : public ekglResource {
public:
    ~ekdxVertexBuffer() override { ReleaseDeviceObjects(); }
    int GetKind() const override { return kSlotVertex; }
    // The Direct3D buffer and the index copy go; the reuse check then fails.
    void ReleaseDeviceObjects() override;

    bool SetVertexCount(int32_t n);
    bool LockComponent(ekglToken component, int index);
    void UnlockComponent();
    void WriteElement(int element, float f0, float f1, float f2, float f3);
    void WriteComponent(ekglToken component, int index, int first, const ekglSourceArray& source);

    IDirect3DVertexBuffer7* vb = nullptr;
    ekglMeshArrays desc;
    int32_t used = 0;
    ekdxVertexLayout layout;
    // lock state
    uint8_t locked = 0;
    uint8_t colourComponent = 0;
    ekglToken lockedToken = tk_nils;
    int32_t lockedFloats = 0;
    uint8_t* writePointer = nullptr;
    uint8_t* lockedBase = nullptr;
    // The description's index list, kept whole (all 32 bits).
    std::vector<uint32_t> indices;
    bool hasIndices = false;
};

ekdxVertexBuffer* ekdxMakeVertexBuffer(const ekglMeshArrays& desc);
// 0xAARRGGBB from four floats, each clamped to 0..1, times 255, truncated.
DWORD ekdxPackColour(float r, float g, float b, float a);
