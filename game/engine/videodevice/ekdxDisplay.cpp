/*
 * Carries out the engine's driver calls on Direct3D by turning the handles in a device context
 * into the concrete port, view, texture, buffer and rasterizer objects. Register comes first, then
 * the game window, because creating the primary port takes that window for the display context. In
 * a frame, BeginFrame sets the viewport, the first Draw opens the scene, and EndFrame closes it
 * and presents. The port's sceneOpen flag is shared by all of these, and code that goes straight
 * to the render target's pixels closes the scene and lets the next Draw reopen it.
 */
#include "game/engine/videodevice/ekdxDisplay.h"

#include "game/engine/proj/ekglApplication.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxConvert.h"
#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekdxZBuffer.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekdxRasterizer.h"
#include "game/engine/videodevice/ekdxTexture.h"
#include "game/engine/videodevice/ekdxVertexBuffer.h"
#include "game/engine/videodevice/ekdxViewState.h"
#include "game/engine/videodevice/ekglobDebug.h"
#include "platform/ddraw/d3dx.h"
#include "platform/win/window.h"

int ekdxDisplay::systemBackground = 1;
int ekdxDisplay::singleBackBuffer = 0;
int ekdxDisplay::requestedWidth = 0;
int ekdxDisplay::requestedHeight = 0;

namespace {

HWND gGameWindow = nullptr;

ekdxPrimaryPort* PortOf(CeKGLDevice& ctx) { return ctx.port.As<ekdxPrimaryPort>(kSlotPort); }
ekdxViewState* ViewOf(CeKGLDevice& ctx) { return ctx.viewSlot.As<ekdxViewState>(kSlotView); }
ekdxVertexBuffer* BufferOf(const ekglHandle& h) { return h.As<ekdxVertexBuffer>(kSlotVertex); }

// Copies a stored surface into a target over the whole port.
void CopyWholePort(IDirectDrawSurface7* target, IDirectDrawSurface7* stored, const ekdxPrimaryPort& port) {
    RECT r{0, 0, port.width, port.height};
    target->BltFast(0, 0, stored, &r, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT);
}

}  // namespace

ekdxDisplay& ekdxDisplay::Instance() {
    static ekdxDisplay display;
    return display;
}

// ---- registration and the game window -------------------------------------------------------

bool ekdxDisplay::Register() {
    // D3DX has to be running before the first context is made, and it stays up until Shutdown.
    D3DXInitialize();
    ekglRegisterDriver(&Instance());
    return true;
}

bool ekdxDisplay::IsRegistered() { return ekglCurrentDriver() == &Instance(); }

void ekdxDisplay::SetRequestedSize(int width, int height) {
    requestedWidth = width;
    requestedHeight = height;
}

HWND ekdxDisplay::CreateGameWindow() {
    CEkglApplication* app = EngineGetApplication();
    // Class name, title and size all come from the application object, so there is no window
    // without one.
    if (!app) return nullptr;
    const DWORD style = (gDisplayFlags & kDisplayWindowed) ? (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)
                                                         : WS_POPUP;
    gGameWindow = CreateWindowExA(WS_EX_APPWINDOW, app->className, app->title, style, 0, 0,
                                  app->port.width, app->port.height, nullptr, nullptr,
                                  EngineGetInstance(), nullptr);
    return gGameWindow;
}

// The stored handle outlives a window that was destroyed elsewhere; IsWindow turns such a handle
// into null.
HWND ekdxDisplay::GetGameWindow() { return IsWindow(gGameWindow) ? gGameWindow : nullptr; }

void ekdxDisplay::Shutdown() {
    ReleaseSharedPresets();
    ekglobDebug::Release();
    // The context belongs to D3DX, so all device objects have to go before D3DX itself is shut
    // down.
    Instance().ReleaseDeviceObjects();
    D3DXUninitialize();
    gGameWindow = nullptr;
}

// ---- resources ------------------------------------------------------------------------------

void ekdxDisplay::ReleaseDeviceObjects() {
    // The base class's part runs while the interfaces are still held; gDirect3D gives them up only
    // afterwards.
    ekglDriver::ReleaseDeviceObjects();
    gDirect3D.Release();
}

aSharedString ekdxDisplay::GetName() { return aSharedString("DirectX 7.0 onscreen"); }

ekglHandle ekdxDisplay::CreateVertexBuffer(const ekglMeshArrays& desc) {
    return ekglHandle(this, ekdxMakeVertexBuffer(desc));
}

ekglHandle ekdxDisplay::CreateViewState(const ekglViewDesc& desc) {
    return ekglHandle(this, new ekdxViewState(desc));
}

