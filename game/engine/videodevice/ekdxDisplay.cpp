// The display driver stand-in: registration and the game window.
#include "game/engine/videodevice/ekdxDisplay.h"

#include "game/engine/proj/ekglApplication.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "platform/win/window.h"

int ekdxDisplay::systemBackground = 1;
int ekdxDisplay::singleBackBuffer = 0;
int ekdxDisplay::requestedWidth = 0;
int ekdxDisplay::requestedHeight = 0;

namespace {
bool gRegistered = false;
HWND gGameWindow = nullptr;
int gContextSerial = 0;
}  // namespace

CeKGLDevice* gRenderContext = nullptr;

bool ekdxDisplay::Register() {
    gRegistered = true;
    return true;
}

bool ekdxDisplay::IsRegistered() { return gRegistered; }

void ekdxDisplay::SetRequestedSize(int width, int height) {
    requestedWidth = width;
    requestedHeight = height;
}

HWND ekdxDisplay::CreateGameWindow() {
    CEkglApplication* app = EngineGetApplication();
    if (!app) return nullptr;
    const DWORD style = (gDisplayFlags & kDisplayWindowed) ? (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)
                                                         : WS_POPUP;
    gGameWindow = CreateWindowExA(WS_EX_APPWINDOW, app->className, app->title, style, 0, 0,
                                  app->port.width, app->port.height, nullptr, nullptr,
                                  EngineGetInstance(), nullptr);
    return gGameWindow;
}

HWND ekdxDisplay::GetGameWindow() { return IsWindow(gGameWindow) ? gGameWindow : nullptr; }

void ekdxDisplay::Shutdown() {
    gRegistered = false;
    gGameWindow = nullptr;
}

static CeKGLDevice* MakeContext() {
    auto* context = new CeKGLDevice;
    context->driverPresent = gRegistered;
    context->portPresent = gRegistered && ekdxDisplay::GetGameWindow() != nullptr;
    context->serial = ++gContextSerial;
    return context;
}

bool CreateRenderContext(CEkglApplication* app) {
    if (!app) return false;
    delete gRenderContext;
    gRenderContext = MakeContext();
    if (!gRenderContext->IsValid()) {
        delete gRenderContext;
        gRenderContext = MakeContext();  // one retry
    }
    if (!gRenderContext->IsValid()) return false;
    RECT r{0, 0, app->port.width, app->port.height};
    if (HWND w = ekdxDisplay::GetGameWindow()) GetClientRect(w, &r);
    app->port.width = r.right - r.left;
    app->port.height = r.bottom - r.top;
    app->InitDeviceObjects(gRenderContext);
    return true;
}

void DestroyRenderContext(CEkglApplication* app) {
    if (!gRenderContext) return;
    if (gRenderContext->IsValid() && app) app->DeleteDeviceObjects(gRenderContext);
    delete gRenderContext;
    gRenderContext = nullptr;
}
