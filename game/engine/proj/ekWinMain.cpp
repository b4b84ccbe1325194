// The game's application class.
#include "game/engine/proj/ekWinMain.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>

#include "engine3d/globals/random.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/xStrings.h"
#include "game/engine/3d/character/M3dMoverLib.h"
#include "game/engine/3d/character/M3dPuppeteer.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"
#include "game/engine/control/aDialog.h"
#include "game/engine/control/aRtaHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/proj/ekWinMainMORV.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler.h"
#include "game/engine/sound/aSoundHandler3DEmu.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/videodevice/ekglobDebug.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/visualObject/aMenuSequences.h"
#include "game/engine/visualObject/aVisualObject3D.h"
#include "game/script/aGameDef.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"
#include "platform/win/window.h"

// ReadVideoSettings fills words 0 to 8 and leaves the rest as set here: word 9 at 0, words 10 to
// 16 at 1.
int32_t VideoQuality[kVqWords] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
float gFrameStartTime = 0;
float gFrameTime = 0;
ScreenFadeState gScreenFade;

namespace {

// A file of the current folder, as the game names it: the folder, a backslash, the name.
std::string CurrentFolderFile(const char* name) { return std::string(aCurrentFolderPath().Text()) + name; }

// Picks the value of text in a list of (text, value) pairs; fallback when none matches.
struct Choice {
    const char* text;
    int value;
};
// The comparison is exact and case-sensitive, and the first matching pair wins. With kThree and
// fallback 2, "LOW" gives 0 and "MEDIUM" gives 1, while "HIGH", "low" or a misspelt word gives 2.
template <size_t N>
int Pick(const char* text, const Choice (&choices)[N], int fallback) {
    for (const Choice& c : choices)
        if (std::strcmp(text, c.text) == 0) return c.value;
    return fallback;
}

// Null until core->Init has succeeded in OneTimeSceneInit, and null again once FinalCleanup has
// begun its releases, so callers test the result.
aEventHandler* Events() { return gEventHandler; }

aKeyboardMapper* Mapper(aApplication* core) {
    return core ? core->GetActionHandler() : nullptr;
}

// Packs the held keys into one number: Shift 1, Control 2, Alt 4. Shift with Alt gives 1 | 4 = 5.
// OnKeyDown and OnKeyUp send it right after the key code.
int Modifiers() {
    return (IsKeyDown(VK_SHIFT) ? 1 : 0) | (IsKeyDown(VK_CONTROL) ? 2 : 0) |
           (IsKeyDown(VK_MENU) ? 4 : 0);
}

// The zone's per-frame callback, with the global space as fall-back.
void ZoneFrame(aApplication* core, unsigned frame, unsigned previous, unsigned elapsed) {
    aZoneHandler* zh = core ? core->GetZoneHandler() : nullptr;
    aZone* zone = zh ? zh->GetActiveZone() : nullptr;
    // Without an active zone the frame event goes nowhere, not even to the global zone.
    if (!zone) return;
    aEvent e(kCauseFrame, static_cast<int>(frame), static_cast<int>(previous),
             static_cast<int>(elapsed));
    // Any result other than kEventHandled passes the frame on to the global zone, which is given
    // its own copy of the event.
    if (zone->GameFrameProcess(e) != kEventHandled) {
        if (aZone* global = zh->GetZonePtr(kGlobalZoneId)) global->GameFrameProcess(aEvent(e));
    }
}

// The draw code's current location goes first: it points into what the releases free.
void ReleaseSceneParts() {
    gCurrentMainLocation = nullptr;
    // The frame links go before MorvFreeCollision, which deletes the whole frame tree and puts an
    // empty root in its place: a link may hold one of those frames.
    FrameLinkFreeAll();
    aLocation::ReleaseEffectBuffers();
    ekglobImage::ReleaseAll();
    W3dFreeInstances();
    W3dFreeSources();
    MorvFreeCollision();
    ShaderReset();
}

}  // namespace

// The path is built anew for each call, so the file is looked up in whatever aCurrentFolderPath
// gives at that moment.
aSharedString ReadVideoConfigString(const char* key, const char* defaultValue) {
    char buffer[1024];
    GetPrivateProfileStringA("Settings", key, defaultValue, buffer, sizeof buffer,
                             CurrentFolderFile("video.cfg").c_str());
    return aSharedString(buffer);
}