ekglHandle ekdxDisplay::CreateTexture(const ekglTextureDesc& desc) {
    const ekglCaps caps = GetCaps();
    // A texture with a content size but no surface has run out of memory. One whose width or
    // height is 0 needs no surface and does not count as a failure.
    auto starved = [](const ekdxTexture* t) { return t->contentWidth && t->contentHeight && !t->surface; };
    ekdxTexture* t = ekdxMakeTexture(desc, caps);
    if (starved(t)) {
        // The failed texture goes before memory is freed, then one second try is made with the
        // same caps. If that fails too, the caller gets a handle made without a texture.
        delete t;
        ekglLogFailure("No memory for a buffer. Releasing all buffers.");
        FreeResourceMemory();
        t = ekdxMakeTexture(desc, caps);
        if (starved(t)) {
            delete t;
            return ekglHandle(this);
        }
    }
    return ekglHandle(this, t);
}

ekglHandle ekdxDisplay::CreateRasterizer(const ekglRenderState& block) {
    return ekglHandle(this, ekdxMakeRasterizer(block));
}

bool ekdxDisplay::CanReuseVertexBuffer(const ekglHandle& h, const ekglMeshArrays& desc, uint8_t& changed) {
    ekdxVertexBuffer* b = BufferOf(h);
    if (!b || !b->vb) return false;
    // The four reuse checks share one protocol: a changed flag of 0 means the description is as
    // before and nothing is compared. Otherwise the flag is cleared and the contents decide, so it
    // is 0 afterwards even when the answer is false and a new object has to be made.
    if (!changed) return true;
    changed = 0;
    return desc == b->desc;
}

bool ekdxDisplay::CanReuseViewState(const ekglHandle& h, const ekglViewDesc& desc, uint8_t& changed) {
    auto* v = h.As<ekdxViewState>(kSlotView);
    if (!v) return false;
    if (!changed) return true;
    changed = 0;
    return desc == v->desc;
}

bool ekdxDisplay::CanReuseTexture(const ekglHandle& h, const ekglTextureDesc& desc, uint8_t& changed) {
    // The caps go along because whether a texture still fits its description can depend on the
    // device's limits.
    return ekdxCanReuseTexture(h, desc, changed, GetCaps());
}

bool ekdxDisplay::CanReuseRasterizer(const ekglHandle& h, const ekglRenderState& block, uint8_t& changed) {
    auto* r = h.As<ekglRasterizer>(kSlotState);
    if (!r) return false;
    if (!changed) return true;
    changed = 0;
    // Here the rasterizer is offered the new block and its own answer decides, instead of a plain
    // comparison.
    return r->TakeBlock(block);
}

ekglHandle ekdxDisplay::CreatePrimaryPort(const ekglPrimaryPortDesc& desc) {
    return ekglHandle(this, ekdxCreatePrimaryPort(desc));
}

// ---- drawing and frames ---------------------------------------------------------------------

bool ekdxDisplay::Draw(CeKGLDevice& ctx) {
    auto* rasterizer = ctx.stateSlot.As<ekglRasterizer>(kSlotState);
    ekdxPrimaryPort* port = PortOf(ctx);
    if (!rasterizer || !port || !port->Device()) return false;
    IDirect3DDevice7* d = port->Device();
    // The scene opens with the first draw of a frame and stays open for the next ones. A later
    // failure in this method leaves it open too; EndFrame closes it.
    if (!port->sceneOpen) {
        if (FAILED(d->BeginScene())) return false;
        port->sceneOpen = 1;
    }
    // The viewport goes to the device before the view and render states, which are then applied
    // for the area in force.
    port->ApplyPendingViewport();
    rasterizer->IsReady(ctx);
    if (ekdxViewState* view = ViewOf(ctx)) view->Apply(ctx.viewport, *port);
    if (!rasterizer->Apply(ctx, *port)) return false;
    // An empty area, such as a viewport wholly outside the port, ends the draw here. The states
    // have been applied by then, but no vertices are sent.
    if (port->viewport.dwWidth == 0 || port->viewport.dwHeight == 0) return false;
    rasterizer->DrawBuffer(ctx);
    rasterizer->UnbindTextures(ctx, *port);
    return true;
}

bool ekdxDisplay::BeginFrame(CeKGLDevice& ctx) {
    ekdxPrimaryPort* port = PortOf(ctx);
    if (!port) return false;
    // Only the viewport is prepared here, so a frame without draws never opens a scene.
    port->ApplyContextViewport(ctx.viewport);
    return true;
}

void ekdxDisplay::EndFrame(CeKGLDevice& ctx) {
    ekdxPrimaryPort* port = PortOf(ctx);
    if (port && port->sceneOpen) {
        // Direct3D wants the scene ended before the frame is shown. Presenting follows even when
        // nothing was drawn or there is no port.
        if (port->Device()) port->Device()->EndScene();
        port->sceneOpen = 0;
    }
    Present(ctx);
}

