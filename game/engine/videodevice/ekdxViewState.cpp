/*
 * Keeps the transformation, lighting, material and fog state in memory and brings the device up to
 * date on demand. SetState writes into cur and zeroes the applied flag of the part concerned;
 * Apply sends the parts whose flag is zero, then sets the flags to 1. Pop replaces cur as a whole,
 * so it clears the flags too. The projection made from the description lives outside cur, in
 * built, and Apply computes it only while projectionBuilt is 0. TransformPoints runs points
 * through the same matrices on the CPU and needs built to be filled when projection is wanted.
 */
#include "game/engine/videodevice/ekdxViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "game/engine/videodevice/ekdxDirect3D.h"
#include "platform/ddraw/d3dx.h"

void ekdxIdentity(D3DMATRIX* m) {
    std::memset(m, 0, sizeof *m);
    m->_11 = m->_22 = m->_33 = m->_44 = 1;
}

// Vectors are rows multiplied from the left, so the product applies a first and b second. Summing
// into a local matrix lets callers assign the result back to an argument.
D3DMATRIX ekdxMultiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

namespace {

D3DMATRIX Identity() {
    D3DMATRIX m;
    ekdxIdentity(&m);
    return m;
}

D3DMATRIX FromFloats(const void* v) {
    D3DMATRIX m;
    std::memcpy(&m, v, sizeof m);
    return m;
}

// f must hold exactly 16 floats, row by row: the copy takes its length from the list and the
// matrix starts uninitialised.
D3DMATRIX Rows(std::initializer_list<float> f) {
    D3DMATRIX m;
    std::copy(f.begin(), f.end(), &m.m[0][0]);
    return m;
}

// Leaves *out untouched when the matrix has no inverse, so callers must look at the result; they
// store an identity instead or skip the step.
bool Inverse(const D3DMATRIX& m, D3DMATRIX* out) {
    D3DXMATRIX in, r;
    static_cast<D3DMATRIX&>(in) = m;
    if (!D3DXMatrixInverse(&r, nullptr, &in)) return false;
    *out = r;
    return true;
}

// v (four floats, row vector) times m; only the upper 3 x 3 for directions.
void Transform(float* v, const D3DMATRIX& m, bool direction) {
#if defined(__SSE2__)
    if (!direction) {  // the four sums side by side, each added in the order below
        __m128 r = _mm_setzero_ps();
        // Row k is scaled by v[k] and added, so lane j collects the sum for column j. The
        // unaligned load is needed because D3DMATRIX guarantees only float alignment.
        for (int k = 0; k < 4; ++k) r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(v[k]), _mm_loadu_ps(m.m[k])));
        _mm_storeu_ps(v, r);
        return;
    }
#endif
    float r[4];
    // With n at 3 a direction misses the translation row and v[3] keeps its value. A move by 5
    // along x turns the point (1, 0, 0) into (6, 0, 0) but leaves the direction (1, 0, 0) alone.
    const int n = direction ? 3 : 4;
    for (int j = 0; j < n; ++j) {
        float s = 0;
        for (int k = 0; k < n; ++k) s += v[k] * m.m[k][j];
        r[j] = s;
    }
    std::copy(r, r + n, v);
}

// Until configured, a light is a point light adding white ambient and no diffuse or specular.
// Members not set here are zero from the record's initialiser, so the constant attenuation of 1
// keeps the attenuation divisor off zero.
ekdxLightRecord NewLight() {
    ekdxLightRecord r;
    r.enabled = 1;
    D3DLIGHT7& l = r.light;
    l.dltType = D3DLIGHT_POINT;
    l.dcvDiffuse = {0, 0, 0, 1};
    l.dcvSpecular = {0, 0, 0, 1};
    l.dcvAmbient = {1, 1, 1, 1};
    l.dvRange = kLightRangeMax;
    l.dvAttenuation0 = 1;
    return r;
}

