// Space 10's rules on the recording world: the shared fixture with the space's script words
// reset, its fades recorded and its clock set by the test.
#pragma once

#include <string>
#include <vector>

#include "game/script/10/aGameZone_10.h"
#include "game/script/10/zone10Rules.h"
#include "game/script/aGameDef.h"
#include "zone_rules_fixture.h"

class Space10Rules : public ZoneRulesTest {
protected:
    Space10Rules() : ZoneRulesTest(new aGameZone_10, 10) {}

    void ResetWords() override { space10::ResetWords(); }
    void SetUp() override {
        savedFade_ = space10::gFade;
        savedClock_ = space10::gClock;
        fades().clear();
        space10::gFade = [](bool out, float seconds, int wait) {
            fades().push_back(std::string(out ? "out " : "in ") + std::to_string(seconds).substr(0, 4) + " " +
                              std::to_string(wait));
        };
        space10::gClock = [] { return now(); };
        now() = 100000;
        ZoneRulesTest::SetUp();
        // The global space's bytes the rules read and write: the progress, the scene flag and
        // the pose states of the player and of companion 5029.
        for (int id : {2, 13, 30, 32}) Set(id, 0);
        ActionIconHide();
        mark = world.log.size();
    }
    void TearDown() override {
        ZoneRulesTest::TearDown();
        fades().clear();
        space10::gFade = savedFade_;
        space10::gClock = savedClock_;
    }

    // Makes the location the active one without an entry event.
    void Stand(int location) {
        world.LocSetAct(location, 0);
        mark = world.log.size();
    }
    // The fades since the test began, as "out 0.50 1" (direction, seconds, wait flag).
    static std::vector<std::string>& fades() {
        static std::vector<std::string> f;
        return f;
    }
    static unsigned& now() {
        static unsigned t = 0;
        return t;
    }
    // Every event answers 0; each starts a new stretch of calls.
    void Collide(int collider, int phase) {
        mark = world.log.size();
        EXPECT_EQ(driver.collider(collider, phase), 0) << collider;
    }
    void Action(int collider) {
        mark = world.log.size();
        EXPECT_EQ(driver.action(collider), 0) << collider;
    }
    void Timer(int timer) {
        mark = world.log.size();
        EXPECT_EQ(driver.timer(timer), 0) << timer;
    }
    void SequenceEnd(int actor, int sequence, int step = 0) {
        mark = world.log.size();
        EXPECT_EQ(driver.actorStep(actor, sequence, step, 1), 0) << sequence;
    }
    void UserCode(int actor, int code) {
        mark = world.log.size();
        EXPECT_EQ(driver.actorUser(0, actor, code), 0) << code;
    }
    void SoundEnd(int sound, int code = 4097) {
        mark = world.log.size();
        EXPECT_EQ(driver.soundEnd(sound, code), 0) << sound;
    }
    void Frame() {
        mark = world.log.size();
        EXPECT_EQ(driver.frame(), 0);
    }
    // The calls since the last event without the queries (the player's position and heading too).
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const std::string& c : Acts())
            if (c.rfind("ActorGet", 0) != 0 && c.rfind("TimGet", 0) != 0) steps.push_back(c);
        return steps;
    }
    void Enter(int location) {
        mark = world.log.size();
        EXPECT_EQ(driver.enter(location), 0) << location;
    }

private:
    space10::aFadeHook savedFade_ = nullptr;
    space10::aClockHook savedClock_ = nullptr;
};