int ReadVideoConfigInt(const char* key, int defaultValue) {
    return static_cast<int>(GetPrivateProfileIntA("Settings", key, defaultValue,
                                                  CurrentFolderFile("video.cfg").c_str()));
}

namespace {

// Says in the log when the settings file gives nothing to read, so that a missing or damaged
// "video.cfg" is not silently replaced by the defaults.
void ReportVideoSettingsFile() {
    const std::string path = CurrentFolderFile("video.cfg");
    FILE* f = fopen_win(path.c_str(), "rb");
    if (!f) {
        aErr::Log1(0, "ReadVideoSettings -> the default settings are used: ", aErr::FileFaultText("video.cfg", errno));
        return;
    }
    std::fclose(f);
    char sections[1024] = {};
    // With no section and no key named, the call returns the names of the sections, each closed by
    // a zero, with one more zero after the last. The zeroed buffer and the empty default make an
    // empty list end the loop at once.
    GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof sections, path.c_str());
    // Each step skips a name and its closing zero: "Settings" has 8 characters, so the next name
    // begins 9 further on.
    for (const char* name = sections; *name; name += std::strlen(name) + 1)
        if (strcasecmp(name, "Settings") == 0) return;
    aErr::Log(0, "ReadVideoSettings -> video.cfg has no [Settings] section: the default settings are used");
}

}  // namespace

// Only reports a bad file and then reads on, since each key below brings its own default. The
// words written here reach the 3D presentations when InitDeviceObjects hands VideoQuality to them.
void ReadVideoSettings() {
    ReportVideoSettingsFile();
    static const Choice kShadows[] = {{"NOSHADOWS", 0}, {"LOWSHADOWS", 1}, {"SHADOWS", 2}};
    static const Choice kThree[] = {{"LOW", 0}, {"MEDIUM", 1}};
    static const Choice kTwo[] = {{"LOW", 0}};
    VideoQuality[kVqIllumination] = ReadVideoConfigInt("EFFECTS ILUMINATION", 1);
    VideoQuality[kVqSky] = ReadVideoConfigInt("EFFECTS SKY", 1);
    VideoQuality[kVqWater] = ReadVideoConfigInt("EFFECTS WATER", 1);
    VideoQuality[kVqReflection] = ReadVideoConfigInt("EFFECTS REFLECTION", 1);
    // The default "VOLSHADOWS" is in no pair of kShadows, so a missing key gives the fallback 0,
    // the same as "NOSHADOWS".
    VideoQuality[kVqShadows] = Pick(ReadVideoConfigString("VIDEO SHADOWS", "VOLSHADOWS").Text(), kShadows, 0);
    // "HIGH" is left out of kThree and kTwo on purpose of the fallback: the highest level is what
    // Pick returns for text it does not find, 2 with kThree and 1 with kTwo.
    VideoQuality[kVqParticles] = Pick(ReadVideoConfigString("VIDEO PARTICLES", "HIGH").Text(), kThree, 2);
    VideoQuality[kVqTexture] = Pick(ReadVideoConfigString("TEXTURE QUALITY", "HIGH").Text(), kThree, 2);
    VideoQuality[kVqCharacter] = Pick(ReadVideoConfigString("CHARACTER QUALITY", "HIGH").Text(), kTwo, 1);
    ekdxDisplay::systemBackground =
        ReadVideoConfigString("BACKGROUND", "SYSTEM").Equals("SYSTEM") ? 1 : 0;
    VideoQuality[kVqCrowd] = Pick(ReadVideoConfigString("CROWD QUALITY", "HIGH").Text(), kThree, 2);
    // Only the exact word "DOUBLE", which is also the default, keeps two back buffers; other text
    // selects the single one.
    ekdxDisplay::singleBackBuffer =
        ReadVideoConfigString("BACKBUFFERS", "DOUBLE").Equals("DOUBLE") ? 0 : 1;
}

aScanToStr gKeyNames;

CEkglTavolier::CEkglTavolier() {
    gKeyNames.LoadKeyboardNames("KeyboardKeys.ini");
    gKeyNames.LoadMouseNames("MouseKeys.ini");
    aKeyboardMapper::ReadActionNames("./Default.ini", nullptr);
}

// Does not free core, which is a plain pointer: FinalCleanup has to run first to delete it.
CEkglTavolier::~CEkglTavolier() = default;

