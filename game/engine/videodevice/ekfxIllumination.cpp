/*
 * Bakes a light map from a depth image and draws it over the port as a grid of animated colours.
 * Baking goes from depth values through light values to a blurred image of four bytes per pixel,
 * which a cache file can replace on later runs. For drawing, the effect combines that texture with
 * vertex colours taken from a field of waves at the clock Update stored. The grid, patch and
 * ripple code here also serves the fog effect.
 */
#include "game/engine/videodevice/ekfxIllumination.h"

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine3d/globals/random.h"
#include "game/engine/image/aImg.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "platform/kernel/file.h"

// Gives two triangles per cell, with vertices numbered row by row. For 3 x 2 vertices there are 2
// cells and 12 indices, the first cell being 0, 1, 3 and 1, 4, 3, and the result is 6. A single
// row or column leaves the list empty but still returns its vertex count.
int32_t BuildGridIndices(aSharedArray<uint32_t>& list, int32_t c, int32_t r) {
    list.Release();
    // The 64-bit product keeps the size test below from overflowing before it can reject a grid
    // too large for an int count.
    const int64_t cells = c > 1 && r > 1 ? int64_t(c - 1) * (r - 1) : 0;
    if (cells > 0 && cells * 6 <= INT32_MAX) {
        list.Create(int(cells * 6));
        uint32_t* d = list.Data();
        for (int y = 0; y + 1 < r; ++y)
            for (int x = 0; x + 1 < c; ++x) {
                const uint32_t t = uint32_t(y * c + x);
                const uint32_t cc = uint32_t(c);
                const uint32_t six[6] = {t, t + 1, t + cc, t + 1, t + cc + 1, t + cc};
                std::copy(six, six + 6, d);
                d += 6;
            }
    }
    return c > 0 && r > 0 ? c * r : 0;
}

// Resets the whole description, so callers must add their colour and texture coordinate entries
// afterwards.
void ekfxGrid::Describe(ekglMeshArrays& out) const {
    out = ekglMeshArrays();
    out.position = tk_xyzz;
    out.normal = tk_nils;
    out.capacity = vertexCount;
    out.word = 1024;
}

// The caller must hold the lock on the component, since the writes go to whichever one is locked.
// Vertex i * c + j matches the numbering of BuildGridIndices. With average set, w is the mean of
// the three values: 0.3, 0.6 and 0.9 give 0.6.
void ekfxGrid::FillComponent(ekglSlotBinding& vertices, int c, int r, const ekfxMagicPart& part, bool average) {
    ekglHandle* h = vertices.Slot();
    if (!h || !h->owner) return;
    // A single column or row sits at coordinate 0 instead of dividing by zero.
    const float du = c > 1 ? 1.0f / float(c - 1) : 0.0f, dv = r > 1 ? 1.0f / float(r - 1) : 0.0f;
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j) {
            const ekfxVec3 p = part.Evaluate(float(j) * du, float(i) * dv);
            const float w = average ? (p.x + p.y + p.z) / 3.0f : 1.0f;
            h->owner->WriteElement(*h, i * c + j, p.x, p.y, p.z, w);
        }
}

// Blends the four corners bilinearly, in the order (0,0), (1,0), (0,1), (1,1) of u and v. Corner
// values 0, 10, 20 and 30 give 15 in the middle. Coordinates outside 0 to 1 are held at the edge.
ekfxVec3 ekfxFogPatch::Evaluate(float u, float v) const {
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    auto mix = [&](float a, float b, float c, float d) { return (1 - v) * ((1 - u) * a + u * b) + v * ((1 - u) * c + u * d); };
    ekfxVec3 out{mix(corners[0].x, corners[1].x, corners[2].x, corners[3].x),
                 mix(corners[0].y, corners[1].y, corners[2].y, corners[3].y),
                 mix(corners[0].z, corners[1].z, corners[2].z, corners[3].z)};
    // The second part is sampled at the clamped coordinates and added on top, scaled per axis.
    if (second) {
        const ekfxVec3 s = second->Evaluate(u, v);
        out.x += s.x * scale.x, out.y += s.y * scale.y, out.z += s.z * scale.z;
    }
    return out;
}