// A negative range stands for the largest one. The constant attenuation stays at 0.0001 or more so
// that the divisor cannot be zero when the other two factors are. Phi must be limited before
// theta, whose upper bound it is: phi 0.5 with theta 0.8 gives theta 0.5.
void LimitLight(D3DLIGHT7& l) {
    l.dvRange = l.dvRange < 0 ? kLightRangeMax : std::min(l.dvRange, kLightRangeMax);
    l.dvAttenuation0 = std::clamp(l.dvAttenuation0, 0.0001f, 1.0f);
    l.dvAttenuation1 = std::clamp(l.dvAttenuation1, 0.0f, 1.0f);
    l.dvAttenuation2 = std::clamp(l.dvAttenuation2, 0.0f, 1.0f);
    l.dvFalloff = std::clamp(l.dvFalloff, 0.0f, 1.0f);
    l.dvPhi = std::clamp(l.dvPhi, 0.0f, float(ekglPi));
    l.dvTheta = std::clamp(l.dvTheta, 0.0f, l.dvPhi);
}

// Render states travel as DWORDs, and the fog distances and density are expected as raw float
// bits: 1.0f becomes 0x3F800000, not 1.
DWORD FloatBits(float f) {
    DWORD d;
    std::memcpy(&d, &f, 4);
    return d;
}

}  // namespace

// With tk_nils tokens and zero genFlag, Apply leaves the texture transforms disabled. The identity
// in genMatrix matters even then, because Apply multiplies it into the texture matrix.
ekdxViewCurrent::ekdxViewCurrent() {
    userProjection = view = userProjectionInverse = Identity();
    for (auto& m : world) m = Identity();
    for (auto& m : texture) m = Identity();
    for (auto& m : genMatrix) m = Identity();
    for (auto& t : texGenToken) t = tk_nils;
    ResetMaterial();
    materialSet = 1;
}

// Does not touch materialSet, since its callers need different values: the constructor sets 1, the
// reset in SetState sets 0.
void ekdxViewCurrent::ResetMaterial() {
    material.diffuse = {1, 1, 1, 1};
    material.ambient = {1, 1, 1, 1};
    material.specular = {0, 0, 0, 1};
    material.emissive = {0, 0, 0, 1};
    material.power = 0;
}

// built depends on the description and viewport, not on cur, so it stays valid here and is only
// sent again.
void ekdxViewState::MarkApplied() {
    appliedProjection = appliedView = appliedLights = appliedMaterial = appliedFog = appliedLighting = 0;
    std::fill(std::begin(appliedTexture), std::end(appliedTexture), 0);
    std::fill(std::begin(appliedWorld), std::end(appliedWorld), 0);
    std::fill(std::begin(appliedTexTransform), std::end(appliedTexTransform), 0);
}

void ekdxViewState::MarkAll() {
    MarkApplied();
    projectionBuilt = 0;
}

// An empty stack leaves cur as it is. The device still holds the values of the dropped state,
// hence the cleared flags. lightsEnabled is not part of cur: it describes the device, and the next
// Apply needs it to switch off surplus lights.
bool ekdxViewState::Pop() {
    if (stack.empty()) return false;
    cur = std::move(stack.back());
    stack.pop_back();
    MarkApplied();
    return true;
}

// Index -2 appends a light, -1 means the last one and creates it if the list is empty, and 0
// upwards must already exist. With two lights, -2 makes number 2 and a following -1 addresses it.
// The pointer holds only until the list grows again.
ekdxLightRecord* ekdxViewState::Light(int index) {
    auto& lights = cur.lights;
    if (index == -2 || (index == -1 && lights.empty())) {
        lights.push_back(NewLight());
        return &lights.back();
    }
    if (index == -1) return &lights.back();
    if (index >= 0 && size_t(index) < lights.size()) return &lights[size_t(index)];
    return nullptr;
}

