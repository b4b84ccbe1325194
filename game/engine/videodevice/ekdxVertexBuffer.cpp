/*
 * Lays out interleaved vertices for Direct3D and fills them one component at a time.
 * ekdxComputeLayout derives the vertex format, offsets and stride from a mesh description, and the
 * other methods rely on those offsets. LockComponent maps the buffer and points writePointer at
 * one component of vertex 0, the write methods step from there by the stride, and UnlockComponent
 * ends the access. Only one lock is held at a time, so SetVertexCount and a second LockComponent
 * fail while one is open.
 */
#include "game/engine/videodevice/ekdxVertexBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Alpha goes in the top byte, then red, green and blue. Channels are clamped and truncated: red 1,
// green 0.5, blue 0, alpha 1 gives 0xFFFF7F00.
DWORD ekdxPackColour(float r, float g, float b, float a) {
    auto c = [](float v) { return DWORD(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

ekdxVertexLayout ekdxComputeLayout(const ekglMeshArrays& d) {
    ekdxVertexLayout l;
    l.screen = d.position == tk_xsys || d.position == tk_xyzw;
    l.positionCount = d.position == tk_xyyy || d.position == tk_xsys ? 2 : d.position == tk_xyzw ? 4 : 3;
    DWORD offset = 0;
    // Screen positions take 16 bytes even when only two floats are supplied, and carry no blend
    // weights or normal.
    if (l.screen) {
        l.fvf = D3DFVF_XYZRHW;
        offset = 16;
    } else {
        l.blendWeights = d.blendWeights.Count();
        const int w = std::min(l.blendWeights, 3);
        l.fvf = w == 0 ? D3DFVF_XYZ : w == 1 ? D3DFVF_XYZB1 : w == 2 ? D3DFVF_XYZB2 : D3DFVF_XYZB3;
        offset = 12 + 4 * DWORD(w);
        // The stored count is cut to at most three, so LockComponent refuses an index that has no
        // room in the vertex.
        l.blendWeights = w;
        if (!(d.normal == tk_nils)) {
            l.hasNormal = true;
            l.fvf |= D3DFVF_NORMAL;
            l.normalOffset = offset;
            offset += 12;
        }
    }
    // Both colours are present in every layout, whatever the description lists; SetVertexCount
    // gives them defaults.
    l.fvf |= D3DFVF_DIFFUSE | D3DFVF_SPECULAR;
    l.colourOffset = offset;
    offset += 8;
    l.texOffset = offset;
    l.texSets = std::min(d.texCoords.Count(), 8);
    for (int i = 0; i < l.texSets; ++i) {
        const ekglToken set = d.texCoords.TokenAt(i);
        // Two floats are Direct3D's default size for a set, so only sizes 3 and 4 need a format
        // flag.
        const int size = set == tk_xyzz ? 3 : set == tk_xyzw ? 4 : 2;
        if (size == 3) l.fvf |= D3DFVF_TEXCOORDSIZE3(DWORD(i));
        if (size == 4) l.fvf |= D3DFVF_TEXCOORDSIZE4(DWORD(i));
        l.texSetOffset[i] = l.texFloats;
        l.texSetSize[i] = size;
        l.texFloats += size;
    }
    l.fvf |= DWORD(l.texSets) << D3DFVF_TEXCOUNT_SHIFT;
    // For a three-float position, one weight, a normal and one two-float set, the normal is at 16,
    // the colours at 28, the coordinates at 36, and the stride is 44.
    l.stride = offset + 4 * DWORD(l.texFloats);
    return l;
}

ekdxVertexBuffer* ekdxMakeVertexBuffer(const ekglMeshArrays& desc) {
    auto* b = new ekdxVertexBuffer;
    b->desc = desc;
    b->layout = ekdxComputeLayout(desc);
    if (!desc.indices.IsNull()) {
        // The flag records that a list was given, even an empty one; the rasterizer then draws
        // nothing instead of drawing the vertices in order.
        b->hasIndices = true;
        b->indices.assign(desc.indices.Data(), desc.indices.Data() + desc.indices.Count());
    }
    gDirect3D.CreateVertexBuffer(&b->vb, b->layout.fvf, DWORD(std::max(desc.capacity, 0)), true);
    if (!b->vb) {
        delete b;
        return nullptr;
    }
    return b;
}

void ekdxVertexBuffer::ReleaseDeviceObjects() {
    if (vb) {
        // A lock still open is ended before the buffer is released, and the pointers into its
        // memory are cleared below.
        if (locked) vb->Unlock();
        vb->Release();
    }
    vb = nullptr;
    locked = 0;
    writePointer = lockedBase = nullptr;
    indices.clear();
    indices.shrink_to_fit();
    hasIndices = false;
}

bool ekdxVertexBuffer::SetVertexCount(int32_t n) {
    if (locked || !vb || n < 0 || n > desc.capacity) return false;
    void* data = nullptr;
    if (FAILED(vb->Lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, &data, nullptr)) || !data) return false;
    auto* base = static_cast<uint8_t*>(data);
    // Only vertices newly brought into use get defaults, white diffuse and black specular; earlier
    // ones keep their data, and lowering the count writes nothing.
    for (int32_t i = used; i < n; ++i) {
        uint8_t* v = base + size_t(i) * layout.stride;
        const DWORD colours[2] = {0xFFFFFFFFu, 0};
        std::memcpy(v + layout.colourOffset, colours, 8);
        // Component writes supply just x and y for these positions, so z, and for screen vertices
        // the reciprocal w, have to be filled in here.
        if (layout.positionCount == 2) {
            const float z = 0, rhw = 1;
            std::memcpy(v + 8, &z, 4);
            if (layout.screen) std::memcpy(v + 12, &rhw, 4);
        }
    }
    vb->Unlock();
    used = n;
    return true;
}

bool ekdxVertexBuffer::LockComponent(ekglToken t, int index) {
    if (locked || !vb) return false;
    DWORD offset = 0;
    int32_t floats = 0;
    bool colour = false;
    if (t == tk_pprt) {
        offset = 0;
        floats = layout.positionCount;
    } else if (t == tk_pnor) {
        if (!layout.hasNormal) return false;
        offset = layout.normalOffset;
        floats = 3;
    } else if (t == tk_pbln) {
        if (index < 0 || index >= layout.blendWeights) return false;
        // Weights follow the 12-byte position directly, one float each.
        offset = 12 + 4 * DWORD(index);
        floats = 1;
    } else if (t == tk_rgba || t == tk_rgb) {
        // Index 0 is the diffuse colour and 1 the specular; the description has to list the
        // colour, though the layout has room for both.
        if (index < 0 || index > 1 || index >= desc.colours.Count()) return false;
        offset = layout.colourOffset + 4 * DWORD(index);
        floats = (t == tk_rgb || desc.colours.TokenAt(index) == tk_rgb) ? 3 : 4;
        colour = true;
    } else if (t == tk_pabu) {
        if (index < 0 || index >= layout.texSets) return false;
        offset = layout.texOffset + 4 * DWORD(layout.texSetOffset[index]);
        floats = layout.texSetSize[index];
    } else {
        return false;
    }
    void* data = nullptr;
    DWORD size = 0;
    if (FAILED(vb->Lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, &data, &size)) || !data) return false;
    // The lock state is set only after the buffer has been mapped, so a failed call leaves the
    // object unlocked.
    locked = 1;
    colourComponent = colour ? 1 : 0;
    lockedToken = t;
    lockedFloats = floats;
    lockedBase = static_cast<uint8_t*>(data);
    writePointer = lockedBase + offset;
    return true;
}

void ekdxVertexBuffer::UnlockComponent() {
    if (!locked) return;
    if (vb) vb->Unlock();
    locked = 0;
    writePointer = lockedBase = nullptr;
}

// Vertices at or beyond the capacity are not written: the locked buffer holds no more.
void ekdxVertexBuffer::WriteElement(int element, float f0, float f1, float f2, float f3) {
    if (!locked || element < 0 || element >= desc.capacity) return;
    uint8_t* p = writePointer + size_t(element) * layout.stride;
    // A colour is packed into four bytes; other components copy as many floats as the layout holds
    // for them.
    if (colourComponent) {
        const DWORD c = ekdxPackColour(f0, f1, f2, f3);
        std::memcpy(p, &c, 4);
        return;
    }
    const float f[4] = {f0, f1, f2, f3};
    std::memcpy(p, f, size_t(lockedFloats) * 4);
}

void ekdxVertexBuffer::WriteComponent(ekglToken t, int index, int first, const ekglSourceArray& s) {
    // The lock comes last in this test, so a call with no source data returns without having
    // locked anything.
    if (!s.data || s.count <= 0 || !LockComponent(t, index)) return;
    const int n = colourComponent ? std::min(s.components, 4) : std::min(s.components, lockedFloats);
    // The source stride counts floats, since it is added to a float pointer, while the vertex
    // stride counts bytes.
    const size_t from = size_t(std::max(s.stride, 0)), to = layout.stride;
    // Only the elements that fall in the buffer are written.
    const int k0 = int(std::clamp<int64_t>(-int64_t(first), 0, s.count));
    // With a capacity of 10 and 5 elements, first = -2 writes elements 2 to 4 into vertices 0 to
    // 2, and first = 8 writes elements 0 and 1. The 64-bit arithmetic keeps the subtraction from
    // overflowing.
    const int k1 = int(std::clamp<int64_t>(int64_t(desc.capacity) - first, k0, s.count));
    if (k0 >= k1) {  // (no element in the buffer: no pointer to one is formed)
        UnlockComponent();
        return;
    }
    uint8_t* p = writePointer + size_t(first + k0) * to;
    auto source = [&](int k) { return s.data + (s.index ? size_t(s.index[k]) : size_t(k)) * from; };
    if (colourComponent) {
        // Elements sharing a source (vertices of one particle) take the colour packed once.
        size_t packedAt = SIZE_MAX;
        DWORD packed = 0;
        for (int k = k0; k < k1; ++k, p += to) {
            const size_t at = s.index ? size_t(s.index[k]) : size_t(k);
            // The starting value SIZE_MAX matches no real position, so the first element is
            // packed.
            if (at != packedAt) {
                const float* e = s.data + at * from;
                float f[4] = {0, 0, 0, 1};  // three-float colours are opaque
                for (int i = 0; i < n; ++i) f[i] = e[i];
                packed = ekdxPackColour(f[0], f[1], f[2], f[3]);
                packedAt = at;
            }
            std::memcpy(p, &packed, 4);
        }
    } else if (n == 4) {  // (copies of a known size are not calls)
        for (int k = k0; k < k1; ++k, p += to) std::memcpy(p, source(k), 16);
    } else if (n == 3) {
        for (int k = k0; k < k1; ++k, p += to) std::memcpy(p, source(k), 12);
    } else {
        // This handles one or two floats, and a component count of 0 or less copies nothing.
        for (int k = k0; k < k1; ++k, p += to) std::memcpy(p, source(k), size_t(std::max(n, 0)) * 4);
    }
    UnlockComponent();
}
