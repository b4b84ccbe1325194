// Zone and chapter base classes and the zone handler.
#include "game/engine/application/aZone.h"

#include <cstdint>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"
#include "game/engine/behaviorobject/aWayHandler.h"
#include "game/engine/control/aActorHandler.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/control/aVar.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler.h"
#include "game/engine/sound/aSoundHandler3DEmu.h"

namespace {

// Stands in for a callback that a script class was expected to override. The 0 it returns lets
// most base bodies be a single return statement, while the name getters ignore it and return their
// own empty string.
int CanNotBeHere(const char* what) {
    aErr::Log(0, what);
    return 0;
}

// Null text becomes an empty string, so the name and directory strings are non-null once Init has
// run. The caller owns the new aString and must delete it.
aString* CopyText(const char* text) { return new aString(text ? text : ""); }

}  // namespace

// ---- aZone ----

aZone::~aZone() {
    delete name;
    delete dirName;
}

// The old strings are freed first, so Init may run again on the same zone. For that reason newName
// and newDir must not point into the zone's own current strings.
bool aZone::Init(int newId, const char* newName, const char* newDir, int newLoadFrom,
                 int newExtra) {
    delete name;
    name = CopyText(newName);
    delete dirName;
    dirName = CopyText(newDir);
    id = newId;
    // The code is narrowed to one byte. 101 and 102 fit, but a value above 255 would wrap: 357
    // would be stored as 101.
    loadFrom = static_cast<uint8_t>(newLoadFrom);
    extra = newExtra;
    return true;
}

// The four name getters return "" and not null, so a caller can use the result as text even when
// the script class has no such list.
const char* aZone::GetImageName(int) {
    CanNotBeHere("aZone::GetImageName -> Can not be here");
    return "";
}
const char* aZone::Get3DName(int) {
    CanNotBeHere("aZone::Get3DName -> Can not be here");
    return "";
}
const char* aZone::GetSoundName(int) {
    CanNotBeHere("aZone::GetSoundName -> Can not be here");
    return "";
}
const char* aZone::GetAniName(int) {
    CanNotBeHere("aZone::GetAniName -> Can not be here");
    return "";
}
int aZone::GameInit() { return CanNotBeHere("aZone::GameInit -> Can not be here"); }

// Takes the zone's running state down in a fixed sequence, logging progress on the loading screen
// as it goes. Every handler is fetched through a null check, so the teardown also runs when the
// application or one of its handlers does not exist. It returns 1, unlike the reporting base
// bodies, which return 0.
int aZone::gameDeInit() {
    // Each step names itself on the loading screen and adds its share; the shares add up to 100.
    aApplication* app = gApplication;
    // With no game the steps still do their work; only the progress display is skipped.
    aGame* game = app ? app->GetGame() : nullptr;
    // The label and the share are both applied before the work of a step starts. Nine steps of 9
    // give 81, and the last five, 4 + 3 + 3 + 4 + 5, give the remaining 19. A new step must
    // therefore take its share from the others.
    auto step = [&](const char* label, float progress) {
        if (!game) return;
        game->LoaProSetLab(label);
        game->LoaProAdd(progress);
    };
    // Only some handlers are given this id and asked to remove one zone's items: actors, noises,
    // variables, collision spaces, objects and locations. Ways, behaviours, both sound handlers,
    // timers, agents and events are reset or stopped without regard to the zone.
    const int zone = id;

    step("DeInit Camera", 0);
    // Cleared ahead of everything else, so that the later steps do not run with a current location
    // belonging to a zone that is being removed.
    gCurrentMainLocation = nullptr;
    if (aLocationHandler* lh = app ? app->GetLocationHandler() : nullptr) {
        lh->SetAllInActive();
        // The next frame redraws everything: background, depth and every visual.
        lh->backgroundRedraw = lh->depthRebuild = lh->redrawAll = 1;
    }
    if (autoCamera* cameras = app ? app->GetCameraHandler() : nullptr) cameras->Clear();

    step("DeInit GetWayHandler", 9);
    if (aWayHandler* ways = app ? app->GetWayHandler() : nullptr) ways->Reset();
    step("DeInit GetBehaviorHandler", 9);
    if (aBehaviorHandler* behaviours = app ? app->GetBehaviorHandler() : nullptr) behaviours->Reset();
    step("DeInit GetActorHandler", 9);
    if (aActorHandler* actors = app ? app->GetActorHandler() : nullptr) actors->RemoveZoneItems(zone);
    step("DeInit GetActorSoundHandler3DEmu", 9);
    if (aSoundHandler3DEmu* sounds3D = app ? app->GetActorSoundHandler3DEmu() : nullptr) sounds3D->Reset();
    step("DeInit GetSoundHandler", 9);
    if (aSoundHandler* items = app ? app->GetSoundHandler() : nullptr) items->Reset();
    step("DeInit Noice", 9);
    NoiceRemoveZone(zone);
    step("DeInit Timer", 9);
    if (aTimer* timers = app ? app->GetTimerHandler() : nullptr) timers->StopAll();
    step("DeInit Variable", 9);
    if (aVar* variables = app ? app->GetVariableHandler() : nullptr) variables->RemoveZoneVars(zone);
    step("DeInit Agent", 9);
    if (aAgentHandler* agents = app ? app->GetAgentHandler() : nullptr) agents->Reset();
    step("DeInit Collision", 4);
    if (aCollisionHandler* collisions = app ? app->GetCollisionHandler() : nullptr) collisions->RemoveZoneSpaces(zone);
    step("DeInit Object", 3);
    if (aObjectHandler* objects = app ? app->GetObjectHandler() : nullptr) objects->RemoveZoneObjects(zone);
    step("DeInit Location", 3);
    // The location handler is used twice: at the start to switch its locations off and request the
    // redraw, and here, after the objects, to drop this zone's locations.
    if (aLocationHandler* lh = app ? app->GetLocationHandler() : nullptr) lh->RemoveZoneLocations(zone);
    step("DeInit Event", 4);
    if (aEventHandler* events = app ? app->GetEventHandler() : nullptr) events->Reset();
    // No work follows this label; it only brings the progress to its full 100.
    step("DeInit ALL", 5);
    return 1;
}