// A null value means reset and returns true for whatever token. Otherwise false means an unknown
// token; a known token with an index out of range changes no stored value and still returns true.
// The caller must supply enough floats: 16 for a matrix or fog, 15 for a material or a spot light.
bool ekdxViewState::SetState(ekglToken t, int index, const void* value) {
    const bool stage = index >= 0 && index < 8;
    if (!value) {
        if (t == tk_mxwr) {
            for (int i = 0; i < 4; ++i)
                if (index == -1 || index == i) {
                    cur.world[i] = Identity();
                    appliedWorld[i] = 0;
                }
        } else if (t == tk_mxt || t == tk_proj) {
            // The user matrix and the generation flag are reset by separate tokens. Apply enables
            // the stage's transform if either is set, so clearing one does not switch off the
            // other.
            for (int i = 0; i < 8; ++i)
                if (index == -1 || index == i) {
                    if (t == tk_mxt) {
                        cur.texture[i] = Identity();
                        cur.texGenToken[i] = tk_nils;
                    } else {
                        cur.genFlag[i] = 0;
                    }
                    appliedTexture[i] = appliedTexTransform[i] = 0;
                }
        } else if (t == tk_cfo) {
            cur.fogMode = 0;
            appliedFog = 0;
        } else if (t == tk_cmat) {
            cur.ResetMaterial();
            // Without a material Apply turns lighting off, so the lighting flag has to be cleared
            // together with the material flag.
            cur.materialSet = 0;
            appliedMaterial = appliedLighting = 0;
        } else if (t == tk_cli) {
            // Only -1 empties the list. A single light is merely disabled, which keeps the indices
            // of the lights after it valid.
            if (index == -1) cur.lights.clear();
            else if (index == -2) cur.lights.push_back(NewLight());
            else if (index >= 0 && size_t(index) < cur.lights.size()) cur.lights[size_t(index)].enabled = 0;
            appliedLights = 0;
        }
        return true;
    }
    const float* f = static_cast<const float*>(value);
    if (t == tk_mxwr) {
        if (index >= 0 && index < 4) {
            cur.world[index] = FromFloats(value);
            appliedWorld[index] = 0;
        }
    } else if (t == tk_mxvw) {
        cur.view = FromFloats(value);
        appliedView = 0;
    } else if (t == tk_mxpr) {
        cur.userProjection = FromFloats(value);
        if (!Inverse(cur.userProjection, &cur.userProjectionInverse)) cur.userProjectionInverse = Identity();
        appliedProjection = 0;
    } else if (t == tk_mxtx || t == tk_mxtp || t == tk_mxcx || t == tk_mxcp) {
        if (stage) {
            D3DMATRIX m = FromFloats(value);
            // The bias sits in the fourth row and is scaled by w. With w at 1, x' = 0.5x + 0.5,
            // which takes -1..1 to 0..1.
            if (t == tk_mxcx)
                m = ekdxMultiply(m, Rows({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1}));
            // Here the bias sits in the third row and is scaled by z: x' = 0.5x + 0.5z. At z = 4,
            // x = -4 gives 0 and x = 4 gives 4, so x'/z runs from 0 to 1.
            if (t == tk_mxcp)
                m = ekdxMultiply(m, Rows({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 1, 0, 0, 0, 0, 1}));
            cur.texture[index] = m;
            cur.texGenToken[index] = (t == tk_mxtx || t == tk_mxcx) ? tk_mxtx : tk_mxtp;
            appliedTexture[index] = appliedTexTransform[index] = 0;
        }
    } else if (t == tk_pron || t == tk_prop || t == tk_pror) {
        if (stage) {
            cur.genMatrix[index] = FromFloats(value);
            // These constants are all nonzero, which lets Apply use genFlag itself as the test for
            // generation being on.
            cur.genFlag[index] = t == tk_pron ? D3DTSS_TCI_CAMERASPACENORMAL
                                 : t == tk_prop ? D3DTSS_TCI_CAMERASPACEPOSITION
                                                : D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR;
            appliedTexture[index] = appliedTexTransform[index] = 0;
        }
    } else if (t == tk_cfoe || t == tk_cfos || t == tk_cfol) {
        std::memcpy(cur.fog, value, sizeof cur.fog);
        // The numbers equal the D3DFOGMODE values, so Apply can pass fogMode straight to the
        // device.
        cur.fogMode = t == tk_cfoe ? 1 : t == tk_cfos ? 2 : 3;
        appliedFog = 0;
    } else if (t == tk_cmat) {
        D3DMATERIAL7& m = cur.material;
        // The source order is ambient, diffuse, specular with power, then emissive. The diffuse
        // alpha f[7] serves all four colours, so f[3] is not read.
        m.ambient = {f[0], f[1], f[2], f[7]};
        m.diffuse = {f[4], f[5], f[6], f[7]};
        m.specular = {f[8], f[9], f[10], f[7]};
        m.power = f[11];
        m.emissive = {f[12], f[13], f[14], f[7]};
        cur.materialSet = 1;
        appliedMaterial = appliedLighting = 0;
    } else if (t == tk_clic || t == tk_clpn || t == tk_cldi || t == tk_clsp) {
        // A light takes two calls, in either order: tk_clic sets only colours, the other tokens
        // only type and geometry. For example, tk_clic with -2 creates it and tk_clsp with -1
        // completes it. Either call also enables a disabled light again.
        if (ekdxLightRecord* r = Light(index)) {
            D3DLIGHT7& l = r->light;
            if (t == tk_clic) {
                l.dcvAmbient = {f[0], f[1], f[2], f[3]};
                l.dcvDiffuse = {f[4], f[5], f[6], f[7]};
                l.dcvSpecular = {f[8], f[9], f[10], f[11]};
            } else {
                l.dltType = t == tk_clpn ? D3DLIGHT_POINT : t == tk_cldi ? D3DLIGHT_DIRECTIONAL : D3DLIGHT_SPOT;
                if (t != tk_cldi) l.dvPosition = {f[0], f[1], f[2]};
                l.dvDirection = t == tk_clpn ? D3DVECTOR{1, 0, 0} : D3DVECTOR{f[4], f[5], f[6]};
                l.dvRange = f[3];
                l.dvAttenuation0 = f[8];
                l.dvAttenuation1 = f[9];
                l.dvAttenuation2 = f[10];
                if (t == tk_clsp) {
                    l.dvFalloff = f[14];
                    l.dvPhi = f[13];
                    l.dvTheta = f[12];
                }
            }
            LimitLight(l);
            r->enabled = 1;
        }
        appliedLights = 0;
    } else {
        return false;
    }
    return true;
}

