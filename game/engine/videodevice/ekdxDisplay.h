// Stand-in for the display driver: registration, the game window and the driver flags the
// application reads from the video settings. Presentation comes with the real driver.
#pragma once

#include "platform/windef.h"

class ekdxDisplay {
public:
    // Registers the driver (it becomes the current one). Returns true.
    static bool Register();
    static bool IsRegistered();
    // Creates the game window: pop-up in full screen, caption, system menu and minimize box
    // in a window (display flags 2); at 0, 0 with the application's width and height.
    static HWND CreateGameWindow();
    static HWND GetGameWindow();
    static void SetRequestedSize(int width, int height);
    // Shuts the driver down.
    static void Shutdown();

    static int systemBackground;   // "BACKGROUND" is "SYSTEM"
    static int singleBackBuffer;   // "BACKBUFFERS" is not "DOUBLE"
    static int requestedWidth;
    static int requestedHeight;
};