// The load hooks are optional, so a script class that leaves them out gets a silent 0 and no log
// entry.
int aZone::GameAfterLoad() { return 0; }
int aZone::GameBeforeLoad() { return 0; }
int aZone::GameSetSpace(int) { return CanNotBeHere("aZone::GameSetSpace -> Can not be here"); }
int aZone::AddLocations() { return CanNotBeHere("aZone::AddLocations -> Can not be here"); }
int aZone::GameMouseLeftUp(void*, void*, void*, aEvent) {
    return CanNotBeHere("aZone::GameMouseLeftUp -> Can not be here");
}
int aZone::GameMouseLeftDown(void*, void*, void*, aEvent) {
    return CanNotBeHere("aZone::GameMouseLeftDown -> Can not be here");
}
int aZone::GameMouseLeftMove(void*, void*, void*, aEvent) {
    return CanNotBeHere("aZone::GameMouseLeftMove -> Can not be here");
}
int aZone::GameMouseRightUp(void*, void*, void*, aEvent) {
    return CanNotBeHere("aZone::GameMouseRightUp -> Can not be here");
}
int aZone::GameMouseRightDown(void*, void*, void*, aEvent) {
    return CanNotBeHere("aZone::GameMouseRightDown -> Can not be here");
}
int aZone::GameMouseLeftDrag(void*, void*, int, void*, aEvent) {
    return CanNotBeHere("aZone::GameMouseLeftDrag -> Can not be here");
}
int aZone::GameMouseRightDrag(void*, void*, int, void*, aEvent) {
    return CanNotBeHere("aZone::GameMouseRightDrag -> Can not be here");
}
int aZone::GameKeyPress(void*, void*, void*, aEvent) {
    return CanNotBeHere("aZone::GameKeyPress -> Can not be here");
}
int aZone::GameCollider(aEvent) { return CanNotBeHere("aZone::GameCollider -> Can not be here"); }
int aZone::GameLocationeEnter(aEvent) {
    return CanNotBeHere("aZone::GameLocationeEnter -> Can not be here");
}
int aZone::GameLocationeExit(aEvent) {
    return CanNotBeHere("aZone::GameLocationeExit -> Can not be here");
}
int aZone::GameActionButton(aEvent) {
    return CanNotBeHere("aZone::GameActionButton -> Can not be here");
}
int aZone::GameSoundEnd(aEvent) { return CanNotBeHere("aZone::GameSoundEnd -> Can not be here"); }
int aZone::GameTimer(aEvent) { return CanNotBeHere("aZone::GameTimer -> Can not be here"); }
int aZone::Game2DAnimation(aEvent) {
    return CanNotBeHere("aZone::Game2DAnimation -> Can not be here");
}
int aZone::GameActor(aEvent) { return CanNotBeHere("aZone::GameActor -> Can not be here"); }
int aZone::GameSeduction(aEvent) { return CanNotBeHere("aZone::GameSeduction -> Can not be here"); }
int aZone::GameRta(aEvent) { return CanNotBeHere("aZone::GameRta -> Can not be here"); }
int aZone::GameActorUser(aEvent) { return CanNotBeHere("aZone::GameActorUser -> Can not be here"); }
int aZone::GameFrameProcess(aEvent) {
    return CanNotBeHere("aZone::GameFrameProcess -> Can not be here");
}
int aZone::GameBag(aEvent) { return CanNotBeHere("aZone::GameBag -> Can not be here"); }
int aZone::GameWidget(aEvent) { return CanNotBeHere("aZone::GameWidget -> Can not be here"); }
// The spare callbacks and the bump callback stay silent too, so leaving them out of a script class
// does not fill the log.
int aZone::GameSpare1(aEvent) { return 0; }
int aZone::GameSpare2(aEvent) { return 0; }
int aZone::GameSpare3(aEvent) { return 0; }
int aZone::GameAgentBump(aEvent) { return 0; }

