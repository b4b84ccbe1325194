// The framework's application class: sixteen virtual operations that the frame loop and the
// window procedure call. The game's class derives from it.
#pragma once

#include <cstdint>

#include "game/engine/videodevice/ekglToken.h"

class CeKGLDevice;

// One format request of the primary port: two ints and a format token.
struct ekglFormatRequest {
    int32_t a = -1;
    int32_t b = -1;
    ekglToken format = tk_nils;
};

// What the render context asks the display driver for.
struct ekglPrimaryPortDesc {
    ekglToken kind = ekglToken::FromNumber(110);
    ekglFormatRequest depth;
    ekglFormatRequest stencil;
    ekglFormatRequest colour{-1, -1, ekglToken::FromChars('r', 'g', 'b', 'a')};  // b: colour bits
    int32_t width = -1;
    int32_t height = -1;
    int32_t word = 1;
    uint8_t backgroundColour = 0;
    uint8_t backgroundDepth = 0;
};

class CEkglApplication {
public:
    CEkglApplication();
    virtual ~CEkglApplication();

    virtual void InitDeviceObjects(CeKGLDevice* context);
    virtual void DeleteDeviceObjects(CeKGLDevice* context);
    virtual void OneTimeSceneInit();
    virtual void FinalCleanup();
    virtual void Render(CeKGLDevice* context);
    virtual void FrameMove(unsigned frame, unsigned previousMs, unsigned elapsedMs);
    virtual void OnMouseLeftDown();
    virtual void OnMouseLeftUp();
    virtual void OnMouseRightDown();
    virtual void OnMouseRightUp();
    virtual void OnMouseMove(int x, int y);
    virtual void OnKeyDown(unsigned virtualKey, unsigned scanCode);
    virtual void OnKeyUp(unsigned virtualKey, unsigned scanCode);
    virtual void OnChar(unsigned character);
    virtual void OnTimer(unsigned timerId);

    // The cursor position in the virtual 800 x 600 screen, from the window's cursor.
    void UpdateCursorPos();
    // Moves the cursor to a point of the virtual screen.
    void SetCursorPos(int x, int y);

    int leftHeld = 0;
    int rightHeld = 0;
    ekglPrimaryPortDesc port;
    uint8_t resetContext = 1;
    const char* title = "Brackwood 1.0";
    const char* className = "Brackwood 1.0";
    uint8_t hideCursor = 0;
    int screenPoint[2] = {0, 0};
    int cursorX = 0;
    int cursorY = 0;
    int movedSinceRender = 0;
    int elapsed = 0;
};
