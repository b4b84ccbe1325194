// The application object: creation of every handler in its fixed order, destruction in its
// fixed order, the state words and the cursor holds.
#include "game/engine/application/aApplication.h"

#include <cmath>

#include "engine3d/globals/random.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFontHandler.h"
#include "game/engine/base/aLanguage.h"
#include "game/engine/base/aart.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"
#include "game/engine/behaviorobject/aWayHandler.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aDialog.h"
#include "game/engine/control/aDraCnt.h"
#include "game/engine/control/aVar.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/control/aActorHandler.h"
#include "game/engine/control/aMovieHandler.h"
#include "game/engine/control/aRtaHandler.h"
#include "game/engine/control/aPoiHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/sound/aSoundHandler.h"
#include "game/engine/sound/aSoundHandler3DEmu.h"

aApplication* gApplication = nullptr;
aEventHandler* gEventHandler = nullptr;
// While this is null, every handler may be created.
aApplication::HandlerHook aApplication::handlerHook = nullptr;

// Entry i belongs to the angle i - 180 degrees, so an angle d from -180 to 179 is looked up at d +
// 180: the sine of 90 degrees is entry 270.
float aSinTable[360];
float aCosTable[360];
float aRandomFloats[1024];

namespace {

// Asks the hook, if one is set, and lets it refuse a creation. On destruction the hook is still
// called, but its answer is ignored and the result is true.
bool Announce(const char* name, bool creating) {
    return !aApplication::handlerHook || aApplication::handlerHook(name, creating) || !creating;
}

// Creates one handler: the creation text when it cannot be made, the initialisation text when
// its Init fails, then the Init text of the application.
template <class T, class InitFn>
bool AddHandler(T*& slot, const char* hookName, const char* nullText, const char* initText,
                const char* stepText, InitFn init) {
    // A plain new throws instead of returning null, so a null slot here means that the hook
    // refused. The refusal then takes the same path as a failed creation.
    slot = Announce(hookName, true) ? new T : nullptr;
    if (!slot) {
        aErr::Log(0, nullText);
        aErr::Log(0, stepText);
        return false;
    }
    // A handler whose init fails stays in its slot; DeInit deletes it later. The specific text is
    // logged before the application's step text, so the log reads from cause to consequence.
    if (!init(*slot)) {
        aErr::Log(0, initText);
        aErr::Log(0, stepText);
        return false;
    }
    return true;
}

// For handlers without an initialisation step: the init function returns true, so the creation
// text and the step text are the only ones that can be logged.
template <class T>
bool AddPlain(T*& slot, const char* hookName, const char* nullText, const char* stepText) {
    return AddHandler(slot, hookName, nullText, "", stepText, [](T&) { return true; });
}

// An empty slot is skipped without telling the hook, which lets DeInit run after a partial Init.
// The slot is cleared after the delete, so a second DeInit, such as the one from the destructor,
// finds nothing left to delete.
template <class T>
void Destroy(T*& slot, const char* hookName) {
    if (!slot) return;
    Announce(hookName, false);
    delete slot;
    slot = nullptr;
}

}  // namespace

aApplication::aApplication() = default;

// Repeats DeInit even if it was called before; the emptied slots make the second run harmless to
// the handlers.
aApplication::~aApplication() { DeInit(); }

// The zone handler belongs to the game, so it can be had only between AddGame and the start of
// DeInit's teardown; without a game the call logs and returns null.
aZoneHandler* aApplication::GetZoneHandler() const {
    if (!game) {
        aErr::Log(0, "aApplication::GetZoneHandler -> gp == NULL");
        return nullptr;
    }
    return game->GetZoneHandler();
}

// Brings the game up in two stages, and GameInit runs only once Init has returned 1. On failure
// the half-made game stays in place for DeInit to destroy.
bool aApplication::AddGame() {
    game = Announce("game", true) ? new aGame : nullptr;
    if (!game) {
        aErr::Log(0, "aApplication::AddGame -> avGamPtr == NULL");
        return false;
    }
    if (game->Init() != 1) {
        aErr::Log(0, "aApplication::AddGame -> avGamPtr->Init FAILED");
        return false;
    }
    if (game->GameInit() != 1) {
        aErr::Log(0, "aApplication::AddGame -> avGamPtr->GameInit FAILED");
        return false;
    }
    return true;
}

