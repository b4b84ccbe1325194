// The script timers over the main window's window timers, and their save section.
#include "game/engine/control/aTimer.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/proj/ekglEngine.h"
#include "platform/kernel/time.h"
#include "platform/win/window.h"

namespace {

constexpr int kModeRead = 1;

// Ids are unique in the list because StartTimer refuses one that is already there, so the first
// match is the only one.
int IndexOf(const aDynArray<aTimerRecord>& timers, int id) {
    for (int i = 0; i < timers.GetTop(); ++i)
        if (timers.Get(i)->id == id) return i;
    return -1;
}

// Kills the window timer of the record at index, drops its queued events and the record.
void StopAt(aDynArray<aTimerRecord>& timers, int index) {
    const int id = timers.Get(index)->id;
    // The window timer goes first, so no further ticks arise for an id whose queued events are
    // then dropped. The id passes through uint32_t exactly as in StartTimer; a negative id would
    // otherwise widen to another value on 64 bits and miss its timer.
    if (HWND window = EngineGetWindow()) KillTimer(window, uintptr_t(uint32_t(id)));
    if (aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr)
        events->RemoveTimerEvents(id);
    timers.RemoveAt(index, 1);
}

}  // namespace

aTimer::~aTimer() {
    HWND window = EngineGetWindow();
    for (int i = 0; i < timers.GetTop(); ++i)
        if (window) KillTimer(window, uintptr_t(uint32_t(timers.Get(i)->id)));
    timers.DeleteAll();
}

aTimerRecord* aTimer::Find(int id) const {
    const int i = IndexOf(timers, id);
    return i < 0 ? nullptr : timers.Get(i);
}

// A running timer is not restarted or given a new period; it has to be stopped first.
int aTimer::StartTimer(int id, int elapse) {
    if (Find(id)) {
        aErr::Log1(0, "aTimer::StartTimer -> Timer with that ID already started", id);
        return 0;
    }
    // A timer without the main window would tick under another id, or never: it cannot start.
    HWND window = EngineGetWindow();
    // A negative period is refused before the cast, which would turn -1 into 4294967295.
    const uintptr_t made =
        window && elapse >= 0 ? SetTimer(window, uintptr_t(uint32_t(id)), UINT(elapse), nullptr) : 0;
    if (made == 0) {
        aErr::Log1(0, "aTimer::StartTimer -> SetTimer FAILED", id);
        return 0;
    }
    // The record is made only once the window timer exists, so a failed start leaves the list
    // unchanged.
    auto* record = new aTimerRecord;
    record->id = id;
    record->startTick = GetTickCount();
    record->executions = 0;
    record->elapse = elapse;
    timers.Add(record);
    return 1;
}

int aTimer::StopTimer(int id) {
    const int i = IndexOf(timers, id);
    if (i < 0) return 0;
    StopAt(timers, i);
    return 1;
}

int aTimer::StopAll() {
    while (timers.GetTop() > 0) StopAt(timers, 0);
    return 1;
}

uint32_t aTimer::GetElapsedTime(int id) const {
    const aTimerRecord* r = Find(id);
    if (!r) {
        aErr::Log1(0, "aTimer::GetElapsedTime -> Timer with that ID does not exist", id);
        return 0;
    }
    // Unsigned subtraction stays right when the tick count wraps: a start at 4294967290 read at
    // tick 10 gives 16.
    return GetTickCount() - r->startTick;
}

// An unknown id returns 0 without a log entry, unlike in the two getters.
int aTimer::CountExecution(int id) {
    aTimerRecord* r = Find(id);
    if (!r) return 0;
    ++r->executions;
    return 1;
}

int aTimer::GetNumOfExe(int id) const {
    const aTimerRecord* r = Find(id);
    if (!r) {
        aErr::Log1(0, "aTimer::GetNumOfExe -> Timer with that ID does not exist", id);
        return 0;
    }
    return r->executions;
}

int aTimer::IsRunning(int id) const { return Find(id) ? 1 : 0; }

// Any mode other than kModeRead writes. Times are stored as elapsed ticks, because a start tick
// means nothing in a later session. With restart zero, reading only updates timers that already
// run, and an id without a record fails the load.
int aTimer::LoadSave(aFileIo* file, int mode, int tick, int restart) {
    if (!file) {
        aErr::Log(0, "aTimer:LoadSave -> fp == NULL");
        return 0;
    }
    if (mode == kModeRead) {
        int32_t count = 0;
        if (!aReadInts(file, &count, 1) || count < 0 || count > kMaxSavedListLength) {
            aErr::Log(0, "aTimer::LoadSave -> Reading error ");
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            int32_t words[4];  // id, elapsed, executions, period
            if (!aReadInts(file, words, 4)) {
                aErr::Log(0, "aTimer::LoadSave -> Reading error ");
                return 0;
            }
            // The result is not needed here: the look-up below finds a new record or one that was
            // already running, and returns null if the start failed.
            if (restart) StartTimer(words[0], words[3]);
            aTimerRecord* r = Find(words[0]);
            if (!r) {
                aErr::Log1(0, "aTimer::LoadSave -> Reading error ", words[0]);
                return 0;
            }
            // Moves the start back by the saved time: tick 5000 with 1200 elapsed gives 3800. If
            // tick is below the elapsed time the value wraps, and GetElapsedTime still yields the
            // right difference.
            r->startTick = uint32_t(tick) - uint32_t(words[1]);
            r->executions = words[2];
        }
        return 1;
    }
    int32_t count = timers.GetTop();
    if (!aWriteInts(file, &count, 1)) {
        aErr::Log(0, "aTimer:LoadSave -> Writing error");
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        const aTimerRecord* r = timers.Get(i);
        // The order of the four words must match the one the read branch expects.
        const int32_t words[4] = {r->id, int32_t(uint32_t(tick) - r->startTick), r->executions, r->elapse};
        if (!aWriteInts(file, words, 4)) {
            aErr::Log(0, "aTimer:LoadSave -> Writing error");
            return 0;
        }
    }
    return 1;
}