CEkglApplication* CreateApplication() {
    // Made on the first call and kept until the program ends. Callers get a pointer to this one
    // object and must not delete it; a further call only sets the display flags and the port
    // again.
    static CEkglTavolier application;
    gDisplayFlags = ReadVideoConfigInt("WINDOW MODE", 0) ? kDisplayWindowed : 0;
    ReadVideoConfigInt("VIDEO BITS", 32);
    DescribeGamePort(application.port);
    return &application;
}

void DescribeGamePort(ekglPrimaryPortDesc& port) {
    port.depth.format = ekglToken::FromChars('d', 'e', 'p', 't');
    port.stencil.format = ekglToken::FromChars('s', 't', 'n', 'c');
    port.colour.b = 8;
    port.width = 800;
    port.height = 600;
    port.backgroundColour = 1;
    port.backgroundDepth = 1;
}

// May run while core is still null; then just the global state is set up and the locations are
// left alone.
void CEkglTavolier::InitDeviceObjects(CeKGLDevice* context) {
    W3dFrameTime = 0.05f;
    ekglobDebug::InitStates();
    aVisualObject3DBase::InitGlobals(context, VideoQuality);
    if (core) {
        core->LocationDeviceReset();
        // The third number is the bits per pixel: four channels of 8 bits give 32.
        core->InitDeviceObjects(port.width, port.height, port.colour.b * 4);
        if (aLocationHandler* lh = core->GetLocationHandler()) lh->deviceReady = 1;
    }
}

// The core itself stays alive; only its locations let go of the device, and InitDeviceObjects can
// set them up again.
void CEkglTavolier::DeleteDeviceObjects(CeKGLDevice*) {
    if (core) core->LocationDeviceReset();
}

void CEkglTavolier::OneTimeSceneInit() {
    ReadVideoSettings();
    MorvSrand(EngineTimeMs());
    EngineSetReady(1);
    M3dMoverLib::animationSpeed[0] = 1.5f;
    M3dMoverLib::animationSpeed[1] = 2.0f;
    M3dMoverLib::animationSpeed[2] = 2.0f;
    M3dMoverLib::animationSpeed[3] = 1.0f;
    MorvEngineInit();
    M3dPuppeteer::Init();
    ConfigureSharedPresets();
    NoiceInit(EngineGetWindow());
    core = new aApplication;
    // Set before Init runs, so code that Init calls can already reach the application through the
    // global.
    gApplication = core;
    if (!core) {
        aErr::Log(0, "CEkglTavolier::OneTimeSceneInit -> app == NULL");
    } else if (!core->Init(800, 600)) {
        aErr::Log(0, "CEkglTavolier::OneTimeSceneInit -> Init FAILED");
    } else {
        gEventHandler = core->GetEventHandler();
        if (!gEventHandler) {
            aErr::Log(0, "CEkglTavolier::OneTimeSceneInit -> eve == NULL");
        } else {
            // Both events are sent straight from here, before the first FrameMove, and preparing
            // comes before starting.
            gEventHandler->Trigger(kCausePrepareGame, 0, 0, 0, 0);
            gEventHandler->Trigger(kCauseStartGame, 0, 0, 0, 0);
        }
    }
    // One test covers the failed cases above, since each of them leaves gEventHandler null.
    if (!gEventHandler) RaiseError("ekWinMain", "ApplicationInit");
    // The mapper belongs to core, so the player's keys can be loaded only now, after the action
    // names that the constructor read.
    if (aKeyboardMapper* mapper = Mapper(core))
        mapper->LoadKeys(CurrentFolderFile("keyboard.cfg").c_str());
    ekfxTemplates::InitTrigTables();
    ekfxTemplates::ResetGlobals();
}

void CEkglTavolier::FinalCleanup() {
    if (!aGameZone_GL_noExitSave && core) {
        // Closed before the first chapter began (in the first frames), there is no game to save.
        aZoneHandler* zones = core->GetZoneHandler();
        if (zones && zones->GetActiveEpizode())
            core->LoadSave("endstart", 2);
        else
            aErr::Log(0, "The exit save is skipped: no chapter has started yet; the previous save is kept");
    }
    // Cleared before core is deleted, because the handler came from core: from here on Events()
    // gives null and not a pointer to a freed object.
    gEventHandler = nullptr;
    delete core;
    core = nullptr;
    gApplication = nullptr;
    // The scene is released after core is gone, so the application's destructor still finds
    // frames, images and locations' buffers in place.
    ReleaseSceneParts();
    NoiceRelease();
    xStrings::FreeAll();
}