// Runs configuration, game and then the handlers, and gives up at the first failure without
// undoing the earlier steps. Whatever was made by then stays until DeInit or the destructor
// removes it.
bool aApplication::Init(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    if (!Announce("configuration", true) || !aConfig::Init(&config)) {
        aErr::Log(0, "aApplication::Init -> Configuration FAILED");
        return false;
    }
    epizodeDone = 1;
    sequenceRunning = 1;
    // The design size is fixed at 800 by 600, whatever screen size was passed in.
    designWidth = 800;
    designHeight = 600;
    if (!AddGame()) {
        aErr::Log(0, "aApplication::Init -> AddGame FAILED");
        return false;
    }
    // Three pixels above the bottom edge: 597 on a screen 600 high. The dialogue handler gets it
    // through SetDisplay below.
    const int line = screenHeight - 3;
    // The && chain sets the creation order: each handler is made only after the one before it
    // succeeded, and the first failure skips the rest. A new handler belongs after those its Init
    // needs, and also needs its own Destroy in DeInit.
    const bool ok =
        AddHandler(eventHandler, "event handler", "aApplication::AddEventHandler -> avEveHanPtr == NULL",
                   "aApplication::AddEventHandler -> avEveHanPtr->Init FAILED",
                   "aApplication::Init -> AddEventHandler FAILED",
                   [](aEventHandler& h) { return h.Init() == 1; }) &&
        AddHandler(locationHandler, "location handler",
                   "aApplication::AddLocationHandler -> avLocHanPtr == NULL",
                   "aApplication::AddLocationHandler -> avLocHanPtr->Init FAILED",
                   "aApplication::Init -> AddLocationHandler FAILED",
                   [](aLocationHandler& h) { return h.Init() == 1; }) &&
        AddHandler(objectHandler, "object handler", "aApplication::AddObjectHandler -> avObjHanPtr == NULL",
                   "aApplication::AddObjectHandler -> avObjHanPtr->Init FAILED",
                   "aApplication::Init -> AddObjectHandler FAILED",
                   [](aObjectHandler& h) { return h.Init() == 1; }) &&
        AddHandler(collisionHandler, "collision handler",
                   "aApplication::AddCollisionHandler -> avColHanPtr == NULL",
                   "aApplication::AddCollisionHandler -> avColHanPtr->Init FAILED",
                   "aApplication::Init -> AddCollisionHandler FAILED",
                   [](aCollisionHandler& h) { return h.Init() == 1; }) &&
        AddHandler(fontHandler, "font handler", "aApplication::AddFontHandler -> avFonHanPtr == NULL",
                   "aApplication::AddFontHandler -> avFonHanPtr->Init FAILED",
                   "aApplication::Init -> AddFontHandler FAILED",
                   [](aFontHandler& h) { return h.Init() == 1; }) &&
        AddHandler(dialogHandler, "dialogue handler", "aApplication::AddDialogHandler -> avDiaHanPtr == NULL",
                   "aApplication::AddDialogHandler -> avDiaHanPtr->Init FAILED",
                   "aApplication::Init -> AddDialogHandler FAILED",
                   [line](aDialog& h) { return h.SetDisplay(1000001, 255, 255, 255, 0, 0, 0, line, 3) == 1; }) &&
        AddPlain(cursorHandler, "cursor handler", "aApplication::AddCursorHandler -> avCurHanPtr == NULL",
                 "aApplication::Init -> AddCursorHandler FAILED") &&
        AddPlain(dragHandler, "drag handler", "aApplication::AddDragHandler -> avDraHanPtr == NULL",
                 "aApplication::Init -> AddDragHandler FAILED") &&
        AddPlain(variableHandler, "variable handler",
                 "aApplication::AddVariableHandler -> avVarHanPtr == NULL",
                 "aApplication::Init -> AddVariableHandler FAILED") &&
        AddPlain(timerHandler, "timer handler", "aApplication::AddTimerHandler -> avTimHanPtr == NULL",
                 "aApplication::Init -> AddTimerHandler FAILED") &&
        AddPlain(soundHandler, "sound handler", "aApplication::AddSoundHandler -> avSouHan == NULL",
                 "aApplication::Init -> AddSoundHandler FAILED") &&
        AddPlain(soundHandler3D, "3D sound handler",
                 "aApplication::AddSoundHandler3dEmu -> avSouHan3dEmu == NULL",
                 "aApplication::Init -> AddSoundHandler3dEmu FAILED") &&
        AddHandler(actorHandler, "actor handler", "aApplication::AddActorHandler -> avActHan == NULL",
                   "aApplication::AddActorHandler -> Init FAILED",
                   "aApplication::Init -> AddActorHandler FAILED",
                   [](aActorHandler& h) { return h.Init() == 1; }) &&
        AddHandler(movieHandler, "movie handler", "aApplication::AddMovieHandler -> avMovHan == NULL",
                   "aApplication::AddMovieHandler -> Init FAILED",
                   "aApplication::Init -> AddMovieHandler FAILED",
                   [](aMovieHandler& h) { return h.Init() == 1; }) &&
        AddPlain(languageHandler, "language handler",
                 "aApplication::AddLanguageHandler -> avLanHan == NULL",
                 "aApplication::Init -> AddLanguageHandler FAILED") &&
        AddPlain(behaviorHandler, "behaviour handler",
                 "aApplication::AddBehaviorHandler -> avBehHan == NULL",
                 "aApplication::Init -> AddBehaviorHandler FAILED") &&
        AddHandler(rtaHandler, "RTA handler", "aApplication::AddRtaHandler -> avRtaHan == NULL",
                   "aApplication::AddRtaHandler -> Init FAILED", "aApplication::Init -> AddRtaHandler FAILED",
                   [](aRtaHandler& h) { return h.Init() == 1; }) &&
        AddPlain(agentHandler, "agent handler", "aApplication::AddAgentandler -> avAgeHan == NULL",
                 "aApplication::Init -> AddAgentHandler FAILED") &&
        AddPlain(wayHandler, "way handler", "aApplication::AddWayHandler -> avWayHan == NULL",
                 "aApplication::Init -> AddWayHandler FAILED") &&
        AddPlain(cameraHandler, "camera handler", "aApplication::AddCameraHandler -> avCamHan == NULL",
                 "aApplication::Init -> AddCameraHandler FAILED") &&
        AddHandler(pointsHandler, "points handler", "aApplication::AddPointsHandler -> avpoiHan == NULL",
                   "aApplication::AddpointsHandler -> Init FAILED",
                   "aApplication::Init -> AddPointsHandler FAILED",
                   [](aPoiHandler& h) { return h.Init() == 1; }) &&
        AddPlain(actionHandler, "action handler", "aApplication::aActionHandler -> avAcnHan == NULL",
                 "aApplication::Init -> AddActionHandler FAILED") &&
        AddHandler(artHandler, "art handler", "aApplication::AddArtHandler -> avArtHan == NULL",
                   "aApplication::AddArtHandler -> avArtHan->Init FAILED",
                   "aApplication::Init -> AddArtHandler FAILED",
                   [](aArtHandler& h) { return h.Init() == 1; }) &&
        AddPlain(cameraItemHandler, "camera-item handler",
                 "aApplication::AddCameraItemHandler -> avCIHHan == NULL",
                 "aApplication::Init -> AddCameraItemHandler FAILED");
    // The tables are filled only once every handler exists, so after a failed Init they still hold
    // zeros.
    if (!ok) return false;
    BuildSinCosTables();
    return true;
}

