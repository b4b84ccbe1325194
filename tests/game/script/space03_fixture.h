// Space 3 booted on the recording world.
#pragma once

#include "game/script/03/aGameZoneRules_03.h"
#include "zone_rules_fixture.h"

class Space03Rules : public ZoneRulesTest {
protected:
    Space03Rules() : ZoneRulesTest(new aGameZone_03, 3) {}

    // Runs one event with the log mark set before it; answers what the space answered.
    template <class Event>
    int On(Event event) {
        mark = world.log.size();
        return event();
    }
    int SequenceEnds(int sequence, int actor = 5001) {
        return On([&] { return driver.actorStep(actor, sequence, 0, 2); });
    }
    int TimerFires(int timer) {
        return On([&] { return driver.timer(timer); });
    }
    int Frame() {
        return On([&] { return driver.frame(); });
    }
    // The acts since the last event, without the queries (the actor's position, heading and
    // animation state among them).
    std::vector<std::string> Acts() const {
        std::vector<std::string> acts;
        for (const std::string& c : ZoneRulesTest::Acts())
            if (c.rfind("ActorGet", 0) != 0 && c.rfind("Object3dHasParent", 0) != 0) acts.push_back(c);
        return acts;
    }
    // How many of the calls since the last event start with `prefix`.
    long Count(const std::string& prefix) const {
        const std::vector<std::string> made = Made();
        return std::count_if(made.begin(), made.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
};