// Runs one step in a fixed order: input state, frame times, behaviours, events, a pending load,
// the zone's callback, then the 3D world. The times arrive in milliseconds and are stored in
// seconds: previous 2000 with elapsedMs 40 gives a start of 2.0 and a length of 0.04.
void CEkglTavolier::FrameMove(unsigned frame, unsigned previous, unsigned elapsedMs) {
    UpdateCursorPos();
    aKeyboardMapper* mapper = Mapper(core);
    if (mapper) mapper->Update();
    gFrameStartTime = static_cast<float>(previous) * 0.001f;
    gFrameTime = static_cast<float>(elapsedMs) * 0.001f;
    W3dFrameTime = gFrameTime;
    elapsed = static_cast<int>(elapsedMs);
    const bool world = core && core->IsWorldRunning();
    if (world && core->GetBehaviorHandler()) core->GetBehaviorHandler()->Update();
    aLocationHandler* lh = core ? core->GetLocationHandler() : nullptr;
    if (lh) lh->SelectTopLocation();
    if (aEventHandler* ev = Events()) {
        // With both buttons held, both events go out; the free event is sent only when neither is
        // held.
        if (leftHeld) ev->Trigger(kInputLeftHeld, cursorX, cursorY, 0, 0);
        if (rightHeld) ev->Trigger(kInputRightHeld, cursorX, cursorY, 0, 0);
        if (!leftHeld && !rightHeld) ev->Trigger(kInputMouseFree, cursorX, cursorY, 0, 0);
    }
    aGame* game = core ? core->GetGame() : nullptr;
    if (frame > 3 && game) game->CurSet(1);
    if (aEventHandler* ev = Events()) ev->PollInput();
    if (core && core->GetDialogHandler()) core->GetDialogHandler()->Update(gRenderContext);
    if (aEventHandler* ev = Events()) ev->DispatchLoop();
    // A load the dispatch asked for runs here, outside every handler; one that fails leaves the
    // player in the game menu, as a slot without a save does.
    if (core && core->RunPendingLoad() == 0 && game) game->SedSta(aMenuSequences::kGameMenu);
    ZoneFrame(core, frame, previous, elapsedMs);
    // Comes after the dispatch and the zone callback, so both still see the latched actions of
    // this frame.
    if (aEventHandler* ev = Events()) ev->ClearActionLatch();
    // Tells the next Render that time has moved on. Render hands the mark to the locations and
    // clears it, so a second Render without a FrameMove in between passes 0.
    movedSinceRender = 1;
    aLocation* main = lh ? lh->GetActiveMainLocation() : nullptr;
    // IsWorldRunning is asked again, as the events and the load above may have changed the answer
    // since the start of the frame. A main location with a nonzero puzzle holds the 3D world
    // still.
    if ((!main || main->puzzle == 0) && core && core->IsWorldRunning())
        W3dUpdate(static_cast<int>(elapsedMs));
    ShaderUpdate(gFrameStartTime);
}

bool DrawLocationPicture(CeKGLDevice* context, aLocationHandler* locations, int update,
                         const std::function<void()>& more) {
    // A false result means that no frame was begun, so EndFrame is not called and more does not
    // run.
    if (!context || !context->IsValid() || !context->driver->BeginFrame(*context)) return false;
    ekglSlotBinding view = context->BindViewSlot();
    ekglSlotBinding state = context->BindStateSlot();
    gSharedViewPreset.Select(view, nullptr);
    gGeneralStatePreset.Select(state, nullptr);
    if (locations) locations->Render(context, update);
    // Runs after the locations and before EndFrame, so what it draws lies over them in the same
    // picture.
    if (more) more();
    context->driver->EndFrame(*context);
    return true;
}

// Agents are updated before the picture, sound and camera after it. These updates do not depend on
// whether the picture could be drawn, but the fade does, since DrawFade runs inside it.
void CEkglTavolier::Render(CeKGLDevice* context) {
    const bool world = core && core->IsWorldRunning();
    if (world && core->GetAgentHandler()) core->GetAgentHandler()->Update();
    DrawLocationPicture(context, core ? core->GetLocationHandler() : nullptr, movedSinceRender, [&] {
        if (core && core->GetRtaHandler()) core->GetRtaHandler()->ApplyPending(context);
        if (gScreenFade.active) DrawFade(context);
    });
    if (core && core->IsWorldRunning()) {
        if (core->GetSoundHandler()) core->GetSoundHandler()->Update(0);
        if (core->GetActorSoundHandler3DEmu()) core->GetActorSoundHandler3DEmu()->Update(0);
        if (core->GetCameraHandler()) core->GetCameraHandler()->Update();
    }
    movedSinceRender = 0;
    NoicePoll();
    ekglobImage::PurgeUnused(30);
}

