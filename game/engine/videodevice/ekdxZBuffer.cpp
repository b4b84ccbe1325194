/*
 * Finds out which raw Z-buffer values the device stores for 65536 evenly spaced depths, and uses
 * them as lookup tables for background depth images. ekdxStoreBackgroundDepth called without
 * pixels builds a table per depth projection of the context; called with pixels it converts the
 * image through the table of the current layer, so the tables must come first. The tables are kept
 * in the port's depthImage until the projections change. Measuring draws into the render target
 * and its Z buffer and clears both afterwards.
 */
#include "game/engine/videodevice/ekdxZBuffer.h"

#include <cmath>
#include <cstring>

#include "game/engine/videodevice/ekdxConvert.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "platform/ddraw/pixel_format.h"

namespace {

D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

struct RampVertex {
    float x, y, z, rhw;
    DWORD diffuse, specular;
};
constexpr DWORD kRampFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR;

// Position 256 * row + column picks a depth between nearZ and farZ: row 128, column 0 is halfway,
// so 0..10 gives 5. Pretransformed vertices bypass the device's matrices, so the projection and
// the division by w happen here. When w is nearly zero the depth stays undivided.
RampVertex Endpoint(const ekdxZBufferConvert& t, const D3DMATRIX& p, int row, int column) {
    const double i = double(256 * row + column);
    const float z = float(t.nearZ + i / 65536.0 * (t.farZ - t.nearZ));
    RampVertex v{float(column), float(row), z, 1.0f, 0, 0};
    const float w = z * p._34 + p._44;
    if (std::fabs(w) >= 0.00001f) {
        v.rhw = 1.0f / w;
        v.z = (z * p._33 + p._43) / w;
    }
    return v;
}

void SetRampStates(IDirect3DDevice7* d) {
    d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, TRUE);
    // Every ramp pixel has to replace the cleared depth, whatever its value.
    d->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_ALWAYS);
    d->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
    // A segment's end column is the next one's start, so the last pixel is left to the next
    // segment.
    d->SetRenderState(D3DRENDERSTATE_LASTPIXEL, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);
    d->SetRenderState(D3DRENDERSTATE_DITHERENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_STIPPLEDALPHA, FALSE);
    d->SetRenderState(D3DRENDERSTATE_STENCILENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, FALSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

// A null surface counts as too small.
bool LargeEnough(IDirectDrawSurface7* s) {
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    return s && SUCCEEDED(s->GetSurfaceDesc(&sd)) && sd.dwWidth >= DWORD(ekdxZBufferConvert::kAreaWidth) &&
           sd.dwHeight >= DWORD(ekdxZBufferConvert::kAreaHeight);
}

}  // namespace

// The bytes go to the low end of a zeroed value, so a 16-bit entry is zero-extended. A result of 0
// can also mean an empty table or an index out of range.
uint32_t ekdxZBufferConvert::Entry(int i) const {
    if (table.empty() || i < 0 || i >= kEntries) return 0;
    uint32_t v = 0;
    std::memcpy(&v, table.data() + size_t(i) * size_t(bytesPerEntry), size_t(bytesPerEntry));
    return v;
}

// The pointer is cleared after its reference is given up, so a second call does no harm.
void ekdxDepthImage::Release() {
    if (surface) surface->Release();
    surface = nullptr;
    FreeLayers();
}

