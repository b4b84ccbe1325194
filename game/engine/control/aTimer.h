// The script timers: periodic timers that the space scripts start under ids of their own. Each
// one is a window timer of the game's main window whose timer id is the script's id, so every
// period one timer message reaches the window procedure through the message pump (also inside
// the nested loops of waits); the application class turns it into a timer event (cause 2) that
// the dispatch hands to the zones and then counts here.
//
// The window system keeps at most one timer message of a timer pending, so a slow frame never
// builds up a backlog of ticks. Timers are not tied to a space: a space that starts one stops it.
#pragma once

#include <cstdint>

#include "game/engine/base/aDynArray.h"
#include "game/engine/base/aRooObj.h"

class aFileIo;

class aTimerRecord {
public:
    int32_t id = 0;          // the script's id, also the window timer's id
    uint32_t startTick = 0;  // GetTickCount at the start
    int32_t executions = 0;  // timer events handled for it
    int32_t elapse = 0;      // the period in milliseconds
};

class aTimer : public aBaseObject {
public:
    aTimer() = default;
    ~aTimer() override;
    aTimer(const aTimer&) = delete;
    aTimer& operator=(const aTimer&) = delete;

    // Starts a timer on the main window. Fails (0) when a timer with the id runs, or when the
    // window timer cannot be made (no main window, or the window system refuses it); a failed
    // start leaves no record behind.
    int StartTimer(int id, int elapse);
    // Kills the window timer, removes the timer events of that id already queued on both event
    // queues and deletes the record; 0 when no timer has the id.
    int StopTimer(int id);
    int StopAll();
    // Milliseconds since the start (unsigned tick difference); 0 for an unknown id.
    uint32_t GetElapsedTime(int id) const;
    // Counts one handled timer event; 0 for an unknown id.
    int CountExecution(int id);
    int GetNumOfExe(int id) const;
    int IsRunning(int id) const;

    // mode 1 reads, any other mode writes: a count, then per timer id, elapsed milliseconds
    // (tick minus the start tick), execution count and period. Reading with restart starts each
    // timer first; the timer of each record must then exist, and it continues from the saved
    // elapsed time and count.
    int LoadSave(aFileIo* file, int mode, int tick, int restart);

    aTimerRecord* Find(int id) const;

    aDynArray<aTimerRecord> timers;
};
