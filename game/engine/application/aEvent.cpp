// Events, the two queues and the once-per-frame dispatch.
#include "game/engine/application/aEvent.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/base/aString.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "game/engine/proj/ekWinMainMORV.h"
#include "platform/win/window.h"

namespace {

// Dispatch state shared by the handler's operations.
aEvent gPendingLocation;
// 0 means that no location is requested by id; the request may then still stand in
// gPendingLocation, so DispatchLoop tests both.
int gPendingLocationId = 0;
int gPendingLocationParameter = 0;
// Holds one request only: a later space event in the same dispatch replaces an earlier one.
aEvent gPendingSpace;
// Sound requests gathered while events are handled; DispatchLoop empties the list at its start and
// plays what it holds near its end.
aDynArray<aEvent>* gQueuedSounds = nullptr;
char gCommandWord[256];

// Stored as the cause of a pending event to mark it as empty.
constexpr int kNonePending = -2;
constexpr int kChoiceSequenceObject = 5014;

// Destroys every element of a queue or collider list.
template <class T>
void Empty(aDynArray<T>* list) {
    // A null list is accepted, so the destructor and Reset also work on a handler whose Init has
    // not run.
    if (!list) return;
    while (list->GetTop() > 0) list->RemoveAt(0, 1);
}
void EmptyEvents(aDynArray<aEvent>* list) { Empty(list); }
void EmptyColliders(aDynArray<aActiveCollider>* list) { Empty(list); }



// One part of the handler's save block: a count, then the records in order. Loading empties
// the list first and appends what it reads.
template <class T>
bool LoadSaveList(aDynArray<T>* list, aFileIo* file, int mode, int tick, const char* name) {
    int32_t count = list ? list->GetTop() : 0;
    if (mode == 1) {
        // The upper limit stops a damaged count from driving the loop below.
        if (!aReadInts(file, &count, 1) || count < 0 || count > 1000000) {
            aErr::Log1(0, "aEventHandler::LoadSave -> Reading error -> ", name);
            return false;
        }
        Empty(list);
        for (int i = 0; i < count; ++i) {
            auto* item = new T;
            // The list does not own the item until Add, so a failed read must delete it here. The
            // records read before it stay in the list, which is then only partly loaded.
            if (!list || !item->LoadSave(file, 1, tick)) {
                delete item;
                aErr::Log1(0, "aEventHandler::LoadSave -> Reading error -> ", name);
                return false;
            }
            list->Add(item);
        }
        return true;
    }
    // A null list is written as count 0, and writing stops at the first record that fails.
    bool ok = aWriteInts(file, &count, 1);
    for (int i = 0; ok && i < count; ++i) ok = list->Get(i)->LoadSave(file, 2, tick);
    if (!ok) aErr::Log1(0, "aEventHandler::LoadSave -> Writing error -> ", name);
    return ok;
}

aBehaviorHandler* Behaviors() { return gApplication ? gApplication->GetBehaviorHandler() : nullptr; }

int BehaviorTranslate(aEvent& e) {
    aBehaviorHandler* b = Behaviors();
    return b ? b->Translate(&e) : 0;
}

int LocationTranslate(aEvent& e) {
    aLocationHandler* l = gApplication ? gApplication->GetLocationHandler() : nullptr;
    return l ? l->Translate(&e) : 0;
}

// The leave-stoppable animations of the main location that is left: animation visuals whose
// player raises frame events and is neither paused nor in another state.
void StopLeaveAnimations() {
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    aLocation* main = lh ? lh->GetActiveMainLocation() : nullptr;
    if (!main) return;
    for (auto& list : main->lists) {
        for (int i = 0; i < list.GetTop(); ++i) {
            aVisualObject* v = list.Get(i);
            if (!v || v->GetType() != kVisualAnimation) continue;
            auto* ani = static_cast<aVisualObjectAni*>(v);
            const aAnimation* p = ani->GetControl();
            if (p && p->events && !p->paused && !p->IsHolding())
                ani->Stop();
        }
    }
}

// A sound end reaches every choice-sequence visual of object 5014 before the zone.
void SoundEndToChoiceSequences(aEvent& e) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* holder = oh ? oh->GetObjectPtr(kChoiceSequenceObject) : nullptr;
    if (!holder) return;
    for (int p = 0; p < holder->GetPresentationCount(); ++p) {
        aPresentation* pres = holder->GetPresentation(p);
        if (!pres) continue;
        for (int v = 0; v < pres->GetVisualCount(); ++v) {
            aVisualObject* vis = pres->GetVisual(v);
            if (vis && vis->GetType() == kVisualChoiceSequence) vis->OnSoundEnd(&e);
        }
    }
}

}  // namespace