// Sums the sources that reach the point, each fading linearly to nothing at its radius. With
// radius 0.5, distance 0.25, offset 0.2, amplitude 0.1 and the wave at its peak, a source adds
// 0.15.
ekfxVec3 ekfxWaveColorPart::Evaluate(float u, float v) const {
    ekfxVec3 acc;
    for (const ekfxWaveSource& s : sources) {
        const float d = std::hypot(u - s.x, v - s.y);
        // Written as a negated test so that a NaN distance is skipped too. A radius of 0 must be
        // refused because the fade divides by it.
        if (!(d <= s.radius) || s.radius <= 0) continue;
        const float wave = std::sin(s.w * clock + s.k * d), fade = 1 - d / s.radius;
        acc.x += (s.offset.x + s.amplitude.x * wave) * fade;
        acc.y += (s.offset.y + s.amplitude.y * wave) * fade;
        acc.z += (s.offset.z + s.amplitude.z * wave) * fade;
    }
    // In blend mode the x sum alone is the mixing factor, clamped to 0 to 1, and moves the colour
    // from base to base + scale. Otherwise each channel is scaled by itself and may leave that
    // range.
    if (blend) {
        const float a = std::clamp(acc.x, 0.0f, 1.0f);
        return ekfxVec3{base.x + scale.x * a, base.y + scale.y * a, base.z + scale.z * a};
    }
    return ekfxVec3{base.x + scale.x * acc.x, base.y + scale.y * acc.y, base.z + scale.z * acc.z};
}

// Numbers the eleven values 0 to 10 so that ekfxDrawRipples can treat them in one loop: 5 to 7 are
// the amplitude and 8 to 10 the base. Larger indices fall on the last base value and negative ones
// on the first.
float& ekfxRipple::Field(int i) {
    switch (i) {
        case 0: return u;
        case 1: return v;
        case 2: return frequency;
        case 3: return radius;
        case 4: return speed;
        case 5:
        case 6:
        case 7: return amplitude[i - 5];
        default: return base[std::clamp(i - 8, 0, 2)];
    }
}

std::vector<ekfxWaveSource> ekfxDrawRipples(const ekfxRipple& lo, const ekfxRipple& hi, int count) {
    std::vector<ekfxWaveSource> out;
    for (int k = 0; k < count; ++k) {
        ekfxRipple r;
        // Each field gets a random number of its own, so the values vary independently between
        // their bounds: bounds 2 and 6 with a draw of 0.25 give 3. Changing the field order would
        // change which number each field receives.
        for (int i = 0; i < 11; ++i) r.Field(i) = lo.Field(i) + (hi.Field(i) - lo.Field(i)) * (float(MorvRand()) / 32767.0f);
        ekfxWaveSource s;
        s.x = r.u, s.y = r.v, s.k = r.frequency, s.radius = r.radius, s.w = r.speed;
        s.amplitude = ekfxVec3{r.amplitude[0], r.amplitude[1], r.amplitude[2]};
        s.offset = ekfxVec3{r.base[0], r.base[1], r.base[2]};
        out.push_back(s);
    }
    return out;
}

// Reads the low byte first, so bytes 0x34, 0x12 give 0x1234. The coordinates are not checked, and
// callers must keep them inside the image.
uint16_t ekfxDepthView::At(int x, int y) const {
    const uint8_t* p = depth + size_t(y) * size_t(rowBytes) + size_t(x) * 2;
    return uint16_t(p[0] | (p[1] << 8));
}

namespace {

struct P3 {
    double x = 0, y = 0, z = 0;
};
P3 Sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Normalised(P3 a) {
    const double l = std::sqrt(Dot(a, a));
    return l != 0 ? P3{a.x / l, a.y / l, a.z / l} : a;
}

}  // namespace