namespace {

// One coloured rectangle over the screen with the general state preset turned into a plain
// blended copy; the preset gets its block back afterwards.
void DrawColouredRect(CeKGLDevice* context, int left, int top, int right, int bottom, float red,
                      float green, float blue, float alpha, int blendMode) {
    // A full copy of the preset's block, needed because the preset is shared: whatever is changed
    // below would otherwise stay in force for later drawing.
    const ekglRenderState saved = gGeneralStatePreset.state;
    ekglRenderState block = saved;
    block.combine = tk_copy;
    block.depthCompare = 0;
    block.blendMode = blendMode;
    block.stencilEnable = 0;
    block.primitive = tk_blit;
    block.stageCount = 0;
    ekglQuad colour;
    colour.c[0] = red;
    colour.c[1] = green;
    colour.c[2] = blue;
    colour.c[3] = alpha;
    context->SetColor(colour);
    context->SetDepth(0.5f);
    {
        ekglSlotBinding state = context->BindStateSlot();
        // SetState changes the preset and Select then puts it on the binding, so both are needed
        // here and again when the saved block goes back.
        gGeneralStatePreset.SetState(block);
        gGeneralStatePreset.Select(state, nullptr);
        aSharedArray<int32_t> rect;
        rect.Create(4);
        const int32_t r[4] = {left, top, right, bottom};
        rect.CopyInto(r, 4);
        context->SetDrawList(rect);
        // The flush has to come before the saved block returns, so that the rectangle is drawn
        // with the changed state. The lists are then cleared while rect still exists.
        context->Flush();
        context->ClearLists();
        gGeneralStatePreset.SetState(saved);
        gGeneralStatePreset.Select(state, nullptr);
    }
}

// Before the application object exists and after it is deleted, the size falls back to the 800 x
// 600 of the port.
int ScreenWidth() { return gApplication ? gApplication->GetScreenWidth() : 800; }
int ScreenHeight() { return gApplication ? gApplication->GetScreenHeight() : 600; }

}  // namespace

// Draws with the present alpha first and moves it afterwards, so a fade out starts with a fully
// transparent picture. At rate 0.5 and 0.04 s a frame, alpha grows by 0.02 and needs about 50
// pictures to reach 1.
void CEkglTavolier::DrawFade(CeKGLDevice* context) {
    DrawColouredRect(context, 0, 0, ScreenWidth(), ScreenHeight(), gScreenFade.colour[0],
                     gScreenFade.colour[1], gScreenFade.colour[2], gScreenFade.alpha, 12);
    gScreenFade.alpha += gFrameTime * gScreenFade.rate;
    // A finished fade in switches itself off. EngineStopLoop lets a waiting StartFade return from
    // its loop.
    if (gScreenFade.alpha < 0) {
        gScreenFade.active = 0;
        EngineStopLoop(0);
    } else if (gScreenFade.alpha >= 1) {
        // A finished fade out stays active at full alpha, so the screen remains covered until
        // another StartFade replaces it.
        gScreenFade.alpha = 1;
        EngineStopLoop(0);
    }
}

void CEkglTavolier::OnMouseLeftDown() {
    CEkglApplication::OnMouseLeftDown();
    if (aKeyboardMapper* m = Mapper(core)) m->leftButton = 1;
    if (aEventHandler* ev = Events()) ev->Trigger(kInputLeftDown, cursorX, cursorY, 0, 0);
}

void CEkglTavolier::OnMouseLeftUp() {
    CEkglApplication::OnMouseLeftUp();
    if (aKeyboardMapper* m = Mapper(core)) m->ReleaseButton(kMouseLeft);
    if (aEventHandler* ev = Events()) ev->Trigger(kInputLeftUp, cursorX, cursorY, 0, 0);
}