// n little-endian 32-bit ints; a read cut short by the end of the file fails.
bool aReadInts(aFileIo* file, int32_t* words, int n) {
    // 36 bytes hold nine ints, the size of an event's cause and p1 to p8; a larger n is refused
    // before the buffer is touched.
    uint8_t raw[36] = {};
    if (n > 9) return false;
    const int before = file->Tell();
    // The file position is compared as well as the result of Read, so a read that got fewer bytes
    // than asked for is noticed. The bytes 10 27 00 00 (hex), for example, give 0x2710, which is
    // 10000.
    if (!file->Read(raw, 4 * n) || file->Tell() - before != 4 * n) return false;
    for (int i = 0; i < n; ++i)
        words[i] = int32_t(uint32_t(raw[4 * i]) | uint32_t(raw[4 * i + 1]) << 8 |
                           uint32_t(raw[4 * i + 2]) << 16 | uint32_t(raw[4 * i + 3]) << 24);
    return true;
}

bool aWriteInts(aFileIo* file, const int32_t* words, int n) {
    uint8_t raw[36];
    if (n > 9) return false;
    // The bytes are split off by shifts, so the file layout does not depend on the byte order of
    // the machine.
    for (int i = 0; i < n; ++i) {
        const uint32_t v = uint32_t(words[i]);
        raw[4 * i] = uint8_t(v), raw[4 * i + 1] = uint8_t(v >> 8);
        raw[4 * i + 2] = uint8_t(v >> 16), raw[4 * i + 3] = uint8_t(v >> 24);
    }
    return file->Write(raw, 4 * n);
}

bool aLoadSaveInts(aFileIo* file, int mode, int32_t* words, int n) {
    if (!file) return false;
    return mode == 1 ? aReadInts(file, words, n) : aWriteInts(file, words, n);
}

// Saved as a count followed by one int per element. A count that is negative or above
// kMaxSavedListLength makes the load fail.
bool aLoadSaveIntList(aFileIo* file, int mode, std::vector<int32_t>& list) {
    if (!file) return false;
    int32_t count = int32_t(list.size());
    if (mode != 1) {
        if (!aWriteInts(file, &count, 1)) return false;
        for (int32_t w : list)
            if (!aWriteInts(file, &w, 1)) return false;
        return true;
    }
    if (!aReadInts(file, &count, 1) || count < 0 || count > kMaxSavedListLength) return false;
    std::vector<int32_t> read(size_t(count), 0);
    for (int32_t& w : read)
        if (!aReadInts(file, &w, 1)) return false;
    // The caller's list is replaced only after every element was read, so a failed load leaves it
    // as it was.
    list = std::move(read);
    return true;
}

// ---- aEvent ----

bool aEvent::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) return false;
    // This order of the nine words, followed by the text, is the record layout in the save file;
    // loading and saving must keep to the same one.
    int32_t words[9] = {cause, p1, p2, p3, p4, p5, p6, p7, p8};
    if (mode == 1) {
        if (!aReadInts(file, words, 9)) {
            aErr::Log(0, "aEvent::LoadSave -> Reading error - Unpossible OPERATION");
            return false;
        }
        // The text is read into a temporary and the members are assigned afterwards, so a failed
        // load leaves the event unchanged.
        aString s;
        if (!s.LoadSave(file, 1, tick)) {
            aErr::Log(0, "aEvent::LoadSave -> Reading error - String 1");
            return false;
        }
        cause = words[0], p1 = words[1], p2 = words[2], p3 = words[3], p4 = words[4];
        p5 = words[5], p6 = words[6], p7 = words[7], p8 = words[8];
        text.Assign(s.Text());
        return true;
    }
    if (!aWriteInts(file, words, 9)) {
        aErr::Log(0, "aEvent::LoadSave -> Writing error");
        return false;
    }
    aString s(text.Text());
    if (!s.LoadSave(file, 2, tick)) {
        aErr::Log(0, "aEvent::LoadSave -> Writing error -> String 1");
        return false;
    }
    return true;
}


