// The application object: owns the configuration, the game object and every handler, creates
// them in a fixed order and destroys them in a fixed order, and keeps the state words that are
// saved with the game. One instance, reached through gApplication.
#pragma once

#include <cstdint>
#include <string>

#include "game/engine/application/aConfig.h"

class aGame;
class aEventHandler;
class aLocationHandler;
class aObjectHandler;
class aCollisionHandler;
class aFontHandler;
class aDialog;
class aCursorHandler;
class aDraCnt;
class aVar;
class aTimer;
class aSoundHandler3DEmu;
class aSoundHandler;
class aActorHandler;
class aMovieHandler;
class aLanguageHandler;
class aAgentHandler;
class aWayHandler;
class aBehaviorHandler;
class aRtaHandler;
class aPoiHandler;
class autoCamera;
class aKeyboardMapper;
class aArtHandler;
class aCameraHandler;
class aZoneHandler;
class aFileIo;

class aApplication {
public:
    aApplication();
    ~aApplication();
    aApplication(const aApplication&) = delete;
    aApplication& operator=(const aApplication&) = delete;

    bool Init(int screenWidth, int screenHeight);
    bool DeInit();

    aGame* GetGame() const { return game; }
    aEventHandler* GetEventHandler() const { return eventHandler; }
    aLocationHandler* GetLocationHandler() const { return locationHandler; }
    aObjectHandler* GetObjectHandler() const { return objectHandler; }
    aCollisionHandler* GetCollisionHandler() const { return collisionHandler; }
    aFontHandler* GetFontHandler() const { return fontHandler; }
    aDialog* GetDialogHandler() const { return dialogHandler; }
    aCursorHandler* GetCursorHandler() const { return cursorHandler; }
    aDraCnt* GetDragHandler() const { return dragHandler; }
    aVar* GetVariableHandler() const { return variableHandler; }
    aTimer* GetTimerHandler() const { return timerHandler; }
    aSoundHandler* GetSoundHandler() const { return soundHandler; }
    aSoundHandler3DEmu* GetActorSoundHandler3DEmu() const { return soundHandler3D; }
    aActorHandler* GetActorHandler() const { return actorHandler; }
    aMovieHandler* GetMovieHandler() const { return movieHandler; }
    aLanguageHandler* GetLanguageHandler() const { return languageHandler; }
    aBehaviorHandler* GetBehaviorHandler() const { return behaviorHandler; }
    aRtaHandler* GetRtaHandler() const { return rtaHandler; }
    aWayHandler* GetWayHandler() const { return wayHandler; }
    autoCamera* GetCameraHandler() const { return cameraHandler; }
    aCameraHandler* GetCameraItemHandler() const { return cameraItemHandler; }
    aKeyboardMapper* GetActionHandler() const { return actionHandler; }
    aArtHandler* GetArtHandler() const { return artHandler; }
    aAgentHandler* GetAgentHandler() const { return agentHandler; }
    aPoiHandler* GetPointsHandler() const { return pointsHandler; }
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    int GetDesignWidth() const { return designWidth; }
    aZoneHandler* GetZoneHandler() const;
    aConfig& GetConfig() { return config; }

    bool LocationDeviceReset();
    bool InitDeviceObjects(int width, int height, int depth);
    // n * rand() / 32768: 0 .. n - 1 for n > 0.
    int Random(int n) const;
    void BuildSinCosTables();

    // Save games (aSaveGame.cpp): mode 1 loads, any other mode saves. The partial form holds
    // only timers, sounds, cursor and events (the option menu's snapshot).
    bool IsSaveFileOpen() const;
    bool LoadSave(const char* slot, int mode);
    bool LoadSavePartial(const char* slot, int mode);
    bool CloseSaveFile();
    // A load asked for while events are handled (a row of the game menu) waits for the frame
    // update's point after the event dispatch, where no handler of the event is on the stack to
    // see the world replaced under it. RunPendingLoad answers -1 when nothing waits (or the
    // dispatch still runs, in a frame loop nested in it), else whether the load succeeded.
    void RequestLoad(const char* slot) { pendingLoad = slot ? slot : ""; }
    int RunPendingLoad();

    // State words.
    void SetEpizodeDone() { epizodeDone = 1; }
    void SequenceOn() { sequenceRunning = 1; }
    void SequenceOff() { sequenceRunning = 0; }
    void ResumeWorld() { worldRunning = 1; }
    void PauseWorld() { worldRunning = 0; }
    bool IsWorldRunning() const { return worldRunning != 0; }
    void ZoneFlagOn() { scriptedScene = 1; }
    void ZoneFlagOff() { scriptedScene = 0; }
    int GetZoneFlag() const { return scriptedScene; }
    void CursorHold1Off();
    void CursorHold2On();
    void CursorHold2Off();
    void CursorHold5On();
    void CursorHold5Off();
    int IsCursorHold2() const { return cursorHolds[1]; }

    // Called with the name of each handler as it is created (true) and destroyed (false); a
    // false answer to a creation makes that creation fail. Lets a test watch the order.
    using HandlerHook = bool (*)(const char* name, bool creating);
    static HandlerHook handlerHook;

    int designWidth = 0;
    int designHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int epizodeDone = 1;
    int sequenceRunning = 1;
    int worldRunning = 1;
    int scriptedScene = 1;
    int cursorHolds[5] = {0, 0, 0, 0, 0};
    int savedCursorVisibility = 0;
    int controlledActor = 0;
    std::string pendingLoad;  // the slot of a requested load, "" none

    aGame* game = nullptr;
    aEventHandler* eventHandler = nullptr;
    aLocationHandler* locationHandler = nullptr;
    aObjectHandler* objectHandler = nullptr;
    aCollisionHandler* collisionHandler = nullptr;
    aFontHandler* fontHandler = nullptr;
    aDialog* dialogHandler = nullptr;
    aCursorHandler* cursorHandler = nullptr;
    aDraCnt* dragHandler = nullptr;
    aVar* variableHandler = nullptr;
    aTimer* timerHandler = nullptr;
    aSoundHandler3DEmu* soundHandler3D = nullptr;
    aSoundHandler* soundHandler = nullptr;
    aActorHandler* actorHandler = nullptr;
    aMovieHandler* movieHandler = nullptr;
    aLanguageHandler* languageHandler = nullptr;
    aAgentHandler* agentHandler = nullptr;
    aWayHandler* wayHandler = nullptr;
    aBehaviorHandler* behaviorHandler = nullptr;
    aRtaHandler* rtaHandler = nullptr;
    aPoiHandler* pointsHandler = nullptr;
    autoCamera* cameraHandler = nullptr;
    aKeyboardMapper* actionHandler = nullptr;
    aArtHandler* artHandler = nullptr;
    aCameraHandler* cameraItemHandler = nullptr;
    aConfig config;

private:
    bool AddGame();
    void CursorHoldOn(int index);
    void CursorHoldOff(int index);
    bool LoadSaveSections(int mode);
    bool LoadSaveStateWords(int mode);
};

// The application object and its event handler (null when there is none).
extern aApplication* gApplication;
extern aEventHandler* gEventHandler;

// The application's game; null when there is no application.
inline aGame* aCurrentGame() { return gApplication ? gApplication->GetGame() : nullptr; }

// Sine and cosine of the whole degrees -180 .. 179 (index degree + 180), and random floats.
extern float aSinTable[360];
extern float aCosTable[360];
extern float aRandomFloats[1024];