// ---- aEpizode ----

aEpizode::~aEpizode() {
    delete name;
    delete zones;  // the zones themselves belong to the zone handler
}

// Sets up the empty zone list on the first call. A repeated Init replaces id, name and disc but
// keeps the zones already added.
bool aEpizode::Init(int newId, const char* newName, int newDisc) {
    id = newId;
    delete name;
    name = CopyText(newName);
    disc = newDisc;
    if (!zones) zones = new aDynArray<aZone>;
    return true;
}

// Init must have run, otherwise there is no list and the call returns 0. Duplicates are recognised
// by pointer and not by id, and a refused zone leaves the list unchanged.
int aEpizode::AddZone(aZone* zone) {
    if (!zones || !zone) return 0;
    for (int i = 0; i < zones->GetTop(); ++i) {
        if (zones->Get(i) == zone) {
            aErr::Log1(0, " aEpizode::AddZone -> Zone already added -> ", zone->id);
            return 0;
        }
    }
    zones->Add(zone);
    return 1;
}

// Compares ids, so the caller needs no zone pointer. It returns 0 both for a zone outside the
// chapter and for a chapter that has not been initialised.
int aEpizode::HasZone(int zoneId) const {
    if (!zones) return 0;
    for (int i = 0; i < zones->GetTop(); ++i)
        if (zones->Get(i)->id == zoneId) return 1;
    return 0;
}

// The index goes to the array as it is; valid values run from 0 to GetZoneCount() - 1.
aZone* aEpizode::GetZoneAt(int index) const { return zones ? zones->Get(index) : nullptr; }
// Gives -1 before Init and 0 for an initialised chapter without zones. A loop that counts up from
// 0 runs no pass in either case.
int aEpizode::GetZoneCount() const { return zones ? zones->GetTop() : -1; }

int aEpizode::GameSetEpizode(aEvent) {
    return CanNotBeHere("aEpizode::GameSetEpizode -> Can not be here");
}
int aEpizode::GameUserCall(aEvent) {
    return CanNotBeHere("aEpizode::GameUserCall -> Can not be here");
}
int aEpizode::GameEpizodeInit() {
    return CanNotBeHere("aEpizode::GameEpizodeInit -> Can not be here");
}

// ---- aZoneHandler ----

aZoneHandler::~aZoneHandler() {
    // The handler is the owner, so the zones are deleted here and not by the chapters that list
    // them. Chapters may go second because their destructor frees only the list and does not touch
    // the zones in it.
    zones.DeleteAll();
    chapters.DeleteAll();
    activeZoneId = activeEpizodeId = 0;
    activeZone = nullptr;
    activeEpizode = nullptr;
}

// Searches in the order of adding and stays silent on a miss, which lets AddZone use it to test
// that an id is still free. Callers that treat a miss as an error log it themselves.
aZone* aZoneHandler::FindZone(int id) const {
    for (int i = 0; i < zones.GetTop(); ++i)
        if (zones.Get(i)->id == id) return zones.Get(i);
    return nullptr;
}

aEpizode* aZoneHandler::FindEpizode(int id) const {
    for (int i = 0; i < chapters.GetTop(); ++i)
        if (chapters.Get(i)->id == id) return chapters.Get(i);
    return nullptr;
}

// The game supplies the object through NewSpace, so the id decides which script class is created.
// Until zones.Add the new zone belongs to this method, which is why a failed Init must delete it;
// afterwards it belongs to the handler.
bool aZoneHandler::AddZone(int id, const char* zoneName, const char* dir, int from, int extra) {
    if (FindZone(id)) {
        aErr::Log1(0, "aZoneHandler::AddZone -> ID already exist -> ", id);
        return false;
    }
    aGame* game = aCurrentGame();
    if (!game) {
        aErr::Log(0, "aZoneHandler::AddZone -> gp == NULL");
        return false;
    }
    aZone* zone = game->NewSpace(id);
    if (!zone) {
        aErr::Log1(0, "aZoneHandler::AddZone -> zp == NULL -> ", id);
        return false;
    }
    if (!zone->Init(id, zoneName, dir, from, extra)) {
        aErr::Log(0, "aZoneHandler::AddZone -> Init failed");
        delete zone;
        return false;
    }
    zones.Add(zone);
    return true;
}