// nearZ and farZ of t must be set, a scene must be open, and z must be the Z buffer of the
// device's current target. The scene is ended here. The table is emptied first, so an early exit
// leaves it empty.
void ZBufferConvert(ekdxZBufferConvert& t, IDirect3DDevice7* d, IDirectDrawSurface7* z, const D3DMATRIX& p) {
    t.table.clear();
    if (!d || !z) return;
    D3DVIEWPORT7 saved{};
    d->GetViewport(&saved);
    D3DVIEWPORT7 ramp{0, 0, DWORD(ekdxZBufferConvert::kAreaWidth), DWORD(ekdxZBufferConvert::kAreaHeight), 0.0f, 1.0f};
    d->SetViewport(&ramp);
    const D3DMATRIX id = Identity();
    d->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &id);
    d->SetTransform(D3DTRANSFORMSTATE_WORLD, &id);
    d->SetTransform(D3DTRANSFORMSTATE_VIEW, &id);
    D3DRECT area{0, 0, ekdxZBufferConvert::kAreaWidth, ekdxZBufferConvert::kAreaHeight};
    d->Clear(1, &area, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 0.99999f, 0);

    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    z->GetPixelFormat(&pf);
    t.zBits = int32_t(pf.dwZBufferBitDepth);
    t.zMask = pf.dwZBitMask;
    // Taken before the widening below, because the surface is still read in its own pixel size.
    // With 3 bytes, pixel c lies at 3 * c in its row while entry i lies at 4 * i, with the top
    // byte left at 0.
    const int surfaceBytes = t.zBits / 8;
    t.bytesPerEntry = surfaceBytes;
    if (t.bytesPerEntry == 3) {
        t.bytesPerEntry = 4;
        t.zBits = 32;
    }

    SetRampStates(d);
    RampVertex line[64];
    // A row is 32 segments of 8 pixels; k = 1 spans columns 8 to 16. Projected depth is not linear
    // in z, and short segments with exact endpoints keep the interpolation close to the curve.
    for (int r = 0; r < 256; ++r) {
        for (int k = 0; k < 32; ++k) {
            line[2 * k] = Endpoint(t, p, r, 8 * k);
            line[2 * k + 1] = Endpoint(t, p, r, 8 * k + 8);
        }
        d->DrawPrimitive(D3DPT_LINELIST, kRampFvf, line, 64, D3DDP_WAIT);
    }
    // The drawing has to be finished before the Z buffer is locked and read.
    d->EndScene();

    if (t.bytesPerEntry > 0 && t.bytesPerEntry <= 4) {
        // Filled with zeros first, so a failed lock leaves a full-sized table of zeros.
        t.table.assign(size_t(ekdxZBufferConvert::kEntries) * size_t(t.bytesPerEntry), 0);
        DDSURFACEDESC2 sd{};
        sd.dwSize = sizeof sd;
        if (SUCCEEDED(z->Lock(nullptr, &sd, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) {
            const auto* base = static_cast<const uint8_t*>(sd.lpSurface);
            for (int r = 0; r < 256; ++r)
                for (int c = 0; c < 256; ++c)
                    std::memcpy(t.table.data() + size_t(256 * r + c) * size_t(t.bytesPerEntry),
                                base + size_t(r) * size_t(sd.lPitch) + size_t(c) * size_t(surfaceBytes),
                                size_t(surfaceBytes));
            z->Unlock(nullptr);
        }
    }
    // The viewport comes back before the clear, since Clear is clipped to it; otherwise only the
    // ramp area would be wiped.
    d->SetViewport(&saved);
    D3DRECT whole{LONG(saved.dwX), LONG(saved.dwY), LONG(saved.dwX + saved.dwWidth), LONG(saved.dwY + saved.dwHeight)};
    d->Clear(1, &whole, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

namespace {

// Compares bytes, so values that are equal but stored differently, such as 0.0 and -0.0, only cost
// a new measurement.
bool SameProjections(const std::vector<ekglDepthProjection>& a, const std::vector<ekglDepthProjection>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

// True tells the caller that the tables count as new; false means they were present and nothing
// changed. The change flag is used up here.
bool BuildTables(CeKGLDevice& ctx, ekdxPrimaryPort& port) {
    ekdxDepthImage& di = *port.depthImage;
    if (ctx.projectionsChanged) {
        ctx.projectionsChanged = 0;
        // Measuring the list the tables hold again would give the same tables (it draws a
        // quarter of a million pixels of lines): they stay, and the answer is that of a new
        // build, so that the backgrounds' depths are converted anew as after any change.
        if (di.layersPresent && SameProjections(di.measuredFor, ctx.depthProjections)) return true;
        di.FreeLayers();
    }
    if (di.layersPresent) return false;
    const int records = int(ctx.depthProjections.size());
    // Without projections there is still one layer, measured with the identity matrix, so
    // layers[0] exists after a build.
    const int n = records > 0 ? records : 1;
    std::vector<ekdxZBufferConvert> layers(static_cast<size_t>(n));
    for (int i = 0; i < records; ++i) {
        layers[size_t(i)].nearZ = ctx.depthProjections[size_t(i)].rangeStart;
        layers[size_t(i)].farZ = ctx.depthProjections[size_t(i)].rangeEnd;
    }
    DDSCAPS2 caps{DDSCAPS_ZBUFFER, 0, 0, 0};
    IDirectDrawSurface7* z = nullptr;
    if (SUCCEEDED(port.renderTarget->GetAttachedSurface(&caps, &z)) && z) {
        if (!LargeEnough(port.renderTarget) || !LargeEnough(z)) {
            ekglLogFailure("The render target is too small to measure the depth tables.\n");
        } else if (IDirect3DDevice7* d = port.Device()) {
            for (int j = 0; j < n; ++j) {
                D3DMATRIX p = Identity();
                if (j < records) {
                    const ekglDepthProjection& r = ctx.depthProjections[size_t(j)];
                    ekdxMatrixPerspective(&p, r.fov, r.aspect, r.nearZ, r.farZ);
                }
                // ZBufferConvert ends the scene, so each layer needs one of its own, and a scene
                // that was open on entry is closed afterwards.
                if (!port.sceneOpen && SUCCEEDED(d->BeginScene())) port.sceneOpen = 1;
                ZBufferConvert(layers[size_t(j)], d, z, p);
                port.sceneOpen = 0;
            }
        }
        // GetAttachedSurface added a reference, which is returned on the too-small path as well.
        z->Release();
    }
    // Stored even if measuring was not possible, so the attempt is not repeated on each call; such
    // layers have empty tables.
    di.layers = std::move(layers);
    di.layerCount = n;
    di.layersPresent = 1;
    di.measuredFor = ctx.depthProjections;
    return true;
}

}  // namespace

bool ekdxStoreBackgroundDepth(CeKGLDevice& ctx, ekdxPrimaryPort& port, const ekglImageWords& image) {
    if (!port.renderTarget || !port.depthImage) return false;
    if (!image.pixels) return BuildTables(ctx, port);
    ekdxDepthImage& di = *port.depthImage;
    if (!di.surface || di.layers.empty()) return false;
    const int layer = ctx.depthLayer;
    if (layer < 0 || layer >= int(di.layers.size())) return false;
    // The first layer's depth size stands for all, as they were measured on the same Z buffer. A
    // 24-bit surface counts as 32 here, matching its widened entries.
    std::unique_ptr<ekdxConverter> c = ekdxMakeDepthConverter(di.layers[0].zBits, nullptr);
    if (!c) return false;
    const ekdxZBufferConvert& t = di.layers[size_t(layer)];
    // A table without contents (no Z buffer when measured) converts to zeros.
    static const std::vector<uint8_t> zeros(size_t(ekdxZBufferConvert::kEntries) * 4, 0);
    const size_t need = size_t(ekdxZBufferConvert::kEntries) * size_t(di.layers[0].zBits / 8);
    // The converter only borrows the table, which belongs to the layer and must outlive the
    // conversion.
    c->table = t.table.size() >= need ? t.table.data() : zeros.data();
    return ekdxConvertInto(di.surface, *c, image, port.width, port.height, ctx.viewport);
}

bool ekdxFarBackgroundDepth(ekdxPrimaryPort& port, const ekglViewport& area) {
    IDirectDrawSurface7* surface = port.depthImage ? port.depthImage->surface : nullptr;
    if (!surface) return false;
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    if (FAILED(surface->GetPixelFormat(&pf))) return false;
    // The Z mask has all depth bits set, which is the largest and therefore farthest value of an
    // integer depth format.
    return ekdxFillInto(surface, int(pf.dwZBufferBitDepth / 8), pf.dwZBitMask, port.width, port.height, area);
}
