// Events and their dispatch: everything that happens in the game reaches the story as an event
// queued on the event handler and handed, once per frame, to the current location or to the
// active zone's callback (with the global space 21 as fall-back).
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/base/aDynArray.h"
#include "game/engine/base/aSharedArray.h"

class aFileIo;
class aZone;

// The code a zone or chapter callback returns when it has handled an event.
inline constexpr int kEventHandled = 500001;

// Event causes.
inline constexpr int kCauseQuit = 1;
inline constexpr int kCauseTimer = 2;
inline constexpr int kCauseCollision = 3;
inline constexpr int kCauseLocation = 4;
inline constexpr int kCauseRta = 5;
inline constexpr int kCauseActionButton = 6;
inline constexpr int kCausePrepareGame = 7;
inline constexpr int kCauseStartGame = 8;
inline constexpr int kCauseStopSounds = 9;
inline constexpr int kCauseChapter = 10;
inline constexpr int kCauseSpace = 11;
inline constexpr int kCauseSoundEnd = 12;
inline constexpr int kCause2DAnimation = 13;
inline constexpr int kCauseChoiceSequence = 14;
inline constexpr int kCauseActor = 15;
inline constexpr int kCauseSoundPlay = 16;
inline constexpr int kCauseActorUser = 17;
inline constexpr int kCauseLocationInput = 18;
inline constexpr int kCauseColliderHeartbeat = 21;
inline constexpr int kCauseTextCommand = 22;
inline constexpr int kCauseFrame = 27;  // never queued: the per-frame zone callback
inline constexpr int kCauseChapterCall = 28;
inline constexpr int kCauseBag = 29;
inline constexpr int kCauseWidget = 30;
inline constexpr int kCauseSpare1 = 31;
inline constexpr int kCauseSpare2 = 32;
inline constexpr int kCauseSpare3 = 34;
// Window input flags.
inline constexpr int kInputLeftUp = 0x400000;
inline constexpr int kInputLeftDown = 0x800000;
inline constexpr int kInputMouseFree = 0x1000000;
inline constexpr int kInputLeftHeld = 0x2000000;
inline constexpr int kInputAccepted = 0x4000000;
inline constexpr int kInputRightDown = 0x8000000;
inline constexpr int kInputRightHeld = 0x10000000;
inline constexpr int kInputKey = 0x20000000;

// Ten 32-bit words: the cause, eight parameters and an optional shared text. Copies share the
// text; the last one frees it.
class aEvent {
public:
    aEvent() = default;
    aEvent(int c, int a1 = 0, int a2 = 0, int a3 = 0, int a4 = 0, int a5 = 0, int a6 = 0,
           int a7 = 0, int a8 = 0)
        : cause(c), p1(a1), p2(a2), p3(a3), p4(a4), p5(a5), p6(a6), p7(a7), p8(a8) {}

    // mode 1 reads, any other value writes: nine 32-bit ints, then the text as an owned-string
    // record (the empty text when the event has none). A loaded event always has a text.
    bool LoadSave(aFileIo* file, int mode, int tick);

    int cause = 0;
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, p7 = 0, p8 = 0;
    aSharedString text;  // null when the event carries no text
};

// n (at most 9) little-endian 32-bit ints of a save file; a read cut short fails.
bool aReadInts(aFileIo* file, int32_t* words, int n);
bool aWriteInts(aFileIo* file, const int32_t* words, int n);
// Reads (mode 1) or writes (any other mode) n words in place; false without a file.
bool aLoadSaveInts(aFileIo* file, int mode, int32_t* words, int n);
// A 32-bit count, then the words of the list. A load replaces the list; a count above
// kMaxSavedListLength is refused as damaged.
inline constexpr int32_t kMaxSavedListLength = 1 << 20;
bool aLoadSaveIntList(aFileIo* file, int mode, std::vector<int32_t>& list);

class aLocation;
class M3dCollider;

// A collider in contact with an actor (collision events); a 32-byte saved record.
class aActiveCollider {
public:
    // Eight little-endian words: location id (0 for none), collider id, other id, space,
    // active, the collider's id in its space (0 for none), first word, collision space.
    // Reading turns the location id and the collider key back into their records.
    bool LoadSave(aFileIo* file, int mode, int tick);

    aLocation* location = nullptr;  // null: any location
    int32_t colliderId = 0;
    int32_t otherId = 0;
    int32_t space = 0;
    int32_t active = 0;
    M3dCollider* collider = nullptr;
    int32_t firstWord = 0;
    int32_t collisionSpace = 0;
    // Not saved: 1 when a heartbeat drained ahead by a location change found the contact going on
    // (and set active to 0), until that change is carried out or dropped.
    int32_t seenAhead = 0;
};

class aEventHandler {
public:
    aEventHandler() = default;
    ~aEventHandler();
    aEventHandler(const aEventHandler&) = delete;
    aEventHandler& operator=(const aEventHandler&) = delete;

    int Init();
    int Reset();