// Apply does not compare viewports, so projectionBuilt must be cleared when a new viewport should
// count. For tk_0122 the second value is the aspect; for tk_0104 it is passed as the height of the
// view volume.
void ekdxViewState::BuildProjection(const ekglViewport& v, const ekdxPrimaryPort& port) {
    double aspect = desc.p2;
    if (desc.AspectFromViewport()) {
        const RECT r = ekdxPrimaryPort::PixelRect(v, port.width, port.height);
        // The factor is pixel height over width: p2 = 1 on 640 x 480 gives 0.75. A zero width
        // keeps p2 unscaled and avoids the division.
        if (r.right - r.left != 0) aspect = aspect * double(r.bottom - r.top) / double(r.right - r.left);
    }
    if (desc.kind == tk_0122) {
        ekdxMatrixPerspective(&built, float(desc.p1), float(aspect), float(desc.p3), float(desc.p4));
    } else if (desc.kind == tk_0104) {
        D3DXMATRIX o;
        static_cast<D3DMATRIX&>(o) = built;
        if (D3DXMatrixOrtho(&o, float(desc.p1), float(aspect), float(desc.p3), float(desc.p4))) built = o;
    } else {
        built = Identity();
    }
    if (!Inverse(built, &builtInverse)) builtInverse = Identity();
    projectionBuilt = 1;
    appliedProjection = 0;
}

