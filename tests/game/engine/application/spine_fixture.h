// An application object over a temporary game folder, with recording zones and chapters.
#pragma once

#include <string>
#include <vector>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/base_fixture.h"

// What the recording scripts saw: "<zone id>:<slot>:<cause>:<p1>".
extern std::vector<std::string> gScriptLog;

class RecordingZone : public aZone {
public:
    explicit RecordingZone(int answer) : answer_(answer) {}
    int GameTimer(aEvent e) override { return Note("GameTimer", e); }
    int GameRta(aEvent e) override { return Note("GameRta", e); }
    int GameSoundEnd(aEvent e) override { return Note("GameSoundEnd", e); }
    int GameBag(aEvent e) override { return Note("GameBag", e); }
    int GameFrameProcess(aEvent e) override { return Note("GameFrameProcess", e); }
    int GameSetSpace(int value) override { return Note("GameSetSpace", aEvent(11, value)); }
    int answer_;
    // Runs inside every callback (to queue events from a script).
    void (*during)(RecordingZone& self, const aEvent& e) = nullptr;

private:
    int Note(const char* slot, const aEvent& e);
};

class RecordingChapter : public aEpizode {
public:
    int GameUserCall(aEvent e) override;
};

// The application runs with a main window (the script timers live on it); its procedure turns
// timer messages into timer events.
class SpineTest : public TempGameFolder {
protected:
    void SetUp() override;
    void TearDown() override;
    // Registers a recording zone; the last one added with active = true is the active zone.
    RecordingZone* AddZone(int id, int answer, bool active = false);
    aEventHandler* Events() { return app->GetEventHandler(); }
    // Takes and dispatches every waiting window message: a timer message becomes a timer event
    // on the passive queue, as the application class does.
    void PumpMessages();
    // The inventory bag's holder object (5016) with its bag visual, as the global space makes it.
    bool AddBagHolder();
    // Fills the game folder before the application starts: an installation file alone.
    virtual void FillFolder();

    aApplication* app = nullptr;
};