    // Queues a copy on the passive queue (handled in the next dispatch).
    int Trigger(const aEvent& e);
    // Queues a copy on the active queue (handled in the running dispatch, after what it holds).
    int TriggerActive(const aEvent& e);
    int Trigger(int cause, int p1, int p2, int p3, int p4);
    int Trigger(int cause, int p1, int p2, int p3, int p4, int p5);
    int Trigger(int cause, int p1, int p2, int p3, int p4, int p5, int p6);
    int Trigger(int cause, int p1, int p2, int p3, int p4, int p5, int p6, int p7);
    // The seventh word is always stored as 0 (widget events).
    int Trigger(int cause, int p1, int p2, int p3, int p4, int p5, int p6, int ignored7, int p8);

    // Handles one event by its cause; the handling callback's result, -1 for an unknown cause.
    int Translate(aEvent& e);
    // The once-per-frame dispatch: drains the active queue, carries out a pending location or
    // space change and the queued sound plays, then swaps the queues.
    void DispatchLoop();

    // The first event with that cause in list (or in the active, then the passive queue).
    int PeekEvent(aEvent& out, int cause, int remove, aDynArray<aEvent>* list);
    // Removes the queued ticks of a stopped timer from both queues.
    int RemoveTimerEvents(int timerId);
    // Updates the engine input and the ACTION key latch.
    void PollInput();

    bool LoadSave(aFileIo* file, int mode, int tick);

    // Location, space and chapter changes. LocSetAct with location id 0 takes the target from
    // the doorway collider of the event.
    int LocSetAct(int locationId, int parameter);
    int LocSetAct(aEvent e, int locationId, int parameter);
    int GameSetSpace(const aEvent& e);
    int GameSetEpizode(const aEvent& e);
    int GameSetEpizodeDisc(const aEvent& e);
    int GameSetEpizodeLoad(const aEvent& e);
    // Loads the picture of the location the chapter made active; a failure is critical.
    void CheckChapterStartLocation(int chapter);

    // Active colliders.
    static bool AddActiveCollider(aDynArray<aActiveCollider>* list, aLocation* location, int colliderId,
                                  int otherId, int space, int active, M3dCollider* collider, int firstWord,
                                  int collisionSpace);
    static aActiveCollider* GetActiveColliderPtr(aDynArray<aActiveCollider>* list, int locationId,
                                                 int colliderId, int otherId);
    static int GetActiveColliderIndex(aDynArray<aActiveCollider>* list, int locationId, int colliderId,
                                      int otherId);
    static void ActorLookAt(int objectId, float x, float y, float z);
    static void ActorLookAtOff(int objectId);

    void ClearActionLatch() { actionLatch = 0; }

    aDynArray<aEvent>* queue1 = nullptr;
    aDynArray<aEvent>* queue2 = nullptr;
    aDynArray<aEvent>* queueAct = nullptr;
    aDynArray<aEvent>* queuePas = nullptr;
    int actionLatch = 0;
    int actionHeld = 0;
    int dispatching = 0;  // 1 while DispatchLoop runs (nested frame loops skip their dispatch)
    // 1 while a location change drains ahead the events queued for the next dispatch.
    int drainingAhead = 0;
    int bumpSwitch = 1;
    aDynArray<aActiveCollider>* cldExi = nullptr;
    aDynArray<aActiveCollider>* cldAction = nullptr;
    int locationLeft = 0;
    int enterSwitch = 0;
    int exitSwitch = 0;

private:
    // Where the controlled actor stood when an area's enter handed him over to another space.
    // Until he moves from there no area reports his enter: two spaces' hand-over areas that he
    // touches at once, one in each space, would otherwise hand him back and forth every frame
    // for as long as he stands there.
    bool handOverStanding = false;
    float handOverAt[3] = {};
    int ZoneCallback(int (aZone::*slot)(aEvent), const aEvent& e);
    // Makes e the pending location event of the running dispatch (a doorway contact).
    static void PendLocationEvent(const aEvent& e);
    // The second half of a location change: activation, hand-over and the enter callback.
    int LocSetActEnter(int target, int parameter, aLocation* record, aEvent& e, int enter);
    // Ends the contacts with colliders that belong only to the location being left.
    void EndContactsOfLeftLocation(int leftId, int targetId);
    // Collision contacts (cause 3) and collider heartbeats (cause 21).
    int TranslateCollision(aEvent& e);
    int TranslateHeartbeat(aEvent& e);
    // The hand-over's standing place: noted after an enter that changed the space and left him
    // where he stood before it; true while the controlled actor still stands there (a move ends it).
    void NoteHandOverPlace(const float before[3]);
    bool StandsWhereHandedOver();
    // After a location change that drained ahead: dropped, the contacts whose heartbeats were
    // drained ahead are marked seen again; carried out, nothing is marked. Clears the marks.
    void SettleContactsSeenAhead(bool dropped);
    // Drains the active queue; false when a quit event stopped it.
    bool Drain(bool readTextCommands);
    void Swap();
};
