// Vertex-buffer descriptions and the cached vertex-buffer record, and the growable 32-bit
// element arrays that hold their format lists.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/engine/base/aSharedArray.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglToken.h"

// A shared array of 32-bit elements (floats or tokens) whose storage grows in blocks of 64.
class FloatArray : public aSharedArray<uint32_t> {
public:
    // n elements; n 0 frees the storage. The first min(old, n) elements are kept.
    void Resize(int n);
    // Adds k elements and returns a pointer to the first of them.
    uint32_t* Grow(int k);
    ekglToken TokenAt(int i) const { return ekglToken{Data()[i]}; }

    static FloatArray OfTokens(std::initializer_list<ekglToken> tokens);
};

// The vertex layout of a buffer.
struct ekglMeshArrays {
    ekglToken position = tk_xyyy;  // "xyyy", "xyzz", "xsys", "xyzw"
    ekglToken normal = tk_nils;
    FloatArray texCoords;         // per coordinate set: "xyzz" 3, "xyzw" 4, else 2 floats
    xArray blendWeights;                // its count is the number of weights
    xArray unread;
    FloatArray colours;           // "rgba" / "rgb ": diffuse, then specular
    int32_t capacity = 4;
    int32_t word = 1024;
    aSharedArray<uint32_t> indices;     // 32-bit vertex indices, or null

    // Word for word, the arrays by header.
    bool operator==(const ekglMeshArrays& o) const;
};

// A source of WriteComponent: elements at data + k * stride floats (or at data + index[k] *
// stride with an index list), components floats each.
struct ekglSourceArray {
    const float* data = nullptr;
    const uint32_t* index = nullptr;
    int32_t count = 0;
    int32_t components = 0;
    int32_t stride = 0;
};

// A cached driver vertex buffer.
class ekglVertexBuffer : public ekglCachedObject {
public:
    ekglVertexBuffer();
    bool Select(ekglSlotBinding& binding, bool* created);

    // On the resource held by a vertex binding.
    static void UnlockComponent(ekglSlotBinding& binding);
    static void WriteElement(ekglSlotBinding& binding, int element, float f0, float f1, float f2,
                             float f3);

    ekglMeshArrays desc;
};
