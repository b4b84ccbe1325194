/*
 * Packs a material's colours into the sixteen floats handed over with token 'cmat', and does the
 * row-vector matrix work of the render layer. Apply builds its floats through Value, so their
 * layout is set in one place; the matrix helpers change the matrix passed to them.
 */
#include "game/engine/videodevice/ekglobMaterial.h"

#include <cmath>
#include <cstring>

#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"

namespace {
// A colour's red, green and blue, or the marker of a vertex colour.
void Colour(float* out, const float* colour, int32_t source) {
    // Source 2 gives (-99999, 2, 0): the first float marks a vertex colour, the second carries its
    // number.
    if (source == -1) {
        out[0] = colour[0];
        out[1] = colour[1];
        out[2] = colour[2];
    } else {
        out[0] = -99999.0f;
        out[1] = float(source);
        out[2] = 0;
    }
}
}  // namespace

void ekglobMaterial::Value(float v[16]) const {
    // Colour writes three of each four floats, so without the clearing floats 3 and 15 would be
    // undefined; 7 and 11 take the diffuse alpha and the power.
    std::memset(v, 0, 16 * sizeof(float));
    Colour(v + 0, ambient, ambientSource);
    Colour(v + 4, diffuse, diffuseSource);
    v[7] = diffuse[3];
    Colour(v + 8, specular, specularSource);
    v[11] = power;
    Colour(v + 12, emissive, emissiveSource);
}

void ekglobMaterial::Apply(ekglSlotBinding& view) const {
    ekglHandle* h = view.Slot();
    if (!h || !h->owner) return;
    float v[16];
    Value(v);
    h->owner->SetState(*h, tk_cmat, 0, v);
}

ekglMatrix& ekglMatrix::operator=(const ekglMatrix& o) {
    float t[16];
    std::memcpy(t, o.m, sizeof t);
    std::memcpy(m, t, sizeof m);
    return *this;
}

void ekglMatrix::Zero(ekglMatrix& x) { std::memset(x.m, 0, sizeof x.m); }

void ekglMatrix::RotateAxis(ekglMatrix& m, float degrees, float x, float y, float z) {
    const double theta = M_PI * double(degrees) * double(1.0f / 180.0f);
    const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    if (len == 0) return;
    const double ax = x / len, ay = y / len, az = z / len;
    const double c = std::cos(theta), s = std::sin(theta), k = 1 - c;
    const double r[4][4] = {{c + k * ax * ax, k * ax * ay + s * az, k * ax * az - s * ay, 0},
                            {k * ax * ay - s * az, c + k * ay * ay, k * ay * az + s * ax, 0},
                            {k * ax * az + s * ay, k * ay * az - s * ax, c + k * az * az, 0},
                            {0, 0, 0, 1}};
    // Each sum still reads rows of m, so the product is gathered apart. Ninety degrees about z
    // give the first row (0, 1, 0, 0), which turns (1, 0, 0) into (0, 1, 0).
    float out[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int n = 0; n < 4; ++n) sum += r[i][n] * m.m[4 * n + j];
            out[4 * i + j] = float(sum);
        }
    std::memcpy(m.m, out, sizeof out);
}

void ekglMatrix::Identity(ekglMatrix& x) {
    Zero(x);
    x.m[0] = x.m[5] = x.m[10] = x.m[15] = 1;
}