void ekdxDisplay::Present(CeKGLDevice&) {
    // D3DX flips in full screen and copies to the window otherwise.
    if (gDirect3D.context) gDirect3D.context->UpdateFrame(0);
}

void ekdxDisplay::RestoreBackground(CeKGLDevice& ctx) {
    // Without a rasterizer in the state slot nothing is restored, neither depth nor colour.
    if (!ctx.stateSlot.As<ekglRasterizer>(kSlotState)) return;
    ekdxPrimaryPort* port = PortOf(ctx);
    if (!port || !port->renderTarget) return;
    // Depth and colour are restored independently, each only if the port has a stored surface for
    // it. The attached depth buffer is looked up each time, and its reference is released after
    // the copy.
    if (port->depthImage && port->depthImage->surface) {
        DDSCAPS2 caps{DDSCAPS_ZBUFFER, 0, 0, 0};
        IDirectDrawSurface7* z = nullptr;
        if (SUCCEEDED(port->renderTarget->GetAttachedSurface(&caps, &z)) && z) {
            CopyWholePort(z, port->depthImage->surface, *port);
            z->Release();
        }
    }
    if (port->backgroundColour) CopyWholePort(port->renderTarget, port->backgroundColour, *port);
}

void ekdxDisplay::ViewportChanged(CeKGLDevice& ctx) {
    if (ekdxPrimaryPort* port = PortOf(ctx)) port->ApplyContextViewport(ctx.viewport);
    // The projection is built from the viewport, so it is marked stale here; TransformPoints
    // rebuilds it when it next needs it.
    if (ekdxViewState* view = ViewOf(ctx)) view->projectionBuilt = 0;
}

RECT ekdxDisplay::GetPortRect(CeKGLDevice& ctx) {
    ekdxPrimaryPort* port = PortOf(ctx);
    // Without a port the answer is an empty rectangle, just as GetPortSize answers 0 by 0.
    return port ? port->portRect : RECT{0, 0, 0, 0};
}

void ekdxDisplay::GetPortSize(CeKGLDevice& ctx, int* width, int* height) {
    ekdxPrimaryPort* port = PortOf(ctx);
    if (width) *width = port ? port->width : 0;
    if (height) *height = port ? port->height : 0;
}

// ---- view state -----------------------------------------------------------------------------

void ekdxDisplay::TransformPoints(CeKGLDevice& ctx, uint32_t flags, float* points, int count) {
    ekdxPrimaryPort* port = PortOf(ctx);
    ekdxViewState* view = ViewOf(ctx);
    if (count <= 0 || !points || !port || !view) return;
    // Points can be transformed before any draw has applied the view, so the projection may have
    // to be built here first.
    if (!view->projectionBuilt) view->BuildProjection(ctx.viewport, *port);
    view->TransformPoints(flags, points, count);
}

void ekdxDisplay::PushViewState(CeKGLDevice& ctx) {
    if (ekdxViewState* view = ViewOf(ctx)) view->Push();
}

bool ekdxDisplay::PopViewState(CeKGLDevice& ctx) {
    ekdxViewState* view = ViewOf(ctx);
    return view && view->Pop();
}

bool ekdxDisplay::SetState(const ekglHandle& h, ekglToken token, int index, const void* value) {
    auto* view = h.As<ekdxViewState>(kSlotView);
    // With no view state, a null value counts as done because there is nothing to set; any other
    // value is refused.
    return view ? view->SetState(token, index, value) : value == nullptr;
}

// ---- vertex buffers -------------------------------------------------------------------------

int32_t ekdxDisplay::GetVertexCapacity(const ekglHandle& h) {
    ekdxVertexBuffer* b = BufferOf(h);
    // A handle without a buffer reads as capacity 0. The calls below keep to the same rule: counts
    // are 0, locks and count changes fail, and writes do nothing.
    return b ? b->desc.capacity : 0;
}

bool ekdxDisplay::SetVertexCount(const ekglHandle& h, int32_t count) {
    ekdxVertexBuffer* b = BufferOf(h);
    return b && b->SetVertexCount(count);
}

int32_t ekdxDisplay::GetVertexCount(const ekglHandle& h) {
    ekdxVertexBuffer* b = BufferOf(h);
    return b ? b->used : 0;
}

bool ekdxDisplay::LockComponent(const ekglHandle& h, ekglToken component, int index) {
    ekdxVertexBuffer* b = BufferOf(h);
    return b && b->LockComponent(component, index);
}

