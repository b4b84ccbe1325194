// The render context: the one object through which every 2D and 3D draw reaches the display
// driver. It holds the driver objects bound for the next draw in slots (vertex buffer, render
// state, view, eight texture stages), the viewport, the colour and depth of 2D drawing, the lists
// the next draw reads and the primary port. Also the pieces every render-layer object shares:
// the counted resource base, handles, scoped slot bindings and the viewport record.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/base/aSharedArray.h"
#include "game/engine/proj/ekglApplication.h"
#include "game/engine/videodevice/aVec2.h"
#include "game/engine/videodevice/ekglToken.h"

class ekglDriver;

// Base of every driver object. Each lives in the doubly linked resource list of the driver that
// made it, so that the driver can release the device objects of all of them at once.
class ekglResource {
public:
    ekglResource() = default;
    ekglResource(const ekglResource&) = delete;
    ekglResource& operator=(const ekglResource&) = delete;
    virtual ~ekglResource();  // unlinks from the driver's list

    // The slot kind the object belongs in (ekglSlotKind); 0 for a primary port, -1 here.
    virtual int GetKind() const { return -1; }
    // Device loss: release what the device holds (re-created on next use).
    virtual void ReleaseDeviceObjects() {}
    // Memory shortage: free what can be made again.
    virtual void FreeMemory() {}
    // The object has just become / is about to stop being the content of a context slot.
    virtual void Select() {}
    virtual void Deselect() {}

    bool IsLinked() const { return next != nullptr; }
    void LinkAfter(ekglResource* anchor);
    void Unlink();

    int32_t refs = 0;
    ekglResource* next = nullptr;  // in a list: never null (the anchor closes the ring)
    ekglResource* prev = nullptr;
};

// A counted pointer to a resource: the last release deletes it.
class ekglRef {
public:
    ekglRef() = default;
    explicit ekglRef(ekglResource* r) : p(r) { AddRef(); }
    ekglRef(const ekglRef& o) : p(o.p) { AddRef(); }
    ekglRef& operator=(const ekglRef& o) {
        Reset(o.p);
        return *this;
    }
    ~ekglRef() { Release(); }

    // Points at r (counted) and releases the old one; nothing when both are the same.
    void Reset(ekglResource* r);
    void Release();
    ekglResource* Get() const { return p; }
    explicit operator bool() const { return p != nullptr; }

private:
    void AddRef() {
        if (p) ++p->refs;
    }
    ekglResource* p = nullptr;
};

// The unit in which driver objects are passed around: owner driver, counted resource, and one
// byte the driver gets back unchanged.
struct ekglHandle {
    ekglHandle() = default;
    explicit ekglHandle(ekglDriver* driver) : owner(driver) {}
    // Counts the resource and links it at the head of the driver's resource list.
    ekglHandle(ekglDriver* driver, ekglResource* r);
    ekglHandle(const ekglHandle&) = default;
    ekglHandle& operator=(const ekglHandle&) = default;
    // Releases the handle's count of its resource.
    ~ekglHandle();

    ekglResource* Get() const { return resource.Get(); }
    template <class T>
    T* As(int kind) const {
        ekglResource* r = resource.Get();
        return r && r->GetKind() == kind ? static_cast<T*>(r) : nullptr;
    }

    ekglDriver* owner = nullptr;
    ekglRef resource;
    uint8_t flag = 0;
};

enum ekglSlotKind { kSlotPort = 0, kSlotState = 1, kSlotView = 2, kSlotTexture = 3, kSlotVertex = 4 };

// A scoped binding of one context slot: remembers the slot's content and puts it back when it
// ends, so nested draws restore the outer state exactly.
class ekglSlotBinding {
public:
    ekglSlotBinding(ekglHandle* slot, int kind);
    ekglSlotBinding(const ekglSlotBinding&) = delete;
    ekglSlotBinding& operator=(const ekglSlotBinding&) = delete;
    ~ekglSlotBinding();

    // Makes h the slot's content: the old resource is deselected, the new one selected.
    void Put(const ekglHandle& h);
    ekglHandle* Slot() const { return slot; }
    int Kind() const { return kind; }

private:
    ekglHandle* slot;
    ekglDriver* savedOwner;
    ekglRef saved;
    uint8_t savedFlag;
    int kind;
};

// Viewport: where on the port the drawing goes and in which coordinates it is given.
// - source rectangle: the port area, as fractions of the port ((0, 0)-(1, 1) the whole port,
//   y downwards). The port's device viewport, its port rectangle, the aspect of the view
//   state's projection and the stored backgrounds take their pixels from it.
// - destination rectangle: the coordinates that span that area. The view state's projection
//   maps it onto the device viewport, and the image drawing maps the virtual screen through it;
//   a location's draws give it in clip coordinates (the design screen is (-1, 1)-(1, -1)), a
//   stored background in fractions of its picture.
// - depth range.
// Changing only the coordinates never moves the port area, so a draw can re-apply the
// viewport at any time. Default (0, 0)-(1, 1) both, depth 0 to 1.
struct ekglViewport {
    aVec2 srcMin{0, 0}, srcMax{1, 1};
    aVec2 dstMin{0, 0}, dstMax{1, 1};
    float nearZ = 0, farZ = 1;