void CEkglTavolier::OnMouseRightDown() {
    CEkglApplication::OnMouseRightDown();
    if (aKeyboardMapper* m = Mapper(core)) m->rightButton = 1;
    if (aEventHandler* ev = Events()) ev->Trigger(kInputRightDown, cursorX, cursorY, 0, 0);
}

void CEkglTavolier::OnMouseRightUp() {
    CEkglApplication::OnMouseRightUp();
    // The button is released in the mapper before the test for a game, so it does not stay pressed
    // when there is none.
    if (aKeyboardMapper* m = Mapper(core)) m->ReleaseButton(kMouseRight);
    aGame* game = core ? core->GetGame() : nullptr;
    if (!game) return;
    const int running = game->SedGetAct();
    // A right click closes any of these five sequences. With nothing running and no inner loop it
    // opens 1300, the inventory; during another sequence it does nothing.
    if (running == 1000 || running == 1200 || running == 1300 || running == 1400 ||
        running == 1500)
        game->SedSto();
    else if (running == 0 && !EngineIsLoopRunning()) {
        game->SedSta(1300);
        // An empty bag has nothing to show and the inventory ends at once; the game menu opens
        // instead, so that the menus (and saving and loading) are always within reach.
        if (game->SedGetAct() == 0) game->SedSta(1000);
    }
}

// Only stores the position and sends no event: FrameMove reports the cursor once a frame.
void CEkglTavolier::OnMouseMove(int x, int y) {
    if (aKeyboardMapper* m = Mapper(core)) {
        m->mouseX = x;
        m->mouseY = y;
    }
}

// Key presses and releases share one event, told apart by the number before the scan code: 2 here,
// 1 in OnKeyUp.
void CEkglTavolier::OnKeyDown(unsigned vk, unsigned scan) {
    if (aEventHandler* ev = Events())
        ev->Trigger(kInputKey, cursorX, cursorY, static_cast<int>(vk), Modifiers(), 2,
                    static_cast<int>(scan));
}

void CEkglTavolier::OnKeyUp(unsigned vk, unsigned scan) {
    if (aEventHandler* ev = Events())
        ev->Trigger(kInputKey, cursorX, cursorY, static_cast<int>(vk), Modifiers(), 1,
                    static_cast<int>(scan));
}

void CEkglTavolier::OnChar(unsigned) {}

void CEkglTavolier::OnTimer(unsigned timerId) {
    if (aEventHandler* ev = Events()) ev->Trigger(kCauseTimer, static_cast<int>(timerId), 0, 0, 0);
}

// Sets the state that DrawFade uses up picture by picture. Out runs alpha from 0 to 1, in from 1
// to 0; over 2 seconds the rate is 0.5 or -0.5 per second.
static void StartFade(int red, int green, int blue, float seconds, int wait, bool out) {
    // A waiting fade is dropped whole when a loop already runs, so loops are not nested here; the
    // screen keeps the state it had.
    if (wait && EngineIsLoopRunning()) return;
    // A length of zero or less removes a present fade at once, even a finished fade out, and keeps
    // the division below from dividing by zero.
    if (seconds <= 0) {
        gScreenFade.active = 0;
        return;
    }
    gScreenFade.colour[0] = red;
    gScreenFade.colour[1] = green;
    gScreenFade.colour[2] = blue;
    gScreenFade.alpha = out ? 0.0f : 1.0f;
    gScreenFade.rate = (out ? 1.0f : -1.0f) / seconds;
    gScreenFade.active = 1;
    // The loop starts only after the fade is active, because it is DrawFade, called from the
    // loop's pictures, that ends it.
    if (wait) EngineRunLoop();
}

void ScreenFadeOut(int red, int green, int blue, float seconds, int wait) {
    StartFade(red, green, blue, seconds, wait, true);
}

void ScreenFadeIn(int red, int green, int blue, float seconds, int wait) {
    StartFade(red, green, blue, seconds, wait, false);
}

void DrawScreenRect(CeKGLDevice* context, float left, float top, float right, float bottom,
                    float red, float green, float blue, float alpha, int blendMode) {
    if (!context || !context->IsValid()) return;
    const float w = float(ScreenWidth()), h = float(ScreenHeight());
    DrawColouredRect(context, int(left * w), int(top * h), int(right * w), int(bottom * h), red, green,
                     blue, alpha, blendMode);
}

// Gives code outside this file the same releases that FinalCleanup makes, while the application
// object may live on; the current main location is null afterwards.
void ReleaseSceneResources() { ReleaseSceneParts(); }