// ---- aEventHandler ----

aEventHandler::~aEventHandler() {
    for (aDynArray<aEvent>* q : {queue1, queue2}) {
        EmptyEvents(q);
        delete q;
    }
    for (aDynArray<aActiveCollider>* c : {cldExi, cldAction}) {
        EmptyColliders(c);
        delete c;
    }
    // The sound list belongs to the whole file and not to the object, so the pointer is set back
    // to null for a later handler's Init to create it anew.
    if (gQueuedSounds) {
        EmptyEvents(gQueuedSounds);
        delete gQueuedSounds;
        gQueuedSounds = nullptr;
    }
}

// Creates only the lists that do not exist yet, so a second call keeps them and their contents,
// but it sets the queue roles, the latches and the three switches back to their starting values.
int aEventHandler::Init() {
    if (!queue1) queue1 = new aDynArray<aEvent>;
    if (!queue2) queue2 = new aDynArray<aEvent>;
    queue1->deleteOnRemove = 1;
    queue2->deleteOnRemove = 1;
    queueAct = queue1;
    queuePas = queue2;
    if (!cldExi) cldExi = new aDynArray<aActiveCollider>;
    if (!cldAction) cldAction = new aDynArray<aActiveCollider>;
    actionLatch = actionHeld = locationLeft = 0;
    bumpSwitch = enterSwitch = exitSwitch = 1;
    if (!gQueuedSounds) gQueuedSounds = new aDynArray<aEvent>;
    return 1;
}

// Drops the waiting events, contacts and sound requests and restores the starting queue roles. The
// bump, enter and exit switches keep their values, unlike in Init.
int aEventHandler::Reset() {
    EmptyEvents(queue1);
    EmptyEvents(queue2);
    EmptyColliders(cldExi);
    EmptyColliders(cldAction);
    EmptyEvents(gQueuedSounds);
    queueAct = queue1;
    queuePas = queue2;
    actionLatch = actionHeld = locationLeft = 0;
    handOverStanding = false;
    return 1;
}

// Puts a copy in the passive queue, so an event raised by a handler is not handled in the running
// Drain but after the next Swap. Returns 1 even when there is no queue to take it.
int aEventHandler::Trigger(const aEvent& e) {
    if (queuePas) queuePas->Add(new aEvent(e));
    return 1;
}

// Puts a copy at the end of the active queue: raised from inside a handler, it is still handled by
// the Drain that is running, after the events already waiting there.
int aEventHandler::TriggerActive(const aEvent& e) {
    if (queueAct) queueAct->Add(new aEvent(e));
    return 1;
}

int aEventHandler::Trigger(int cause, int p1, int p2, int p3, int p4) {
    return Trigger(aEvent(cause, p1, p2, p3, p4));
}

int aEventHandler::Trigger(int cause, int p1, int p2, int p3, int p4, int p5) {
    return Trigger(aEvent(cause, p1, p2, p3, p4, p5));
}

int aEventHandler::Trigger(int cause, int p1, int p2, int p3, int p4, int p5, int p6) {
    return Trigger(aEvent(cause, p1, p2, p3, p4, p5, p6));
}

int aEventHandler::Trigger(int cause, int p1, int p2, int p3, int p4, int p5, int p6, int p7) {
    return Trigger(aEvent(cause, p1, p2, p3, p4, p5, p6, p7));
}

// The unnamed argument before p8 is not used; the event is built with 0 in its place.
int aEventHandler::Trigger(int cause, int p1, int p2, int p3, int p4, int p5, int p6, int,
                           int p8) {
    return Trigger(aEvent(cause, p1, p2, p3, p4, p5, p6, 0, p8));
}

// The active zone is asked first. Unless it answers kEventHandled, the global zone gets the same
// event and its answer becomes the result. The slot takes the event by value, so changes made by
// the first zone do not reach the second.
int aEventHandler::ZoneCallback(int (aZone::*slot)(aEvent), const aEvent& e) {
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    aZone* zone = zh ? zh->GetActiveZone() : nullptr;
    if (!zone) return 0;  // no active zone yet: nothing to call
    int result = (zone->*slot)(e);
    if (result != kEventHandled) {
        aZone* global = zh->GetZonePtr(kGlobalZoneId);
        if (global) result = (global->*slot)(e);
    }
    return result;
}