// The generation flags reach the port and the projection is built even without a device. The early
// return then leaves the applied flags at 0, so the parts are still pending for a later call.
void ekdxViewState::Apply(const ekglViewport& v, ekdxPrimaryPort& port) {
    std::copy(std::begin(cur.genFlag), std::end(cur.genFlag), port.texCoordGen);
    if (!projectionBuilt) BuildProjection(v, port);
    IDirect3DDevice7* d = port.Device();
    if (!d) return;
    auto rs = [d](D3DRENDERSTATETYPE t, DWORD value) { d->SetRenderState(t, value); };
    // This block switches COLORVERTEX off and only the material block can switch it on again. It
    // must therefore run first, and whoever clears appliedLighting must clear appliedMaterial as
    // well.
    if (!appliedLighting) {
        rs(D3DRENDERSTATE_COLORVERTEX, 0);
        rs(D3DRENDERSTATE_NORMALIZENORMALS, desc.NormalizeNormals());
        rs(D3DRENDERSTATE_LOCALVIEWER, desc.LocalViewer());
        rs(D3DRENDERSTATE_LIGHTING, desc.Lighting() && cur.materialSet ? 1 : 0);
    }
    if (!appliedLights) {
        const DWORD maxLights = port.Desc() ? port.Desc()->dwMaxActiveLights : 8;
        DWORD n = 0;
        // Enabled lights are packed into consecutive device slots, so a slot is not a list index:
        // on, off, on fills slots 0 and 1. Lights beyond the device's limit are dropped.
        for (const ekdxLightRecord& r : cur.lights) {
            if (!r.enabled || n >= maxLights) continue;
            d->SetLight(n, &r.light);
            d->LightEnable(n, TRUE);
            ++n;
        }
        // Switches off slots left from the previous apply: after five lights, a list of two
        // disables slots 2, 3 and 4.
        for (DWORD i = n; i < DWORD(std::max(lightsEnabled, 0)); ++i) d->LightEnable(i, FALSE);
        lightsEnabled = int32_t(n);
    }
    if (!appliedProjection) {
        const float x0 = v.dstMin.x, y0 = v.dstMin.y, x1 = v.dstMax.x, y1 = v.dstMax.y;
        D3DMATRIX window = Identity();
        // Stretches the destination rectangle to the full clip range: x0 goes to -1, x1 to 1, y0
        // to 1 and y1 to -1. With x0 = 0 and x1 = 1, x = 0.5 lands on 0. An empty rectangle keeps
        // the identity, as the scales would divide by zero.
        if (x1 != x0 && y1 != y0) {
            const D3DMATRIX t1 = Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x0, -y0, 0, 1});
            const D3DMATRIX s = Rows({2 / (x1 - x0), 0, 0, 0, 0, -2 / (y1 - y0), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
            const D3DMATRIX t2 = Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1});
            window = ekdxMultiply(ekdxMultiply(t1, s), t2);
        }
        D3DMATRIX m = ekdxMultiply(ekdxMultiply(built, cur.userProjection), window);
        if (m._34 != 0 && m._34 != 1) {
            // A common factor cancels in the division by w, so points do not move, while _34
            // becomes 1. The divisor is copied first because the loop overwrites _34 itself.
            const float k = m._34;
            for (auto& row : m.m)
                for (float& e : row) e /= k;
        }
        d->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &m);
    }
    if (!appliedView) d->SetTransform(D3DTRANSFORMSTATE_VIEW, &cur.view);
    if (!appliedMaterial) {
        const D3DMATERIAL7& m = cur.material;
        // A red value of -9999 or less is a marker: that colour comes from the vertex instead of
        // the material. Once one is marked, all four sources are set, so none is left over from an
        // earlier material.
        const bool diffuse = m.diffuse.r <= -9999, ambient = m.ambient.r <= -9999,
                   specular = m.specular.r <= -9999, emissive = m.emissive.r <= -9999;
        if (!diffuse && !ambient && !specular && !emissive) {
            rs(D3DRENDERSTATE_COLORVERTEX, 0);
        } else {
            auto source = [](bool marked) { return marked ? D3DMCS_COLOR1 : D3DMCS_MATERIAL; };
            rs(D3DRENDERSTATE_SPECULARMATERIALSOURCE, source(specular));
            rs(D3DRENDERSTATE_AMBIENTMATERIALSOURCE, source(ambient));
            rs(D3DRENDERSTATE_EMISSIVEMATERIALSOURCE, source(emissive));
            rs(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, source(diffuse));
            rs(D3DRENDERSTATE_COLORVERTEX, 1);
        }
        d->SetMaterial(&m);
    }
    if (!appliedFog) {
        if (cur.fogMode == 0) {
            rs(D3DRENDERSTATE_FOGENABLE, 0);
        } else {
            rs(D3DRENDERSTATE_FOGENABLE, 1);
            rs(D3DRENDERSTATE_FOGVERTEXMODE, DWORD(cur.fogMode));
            rs(D3DRENDERSTATE_FOGDENSITY, FloatBits(cur.fog[4]));
            rs(D3DRENDERSTATE_FOGSTART, FloatBits(cur.fog[5]));
            rs(D3DRENDERSTATE_FOGEND, FloatBits(cur.fog[6]));
            // Clamped and truncated, so 0.5 gives 127; the colour (1, 0.5, 0) is sent as 0xFF7F00.
            auto c = [](float x) { return DWORD(std::clamp(x, 0.0f, 1.0f) * 255.0f); };
            rs(D3DRENDERSTATE_FOGCOLOR, (c(cur.fog[0]) << 16) | (c(cur.fog[1]) << 8) | c(cur.fog[2]));
        }
    }
    for (int i = 0; i < 8; ++i) {
        if (!appliedTexture[i]) {
            // The user's texture matrix acts first and the generation matrix second.
            const D3DMATRIX m = ekdxMultiply(cur.texture[i], cur.genMatrix[i]);
            d->SetTransform(D3DTRANSFORMSTATETYPE(D3DTRANSFORMSTATE_TEXTURE0 + i), &m);
        }
        if (!appliedTexTransform[i]) {
            const bool on = cur.texGenToken[i] == tk_mxtx || cur.texGenToken[i] == tk_mxtp || cur.genFlag[i] != 0;
            d->SetTextureStageState(DWORD(i), D3DTSS_TEXTURETRANSFORMFLAGS, on ? D3DTTFF_COUNT2 : D3DTTFF_DISABLE);
        }
    }
    const D3DTRANSFORMSTATETYPE worlds[4] = {D3DTRANSFORMSTATE_WORLD, D3DTRANSFORMSTATE_WORLD1,
                                             D3DTRANSFORMSTATE_WORLD2, D3DTRANSFORMSTATE_WORLD3};
    for (int i = 0; i < 4; ++i)
        if (!appliedWorld[i]) d->SetTransform(worlds[i], &cur.world[i]);
    appliedProjection = appliedView = appliedLights = appliedMaterial = appliedFog = appliedLighting = 1;
    std::fill(std::begin(appliedTexture), std::end(appliedTexture), 1);
    std::fill(std::begin(appliedWorld), std::end(appliedWorld), 1);
    std::fill(std::begin(appliedTexTransform), std::end(appliedTexTransform), 1);
}

