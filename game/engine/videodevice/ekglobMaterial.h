// The render layer's lighting material (four colours, a power and per colour a switch to the
// vertex colours) and its 4 x 4 matrix helpers.
#pragma once

#include <cstdint>

class ekglSlotBinding;

struct ekglobMaterial {
    float specular[4] = {0, 0, 0, 0};
    float diffuse[4] = {1, 1, 1, 1};
    float ambient[4] = {1, 1, 1, 1};
    float emissive[4] = {0, 0, 0, 0};
    float power = 0;
    // -1: the colour above; any other value: the vertex colour of that number.
    int32_t specularSource = -1;
    int32_t diffuseSource = -1;
    int32_t ambientSource = -1;
    int32_t emissiveSource = -1;

    // The sixteen floats the view state takes with "cmat".
    void Value(float out[16]) const;
    // Hands the material to the view state in the binding's slot.
    void Apply(ekglSlotBinding& view) const;
};

// Sixteen floats in row order (element 4 x row + column).
struct ekglMatrix {
    float m[16] = {};

    ekglMatrix() = default;
    ekglMatrix(const ekglMatrix& o) { *this = o; }
    ekglMatrix& operator=(const ekglMatrix& o);
    static void Zero(ekglMatrix& m);
    static void Identity(ekglMatrix& m);
    // Multiplies a rotation about the axis (x, y, z) by the angle in degrees in front of m
    // (m := R m). An axis of length 0 leaves m unchanged.
    static void RotateAxis(ekglMatrix& m, float degrees, float x, float y, float z);
};
