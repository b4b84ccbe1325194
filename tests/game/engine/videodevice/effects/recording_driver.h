// A render driver that records the states it is given, the render-state block of every draw and
// what it would create; the first registered driver of its test program, so that every render
// context of the program uses it.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglRenderState.h"

// Most overrides only answer that they succeeded, so rendering code runs its whole path and leaves
// its trace in states, draws and elements. These records gather for as long as the program runs,
// so a test calls Clear before the part it counts.
class RecordingDriver : public ekglDriver {
public:
    struct Resource : ekglResource {
        explicit Resource(int k) : kind(k) {}
        int GetKind() const override { return kind; }
        int kind;
        // CreateRasterizer fills it; resources of the other kinds keep the default block.
        ekglRenderState block;  // of a rasterizer
    };
    struct State {
        ekglToken token;
        int index;
        std::vector<float> values;  // 16 floats, or none for a reset
    };

    // The first call makes and registers the driver and later calls return the same one, so a test
    // calls Get before it makes its render context. It is never deleted, so a handle that outlives
    // its test still points to a live driver.
    static RecordingDriver& Get() {
        static RecordingDriver* d = [] {
            auto* p = new RecordingDriver;
            ekglRegisterDriver(p);
            return p;
        }();
        return *d;
    }
    // Empties the records but keeps caps and locked. Handles made earlier stay usable, as the
    // driver holds no list of its resources.
    void Clear() {
        states.clear();
        draws.clear();
        elements.clear();
        vertexBuffers = 0;
    }
    ekglHandle Make(int kind) { return ekglHandle(this, new Resource(kind)); }

    aSharedString GetName() override { return aSharedString("recording"); }
    ekglHandle CreateVertexBuffer(const ekglMeshArrays&) override {
        ++vertexBuffers;
        return Make(kSlotVertex);
    }
    ekglHandle CreateViewState(const ekglViewDesc&) override { return Make(kSlotView); }
    ekglHandle CreateTexture(const ekglTextureDesc&) override { return Make(kSlotTexture); }
    ekglHandle CreateRasterizer(const ekglRenderState& block) override {
        ekglHandle h = Make(kSlotState);
        // The cast holds because Make puts a Resource behind each handle. The block is copied, so
        // CanReuseRasterizer compares with the state at creation.
        static_cast<Resource*>(h.Get())->block = block;
        return h;
    }
    // A description changed since the buffer was made asks for a new buffer, as the device's
    // descriptions compare their arrays by header.
    bool CanReuseVertexBuffer(const ekglHandle&, const ekglMeshArrays&, uint8_t& changed) override {
        // Answering clears the mark: after one change the first call returns false and asks for a
        // new buffer, and the next call returns true.
        if (!changed) return true;
        changed = 0;
        return false;
    }
    bool CanReuseViewState(const ekglHandle&, const ekglViewDesc&, uint8_t&) override { return true; }
    bool CanReuseTexture(const ekglHandle&, const ekglTextureDesc&, uint8_t&) override { return true; }
    bool CanReuseRasterizer(const ekglHandle& h, const ekglRenderState& block, uint8_t& c) override {
        c = 0;
        // An empty handle answers false, so a rasterizer is made before its block is compared.
        return h.Get() && static_cast<Resource*>(h.Get())->block == block;
    }
    ekglHandle CreatePrimaryPort(const ekglPrimaryPortDesc&) override { return Make(kSlotPort); }
    void RestoreBackground(CeKGLDevice&) override {}
    bool Draw(CeKGLDevice& ctx) override {
        auto* r = static_cast<Resource*>(ctx.stateSlot.Get());
        // A draw without a rasterizer is recorded with a default block, so the size of draws
        // counts each draw.
        draws.push_back(r ? r->block : ekglRenderState{});
        return true;
    }
    bool BeginFrame(CeKGLDevice&) override { return true; }
    void EndFrame(CeKGLDevice&) override {}
    void Present(CeKGLDevice&) override {}
    void TransformPoints(CeKGLDevice&, uint32_t, float*, int) override {}
    void ViewportChanged(CeKGLDevice&) override {}
    RECT GetPortRect(CeKGLDevice&) override { return RECT{0, 0, 800, 600}; }
    void GetPortSize(CeKGLDevice&, int* w, int* h) override { *w = 800, *h = 600; }
    void PushViewState(CeKGLDevice&) override {}
    bool PopViewState(CeKGLDevice&) override { return true; }
    int32_t GetVertexCapacity(const ekglHandle&) override { return 1024; }
    bool SetVertexCount(const ekglHandle&, int32_t) override { return true; }
    int32_t GetVertexCount(const ekglHandle&) override { return 0; }
    bool LockComponent(const ekglHandle&, ekglToken c, int) override {
        // WriteElement has no component argument and files its values under this token. The index
        // is not kept, so the arrays of one component share a list.
        locked = c;
        return true;
    }
    void UnlockComponent(const ekglHandle&) override {}
    void WriteElement(const ekglHandle&, int element, float f0, float f1, float f2, float f3) override {
        // Rows are appended, so an element written twice appears twice.
        elements[locked.value].push_back({float(element), f0, f1, f2, f3});
    }
    // Element by element, as the device's buffers take a component.
    void WriteComponent(const ekglHandle& h, ekglToken c, int index, int first, const ekglSourceArray& s) override {
        // Empty sources return before the lock, so locked keeps its former token.
        if (!s.data || s.count <= 0 || !LockComponent(h, c, index)) return;
        for (int k = 0; k < s.count; ++k) {
            // The stride counts floats: with stride 3, source element 2 starts at data + 6. A
            // negative stride counts as 0 and repeats the first element.
            const float* e = s.data + size_t(s.index ? s.index[k] : uint32_t(k)) * size_t(std::max(s.stride, 0));
            float f[4] = {0, 0, 0, 0};
            for (int i = 0; i < std::min(s.components, 4); ++i) f[i] = e[i];
            // The index list chooses only what is read; the targets run on from first without
            // gaps.
            WriteElement(h, first + k, f[0], f[1], f[2], f[3]);
        }
    }
    bool StoreBackground(CeKGLDevice&, ekglToken, const ekglImageWords&) override { return false; }
    bool SetState(const ekglHandle&, ekglToken token, int index, const void* value) override {
        State s{token, index, {}};
        // A value that is not null must point to 16 floats.
        if (value) s.values.assign(static_cast<const float*>(value), static_cast<const float*>(value) + 16);
        states.push_back(s);
        return true;
    }
    bool UploadImage(const ekglHandle&, ekglToken, const ekglImageWords&) override { return true; }
    void GetDeviceContext(CeKGLDevice&, HDC*) override {}
    void ReleaseDeviceContext(CeKGLDevice&, HDC*) override {}
    ekglCaps GetCaps() override { return caps; }

    std::vector<State> states;
    std::vector<ekglRenderState> draws;
    int vertexBuffers = 0;  // made since Clear
    // Per locked component: element, then the four values written.
    std::map<uint32_t, std::vector<std::vector<float>>> elements;
    ekglToken locked = tk_nils;
    // Public, so that a test can set what GetCaps reports.
    ekglCaps caps;
};