// Yields one byte per pixel from the angle and distance between the light and the surface rebuilt
// from the depths. An empty size or missing depth gives zeros, or no values at all.
std::vector<uint8_t> ekfxLightValues(const ekfxDepthView& d, const ekfxLightDescription& light) {
    const int w = d.width, h = d.height;
    std::vector<uint8_t> out(size_t(std::max(w, 0)) * size_t(std::max(h, 0)), 0);
    if (w <= 0 || h <= 0 || !d.depth) return out;
    // Depth maps linearly to z between the near and far values, and x and y spread in proportion
    // to z. In an image 640 wide, x 480 at z 100 lies at 25.
    auto point = [&](int x, int y, uint16_t depth) {
        const double z = d.nearZ + (d.farZ - d.nearZ) * double(depth) / 65535.0;
        return P3{(double(x) / w - 0.5) * z, (double(y) / h - 0.5) * z, z};
    };
    const P3 lp{light.position[0], light.position[1], light.position[2]};
    const double inner = light.inner, outer = light.outer;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const P3 p0 = point(x, y, d.At(x, y));
            // On the last column and row the pixel's own depth is reused, but the position still
            // moves one step, so the two edge vectors do not collapse there.
            const P3 p1 = point(x + 1, y, d.At(x + 1 < w ? x + 1 : x, y));
            const P3 p2 = point(x, y + 1, d.At(x, y + 1 < h ? y + 1 : y));
            const P3 a = Sub(p1, p0), b = Sub(p2, p0);
            // For a flat wall facing the viewer this normal points away from the viewer. The
            // vector l runs from the light to the surface, so the dot product is positive when the
            // light is on the viewer's side.
            const P3 n = Normalised(P3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
            P3 l = Sub(p0, lp);
            const double dist = std::sqrt(Dot(l, l));
            l = Normalised(l);
            // Equal radii leave no falloff band: beyond them the light does not reach.
            double fall;
            // With inner 10 and outer 30, distance 15 gives 0.75. Beyond the outer radius the
            // value turns negative and is clamped to 0 when the byte is written.
            if (dist > inner)
                fall = outer > inner ? 1 - (dist - inner) / (outer - inner) : 0;
            else
                fall = dist <= outer ? 1 : 0;
            const double c = std::clamp(Dot(l, n), 0.0, 1.0);
            out[size_t(y) * size_t(w) + size_t(x)] = uint8_t(std::clamp(c * fall * 255.0, 0.0, 255.0));
        }
    return out;
}

namespace {

// sum[i] += src[i] >> shift for i in [0, n): one term of the blur for a row of pixels.
void AddShifted(uint16_t* sum, const uint8_t* src, int n, int shift) {
    int i = 0;
#if defined(__SSE2__)
    // Widens eight bytes at a time to 16 bits before shifting, so the additions do not overflow a
    // byte.
    const __m128i zero = _mm_setzero_si128(), count = _mm_cvtsi32_si128(shift);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_srl_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i)), zero), count);
        __m128i* const at = reinterpret_cast<__m128i*>(sum + i);
        _mm_storeu_si128(at, _mm_add_epi16(_mm_loadu_si128(at), v));
    }
#endif
    // Finishes the pixels left over from groups of eight, or the whole row without SSE2, with the
    // same integer results.
    for (; i < n; ++i) sum[i] = uint16_t(sum[i] + (src[i] >> shift));
}

}  // namespace

// Weights each neighbour by halving it once per step of |dx| + |dy|. The outer four pixels on each
// side stay 0 because their 9 x 9 neighbourhood would leave the image, and an image of 8 or fewer
// pixels either way is all zeros.
std::vector<uint8_t> ekfxBlurLight(const std::vector<uint8_t>& v, int w, int h) {
    std::vector<uint8_t> out(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4, 0);
    if (w <= 8 || h <= 8) return out;
    // Row by row, term by term: each of the 81 neighbours adds its shifted value to the sums of
    // a whole row (at most 81 x 255, within 16 bits), the same sums as pixel by pixel.
    const int n = w - 8;
    std::vector<uint16_t> sum(static_cast<size_t>(n));
    for (int y = 4; y < h - 4; ++y) {
        std::fill(sum.begin(), sum.end(), uint16_t(0));
        for (int dy = -4; dy <= 4; ++dy) {
            const uint8_t* row = &v[size_t(y + dy) * size_t(w) + 4];
            for (int dx = -4; dx <= 4; ++dx) AddShifted(sum.data(), row + dx, n, std::abs(dx) + std::abs(dy));
        }
        uint8_t* p = &out[(size_t(y) * size_t(w) + 4) * 4];
        // The weights add up to about 8.3, so dividing by 4 roughly doubles the light: an even 64
        // sums to 524 and gives 131. Brighter areas saturate at 255.
        for (int i = 0; i < n; ++i, p += 4) p[0] = p[1] = p[2] = p[3] = uint8_t(std::min(sum[size_t(i)] >> 2, 255));
    }
    return out;
}

// The byte count is the only match made: 640 x 480 needs exactly 1228800 bytes. On failure out is
// left untouched, so the caller can go on to compute the values.
bool ekfxReadLightCache(const uint8_t* data, size_t size, int w, int h, std::vector<uint8_t>& out) {
    if (!data || w <= 0 || h <= 0 || size != size_t(w) * size_t(h) * 4) return false;
    out.assign(data, data + size);
    return true;
}