// Takes everything down in its own fixed order, which is not the reverse of creation: the object
// handler, for instance, goes before the location handler although it was made later. It copes
// with empty slots, so it may follow an Init that failed halfway, and it returns true in every
// case.
bool aApplication::DeInit() {
    if (game) {
        // The game goes first, while the handlers still exist, and is told to stop its sounds
        // before it is deleted.
        game->SouStoAll(128);
        Destroy(game, "game");
    }
    // Must come before the Destroy, which empties the member: afterwards the comparison could no
    // longer match and the global would keep pointing at a deleted object. A global that points at
    // some other handler is left alone.
    if (gEventHandler == eventHandler) gEventHandler = nullptr;
    Destroy(eventHandler, "event handler");
    Destroy(objectHandler, "object handler");
    Destroy(locationHandler, "location handler");
    Destroy(collisionHandler, "collision handler");
    Destroy(fontHandler, "font handler");
    Destroy(dialogHandler, "dialogue handler");
    Destroy(cursorHandler, "cursor handler");
    Destroy(dragHandler, "drag handler");
    Destroy(variableHandler, "variable handler");
    Destroy(timerHandler, "timer handler");
    Destroy(rtaHandler, "RTA handler");
    Destroy(soundHandler, "sound handler");
    Destroy(soundHandler3D, "3D sound handler");
    Destroy(movieHandler, "movie handler");
    Destroy(languageHandler, "language handler");
    Destroy(actorHandler, "actor handler");
    Destroy(behaviorHandler, "behaviour handler");
    Destroy(agentHandler, "agent handler");
    // Release has to be called while the camera handler is still alive, hence the extra null check
    // ahead of Destroy.
    if (cameraHandler) cameraHandler->Release();
    Destroy(cameraHandler, "camera handler");
    Destroy(pointsHandler, "points handler");
    Destroy(wayHandler, "way handler");
    Destroy(actionHandler, "action handler");
    Destroy(artHandler, "art handler");
    LocationDeviceReset();
    Destroy(cameraItemHandler, "camera-item handler");
    return true;
}

