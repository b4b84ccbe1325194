#include "game/engine/3d/character/Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/videodevice/ekfxButterFly.h"
#include "game/engine/videodevice/ekfxLeaves.h"
#include "game/engine/videodevice/ekfxWater.h"
#include "game/engine/3d/Containers.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobImage.h"

namespace Effects {

namespace {

constexpr float kLeafSize = 0.4f;
constexpr unsigned kLeafColours[8] = {0x8a5a1e, 0xb5731f, 0xc9a227, 0x6f7d1c, 0xa0401a, 0x7a4a24, 0xd08a2c, 0x5e6b22};

float Channel(unsigned c, int shift) { return float((c >> shift) & 0xff) / 255.0f; }

// Positions, colours and texture coordinates for quads of six vertices each, drawn as triangles.
// A buffer already described so keeps its description (descriptions compare their arrays by
// header: a new one each frame made the device build a new vertex buffer each frame).
void Describe(ekglVertexBuffer& buffer, int vertices) {
    const ekglMeshArrays& d = buffer.desc;
    if (d.position == tk_xyzz && d.normal == tk_nils && d.capacity == std::max(vertices, 1024) && d.word == 1024 &&
        d.colours.Count() == 1 && d.colours.TokenAt(0) == tk_rgba && d.texCoords.Count() == 1 && d.texCoords.TokenAt(0) == tk_xyyy &&
        d.blendWeights.Count() == 0 && d.unread.Count() == 0 && !d.indices.Header())
        return;
    ekglMeshArrays desc;
    desc.position = tk_xyzz;
    desc.normal = tk_nils;
    desc.capacity = std::max(vertices, 1024);
    desc.word = 1024;
    *desc.colours.Grow(1) = tk_rgba.value;
    *desc.texCoords.Grow(1) = tk_xyyy.value;
    if (!(buffer.desc == desc)) {
        buffer.desc = desc;
        buffer.changed = 1;
    }
}

void Sequence(aSharedArray<uint32_t>& list, int count) {
    list.Release();
    if (count <= 0) return;
    list.Create(count);
    for (int i = 0; i < count; ++i) list.Data()[i] = uint32_t(i);
}

// Hands the view matrix (and an identity world) to the bound view slot, with no material.
void SetView(ekglSlotBinding& viewSlot, const float* view) {
    ekglHandle* vh = viewSlot.Slot();
    if (!vh || !vh->owner) return;
    ekglMatrix identity;
    ekglMatrix::Identity(identity);
    vh->owner->SetState(*vh, tk_cmat, -1, nullptr);
    if (view) vh->owner->SetState(*vh, tk_mxvw, -1, view);
    vh->owner->SetState(*vh, tk_mxwr, 0, identity.m);
}

ekglRenderState BlendedTriangles() {
    ekglRenderState block;
    block.combine = tk_tmap;
    block.primitive = tk_tria;
    block.blendMode = 12;
    block.depthWrite = 0;
    block.depthCompare = 4;
    block.dither = 1;
    return block;
}

// Sizes a draw's vertex buffer for `vertices`, rebuilds its index list when the count changed
// (true then) and gives its preset the blended-triangle state.
template <typename Draw>
bool PrepareBlended(Draw& draw, int vertices) {
    Describe(draw.buffer, vertices);
    const bool rebuilt = draw.built != vertices;
    if (rebuilt) {
        Sequence(draw.indices, vertices);
        draw.built = vertices;
    }
    if (!draw.preset.handle.owner) draw.preset.handle = ekglHandle(ekglCurrentDriver());
    draw.preset.SetState(BlendedTriangles());
    return rebuilt;
}

// The handle of the draw's vertex buffer selected into the bound slot and sized for `vertices`;
// null when the buffer cannot be selected.
template <typename Draw>
ekglHandle* SelectVertices(Draw& draw, ekglSlotBinding& vertexSlot, int vertices) {
    // Select answers whether the buffer is new or changed; a reused one is drawn all the same.
    draw.buffer.Select(vertexSlot, nullptr);
    ekglHandle* h = vertexSlot.Slot();
    if (!h || !h->owner) return nullptr;
    h->owner->SetVertexCount(*h, vertices);
    return h;
}

// Draws the written vertices in the order of the draw's index list with its preset's state.
template <typename Draw>
void Submit(CeKGLDevice& ctx, Draw& draw, ekglSlotBinding& state) {
    draw.preset.Select(state, nullptr);
    ctx.SetDrawList(draw.indices);
    ctx.Flush();
}

// Elements of four floats, written as one component of a vertex buffer in one call: element k
// takes entry index[k] of the entries when the index is given, entry k otherwise.
struct Elements {
    std::vector<float> entries;
    std::vector<uint32_t> index;
    // Room for n entries, written in turn through Put.
    float* Reset(int n) {
        entries.resize(size_t(n) * 4);
        return entries.data();
    }
    static void Put(float*& at, float f0, float f1, float f2, float f3) {
        at[0] = f0, at[1] = f1, at[2] = f2, at[3] = f3;
        at += 4;
    }
    void Write(ekglHandle& h, ekglToken component, int count) const {
        ekglSourceArray source;
        source.data = entries.data();
        source.index = index.empty() ? nullptr : index.data();
        source.count = count;
        source.components = 4;
        source.stride = 4;
        h.owner->WriteComponent(h, component, 0, 0, source);
    }
};

// Element k of count takes entry k / per (one entry for each quad or wing pair) or k % per (the
// same corners for each). An index list serves one way of sharing: it is made again only for a
// new count.
const uint32_t* Shared(std::vector<uint32_t>& index, int count, int per, bool divide) {
    if (index.size() == size_t(count)) return index.data();
    index.resize(size_t(count));
    for (int k = 0; k < count; ++k) index[size_t(k)] = uint32_t(divide ? k / per : k % per);
    return index.data();
}

}  // namespace

unsigned LeafColour(int variant) { return kLeafColours[((variant % 8) + 8) % 8]; }

void DrawLeaves(CeKGLDevice& ctx, ekfxLeavesDraw& draw, LeafSystem& system, const float* view) {
    static std::vector<const Leaf*> shown;  // (kept: its storage serves every frame)
    shown.clear();
    for (const auto& l : system.leaves)
        if (l && l->state != 0) shown.push_back(l.get());
    if (shown.empty()) return;
    const int vertices = int(shown.size()) * 6;
    PrepareBlended(draw, vertices);

    ekglSlotBinding vertexSlot = ctx.BindVertexSlot();
    ekglSlotBinding state = ctx.BindStateSlot();
    ekglSlotBinding viewSlot = ctx.BindViewSlot();
    ekglHandle* h = SelectVertices(draw, vertexSlot, vertices);
    if (!h) return;
    static constexpr float kCorner[6][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 1}};
    static Elements positions, colours, corners;
    float* at = positions.Reset(vertices);
    float* colour = colours.Reset(int(shown.size()));
    for (const Leaf* l : shown) {
        const float a = l->angleA * 0.017453292f, b = l->angleB * 0.017453292f;
        const float u[3] = {std::cos(a) * kLeafSize, std::sin(a) * kLeafSize, 0};
        const float v[3] = {0, std::sin(b) * kLeafSize, std::cos(b) * kLeafSize};
        for (const auto& c : kCorner)
            Elements::Put(at, l->position[0] + c[0] * u[0] + c[1] * v[0], l->position[1] + c[0] * u[1] + c[1] * v[1],
                          l->position[2] + c[0] * u[2] + c[1] * v[2], 1.0f);
        const unsigned base = LeafColour(l->variant);
        float r = Channel(base, 16), g = Channel(base, 8), bl = Channel(base, 0);
        if (l->colour) r *= Channel(l->colour, 16), g *= Channel(l->colour, 8), bl *= Channel(l->colour, 0);
        Elements::Put(colour, r, g, bl, std::clamp(l->alpha, 0.0f, 1.0f));
    }
    if (corners.entries.empty()) {
        float* corner = corners.Reset(6);
        for (const auto& c : kCorner) Elements::Put(corner, (c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f, 0, 1);
    }
    Shared(colours.index, vertices, 6, true);
    Shared(corners.index, vertices, 6, false);
    positions.Write(*h, tk_pprt, vertices);
    colours.Write(*h, tk_rgba, vertices);
    corners.Write(*h, tk_pabu, vertices);
    SetView(viewSlot, view);
    Submit(ctx, draw, state);
    ++draw.first;
}

namespace {

constexpr unsigned kButterflyColours[8] = {0xf2c12e, 0xe8663a, 0x4f8fe0, 0xf5f0e6, 0xb04fd6, 0x5cc46a, 0xe04f7a, 0xf0983c};
constexpr float kWing = 0.6f;

}  // namespace

void DrawButterflies(CeKGLDevice& ctx, ekfxButterFlyDraw& draw, ButterflySwarm& swarm, const float* view) {
    const int count = int(swarm.butterflies.size());
    if (count == 0) return;
    const int vertices = count * 12;
    if (PrepareBlended(draw, vertices)) draw.capacity = std::max(vertices, 1024);

    ekglSlotBinding vertexSlot = ctx.BindVertexSlot();
    ekglSlotBinding state = ctx.BindStateSlot();
    ekglSlotBinding viewSlot = ctx.BindViewSlot();
    ekglHandle* h = SelectVertices(draw, vertexSlot, vertices);
    if (!h) return;
    // Each wing: the body edge from the tail (0) to the head (1), and a tip out to the side.
    static constexpr float kWingShape[6][2] = {{0, 0}, {1, 0}, {0.2f, 1}, {1, 0}, {0.9f, 1}, {0.2f, 1}};
    static Elements positions, colours, corners;
    float* at = positions.Reset(vertices);
    float* colour = colours.Reset(count);
    for (const Butterfly& b : swarm.butterflies) {
        float heading[2] = {b.V[0], b.V[2]};
        const float l = std::sqrt(heading[0] * heading[0] + heading[1] * heading[1]);
        if (l > 0) heading[0] /= l, heading[1] /= l;
        else heading[0] = 1, heading[1] = 0;
        const float side[2] = {-heading[1], heading[0]};
        const float open = b.wingAngle * 0.017453292f;
        const float out = std::cos(open) * kWing, up = std::sin(open) * kWing;
        const float centre[3] = {b.position[0] + b.scale * b.P[0], b.position[1] + b.scale * b.P[1] + swarm.heightOffset,
                                 b.position[2] + b.scale * b.P[2]};
        for (float sign : {-1.0f, 1.0f})
            for (const auto& c : kWingShape) {
                const float along = (c[0] - 0.5f) * kWing, across = c[1];
                Elements::Put(at, centre[0] + heading[0] * along + side[0] * sign * across * out, centre[1] + std::fabs(across * up),
                              centre[2] + heading[1] * along + side[1] * sign * across * out, 1.0f);
            }
        const unsigned c = kButterflyColours[((b.variant % 8) + 8) % 8];
        Elements::Put(colour, Channel(c, 16), Channel(c, 8), Channel(c, 0), 1.0f);
    }
    Shared(colours.index, vertices, 12, true);
    positions.Write(*h, tk_pprt, vertices);
    colours.Write(*h, tk_rgba, vertices);
    if (swarm.refill) {
        if (corners.entries.empty()) {
            float* corner = corners.Reset(12);
            for (int k = 0; k < 12; ++k) {
                const auto& c = kWingShape[k % 6];
                Elements::Put(corner, k < 6 ? 0.5f - 0.5f * c[1] : 0.5f + 0.5f * c[1], c[0], 0, 1);
            }
        }
        Shared(corners.index, vertices, 12, false);
        corners.Write(*h, tk_pabu, vertices);
        swarm.refill = 0;
    }
    SetView(viewSlot, view);
    Submit(ctx, draw, state);
    ++draw.first;
}

namespace {

// Quads of six vertices each (two triangles) with one colour, drawn in world space by the
// current view: the shared path of the water and the environment.
struct QuadDraw {
    ekglVertexBuffer buffer;
    ekglStatePreset preset;
    aSharedArray<uint32_t> indices;
    int32_t built = 0;
};

// With a texture, each quad's corners (in the order of AddQuad) get the texture's corners.
void DrawQuads(CeKGLDevice& ctx, QuadDraw& draw, const std::vector<float>& corners, const float colour[4],
               ekglobImage* texture = nullptr) {
    const int vertices = int(corners.size() / 3);
    if (vertices == 0) return;
    PrepareBlended(draw, vertices);
    ekglSlotBinding vertexSlot = ctx.BindVertexSlot();
    ekglSlotBinding state = ctx.BindStateSlot();
    ekglHandle* h = SelectVertices(draw, vertexSlot, vertices);
    if (!h) return;
    if (h->owner->LockComponent(*h, tk_pprt, 0)) {
        for (int k = 0; k < vertices; ++k) h->owner->WriteElement(*h, k, corners[size_t(k) * 3], corners[size_t(k) * 3 + 1], corners[size_t(k) * 3 + 2], 1);
        h->owner->UnlockComponent(*h);
    }
    if (h->owner->LockComponent(*h, tk_rgba, 0)) {
        for (int k = 0; k < vertices; ++k) h->owner->WriteElement(*h, k, colour[0], colour[1], colour[2], colour[3]);
        h->owner->UnlockComponent(*h);
    }
    if (texture && h->owner->LockComponent(*h, tk_pabu, 0)) {
        static constexpr float kUv[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < vertices; ++k) h->owner->WriteElement(*h, k, kUv[k % 6][0], kUv[k % 6][1], 0, 1);
        h->owner->UnlockComponent(*h);
    }
    if (texture) {
        ekglSlotBinding texSlot = ctx.BindTextureSlot(0);
        texture->Bind(texSlot);
    }
    Submit(ctx, draw, state);
}

void AddQuad(std::vector<float>& out, const float c[4][3]) {
    for (int i : {0, 1, 2, 1, 3, 2}) out.insert(out.end(), c[i], c[i] + 3);
}

}  // namespace

void DrawWater(CeKGLDevice& ctx, Container* reflection, const ekfxWaterRecord& record, float opacity) {
    static QuadDraw draw;
    if (reflection) reflection->DrawReflected(ctx);
    std::vector<float> corners;
    AddQuad(corners, record.corners);
    const float colour[4] = {record.colour[0], record.colour[1], record.colour[2], std::clamp(record.colour[3] * opacity * 2, 0.0f, 1.0f)};
    DrawQuads(ctx, draw, corners, colour);
}

void DrawEnvironment(CeKGLDevice& ctx, const float* position, const ekfxSpriteSet* sprites) {
    static QuadDraw draw;
    if (!sprites || !position) return;
    std::vector<float> corners;
    const float s = sprites->size * 0.5f;
    for (size_t i = 0; i + 2 < sprites->offsets.size(); i += 3) {
        const float x = position[0] + sprites->offsets[i], y = position[1] + sprites->offsets[i + 1], z = position[2] + sprites->offsets[i + 2];
        const float c[4][3] = {{x - s, y - s, z}, {x + s, y - s, z}, {x - s, y + s, z}, {x + s, y + s, z}};
        AddQuad(corners, c);
    }
    DrawQuads(ctx, draw, corners, sprites->colour);
}

void BeamCorners(const float gun[3], const float target[3], const float third[3], float out[4][3]) {
    const float a[3] = {target[0] - gun[0], target[1] - gun[1], target[2] - gun[2]};
    const float b[3] = {third[0] - gun[0], third[1] - gun[1], third[2] - gun[2]};
    const float half[3] = {(a[1] * b[2] - a[2] * b[1]) / 14.0f, (a[2] * b[0] - a[0] * b[2]) / 14.0f,
                           (a[0] * b[1] - a[1] * b[0]) / 14.0f};
    for (int i = 0; i < 3; ++i) {
        out[0][i] = gun[i] - half[i];
        out[1][i] = gun[i] + half[i];
        out[2][i] = target[i] - half[i];
        out[3][i] = target[i] + half[i];
    }
}

void DrawBeam(CeKGLDevice& ctx, const float gun[3], const float target[3], const float third[3], float strength) {
    static QuadDraw draw;  // one buffer for every character's beam
    float c[4][3];
    BeamCorners(gun, target, third, c);
    std::vector<float> corners;
    AddQuad(corners, c);
    const float colour[4] = {strength, strength, strength, strength};
    DrawQuads(ctx, draw, corners, colour, ekglobImage::Find("velmo", 1));
}

}  // namespace Effects

void ekfxLeafModel::Render(CeKGLDevice& ctx) {
    flag = 0;
    if (!data || !data->model) return;
    ekglSlotBinding view = ctx.BindViewSlot();
    if (ekglHandle* vh = view.Slot(); vh && vh->owner) vh->owner->SetState(*vh, tk_mxwr, 0, data->matrix);
    data->model->Draw(ctx);
}
