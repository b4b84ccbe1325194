// The application over a temporary game folder with scripted zones that log the callbacks of
// collisions, location changes, chapter loads and save games, and helpers that set up
// locations, colliders, actors and contact frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/engine/3d/character/M3dAgent.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "spine_fixture.h"

// "<zone>:<slot>" plus, for event callbacks, ":p1:p2:p3:p5".
extern std::vector<std::string> gFrameworkLog;

class ScriptZone : public aZone {
public:
    explicit ScriptZone(int answer = 0) : answer(answer) {}
    int GameInit() override {
        if (declare) declare();  // the space's content, made again at each set-up
        return Note("GameInit");
    }
    int gameDeInit() override {
        Note("gameDeInit");
        return aZone::gameDeInit();
    }
    int GameAfterLoad() override { return Note("GameAfterLoad"); }
    int GameBeforeLoad() override { return Note("GameBeforeLoad"); }
    int GameSetSpace(int value) override { return Note("GameSetSpace:" + std::to_string(value)); }
    int GameCollider(aEvent e) override {
        const int answered = Note("GameCollider", e);
        if (onCollider) onCollider(e);
        return answered;
    }
    int GameLocationeEnter(aEvent e) override { return Note("GameLocationeEnter", e); }
    int GameLocationeExit(aEvent e) override { return Note("GameLocationeExit", e); }
    int GameActionButton(aEvent e) override { return Note("GameActionButton", e); }
    int GameAgentBump(aEvent e) override { return Note("GameAgentBump", e); }
    int GameTimer(aEvent e) override {
        if (onTimer) onTimer(e);
        return 0;
    }
    int answer;
    std::function<void()> declare;
    std::function<void(const aEvent&)> onTimer;
    std::function<void(const aEvent&)> onCollider;

private:
    int Note(const std::string& slot);
    int Note(const std::string& slot, const aEvent& e);
};

class ScriptChapter : public aEpizode {
public:
    int GameSetEpizode(aEvent e) override;
};

class FrameworkTest : public SpineTest {
protected:
    static constexpr int kActor = 5001;
    static constexpr int kSpace = 7;  // collision space of the contacts

    void SetUp() override;
    ScriptZone* Zone(int id, int loadFrom = kLoadFromFiles);
    // The global space 21 and zone 5, active, which answers "handled" (so each callback is
    // logged once).
    void ActiveZoneAndGlobalSpace();
    ScriptChapter* Chapter(int id, std::vector<int> zoneIds);
    // The world of the saved-game tests: two animation instances over a source without a file,
    // the save folder, the global space and spaces 5, 6 and 22 in chapters 3 (5 and 22) and 4
    // (6), chapter 3 entered and space 5 current. Answers what entering the chapter answered.
    int SaveTestWorld();
    aLocation* Location(int id, int type = 1, bool active = false);
    // A sphere collider of user type `type` in collision space kSpace (made and made active on
    // first use).
    M3dCollider* Collider(int id, int type, int flags);
    void ClearColliders();
    // Object id with a character visual as its first visual; playerControl as given.
    aVisualObjectBejba* Character(int objectId, int playerControl);
    // One frame: the contacts (collider, actor, kind) queued as the movement does, the ACTION
    // key state polled, the dispatch, the end-of-frame latch clearing.
    struct Contact {
        int collider;
        int actor;
        int kind;
    };
    void Frame(std::vector<Contact> contacts = {}, bool actionDown = false);
    // The log lines whose slot is `slot` (prefix "<zone>:<slot>").
    std::vector<std::string> Slot(const std::string& slot) const;

    aLocationHandler* Locations() { return app->GetLocationHandler(); }
    aColliderSpace* Colliders() { return app->GetCollisionHandler()->GetColliderSpace(); }
    int mainLocation = 100;
};
