// A 3D device that only records what is set on it and drawn with it.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/ddraw/ddraw.h"

// State is kept in two ways: the maps and members hold the latest value, which the getters read
// back, and calls holds the order in which things were set. Tests can look at either. Draws go
// into a list of their own, so their order relative to the state calls is not recorded.
class RecordingDevice : public IDirect3DDevice7 {
public:
    struct Draw {
        D3DPRIMITIVETYPE type;
        DWORD fvf;
        std::vector<D3DTLVERTEX> vertices;  // DrawPrimitive with D3DFVF_TLVERTEX
        DWORD count;                        // vertices (unindexed) or indices
        bool wide;                          // 32-bit indices
    };
    // What a, b and c mean depends on the kind. A render state uses a for the state and b for the
    // value; a stage state uses a for the stage, b for the state and c for the value. For a
    // texture b is 1 when one was set and 0 when the stage was cleared, and for a light a is its
    // index.
    struct Call {
        enum Kind { RenderState, StageState, Texture, Transform, Light, LightEnable, Material, Viewport } kind;
        DWORD a, b, c;
    };

    // Fills in just these three limits; the other capabilities stay zero unless a test sets them
    // in caps.
    RecordingDevice() {
        caps.wMaxTextureBlendStages = 8;
        caps.dwMaxActiveLights = 8;
        caps.dwMaxAnisotropy = 4;
    }

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    // Only counts and does not delete at zero, so the device can be a local object of the test and
    // its record can still be read after the last release.
    ULONG Release() override { return --refs; }