// Works in place on packed triples. Bit 0 selects the world matrix, bit 1 the view, bit 3 the user
// projection; bit 2 leaves the built projection out. Bit 30 runs backward and bit 31 treats the
// triples as directions.
void ekdxViewState::TransformPoints(uint32_t flags, float* points, int count) const {
    const bool backward = flags & (1u << 30), directions = flags & (1u << 31);
    const bool world = flags & 1u, viewBit = flags & 2u, noProj = flags & 4u, user = flags & 8u;
    D3DMATRIX viewInverse, userInverse;
    // Computed once per call, not per point. A matrix without an inverse makes the backward path
    // skip its step.
    const bool viewInvertible = Inverse(cur.view, &viewInverse);
    const bool userInvertible = Inverse(cur.userProjection, &userInverse);
    for (int i = 0; i < count; ++i) {
        float* p = points + 3 * i;
        float v[4] = {p[0], p[1], p[2], 1};
        if (!backward) {
            if (world) Transform(v, cur.world[0], directions);
            if (viewBit) Transform(v, cur.view, directions);
            if (!noProj) Transform(v, built, directions);
            if (user) Transform(v, cur.userProjection, directions);
            if (!directions && v[3] != 0) {
                // Dividing by the absolute value keeps the signs of points behind the viewer: x =
                // 4 with w = -2 gives 2, not -2.
                const float w = std::fabs(v[3]);
                v[0] /= w;
                v[1] /= w;
                v[2] /= w;
            }
        } else if (directions) {
            if (!noProj) Transform(v, builtInverse, true);
        } else {
            if (user && userInvertible) Transform(v, userInverse, false);
            if (!noProj) {
                // Recovers the w that the perspective divide removed. From depth = _33 + _43 / z
                // follows z = _43 / (depth - _33): with _33 = 2 and _43 = -2, depth 1 gives 2.
                // Scaling all four components by it restores the coordinates the inverse expects.
                const float denom = built._33 - v[2];
                const float s = denom != 0 ? std::fabs(built._43 / denom) : 1.0f;
                for (float& c : v) c *= s;
                Transform(v, builtInverse, false);
            }
            // The view inverse must see a point with w of exactly 1, or its translation would be
            // scaled.
            v[3] = 1;
            if (viewBit && viewInvertible) Transform(v, viewInverse, false);
        }
        p[0] = v[0];
        p[1] = v[1];
        p[2] = v[2];
    }
}
