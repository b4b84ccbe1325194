/*
 * Keeps the list of drivers, the counted resources they create, the slot bindings that swap those
 * resources, the viewport arithmetic and the render context that ties them together. The first
 * registered driver is the current one, and a context takes it at construction, so a driver has to
 * be registered before CreateRenderContext is called. Drawing code changes a context's slots
 * through bindings, which undo the change when they go out of scope. Setters mark the context as
 * changed, and Flush hands it to the driver and clears the mark.
 */
#include "game/engine/videodevice/ekglDevice.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/engine/base/aErr.h"
#include "game/engine/videodevice/ekglDriver.h"

CeKGLDevice* gRenderContext = nullptr;

namespace {
ekglDriver* gFirstDriver = nullptr;
ekglDriver* gLastDriver = nullptr;
int gContextSerial = 0;
}  // namespace

// ---- registry -------------------------------------------------------------------------------

ekglDriver* ekglCurrentDriver() { return gFirstDriver; }

void ekglRegisterDriver(ekglDriver* driver) {
    if (!driver) return;
    // A second registration is ignored; linking the last driver again would make it its own
    // successor and the list endless.
    for (ekglDriver* d = gFirstDriver; d; d = d->nextDriver)
        if (d == driver) return;
    if (gLastDriver) gLastDriver->nextDriver = driver;
    else gFirstDriver = driver;
    gLastDriver = driver;
}

void ekglLogFailure(const char* text) { aErr::Log(0, text); }

// ---- resources ------------------------------------------------------------------------------

ekglResource::~ekglResource() { Unlink(); }

// Inserts right behind the anchor, so the newest comes first: after X and then Y the ring runs
// anchor, Y, X. An object that is already linked stays where it is.
void ekglResource::LinkAfter(ekglResource* a) {
    if (IsLinked() || !a) return;
    if (!a->next) a->next = a->prev = a;  // an empty ring: the anchor alone
    next = a->next;
    prev = a;
    // The old neighbour has to be updated before a->next is overwritten, as it is reached through
    // that pointer.
    a->next->prev = this;
    a->next = this;
}

void ekglResource::Unlink() {
    if (!IsLinked()) return;
    prev->next = next;
    next->prev = prev;
    next = prev = nullptr;
}

void ekglRef::Reset(ekglResource* r) {
    if (r == p) return;
    // The new resource is counted before the old one is let go, in case deleting the old one drops
    // the last other reference to the new.
    if (r) ++r->refs;
    Release();
    p = r;
}

void ekglRef::Release() {
    ekglResource* r = p;
    // The pointer is cleared before the delete, so that nothing reached from the destructor finds
    // a dying resource here.
    p = nullptr;
    if (r && --r->refs <= 0) delete r;
}

ekglHandle::ekglHandle(ekglDriver* driver, ekglResource* r) : owner(driver), resource(r) {
    // A handle with a driver but no resource is an empty slot and joins no ring.
    if (r && driver) r->LinkAfter(&driver->anchor);
}

ekglHandle::~ekglHandle() = default;

// ---- bindings -------------------------------------------------------------------------------

ekglSlotBinding::ekglSlotBinding(ekglHandle* s, int k)
    : slot(s), savedOwner(s ? s->owner : nullptr), saved(s ? s->resource : ekglRef()),
      savedFlag(s ? s->flag : 0), kind(k) {}

// The resource pointer alone decides whether the slot is restored. The current resource is
// deselected before the saved one is selected, and the saved reference has kept the old resource
// alive all this time.
ekglSlotBinding::~ekglSlotBinding() {
    if (slot && slot->Get() != saved.Get()) {
        if (ekglResource* cur = slot->Get()) cur->Deselect();
        slot->owner = savedOwner;
        slot->resource = saved;
        slot->flag = savedFlag;
        if (ekglResource* r = slot->Get()) r->Select();
    }
    saved.Release();
}

void ekglSlotBinding::Put(const ekglHandle& h) {
    if (!slot) return;
    // Deselect must come before the assignment, which may drop the last reference to the current
    // resource.
    if (ekglResource* cur = slot->Get()) cur->Deselect();
    slot->owner = h.owner;
    slot->resource = h.resource;
    slot->flag = h.flag;
    if (ekglResource* r = slot->Get()) r->Select();
}

ekglDriver* ekglCachedObject::Driver() const {
    return handle.owner ? handle.owner : ekglCurrentDriver();
}

bool ekglCachedObject::Finish(ekglSlotBinding& binding, bool created, bool* createdOut) {
    // Read before the next line clears it, because the return value reports it along with a fresh
    // creation.
    const bool extraSet = extra != 0;
    changed = extra = 0;
    ekglResource* r = handle.Get();
    // A resource of another kind is not put into the slot, though the change marks are cleared all
    // the same.
    if (r && r->GetKind() == binding.Kind()) binding.Put(handle);
    if (createdOut) *createdOut = created;
    return created || extraSet;
}

