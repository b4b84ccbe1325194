// The game's application class: video settings, the one-time initialisation that starts the
// engine, the sound layer and the application object, the per-frame update in its fixed order,
// drawing, input turned into events, the screen fade, and the exit save and releases.
#pragma once

#include <cstdint>
#include <functional>

#include "game/engine/base/aScanToStr.h"
#include "game/engine/base/aSharedArray.h"
#include "game/engine/proj/ekglApplication.h"

class aApplication;
class aLocationHandler;

// The video quality record, read whole by the 3D presentations' set-up.
enum VideoQualityWord {
    kVqTexture = 0,
    kVqCharacter = 1,
    kVqReflection = 2,
    kVqShadows = 3,
    kVqIllumination = 4,
    kVqParticles = 5,
    kVqSky = 6,
    kVqWater = 7,
    kVqCrowd = 8,
    kVqWords = 17,
};
extern int32_t VideoQuality[kVqWords];

// Frame time globals: the frame's start and length in seconds.
extern float gFrameStartTime;
extern float gFrameTime;

// The screen fade.
struct ScreenFadeState {
    uint8_t active = 0;
    int32_t colour[3] = {0, 0, 0};
    float alpha = 0;
    float rate = 0;
};
extern ScreenFadeState gScreenFade;

// The key-name tables, read from "KeyboardKeys.ini" and "MouseKeys.ini" when the application
// class is made (the built-in tables when the files are missing).
extern aScanToStr gKeyNames;

class CEkglTavolier : public CEkglApplication {
public:
    CEkglTavolier();
    ~CEkglTavolier() override;

    void InitDeviceObjects(CeKGLDevice* context) override;
    void DeleteDeviceObjects(CeKGLDevice* context) override;
    void OneTimeSceneInit() override;
    void FinalCleanup() override;
    void Render(CeKGLDevice* context) override;
    void FrameMove(unsigned frame, unsigned previousMs, unsigned elapsedMs) override;
    void OnMouseLeftDown() override;
    void OnMouseLeftUp() override;
    void OnMouseRightDown() override;
    void OnMouseRightUp() override;
    void OnMouseMove(int x, int y) override;
    void OnKeyDown(unsigned virtualKey, unsigned scanCode) override;
    void OnKeyUp(unsigned virtualKey, unsigned scanCode) override;
    void OnChar(unsigned character) override;
    void OnTimer(unsigned timerId) override;

    aApplication* core = nullptr;

private:
    void DrawFade(CeKGLDevice* context);
};

// The game's application object, with the window mode and the port description set from the
// video settings.
CEkglApplication* CreateApplication();
// The game's port: 800 x 600, 8-bit colour channels, a depth and a stencil buffer, and the stored
// background colour and depth that the location drawing copies and converts.
void DescribeGamePort(ekglPrimaryPortDesc& port);

// Section "Settings" of "video.cfg" in the current folder.
aSharedString ReadVideoConfigString(const char* key, const char* defaultValue);
int ReadVideoConfigInt(const char* key, int defaultValue);
// Reads the quality settings into VideoQuality and the display driver's two flags.
void ReadVideoSettings();

void ScreenFadeOut(int red, int green, int blue, float seconds, int wait);
void ScreenFadeIn(int red, int green, int blue, float seconds, int wait);
void DrawScreenRect(CeKGLDevice* context, float left, float top, float right, float bottom,
                    float red, float green, float blue, float alpha, int blendMode);
void ReleaseSceneResources();
// One drawn and presented picture of the active locations (the frame's drawing and the loading
// page's redraw): begins the context's frame with the shared view and the general state presets
// selected, draws every active location, runs `more` (the rest of the picture), ends the frame.
// False when the context cannot draw.
bool DrawLocationPicture(CeKGLDevice* context, aLocationHandler* locations, int update,
                         const std::function<void()>& more = {});