// Sends one event to its receivers by cause. Location, space and sound requests are only noted
// here, and DispatchLoop carries them out once the queues are drained. An answer of -1 makes Drain
// log the event.
int aEventHandler::Translate(aEvent& e) {
    aGame* game = aCurrentGame();
    switch (e.cause) {
        case kCauseQuit:
            PostQuitMessage(0);
            return 1;
        case kCauseTimer: {
            // The zone's callback runs before the timer handler counts the execution, and the
            // zone's answer is the one returned.
            int r = ZoneCallback(&aZone::GameTimer, e);
            if (aTimer* t = gApplication ? gApplication->GetTimerHandler() : nullptr)
                t->CountExecution(e.p1);
            return r;
        }
        case kCauseCollision:
            return TranslateCollision(e);
        case kCauseLocation:
            // Only noted: handlers of the events still waiting run in the old location. A later
            // location event overwrites all three values, so the last one wins.
            gPendingLocation = e;
            gPendingLocationId = e.p1;
            gPendingLocationParameter = e.p2;
            return 1;
        case kCauseRta:
            return ZoneCallback(&aZone::GameRta, e);
        case kCauseActionButton:
            // The zone's answer is dropped here; the behaviors get the event whether or not a zone
            // handled it.
            ZoneCallback(&aZone::GameActionButton, e);
            return BehaviorTranslate(e);
        case kCausePrepareGame:
            return game ? game->GamePrepare() : 0;
        case kCauseStartGame:
            return game ? game->GameStart() : 0;
        case kCauseStopSounds:
            if (game) game->SouStoAll(64);
            return 1;
        case kCauseChapter:
            return GameSetEpizode(e);
        case kCauseSpace:
            gPendingSpace = e;
            return 1;
        case kCauseSoundEnd:
            SoundEndToChoiceSequences(e);
            ZoneCallback(&aZone::GameSoundEnd, e);
            return BehaviorTranslate(e);
        case kCause2DAnimation:
            return ZoneCallback(&aZone::Game2DAnimation, e);
        case kCauseChoiceSequence:
            return ZoneCallback(&aZone::GameSeduction, e);
        case kCauseActor:
            ZoneCallback(&aZone::GameActor, e);
            return BehaviorTranslate(e);
        case kCauseSoundPlay:
            if (gQueuedSounds) gQueuedSounds->Add(new aEvent(e));
            return 1;
        case kCauseActorUser:
            ZoneCallback(&aZone::GameActorUser, e);
            return BehaviorTranslate(e);
        case kCauseLocationInput:
            LocationTranslate(e);
            return BehaviorTranslate(e);
        case kCauseColliderHeartbeat:
            return TranslateHeartbeat(e);
        case kCauseTextCommand:
            // Counts as handled here; Drain itself reads the text, and only when its caller asks
            // for that.
            return 1;
        case 23:
        case 24:
        case 25:
        case 26: {
            aAgentHandler* a = gApplication ? gApplication->GetAgentHandler() : nullptr;
            return a ? a->Translate(&e) : 0;
        }
        case kCauseChapterCall: {
            aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
            aEpizode* chapter = zh ? zh->GetEpizodePtr(e.p1) : nullptr;
            return chapter ? chapter->GameUserCall(e) : 0;
        }
        case kCauseBag:
            return ZoneCallback(&aZone::GameBag, e);
        case kCauseWidget:
            return ZoneCallback(&aZone::GameWidget, e);
        case kCauseSpare1:
            return ZoneCallback(&aZone::GameSpare1, e);
        case kCauseSpare2:
            return ZoneCallback(&aZone::GameSpare2, e);
        case kCauseSpare3:
            return ZoneCallback(&aZone::GameSpare3, e);
        case kInputLeftUp:
        case kInputLeftDown:
        case kInputMouseFree:
        case kInputLeftHeld:
        case kInputAccepted:
        case kInputRightDown:
        case kInputRightHeld:
        case kInputKey:
            // The location handler sees the input before the behaviors do, and its answer is not
            // used.
            LocationTranslate(e);
            return BehaviorTranslate(e);
        default:
            aErr::Log1(0, "aEventHandler::Translate -> Unkown Event -> ", e.cause);
            return -1;
    }
}