// ---- viewport -------------------------------------------------------------------------------

void ekglViewport::Fit(const ekglViewport& inner) {
    // The outer viewport is copied because the next line overwrites it, while the mapping below
    // still needs its rectangles.
    const ekglViewport o = *this;
    *this = inner;
    aVec2 rMin = inner.srcMin, rMax = inner.srcMax;
    // Clamped into the current destination rectangle, whichever way its corners run (the clip
    // square (-1, 1)-(1, -1) has its minimum y above its maximum).
    for (int i = 0; i < 2; ++i) {
        const float low = std::min(o.dstMin[i], o.dstMax[i]), high = std::max(o.dstMin[i], o.dstMax[i]);
        rMin[i] = std::clamp(rMin[i], low, high);
        rMax[i] = std::clamp(rMax[i], low, high);
    }
    // For example in x: the outer viewport maps source 0 to 0.5 onto 0 to 1, and the inner has
    // source 0.5 to 1.5 showing 0 to 1. Clamping leaves 0.5 to 1, so the picture is cut to 0 to
    // 0.5 and the port area becomes 0.25 to 0.5.
    dstMin = aVec2::MapBetween(rMin, inner.srcMin, inner.srcMax, inner.dstMin, inner.dstMax);
    dstMax = aVec2::MapBetween(rMax, inner.srcMin, inner.srcMax, inner.dstMin, inner.dstMax);
    srcMin = aVec2::MapBetween(rMin, o.dstMin, o.dstMax, o.srcMin, o.srcMax);
    srcMax = aVec2::MapBetween(rMax, o.dstMin, o.dstMax, o.srcMin, o.srcMax);
    nearZ = inner.nearZ;
    farZ = inner.farZ;
}

// Only the destination changes, so the port area stays put. With min x -1 and max x 1, an area
// from 0.25 to 0.75 gets the coordinates -0.5 to 0.5, its share of the whole port.
void ekglViewport::SpanWholePort(aVec2 min, aVec2 max) {
    const aVec2 port0{0, 0}, port1{1, 1};
    dstMin = aVec2::MapBetween(srcMin, port0, port1, min, max);
    dstMax = aVec2::MapBetween(srcMax, port0, port1, min, max);
}

namespace {

// How far a value made from float fractions may stray from its exact value, per unit of the
// size they are multiplied by; far below any part of a pixel that matters.
constexpr double kFloatSlack = 1.0 / double(1 << 20);

double Magnitude(float f) { return std::max(1.0, double(std::abs(f))); }

}  // namespace

// Truncates toward zero, except that a value within the slack of a whole number becomes that
// number. With size 640 the slack is about 0.0006: 639.9999 gives 640, where plain truncation
// would lose a pixel, and 639.5 gives 639.
int64_t ekglSnapPixel(double v, double size) {
    const double whole = std::nearbyint(v);
    if (std::abs(v - whole) <= size * kFloatSlack) return int64_t(whole);
    return int64_t(v);
}

int64_t ekglSnapFraction(float fraction, double size) {
    return ekglSnapPixel(size * double(fraction), std::abs(size) * Magnitude(fraction));
}

ekglViewportPixels ekglPixelsOf(const ekglViewport& v, int width, int height, int sourceWidth, int sourceHeight) {
    // The port area (source rectangle) is where the picture goes; its coordinates (destination
    // rectangle) say which part of the picture, as fractions of it.
    ekglViewportPixels p;
    const double w = width, h = height;
    p.left = ekglSnapFraction(v.srcMin.x, w);
    p.top = ekglSnapFraction(v.srcMin.y, h);
    p.right = ekglSnapFraction(v.srcMax.x, w);
    p.bottom = ekglSnapFraction(v.srcMax.y, h);
    const int64_t rw = p.right - p.left, rh = p.bottom - p.top;
    // Source positions are in 16.16 fixed point. A picture 256 wide shown whole across 512 pixels
    // has a step of 256 * 65536 / 512 = 32768, half a source pixel for each port pixel.
    const double sw = double(sourceWidth) * 65536.0, sh = double(sourceHeight) * 65536.0;
    // An area that snaps to no width has no step, and the test avoids dividing by zero.
    if (rw != 0)
        p.stepX = ekglSnapPixel(sw * (v.dstMax.x - v.dstMin.x) / double(rw),
                                std::abs(sw * (Magnitude(v.dstMin.x) + Magnitude(v.dstMax.x)) / double(rw)));
    if (rh != 0)
        p.stepY = ekglSnapPixel(sh * (v.dstMax.y - v.dstMin.y) / double(rh),
                                std::abs(sh * (Magnitude(v.dstMin.y) + Magnitude(v.dstMax.y)) / double(rh)));
    p.startX = ekglSnapFraction(v.dstMin.x, sw);
    p.startY = ekglSnapFraction(v.dstMin.y, sh);
    return p;
}

