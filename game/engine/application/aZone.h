// Zones (spaces) and chapters: the base classes of the story's script classes, and the zone
// handler that owns every zone and chapter and knows the active ones.
#pragma once

#include "game/engine/application/aEvent.h"
#include "game/engine/base/aDynArray.h"
#include "game/engine/base/aString.h"

class aFileIo;

// The global space: every zone callback that is not handled falls back to it.
inline constexpr int kGlobalZoneId = 21;
// Load-from codes of a zone's data.
inline constexpr int kLoadFromFiles = 101;
// Both codes have to fit in one byte, because aZone keeps its code in a uint8_t.
inline constexpr int kLoadFromArchive = 102;

// Script classes derive from this and override the callbacks their space needs. The object carries
// its registration data and two strings that it owns; it is created by the game and deleted by the
// zone handler.
class aZone {
public:
    aZone() = default;
    // Virtual because the handler deletes script classes through aZone pointers.
    virtual ~aZone();
    // Copying is ruled out since two zones would end up deleting the same strings.
    aZone(const aZone&) = delete;
    aZone& operator=(const aZone&) = delete;

    // Must run before the zone is used; aZoneHandler::AddZone does this right after creating the
    // object.
    bool Init(int id, const char* name, const char* dirName, int loadFrom, int extra);
    int GetLoadFrom() const { return loadFrom; }
    int GetId() const { return id; }

    // Virtual operations in slot order. The base bodies report " -> Can not be here" and
    // return 0, except gameDeInit (tears the space down), the load hooks, the spare callbacks
    // and the agent-bump callback (silent 0).
    virtual const char* GetImageName(int index);
    virtual const char* Get3DName(int index);
    virtual const char* GetSoundName(int index);
    virtual const char* GetAniName(int index);
    virtual int GameInit();
    // An override that still wants the common teardown has to call this base version itself.
    virtual int gameDeInit();
    virtual int GameAfterLoad();
    virtual int GameBeforeLoad();
    virtual int GameSetSpace(int value);
    virtual int AddLocations();
    virtual int GameMouseLeftUp(void* object, void* access, void* location, aEvent e);
    virtual int GameMouseLeftDown(void* object, void* access, void* location, aEvent e);
    virtual int GameMouseLeftMove(void* object, void* access, void* location, aEvent e);
    virtual int GameMouseRightUp(void* object, void* access, void* location, aEvent e);
    virtual int GameMouseRightDown(void* object, void* access, void* location, aEvent e);
    virtual int GameMouseLeftDrag(void* presentation, void* visual, int phase, void* location,
                                  aEvent e);
    virtual int GameMouseRightDrag(void* presentation, void* visual, int phase, void* location,
                                   aEvent e);
    virtual int GameKeyPress(void* object, void* access, void* location, aEvent e);
    virtual int GameCollider(aEvent e);
    virtual int GameLocationeEnter(aEvent e);
    virtual int GameLocationeExit(aEvent e);
    virtual int GameActionButton(aEvent e);
    virtual int GameSoundEnd(aEvent e);
    virtual int GameTimer(aEvent e);
    virtual int Game2DAnimation(aEvent e);
    virtual int GameActor(aEvent e);
    virtual int GameSeduction(aEvent e);
    virtual int GameRta(aEvent e);
    virtual int GameActorUser(aEvent e);
    virtual int GameFrameProcess(aEvent e);
    virtual int GameBag(aEvent e);
    virtual int GameWidget(aEvent e);
    virtual int GameSpare1(aEvent e);
    virtual int GameSpare2(aEvent e);
    virtual int GameSpare3(aEvent e);
    virtual int GameAgentBump(aEvent e);

    int id = 0;
    aString* name = nullptr;
    aString* dirName = nullptr;
    // Holds kLoadFromFiles or kLoadFromArchive; 0 means that Init has not set it yet.
    uint8_t loadFrom = 0;
    int extra = 0;
};

// Groups zones into a chapter. One zone may be listed in several chapters, because a chapter only
// refers to it.
class aEpizode {
public:
    aEpizode() = default;
    virtual ~aEpizode();
    aEpizode(const aEpizode&) = delete;
    aEpizode& operator=(const aEpizode&) = delete;

    bool Init(int id, const char* name, int disc);
    // Returns 1 when the zone was added and 0 when it was refused.
    int AddZone(aZone* zone);
    int HasZone(int zoneId) const;
    aZone* GetZoneAt(int index) const;
    int GetZoneCount() const;
    int GetId() const { return id; }

    virtual int GameSetEpizode(aEvent e);
    virtual int GameUserCall(aEvent e);
    virtual int GameEpizodeInit();

    int id = 0;
    aString* name = nullptr;
    int disc = 0;
    // Null until Init creates the array. The array itself is deleted with the chapter.
    aDynArray<aZone>* zones = nullptr;  // not owned
};

// Registers zones and chapters by id, answers questions about them and keeps the active pair.
// Register first with AddZone and AddEpizode, then activate with SetZone and SetEpizode or restore
// the pair with LoadSave.
class aZoneHandler {
public:
    aZoneHandler() = default;
    ~aZoneHandler();
    // A copy would delete every zone and chapter a second time.
    aZoneHandler(const aZoneHandler&) = delete;
    aZoneHandler& operator=(const aZoneHandler&) = delete;

    bool AddZone(int id, const char* name, const char* dirName, int loadFrom, int extra);
    bool AddEpizode(int id, const char* name, int disc);
    bool SetZone(int id);
    bool SetEpizode(int id);
    aZone* GetZonePtr(int id) const;
    aEpizode* GetEpizodePtr(int id) const;
    int IsZoneArt(int id) const;
    int GetZoneExtra(int id) const;
    const char* GetZoneDirName(int id) const;
    int GetEpizodeCD(int id) const;
    // Null until a zone has been activated, and also after a load whose zone id was not found.
    aZone* GetActiveZone() const { return activeZone; }
    aEpizode* GetActiveEpizode() const { return activeEpizode; }
    // The tick is accepted but not used by this handler.
    bool LoadSave(aFileIo* file, int mode, int tick);

    aDynArray<aZone> zones;
    aDynArray<aEpizode> chapters;
    // An id and its pointer below belong together and must be changed in the same step. Id 0 with
    // a null pointer is the state before the first activation.
    int activeZoneId = 0;
    int activeEpizodeId = 0;
    aZone* activeZone = nullptr;
    aEpizode* activeEpizode = nullptr;

private:
    aZone* FindZone(int id) const;
    aEpizode* FindEpizode(int id) const;
};