// Without a location handler this does nothing and still returns true.
bool aApplication::LocationDeviceReset() {
    if (locationHandler) locationHandler->ResetActive();
    return true;
}

// The three arguments are ignored; the location handler's SetWH is called without them.
bool aApplication::InitDeviceObjects(int, int, int) {
    if (locationHandler) locationHandler->SetWH();
    return true;
}

// Scales a MorvRand value to the range of n by multiplying before dividing: with n = 10 a value of
// 16384 gives 163840 / 32768 = 5. The product is formed in 64 bits because a large n would
// overflow 32: 100000 * 32767 is already above the int limit. An n of 0 gives 0.
int aApplication::Random(int n) const {
    return static_cast<int>(static_cast<int64_t>(n) * MorvRand() / 32768);
}

// Also draws 1024 values from MorvRand, so calling it moves the random sequence on for later
// users.
void aApplication::BuildSinCosTables() {
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    for (int i = 0; i < 360; ++i) {
        // The index is shifted by 180, so entry 0 is for -180 degrees, entry 180 for 0 and entry
        // 359 for 179.
        aSinTable[i] = static_cast<float>(std::sin((i - 180) * kDegree));
        aCosTable[i] = static_cast<float>(std::cos((i - 180) * kDegree));
    }
    // Dividing by 32767, not by 32768 as Random does, lets a MorvRand value of 32767 become
    // exactly 1.0.
    for (float& f : aRandomFloats) f = static_cast<float>(MorvRand()) / 32767.0f;
}

// Cursor holds. Allowed: the current active location is not a puzzle page.
void aApplication::CursorHoldOn(int index) {
    // Tested before the flag is set, so only the first of several overlapping holds saves the
    // visibility; a later one would save the forced 1 instead. If the cursor was hidden, hold 2
    // saves 0 and shows it, and hold 5 then saves nothing.
    const bool none = !cursorHolds[0] && !cursorHolds[1] && !cursorHolds[2] && !cursorHolds[3] &&
                      !cursorHolds[4];
    if (game && none && !game->LocActIsPuz()) savedCursorVisibility = game->CurIsSho();
    if (game) game->CurSetSho(1);
    // Holds are flags, not counters: taking the same one twice still needs a single release. The
    // index must be 0 to 4 and is not checked.
    cursorHolds[index] = 1;
}

void aApplication::CursorHoldOff(int index) {
    // Cleared before the test, so that releasing the last hold counts as none left. With holds 2
    // and 5 taken, releasing 2 changes nothing on screen, and releasing 5 brings back the saved
    // visibility.
    cursorHolds[index] = 0;
    const bool none = !cursorHolds[0] && !cursorHolds[1] && !cursorHolds[2] && !cursorHolds[3] &&
                      !cursorHolds[4];
    if (game && none && !game->LocActIsPuz()) game->CurSetSho(savedCursorVisibility);
}

// The names count holds from 1 and the array from 0, so hold 5 is index 4.
void aApplication::CursorHold1Off() { CursorHoldOff(0); }
void aApplication::CursorHold2On() { CursorHoldOn(1); }
void aApplication::CursorHold2Off() { CursorHoldOff(1); }
void aApplication::CursorHold5On() { CursorHoldOn(4); }
void aApplication::CursorHold5Off() { CursorHoldOff(4); }