// Follows the same steps as AddZone, with NewEpizode as the source of the object. Ids are checked
// against chapters only, so a zone and a chapter may share a number.
bool aZoneHandler::AddEpizode(int id, const char* chapterName, int disc) {
    if (FindEpizode(id)) {
        aErr::Log1(0, "aZoneHandler::AddEpizode -> ID already exist -> ", id);
        return false;
    }
    aGame* game = aCurrentGame();
    if (!game) {
        aErr::Log(0, "aZoneHandler::AddEpizode -> gp == NULL");
        return false;
    }
    aEpizode* chapter = game->NewEpizode(id);
    if (!chapter) {
        aErr::Log1(0, "aZoneHandler::AddEpizode -> ep == NULL -> ", id);
        return false;
    }
    if (!chapter->Init(id, chapterName, disc)) {
        aErr::Log(0, "aZoneHandler::AddEpizode -> Init failed");
        delete chapter;
        return false;
    }
    chapters.Add(chapter);
    return true;
}

// Switches id and pointer together so that they keep naming the same zone. An unknown id leaves
// the previous zone active. No script callback is called here, so setting up and tearing down the
// zones is up to the caller.
bool aZoneHandler::SetZone(int id) {
    aZone* zone = FindZone(id);
    if (!zone) {
        aErr::Log1(0, "aZoneHandler::SetZone -> ID does not exist -> ", id);
        return false;
    }
    activeZoneId = id;
    activeZone = zone;
    return true;
}

// An unknown id keeps the previous chapter. The active zone is not changed or checked against the
// chapter's list.
bool aZoneHandler::SetEpizode(int id) {
    aEpizode* chapter = FindEpizode(id);
    if (!chapter) {
        aErr::Log1(0, "aZoneHandler::SetEpizode -> ID does not exist -> ", id);
        return false;
    }
    activeEpizodeId = id;
    activeEpizode = chapter;
    return true;
}

aZone* aZoneHandler::GetZonePtr(int id) const {
    aZone* zone = FindZone(id);
    if (!zone) aErr::Log1(0, "aZoneHandler::GetZonePtr -> ID does not exist -> ", id);
    return zone;
}

// Unlike GetZonePtr, this returns null for an unknown id without logging it.
aEpizode* aZoneHandler::GetEpizodePtr(int id) const { return FindEpizode(id); }

// Returns the zone's load-from code, not a yes or no: 101 for files, 102 for the archive, and 255
// when the zone does not exist.
int aZoneHandler::IsZoneArt(int id) const {
    aZone* zone = FindZone(id);
    return zone ? zone->loadFrom : 255;
}

// An unknown zone gives -1, which looks the same as a zone whose extra value is -1.
int aZoneHandler::GetZoneExtra(int id) const {
    aZone* zone = FindZone(id);
    return zone ? zone->extra : -1;
}

// Null means that the zone does not exist, while "" means that it exists without a directory name.
const char* aZoneHandler::GetZoneDirName(int id) const {
    aZone* zone = FindZone(id);
    if (!zone) return nullptr;
    return zone->dirName ? zone->dirName->Text() : "";
}

int aZoneHandler::GetEpizodeCD(int id) const {
    aEpizode* chapter = FindEpizode(id);
    return chapter ? chapter->disc : 0;
}

// Only the two ids go into the file, since pointers from one run mean nothing in the next. With
// zone 5 and chapter 2 active, 5 and 2 are written; loading reads them in that order and looks the
// objects up again. All zones and chapters must therefore be registered before a load.
bool aZoneHandler::LoadSave(aFileIo* file, int mode, int) {
    if (!file) return false;
    int32_t ids[2] = {activeZoneId, activeEpizodeId};
    // Mode 1 reads; every other mode value writes.
    if (mode != 1) return aWriteInts(file, ids, 2);
    if (!aReadInts(file, ids, 2)) return false;
    activeZoneId = ids[0];
    activeEpizodeId = ids[1];
    // Ids and pointers are replaced before the checks below, so after a failed lookup the matching
    // pointer is null and the former zone or chapter is no longer active.
    activeZone = FindZone(activeZoneId);
    activeEpizode = FindEpizode(activeEpizodeId);
    if (!activeZone) {
        aErr::Log1(0, "aZone::LoadSave -> Reading error -> actZonPtr == NULL -> ", activeZoneId);
        return false;
    }
    if (!activeEpizode) {
        aErr::Log1(0, "aZone::LoadSave -> Reading error -> actEpiPtr == NULL -> ", activeEpizodeId);
        return false;
    }
    return true;
}