// The view borrows the image's depth memory, so the image must outlive its use. An image without
// 16-bit depths gives a default view.
ekfxDepthView ekfxLightMap::DepthOf(const aImage& image) {
    ekfxDepthView d;
    if (!image.zBuffer || image.zBytesPerPixel != 2 || image.width <= 0 || image.height <= 0) return d;
    d.width = image.width, d.height = image.height;
    d.nearZ = image.zNear, d.farZ = image.zFar;
    d.depth = image.zBuffer;
    d.rowBytes = image.zRowSize;
    return d;
}

// Hands over the address of the pixel storage, so it must run after pixels has its final contents
// and again if that storage is ever replaced.
void ekfxLightMap::Describe(int width, int height) {
    desc = ekglImageDesc(pixels.data(), width * 4, 1, width, height);
    texture.SetDesc(ekglTextureDesc{3, width, height}, 4);
}

ekfxLightMap::ekfxLightMap(int width, int height) {
    width = std::max(width, 0), height = std::max(height, 0);
    pixels.assign(size_t(width) * size_t(height) * 4, 0);
    Describe(width, height);
}

namespace {

// A file that cannot be opened gives an empty result, which ekfxReadLightCache rejects like a
// wrong size.
std::vector<uint8_t> ReadWhole(const char* name) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen_win(name, "rb");
    if (!f) return bytes;
    // In one read where the size is known (a light map's cache is a few megabytes), then on to
    // the end in chunks (a file that grew meanwhile).
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0) {
            bytes.resize(size_t(size));
            // Shrinks to what was really read, so a short read leaves no zero bytes at the end.
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        }
    }
    uint8_t chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

// Written beside the old cache and renamed over it, so that a cut write leaves no short cache.
void WriteCache(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string temporary = std::string(name) + ".tmp";
    FILE* f = fopen_win(temporary.c_str(), "wb");
    if (!f) return;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close is checked as well because buffered data may fail to reach the disk only then.
    // After a failure the temporary file is deleted and the old cache stays in place.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || !MoveFileExA(temporary.c_str(), name, MOVEFILE_REPLACE_EXISTING)) DeleteFileA(temporary.c_str());
}

}  // namespace

// Tries the cache first and computes only if it does not fit. Since the cache is matched by size
// alone, a cache name must stand for one depth image and one light. A failed cache write does not
// affect the map in memory.
ekfxLightMap::ekfxLightMap(const ekfxDepthView& d, const ekfxLightDescription& light, const char* cacheName)
    : nearZ(d.nearZ), farZ(d.farZ) {
    const int w = std::max(d.width, 0), h = std::max(d.height, 0);
    if (cacheName && w > 0 && h > 0) {
        const std::vector<uint8_t> bytes = ReadWhole(cacheName);
        if (ekfxReadLightCache(bytes.data(), bytes.size(), w, h, pixels)) {
            Describe(w, h);
            return;
        }
    }
    pixels = ekfxBlurLight(ekfxLightValues(d, light), w, h);
    computed = true;
    if (cacheName && w > 0 && h > 0) WriteCache(cacheName, pixels);
    Describe(w, h);
}

// Created on the first call and shared from then on, with a handle from the driver that is current
// at that moment.
ekglViewPreset& ekfxViewPreset() {
    static ekglViewPreset preset = [] {
        ekglViewPreset p;
        p.handle = ekglHandle(ekglCurrentDriver());
        return p;
    }();
    return preset;
}

ekfxIllumination::ekfxIllumination(const ekfxIlluminationData& r) {
    ekglMatrix::Zero(camera);
    preset.handle = ekglHandle(ekglCurrentDriver());
    // The effect takes ownership and deletes the map in its destructor, so one map must not be
    // given to two effects.
    lightMap = r.lightMap;
    grid.columns = r.columns;
    grid.rows = r.rows;
    grid.vertexCount = BuildGridIndices(grid.indices, r.columns, r.rows);

    ekglRenderState block;
    block.combine = tk_tmap;
    block.depthCompare = 0;
    block.blendMode = r.multiply ? 3 : 1;
    block.depthWrite = 0;
    block.primitive = tk_tria;
    block.stageCount = 1;
    block.stages[0].colourOp = 3;
    block.stages[0].addressU = block.stages[0].addressV = 1;
    block.stages[0].minFilter = block.stages[0].magFilter = tk_flin;
    block.stages[0].mipFilter = tk_nils;
    block.perspective = tk_plin;
    block.gouraud = 1;
    block.dither = 1;
    block.cull = block.field27 = tk_nils;
    preset.SetState(block);

    ekglMeshArrays desc;
    grid.Describe(desc);
    *desc.colours.Grow(1) = tk_rgba.value;
    *desc.texCoords.Grow(1) = tk_xyyy.value;
    if (!(buffer.desc == desc)) {
        buffer.desc = desc;
        buffer.changed = 1;
    }
    // The fixed sources come first and the random ripples are appended to them. Both are summed by
    // the same field.
    colours.sources = r.sources;
    for (const ekfxWaveSource& w : ekfxDrawRipples(r.rippleMin, r.rippleMax, r.rippleCount)) colours.sources.push_back(w);
    colours.scale = r.scale;
    colours.base = r.base;
    colours.blend = r.colourBlend;
}