void ekdxDisplay::UnlockComponent(const ekglHandle& h) {
    if (ekdxVertexBuffer* b = BufferOf(h)) b->UnlockComponent();
}

void ekdxDisplay::WriteElement(const ekglHandle& h, int element, float f0, float f1, float f2, float f3) {
    if (ekdxVertexBuffer* b = BufferOf(h)) b->WriteElement(element, f0, f1, f2, f3);
}

void ekdxDisplay::WriteComponent(const ekglHandle& h, ekglToken component, int index, int first,
                                 const ekglSourceArray& source) {
    if (ekdxVertexBuffer* b = BufferOf(h)) b->WriteComponent(component, index, first, source);
}

// ---- images ---------------------------------------------------------------------------------

namespace {

std::unique_ptr<ekdxConverter> ColourConverterFor(IDirectDrawSurface7* surface, int formatCode) {
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    // The converter is chosen by the surface's actual pixel format, so the same image can go to a
    // 16-bit or a 32-bit target. Null means there is no surface or its format could not be read.
    if (!surface || FAILED(surface->GetPixelFormat(&pf))) return nullptr;
    return ekdxMakeColourConverter(pf, formatCode);
}

}  // namespace

bool ekdxDisplay::StoreBackground(CeKGLDevice& ctx, ekglToken kind, const ekglImageWords& image) {
    ekdxPrimaryPort* port = PortOf(ctx);
    if (!port || !port->renderTarget) return false;
    if (kind == tk_bgdp && port->depthImage) return ekdxStoreBackgroundDepth(ctx, *port, image);
    // A background's depth follows its colour ("bgdp"); one that has none shows at the far plane.
    if (kind == tk_bgcl) ekdxFarBackgroundDepth(*port, ctx.viewport);
    IDirectDrawSurface7* target = kind == tk_bgcl ? port->backgroundColour : nullptr;
    if (!target) {
        target = port->renderTarget;
        // Writing to the render target itself ends an open scene first, so that earlier draws come
        // before the image. The stored colour surface is no drawing target and needs no such step.
        if (port->sceneOpen) {
            if (port->Device()) port->Device()->EndScene();
            port->sceneOpen = 0;
        }
    }
    std::unique_ptr<ekdxConverter> c = ColourConverterFor(target, image.format);
    return c && ekdxConvertInto(target, *c, image, port->width, port->height, ctx.viewport);
}

bool ekdxDisplay::UploadImage(const ekglHandle& texture, ekglToken, const ekglImageWords& image) {
    ekdxTexture* t = texture.As<ekdxTexture>(kSlotTexture);
    if (!t || !t->surface) return false;
    std::unique_ptr<ekdxConverter> c = ColourConverterFor(t->surface, image.format);
    // The image is placed by the texture's content size; the context's viewport plays no part.
    return c && ekdxConvertInto(t->surface, *c, image, t->contentWidth, t->contentHeight, ekglViewport{});
}

// ---- device context and capabilities --------------------------------------------------------

void ekdxDisplay::GetDeviceContext(CeKGLDevice& ctx, HDC* dc) {
    ekdxPrimaryPort* port = PortOf(ctx);
    if (!port || !port->renderTarget || !dc) return;
    // GDI gets the target only outside a scene. The surface stays locked until
    // ReleaseDeviceContext, so no drawing should come between the two calls.
    if (port->sceneOpen) {
        if (port->Device()) port->Device()->EndScene();
        port->sceneOpen = 0;
    }
    HDC got = nullptr;
    // On failure *dc keeps its old value, so the caller should set it to null beforehand.
    if (SUCCEEDED(port->renderTarget->GetDC(&got))) *dc = got;
}

void ekdxDisplay::ReleaseDeviceContext(CeKGLDevice& ctx, HDC* dc) {
    if (!dc) return;
    // The caller's handle is cleared whether or not the release can be done, so a second call
    // finds null and does nothing.
    HDC h = *dc;
    *dc = nullptr;
    ekdxPrimaryPort* port = PortOf(ctx);
    if (h && port && port->renderTarget) port->renderTarget->ReleaseDC(h);
}

ekglCaps ekdxDisplay::GetCaps() {
    // The limits come from the description stored by the last Create, not from a query to the
    // device. Before the first context they are all 0.
    const D3DDEVICEDESC7& d = gDirect3D.desc;
    ekglCaps c;
    c.stencil = d.dwStencilCaps ? 1 : 0;
    c.second = 0;
    c.minTextureWidth = int32_t(d.dwMinTextureWidth);
    c.minTextureHeight = int32_t(d.dwMinTextureHeight);
    c.maxTextureWidth = int32_t(d.dwMaxTextureWidth);
    c.maxTextureHeight = int32_t(d.dwMaxTextureHeight);
    return c;
}
