// The application class's default operations.
#include "game/engine/proj/ekglApplication.h"

#include "game/engine/proj/ekglEngine.h"
#include "platform/win/window.h"

CEkglApplication::CEkglApplication() = default;
CEkglApplication::~CEkglApplication() = default;

void CEkglApplication::InitDeviceObjects(CeKGLDevice*) {}
void CEkglApplication::DeleteDeviceObjects(CeKGLDevice*) {}
void CEkglApplication::OneTimeSceneInit() {}
void CEkglApplication::FinalCleanup() {}
void CEkglApplication::Render(CeKGLDevice*) {}
// An override that doesn't call this must call UpdateCursorPos itself, or cursorX and cursorY go
// stale.
void CEkglApplication::FrameMove(unsigned, unsigned, unsigned) { UpdateCursorPos(); }

void CEkglApplication::OnMouseLeftDown() {
    leftHeld = 1;
    // The first button down takes the capture, so a release outside the window still arrives; it
    // is held until neither button is down.
    if (!rightHeld) SetCapture(EngineGetWindow());
}

void CEkglApplication::OnMouseLeftUp() {
    leftHeld = 0;
    if (!rightHeld) ReleaseCapture();
}

void CEkglApplication::OnMouseRightDown() {
    rightHeld = 1;
    if (!leftHeld) SetCapture(EngineGetWindow());
}

void CEkglApplication::OnMouseRightUp() {
    rightHeld = 0;
    if (!leftHeld) ReleaseCapture();
}

void CEkglApplication::OnMouseMove(int, int) {}
void CEkglApplication::OnKeyDown(unsigned, unsigned) {}
void CEkglApplication::OnKeyUp(unsigned, unsigned) {}
void CEkglApplication::OnChar(unsigned) {}
void CEkglApplication::OnTimer(unsigned) {}

void CEkglApplication::UpdateCursorPos() {
    POINT p{0, 0};
    GetCursorPos(&p);
    ScreenToClient(EngineGetWindow(), &p);
    // A zero size or the default -1 falls back to 800 x 600, which keeps the division valid. With
    // width 512, client x 256 becomes 256 * 800 / 512 = 400.
    const int w = port.width > 0 ? port.width : 800;
    const int h = port.height > 0 ? port.height : 600;
    cursorX = p.x * 800 / w;
    cursorY = p.y * 600 / h;
}

void CEkglApplication::SetCursorPos(int x, int y) {
    cursorX = x;
    cursorY = y;
    const int w = port.width > 0 ? port.width : 800;
    const int h = port.height > 0 ? port.height : 600;
    POINT p{x * w / 800, y * h / 600};
    // Taken before ClientToScreen changes p, so these are client pixels. Division truncates: x 401
    // at width 512 gives pixel 256, which UpdateCursorPos reads back as 400.
    screenPoint[0] = p.x;
    screenPoint[1] = p.y;
    ClientToScreen(EngineGetWindow(), &p);
    ::SetCursorPos(p.x, p.y);
}