    HRESULT GetCaps(D3DDEVICEDESC7* d) override {
        *d = caps;
        return D3D_OK;
    }
    // Hands the callback a copy of each format, so changes made there do not reach the list. The
    // walk ends early when the callback cancels, and the result is D3D_OK in both cases.
    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override {
        for (DDPIXELFORMAT f : formats)
            if (callback(&f, context) == D3DENUMRET_CANCEL) break;
        return D3D_OK;
    }
    HRESULT BeginScene() override {
        ++scenes;
        return D3D_OK;
    }
    HRESULT EndScene() override {
        ++endScenes;
        return D3D_OK;
    }
    HRESULT GetDirect3D(IDirect3D7**) override { return E_FAIL; }
    HRESULT SetRenderTarget(IDirectDrawSurface7*, DWORD) override { return D3D_OK; }
    // Fails and also clears the out pointer, so a caller that ignores the result finds null and
    // not an old value.
    HRESULT GetRenderTarget(IDirectDrawSurface7** out) override {
        *out = nullptr;
        return E_FAIL;
    }
    // Leaves no entry in calls or draws, so a clear cannot be checked through this device.
    HRESULT Clear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, D3DVALUE, DWORD) override { return D3D_OK; }
    // Copies the matrix, so the caller's may change afterwards without altering the record.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE t, const D3DMATRIX* m) override {
        transforms[t] = *m;
        calls.push_back({Call::Transform, t, 0, 0});
        return D3D_OK;
    }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE t, D3DMATRIX* m) override {
        *m = transforms[t];
        return D3D_OK;
    }
    HRESULT SetViewport(const D3DVIEWPORT7* v) override {
        viewport = *v;
        calls.push_back({Call::Viewport, 0, 0, 0});
        return D3D_OK;
    }
    HRESULT GetViewport(D3DVIEWPORT7* v) override {
        *v = viewport;
        return D3D_OK;
    }
    HRESULT SetMaterial(const D3DMATERIAL7* m) override {
        material = *m;
        calls.push_back({Call::Material, 0, 0, 0});
        return D3D_OK;
    }
    HRESULT GetMaterial(D3DMATERIAL7* m) override {
        *m = material;
        return D3D_OK;
    }
    HRESULT SetLight(DWORD i, const D3DLIGHT7* l) override {
        lights[i] = *l;
        calls.push_back({Call::Light, i, 0, 0});
        return D3D_OK;
    }
    HRESULT GetLight(DWORD i, D3DLIGHT7* l) override {
        *l = lights[i];
        return D3D_OK;
    }
    HRESULT LightEnable(DWORD i, BOOL on) override {
        lightOn[i] = on;
        calls.push_back({Call::LightEnable, i, DWORD(on), 0});
        return D3D_OK;
    }
    HRESULT GetLightEnable(DWORD i, BOOL* on) override {
        *on = lightOn[i];
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override {
        rs[s] = v;
        calls.push_back({Call::RenderState, s, v, 0});
        return D3D_OK;
    }
    // A state that was not set before reads as 0 and gets an entry in rs; Direct3D's own default
    // values are not imitated.
    HRESULT GetRenderState(D3DRENDERSTATETYPE s, DWORD* v) override {
        *v = rs[s];
        return D3D_OK;
    }
    // Stores the bare pointer without taking a reference, so the surface has to outlive its use
    // here. The call record keeps only whether a texture was set, not which one.
    HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* t) override {
        textures[stage] = t;
        calls.push_back({Call::Texture, stage, t ? 1u : 0u, 0});
        return D3D_OK;
    }
    HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) override {
        *out = textures[stage];
        return D3D_OK;
    }
    // Stage and state together form the key, so the same state on two stages keeps two values.
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE s, DWORD v) override {
        tss[{stage, s}] = v;
        calls.push_back({Call::StageState, stage, s, v});
        return D3D_OK;
    }
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE s, DWORD* v) override {
        *v = tss[{stage, s}];
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, const void* v, DWORD count, DWORD) override {
        Draw d{type, fvf, {}, count, false};
        // The vertices are copied, because the caller's memory need not last beyond the call.
        // Other vertex formats are recorded without their data, since the element size is known
        // here for this one alone.
        if (fvf == D3DFVF_TLVERTEX) {
            const auto* t = static_cast<const D3DTLVERTEX*>(v);
            d.vertices.assign(t, t + count);
        }
        draws.push_back(d);
        return D3D_OK;
    }
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, const void*, DWORD, const WORD*,
                                 DWORD n, DWORD) override {
        // The count recorded is that of the indices, n, and not the number of vertices passed
        // along.
        draws.push_back({type, fvf, {}, n, false});
        return D3D_OK;
    }
    HRESULT DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7*, DWORD, DWORD count, DWORD) override {
        // The vertex format belongs to the buffer and is not passed in, so fvf is recorded as 0.
        draws.push_back({type, 0, {}, count, false});
        return D3D_OK;
    }
    HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7*, DWORD, DWORD,
                                   const WORD*, DWORD n, DWORD) override {
        draws.push_back({type, 0, {}, n, false});
        return D3D_OK;
    }
    HRESULT DrawIndexedPrimitiveVB32(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7*, DWORD, DWORD,
                                     const DWORD*, DWORD n, DWORD) override {
        // Of the draw calls this one alone sets wide, which lets a test tell 32-bit from 16-bit
        // indices.
        draws.push_back({type, 0, {}, n, true});
        return D3D_OK;
    }

    // Render states set since the last Clear of the record.
    std::vector<DWORD> RenderStatesSet() const {
        // Returns the states in the order they were set, with repeats, so it also shows a state
        // that was set twice.
        std::vector<DWORD> r;
        for (const Call& c : calls)
            if (c.kind == Call::RenderState) r.push_back(c.a);
        return r;
    }
    // Asks whether the state was set at all on this stage, whatever the value and even if it
    // equals the one already held.
    bool StageStateSet(DWORD stage, DWORD state) const {
        for (const Call& c : calls)
            if (c.kind == Call::StageState && c.a == stage && c.b == state) return true;
        return false;
    }
    // Forgets calls and draws but keeps the state values and the scene counters. The getters go on
    // answering as before, so later calls can be checked on their own against state set earlier.
    void ClearRecord() {
        calls.clear();
        draws.clear();
    }

    // PutRecordedPort hands out the address of this member, so a limit changed later in a test is
    // seen through the port's record as well.
    D3DDEVICEDESC7 caps{};
    std::vector<DDPIXELFORMAT> formats;  // offered by EnumTextureFormats, in order
    // Starts at 1 for the test's own hold on the device; PutRecordedPort adds another for the
    // port.
    ULONG refs = 1;
    int scenes = 0, endScenes = 0;
    std::map<DWORD, DWORD> rs;
    std::map<std::pair<DWORD, DWORD>, DWORD> tss;
    std::map<DWORD, IDirectDrawSurface7*> textures;
    std::map<DWORD, D3DMATRIX> transforms;
    std::map<DWORD, D3DLIGHT7> lights;
    std::map<DWORD, BOOL> lightOn;
    D3DMATERIAL7 material{};
    D3DVIEWPORT7 viewport{};
    std::vector<Call> calls;
    std::vector<Draw> draws;
};