// ---- render context -------------------------------------------------------------------------

CeKGLDevice::CeKGLDevice(const ekglPrimaryPortDesc& portDesc) {
    // The slots first get handles that name the driver but hold no resource. With no driver
    // registered they stay that way, as Reset returns at once.
    ekglDriver* current = ekglCurrentDriver();
    vertexSlot = ekglHandle(current);
    stateSlot = ekglHandle(current);
    viewSlot = ekglHandle(current);
    for (ekglHandle& t : textureSlots) t = ekglHandle(current);
    port = ekglHandle(current);
    std::fill(std::begin(stageFactors), std::end(stageFactors), 1.0f);
    driver = current;
    serial = ++gContextSerial;
    if (driver) {
        ekglHandle created = driver->CreatePrimaryPort(portDesc);
        port = created;
    }
    Reset();
}

void CeKGLDevice::Reset() {
    if (!driver) return;
    stateSlot = driver->CreateRasterizer(ekglRenderState());
    viewSlot = driver->CreateViewState(ekglViewDesc());
    vertexSlot = driver->CreateVertexBuffer(ekglMeshArrays());
    viewport = ekglViewport();
    // Called after the new viewport is in place, since the driver is given the context itself.
    driver->ViewportChanged(*this);
    // One default texture serves all the texture slots through counted handles.
    const ekglHandle texture = driver->CreateTexture(ekglTextureDesc{2, 0, 0});
    for (ekglHandle& t : textureSlots) t = texture;
}

// Drops the resource references but leaves the handles' owners and the driver pointer as they are.
void CeKGLDevice::Release() {
    regionList.Release();
    sourceList.Release();
    drawList.Release();
    port.resource.Release();
    texCoordList.Release();
    for (ekglHandle& t : textureSlots) t.resource.Release();
    viewSlot.resource.Release();
    stateSlot.resource.Release();
    vertexSlot.resource.Release();
}

bool CeKGLDevice::Flush() {
    const bool drawn = driver ? driver->Draw(*this) : false;
    // Cleared even when nothing was drawn, so a failed draw is not marked for another try.
    changed = 0;
    return drawn;
}

void CeKGLDevice::SetDrawList(const xArray& list) {
    if (drawList.Header() != list.Header()) drawList = list;
    // Setting a draw list discards the source list even if the draw list is the same, so
    // SetSourceList has to be called after SetDrawList.
    sourceList.Release();
    changed = 1;
}

void CeKGLDevice::SetSourceList(const xArray& list) {
    sourceList = list;
    changed = 1;
}

void CeKGLDevice::ClearLists() {
    drawList.Release();
    sourceList.Release();
    changed = 1;
}

ekglQuad CeKGLDevice::SetColor(const ekglQuad& c) {
    const ekglQuad old = colour;
    colour = c;
    changed = 1;
    return old;
}

float CeKGLDevice::SetDepth(float z) {
    const float old = depth;
    depth = z;
    changed = 1;
    return old;
}

void CeKGLDevice::GetPortSize(int* width, int* height) {
    if (driver) driver->GetPortSize(*this, width, height);
}

void CeKGLDevice::SetDepthProjections(const ekglDepthProjection* records, int count) {
    // A null pointer or a count of zero or less gives an empty range, which clears the list; that
    // too is marked as a change.
    depthProjections.assign(records, records + (records && count > 0 ? count : 0));
    projectionsChanged = 1;
}

// ---- the application's context --------------------------------------------------------------

bool CreateRenderContext(CEkglApplication* app) {
    if (!app) return false;
    delete gRenderContext;
    gRenderContext = new CeKGLDevice(app->port);
    if (!gRenderContext->IsValid()) {
        delete gRenderContext;
        gRenderContext = new CeKGLDevice(app->port);  // one retry
    }
    // After a second failure the global still holds the invalid context; DestroyRenderContext
    // later deletes it without the device calls.
    if (!gRenderContext->IsValid()) return false;
    // The application gets the size the driver reports, and gets it before its device objects are
    // created.
    const RECT r = gRenderContext->driver->GetPortRect(*gRenderContext);
    app->port.width = r.right;
    app->port.height = r.bottom;
    app->InitDeviceObjects(gRenderContext);
    return true;
}

void DestroyRenderContext(CEkglApplication* app) {
    CeKGLDevice* ctx = gRenderContext;
    if (!ctx) return;
    if (ctx->IsValid()) {
        // The application's objects go first, then the driver's, while the context still exists.
        // The global is cleared last, so both calls can still reach the context through it.
        if (app) app->DeleteDeviceObjects(ctx);
        ctx->driver->ReleaseDeviceObjects();
    }
    delete ctx;
    gRenderContext = nullptr;
}