    // Nests inner inside this viewport: inner's source rectangle, given in the current
    // coordinates, is clipped to them and becomes the area whose coordinates are inner's
    // destination rectangle; the port area shrinks to the part of it that rectangle covers.
    void Fit(const ekglViewport& inner);
    // Coordinates in which min..max spans the whole port: the port area keeps its place and
    // takes the part of them that it covers (all of them on a full-port area).
    void SpanWholePort(aVec2 min, aVec2 max);
};

// Pixels from viewport fractions. The fractions are floats, so a position meant to be a whole
// pixel (k / W kept in a float, times W) can come out a hair short of it and truncate to the
// pixel before. A value within float error of a whole number (a few float steps of the
// fractions, which may have passed through clip coordinates of magnitude 1, times `size`, what
// they were multiplied by) is that number; any other value is truncated toward zero.
int64_t ekglSnapPixel(double value, double size);
// The snapped product of a fraction and the size it is a fraction of.
int64_t ekglSnapFraction(float fraction, double size);

// The viewport in pixels: its port area on a width x height destination (left, top, right,
// bottom) and, for a source picture of sourceWidth x sourceHeight drawn there, the 16.16 steps
// through the picture per destination pixel and the 16.16 positions the area starts at. Whole
// pixels (and whole 16.16 steps) stay whole: a picture placed at integer positions covers
// exactly its rows and columns, and at one-to-one scale it reads one source pixel per pixel.
struct ekglViewportPixels {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    int64_t stepX = 0, stepY = 0, startX = 0, startY = 0;
};
ekglViewportPixels ekglPixelsOf(const ekglViewport& v, int width, int height, int sourceWidth = 1,
                                int sourceHeight = 1);

// The cached driver objects of the render layer share one way into a slot (the select
// protocol): reuse the object while the driver accepts it, else create a new one, then put it
// into the binding's slot. `created` tells whether the object is new or its content must be
// written again; the result is true when it was created or changed.
struct ekglCachedObject {
    ekglHandle handle;
    uint8_t changed = 0;
    uint8_t extra = 0;

    ekglDriver* Driver() const;
    // Steps 4-6 of the protocol once the handle is settled.
    bool Finish(ekglSlotBinding& binding, bool created, bool* createdOut);
};

// A camera projection whose depth mapping is measured for background depth images: field of
// view (degrees), aspect, near, far, and the view-depth range the depth images span.
struct ekglDepthProjection {
    float fov = 0, aspect = 0, nearZ = 0, farZ = 0, rangeStart = 0, rangeEnd = 1;
};

class CeKGLDevice {
public:
    explicit CeKGLDevice(const ekglPrimaryPortDesc& port);
    CeKGLDevice(const CeKGLDevice&) = delete;
    CeKGLDevice& operator=(const CeKGLDevice&) = delete;
    ~CeKGLDevice() { Release(); }

    // Fresh default driver objects in every slot and the default viewport.
    void Reset();
    void Release();

    // Valid for drawing while both the driver and the port resource exist.
    bool IsValid() const { return driver && port.Get(); }

    ekglSlotBinding BindVertexSlot() { return ekglSlotBinding(&vertexSlot, kSlotVertex); }
    ekglSlotBinding BindStateSlot() { return ekglSlotBinding(&stateSlot, kSlotState); }
    ekglSlotBinding BindViewSlot() { return ekglSlotBinding(&viewSlot, kSlotView); }
    ekglSlotBinding BindTextureSlot(int stage) {
        return ekglSlotBinding(&textureSlots[stage & 7], kSlotTexture);
    }

    // Hands the context to the driver's Draw; clears changed. The driver's answer.
    bool Flush();
    // Makes the list the primary draw list (counted) when it differs; always drops the secondary.
    void SetDrawList(const xArray& list);
    // Makes the list the secondary draw list (source rectangles of blits).
    void SetSourceList(const xArray& list);
    void ClearLists();
    ekglQuad SetColor(const ekglQuad& c);
    float SetDepth(float z);
    void GetPortSize(int* width, int* height);
    // Replaces the depth projection list; the tables are measured again at the next build.
    void SetDepthProjections(const ekglDepthProjection* records, int count);

    ekglHandle vertexSlot;
    ekglHandle stateSlot;
    ekglHandle viewSlot;
    ekglHandle textureSlots[8];
    float stageFactors[8];
    aSharedArray<int32_t> texCoordList;  // per stage: the coordinate set it uses
    ekglHandle port;
    ekglViewport viewport;
    ekglQuad colour;
    float depth = 0;
    int32_t spare = 0;
    float alphaRef = 0;
    int32_t stencilRef = 0;
    xArray drawList;     // indices, or destination rectangles of blits
    xArray sourceList;   // source rectangles of blits
    uint8_t changed = 0;
    xArray regionList;
    uint8_t regionsChanged = 0;
    ekglDriver* driver = nullptr;
    int serial = 0;  // numbers the contexts made so far
    std::vector<ekglDepthProjection> depthProjections;
    uint8_t projectionsChanged = 0;
    int32_t depthLayer = 0;  // the layer depth images are converted through
};

// The application's render context (null when none).
extern CeKGLDevice* gRenderContext;

// Makes the application's context (one retry), stores the port size in the application's port
// description and calls its InitDeviceObjects. False when no valid context could be made.
bool CreateRenderContext(CEkglApplication* application);
// Calls DeleteDeviceObjects and the driver's ReleaseDeviceObjects for a valid context, then
// destroys it and clears the global.
void DestroyRenderContext(CEkglApplication* application);
