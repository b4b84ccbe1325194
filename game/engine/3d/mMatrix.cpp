/*
 * Does the arithmetic for vectors and row-vector matrices, where the left factor of a product acts
 * first. Product is the core: both multiply methods and the Euler rotation go through it. Results
 * that could overwrite their own input are worked out in a local copy first, so callers may pass
 * the same object as source and destination.
 */
#include "game/engine/3d/mMatrix.h"

#include <cmath>
#include <cstring>

void Vec3::Add(Vec3& out, const Vec3& a, const Vec3& b) { out = {a.x + b.x, a.y + b.y, a.z + b.z}; }
void Vec3::Scale(Vec3& out, const Vec3& v, float s) { out = {v.x * s, v.y * s, v.z * s}; }

void Vec3::SetComponents(Vec3& v, float value, int count, int start) {
    if (start < 0 || start > 2) return;
    if (count == 0) count = 3;
    float* components[3] = {&v.x, &v.y, &v.z};
    // Start 1 with count 0 becomes count 3 but stops at z, so y and z are written.
    for (int i = start; i < 3 && i < start + count; ++i) *components[i] = value;
}

void mMatrix::Identity() {
    std::memset(m, 0, sizeof m);
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void mMatrix::Product(mMatrix& out, const mMatrix& a, const mMatrix& b) {
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[4 * i + j] = a.m[4 * i] * b.m[j] + a.m[4 * i + 1] * b.m[4 + j] + a.m[4 * i + 2] * b.m[8 + j] +
                           a.m[4 * i + 3] * b.m[12 + j];
    std::memcpy(out.m, r, sizeof r);
}

void mMatrix::PostMultiplyBy(const mMatrix& other) { Product(*this, *this, other); }
void mMatrix::PreMultiply(const mMatrix& other) { Product(*this, other, *this); }

// For a pure rotation the transposed 3 x 3 part is its inverse; the translation is not inverted
// with it.
void mMatrix::Transpose3(const mMatrix& src) {
    float r[16];
    std::memcpy(r, src.m, sizeof r);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[4 * i + j] = src.m[4 * j + i];
    std::memcpy(m, r, sizeof r);
}

void mMatrix::RotateEuler2(float ax, float ay, float az) {
    const float d = 0.017453292f;
    const float cx = std::cos(ax * d), sx = std::sin(ax * d);
    const float cy = std::cos(ay * d), sy = std::sin(ay * d);
    const float cz = std::cos(az * d), sz = std::sin(az * d);
    mMatrix x, y, z;
    x.Identity(), y.Identity(), z.Identity();
    // Signs suit row vectors: 90 degrees about x takes +y to +z, about y takes +z to +x, and about
    // z takes +x to +y.
    x.at(1, 1) = cx, x.at(1, 2) = sx, x.at(2, 1) = -sx, x.at(2, 2) = cx;
    y.at(0, 0) = cy, y.at(0, 2) = -sy, y.at(2, 0) = sy, y.at(2, 2) = cy;
    z.at(0, 0) = cz, z.at(0, 1) = sz, z.at(1, 0) = -sz, z.at(1, 1) = cz;
    Product(*this, x, y);
    PostMultiplyBy(z);
}

void mMatrix::Translate(float x, float y, float z) {
    // Same as multiplying a translation in from the left. If row 0 is (0, 0, -1), Translate(5, 0,
    // 0) moves the origin by (0, 0, -5).
    for (int j = 0; j < 3; ++j) m[12 + j] += x * m[j] + y * m[4 + j] + z * m[8 + j];
}

void mMatrix::GetInverseTranslation(float out[4]) const {
    // Holds only while rows 0 to 2 are perpendicular and of unit length; rows scaled by 2 would
    // give four times the right answer.
    for (int i = 0; i < 3; ++i) out[i] = -(m[12] * m[4 * i] + m[13] * m[4 * i + 1] + m[14] * m[4 * i + 2]);
    out[3] = 0.0f;
}

void Vec4::Transform(Vec4& out, const float p[3], const mMatrix& a) {
    Vec4 r;
    r.x = p[0] * a.m[0] + p[1] * a.m[4] + p[2] * a.m[8] + a.m[12];
    r.y = p[0] * a.m[1] + p[1] * a.m[5] + p[2] * a.m[9] + a.m[13];
    r.z = p[0] * a.m[2] + p[1] * a.m[6] + p[2] * a.m[10] + a.m[14];
    // w is stored as it comes out, with no division, so a projecting matrix leaves that to the
    // caller.
    r.w = p[0] * a.m[3] + p[1] * a.m[7] + p[2] * a.m[11] + a.m[15];
    out = r;
}

int32_t* FillInts(int32_t* destination, const int32_t* value, int count) {
    if (!destination || !value) return destination;
    for (int i = 0; i < count; ++i) destination[i] = *value;
    // The returned end lets fills be chained; with nothing written it is the unmoved destination.
    return count > 0 ? destination + count : destination;
}