// Works only while a dispatch is running, since DispatchLoop clears the pending cause when it
// starts. The pending id is left alone, and if it is not 0 DispatchLoop uses the id instead of
// this event.
void aEventHandler::PendLocationEvent(const aEvent& e) { gPendingLocation = e; }

// Exchanges the roles of the two queues without moving an event: what Trigger gathered in the
// passive queue becomes the next to be drained.
void aEventHandler::Swap() {
    if (queueAct == queue1) {
        queueAct = queue2;
        queuePas = queue1;
    } else {
        queueAct = queue1;
        queuePas = queue2;
    }
}

// Handles the active queue from the front until it is empty, including events added on the way.
// False means a quit event was met; the events behind it stay in the queue.
bool aEventHandler::Drain(bool readTextCommands) {
    while (queueAct && queueAct->GetTop() > 0) {
        // The event is copied and removed before it is handled, because a handler may add to the
        // queue or empty it through Reset, which would leave a pointer into it dangling.
        aEvent e = *queueAct->Get(0);
        queueAct->RemoveAt(0, 1);
        if (Translate(e) == -1)
            aErr::Log4(0, "aEventHandler::DispatchLoop() -> ", e.cause, e.p1, e.p2, e.p3);
        if (e.cause == kCauseQuit) return false;
        if (readTextCommands && e.cause == kCauseTextCommand) {
            // The first word (at most 255 characters) and a number; only "LocSetAct <id>"
            // requests a location.
            int id = 0;
            gCommandWord[0] = '\0';
            // "LocSetAct 12" gives two fields and requests location 12. "LocSetAct" alone gives
            // one field, so the id becomes 0, as it does for another command word.
            const int fields = std::sscanf(e.text.Text(), "%255s %d", gCommandWord, &id);
            gPendingLocationId = (fields == 2 && std::strcmp(gCommandWord, "LocSetAct") == 0) ? id : 0;
        }
    }
    return true;
}

void aEventHandler::DispatchLoop() {
    // A callback that runs a nested frame loop (a wait, a waited fade, a movie, the game over)
    // is itself inside this dispatch: the nested frames leave the queues to it, so that no event
    // of the outer dispatch is handled twice or out of order and the queues are not swapped
    // under it.
    if (dispatching) return;
    // Counts the dispatch for as long as the function runs; the destructor takes the count back on
    // each of the early returns below as well, without which later frames would dispatch nothing.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(dispatching);
    gPendingLocationId = 0;
    gPendingLocationParameter = 0;
    gPendingLocation.cause = kNonePending;
    gPendingSpace.cause = kNonePending;
    EmptyEvents(gQueuedSounds);
    if (cldAction)
        EmptyColliders(cldAction);
    else
        aErr::Log(0, "aEventHandler::RemoveAllCollider -> cld == NULL");

    // On quit the function ends at once: pending changes and sounds are not carried out and the
    // queues are not swapped.
    if (!Drain(true)) return;

    if (gPendingLocation.cause != kNonePending || gPendingLocationId != 0) {
        autoCamera* cameras = gApplication ? gApplication->GetCameraHandler() : nullptr;
        // The animations stop because their location is left. An automatic camera's choice that
        // the story has already overtaken (the choice switched off, or a view of its own shown
        // since) is dropped below and leaves nothing: the main location, which may be the
        // story's new view, keeps its animations.
        if (gPendingLocationId == 0 || !cameras || cameras->QueuedChoiceStandsYet(gPendingLocationId))
            StopLeaveAnimations();
        // Handles what has reached the active queue since the first drain. Text commands no longer
        // set the destination from here on, but a location event still does.
        if (!Drain(false)) return;
        // The events meant for the next frame are handled now, before the location changes. If
        // queue1 was active, queue2 is drained here and new triggers land in queue1; the Swap at
        // the end makes queue1 active again, so those are handled in the next frame.
        Swap();
        drainingAhead = 1;
        const bool going = Drain(false);
        // Cleared before the quit test, so that leaving early does not keep the mark set.
        drainingAhead = 0;
        if (!going) return;
        // Asked again after the drains, because the events handled there may have overtaken the
        // camera's choice since the first test.
        const bool dropped = gPendingLocationId != 0 && cameras && !cameras->QueuedChoiceStands(gPendingLocationId);
        SettleContactsSeenAhead(dropped);
        if (dropped) {
            // An automatic camera's choice that the events of this dispatch overtook: dropped.
        } else if (gPendingLocationId != 0) {
            // A request by id passes an empty event with the id and parameter; otherwise the noted
            // event itself is passed with id 0.
            LocSetAct(aEvent(), gPendingLocationId, gPendingLocationParameter);
        } else {
            LocSetAct(gPendingLocation, 0, 0);
        }
    }
    // Comes after the location change, so the space is set in the location that is then current.
    if (gPendingSpace.cause != kNonePending) GameSetSpace(gPendingSpace);
    if (gQueuedSounds) {
        for (int i = 0; i < gQueuedSounds->GetTop(); ++i) {
            const aEvent* s = gQueuedSounds->Get(i);
            // A p2 of 1 is passed on as 0, and every other value as 1.
            NoiceIdPlay(s->p1, s->p2 != 1 ? 1 : 0, s->p3);
        }
    }
    // Events triggered during this dispatch become the active queue of the next one.
    Swap();
}