ekfxIllumination::~ekfxIllumination() { delete lightMap; }

// In blend mode the scale must hold the difference, because Evaluate adds it to the base: 0.2 and
// 0.8 store 0.6, and a full factor gives 0.8 again. Otherwise the second colour is the scale
// itself.
void ekfxIllumination::SetColors(const float* first, const float* second) {
    if (!first || !second) return;
    colours.base = ekfxVec3{first[0], first[1], first[2]};
    colours.scale = colours.blend ? ekfxVec3{second[0] - first[0], second[1] - first[1], second[2] - first[2]}
                                  : ekfxVec3{second[0], second[1], second[2]};
}

void ekfxIllumination::Update(float frameStart, float) { colours.clock = frameStart; }

namespace {

// Colours of the field clamped to 0 .. 1, alpha 1.
class ClampedColours : public ekfxMagicPart {
public:
    // Keeps a reference, so the wrapped field must live as long as this object. Render uses it as
    // a temporary within one call.
    explicit ClampedColours(const ekfxMagicPart& p) : part(p) {}
    ekfxVec3 Evaluate(float u, float v) const override {
        const ekfxVec3 c = part.Evaluate(u, v);
        return ekfxVec3{std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f)};
    }
    const ekfxMagicPart& part;
};

}  // namespace

void ekfxIllumination::Render(CeKGLDevice& ctx) {
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    ekglSlotBinding state = ctx.BindStateSlot();
    ekglSlotBinding view = ctx.BindViewSlot();
    ekglSlotBinding texture = ctx.BindTextureSlot(0);
    ekfxViewPreset().Select(view, nullptr);
    preset.Select(state, nullptr);
    if (lightMap && ekglobImage::SelectTexture(lightMap->texture, texture, nullptr)) {
        ekglHandle* t = texture.Slot();
        if (t && t->owner) t->owner->UploadImage(*t, tk_rgba, lightMap->desc);
    }
    // The light map covers the whole port in its fractions, seen through the current port area.
    const ekglViewport saved = ctx.viewport;
    ctx.viewport.SpanWholePort({0, 0}, {1, 1});
    if (ctx.driver) ctx.driver->ViewportChanged(ctx);

    ekglHandle* h = nullptr;
    if (buffer.Select(vertices, nullptr)) {
        h = vertices.Slot();
        if (h && h->owner) {
            h->owner->SetVertexCount(*h, grid.vertexCount);
            // The same corner values fill positions and texture coordinates, which ties each
            // vertex to its own spot in the light map: column 2 of 5 lies at 0.5 in both.
            ekfxFogPatch corners;
            corners.corners[0] = {0, 0, kDepth};
            corners.corners[1] = {1, 0, kDepth};
            corners.corners[2] = {0, 1, kDepth};
            corners.corners[3] = {1, 1, kDepth};
            for (ekglToken component : {tk_pprt, tk_pabu})
                if (h->owner->LockComponent(*h, component, 0)) {
                    ekfxGrid::FillComponent(vertices, grid.columns, grid.rows, corners, false);
                    h->owner->UnlockComponent(*h);
                }
        }
    }
    // Fetched again because h is still null when Select returned false. Colours are written on
    // each call, since the waves change with the clock.
    h = vertices.Slot();
    if (h && h->owner && h->owner->LockComponent(*h, tk_rgba, 0)) {
        ekfxGrid::FillComponent(vertices, grid.columns, grid.rows, ClampedColours(colours), false);
        h->owner->UnlockComponent(*h);
    }
    ekglHandle* v = view.Slot();
    if (v && v->owner) v->owner->SetState(*v, tk_cmat, -1, nullptr);
    ctx.SetDrawList(grid.indices);
    ctx.Flush();
    // The caller's viewport comes back only after the flush, and the driver must be told of it as
    // it was of the change.
    ctx.viewport = saved;
    if (ctx.driver) ctx.driver->ViewportChanged(ctx);
}
