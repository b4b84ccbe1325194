// Matrix and vector helpers of the 3D layer: 4 x 4 float matrices of row vectors (p' = p x M,
// rows 0 to 2 the axes, row 3 the translation), three-float and four-float vectors, and the
// word fill of the light records.
#pragma once

#include <cstdint>

struct Vec3 {
    float x = 0, y = 0, z = 0;

    // out = a + b
    static void Add(Vec3& out, const Vec3& a, const Vec3& b);
    // out = v * s
    static void Scale(Vec3& out, const Vec3& v, float s);
    static float LengthSquared(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    // Writes value into count components from component start on (count 0: all three), never
    // past z; a start outside 0..2 writes nothing.
    static void SetComponents(Vec3& v, float value, int count, int start);
    static void Clear(Vec3& v) { v = {}; }
};

struct mMatrix {
    float m[16];

    float& at(int row, int col) { return m[4 * row + col]; }
    float at(int row, int col) const { return m[4 * row + col]; }

    void Identity();
    // this = this x other
    void PostMultiplyBy(const mMatrix& other);
    // this = other x this
    void PreMultiply(const mMatrix& other);
    // out = a x b; out may be a or b.
    static void Product(mMatrix& out, const mMatrix& a, const mMatrix& b);
    // A copy of src with its 3 x 3 part transposed; the translation row is kept.
    void Transpose3(const mMatrix& src);
    // Rotation from three angles in degrees, about x, then y, then z; no translation.
    void RotateEuler2(float ax, float ay, float az);
    // Moves the origin by (x, y, z) measured along the matrix's own axes.
    void Translate(float x, float y, float z);
    // The position of a rigid matrix's origin seen from its own frame: out_i = -(row 3 . row i)
    // for i = 0, 1, 2 and out_3 = 0. For a view matrix this is the camera's eye point.
    void GetInverseTranslation(float out[4]) const;
    static void GetInverseTranslation(const mMatrix& matrix, float out[4]) { matrix.GetInverseTranslation(out); }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 1;

    // out = (point, 1) x matrix
    static void Transform(Vec4& out, const float point[3], const mMatrix& matrix);
};

// Writes *value into count consecutive words of destination (the same word every time); a
// count of 0 or less writes nothing. Returns the position after the last word written.
int32_t* FillInts(int32_t* destination, const int32_t* value, int count);
template <class T>
T* FillInts(T* destination, const T* value, int count) {
    static_assert(sizeof(T) == 4, "a word fill writes 32-bit words");
    return reinterpret_cast<T*>(FillInts(reinterpret_cast<int32_t*>(destination), reinterpret_cast<const int32_t*>(value), count));
}