// Copies the first event with the given cause into out and returns 1; with remove 1 it also leaves
// its list. Without a list the active queue is searched before the passive one. When nothing
// matches, out is not touched.
int aEventHandler::PeekEvent(aEvent& out, int cause, int remove, aDynArray<aEvent>* list) {
    aDynArray<aEvent>* lists[2] = {list, nullptr};
    if (!list) lists[0] = queueAct, lists[1] = queuePas;
    for (aDynArray<aEvent>* l : lists) {
        if (!l) continue;
        for (int i = 0; i < l->GetTop(); ++i) {
            if (l->Get(i)->cause != cause) continue;
            out = *l->Get(i);
            if (remove == 1) l->RemoveAt(i, 1);
            return 1;
        }
    }
    // A search for a sound end that finds none also discards the sound requests gathered so far,
    // so DispatchLoop will not play them.
    if (cause == kCauseSoundEnd) EmptyEvents(gQueuedSounds);
    return 0;
}

int aEventHandler::RemoveTimerEvents(int timerId) {
    for (aDynArray<aEvent>* l : {queueAct, queuePas}) {
        if (!l) continue;
        for (int i = 0; i < l->GetTop();) {
            const aEvent* e = l->Get(i);
            // Only timer events with p2 and p7 both 0 are removed; others of the same timer stay
            // queued.
            if (e->cause == kCauseTimer && e->p1 == timerId && e->p2 == 0 && e->p7 == 0)
                l->RemoveAt(i, 1);
            else
                ++i;
        }
    }
    return 1;
}

// Turns the held action button into one latch per press: with the button on, on, off, on in four
// polls, the latch is set in the first and the fourth. Releasing the button does not clear the
// latch.
void aEventHandler::PollInput() {
    MorvInputUpdate();
    aKeyboardMapper* mapper = gApplication ? gApplication->GetActionHandler() : nullptr;
    if (mapper && mapper->IsActionOn(kActionAction)) {
        if (actionHeld == 0) actionLatch = 1;
        actionHeld = 1;
    } else {
        actionHeld = 0;
    }
}

// The block holds the passive queue, the active queue, the two collider lists and four words, in
// this order for both modes. The queues are saved by role, so after a load the events keep their
// turn whichever of queue1 and queue2 is active.
bool aEventHandler::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) {
        aErr::Log(0, "aEventHandler::LoadSave -> fp == NULL");
        return false;
    }
    const bool reading = mode == 1;
    if (!LoadSaveList(queuePas, file, mode, tick, "queuePas") ||
        !LoadSaveList(queueAct, file, mode, tick, "queueAct") ||
        !LoadSaveList(cldExi, file, mode, tick, "cldExi") ||
        !LoadSaveList(cldAction, file, mode, tick, "cldAction"))
        return false;
    int32_t words[4] = {actionLatch, actionHeld, locationLeft, bumpSwitch};
    if (reading) {
        if (!aReadInts(file, words, 4)) {
            aErr::Log(0, "aEventHandler::LoadSave -> Reading error -> words");
            return false;
        }
        // Assigned only after all four words were read; the lists before them have already been
        // replaced by then, even if this read fails.
        actionLatch = words[0], actionHeld = words[1], locationLeft = words[2];
        bumpSwitch = words[3];
        return true;
    }
    if (!aWriteInts(file, words, 4)) {
        aErr::Log(0, "aEventHandler::LoadSave -> Writing error -> words");
        return false;
    }
    return true;
}
