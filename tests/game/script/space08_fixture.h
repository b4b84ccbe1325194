// Space 8 booted on the recording world, for its rule tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "game/script/08/aGameZone_08.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "zone_rules_fixture.h"

class Space08Rules : public ZoneRulesTest {
protected:
    Space08Rules() : ZoneRulesTest(new aGameZone_08, 8) {}

    // The script words and the shared state other spaces' tests may have left.
    void ResetWords() override {
        space08::gLastInside = 0;
        space08::gWheelValue = 0;
        ActionIconHide();
        dMag = aLightTuning{};
    }
    // The only location of type 1 shown, with overlays above it.
    void Showing(int location, std::initializer_list<int> overlays = {}) {
        world.active = {location};
        for (int o : overlays) world.active.push_back(o);
    }
    // The calls that change something since the last event: Acts() without the clock, drag and
    // actor queries.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (const std::string& c : Acts())
            if (c.rfind("TimGet", 0) != 0 && c.rfind("Dra", 0) != 0 && c.rfind("ActorGet", 0) != 0)
                out.push_back(c);
        return out;
    }
    // How often the exact call was made since the last event.
    long Count(const std::string& call) const {
        const std::vector<std::string> made = Made();
        return std::count(made.begin(), made.end(), call);
    }
    // Each of the calls was made once since the last event, in this order.
    void ExpectInOrder(std::initializer_list<const char*> calls) const {
        long last = -1;
        const std::vector<std::string> made = Made();
        for (const char* call : calls) {
            const auto it = std::find(made.begin(), made.end(), call);
            ASSERT_NE(it, made.end()) << call << " not among " << ::testing::PrintToString(made);
            EXPECT_EQ(Count(call), 1) << call;
            EXPECT_GT(it - made.begin(), last) << call;
            last = it - made.begin();
        }
    }
    int Collider(int id, int kind) {
        mark = world.log.size();
        return driver.collider(id, kind);
    }
    int Action(int id) {
        mark = world.log.size();
        return driver.action(id);
    }
    int Timer(int id) {
        mark = world.log.size();
        return driver.timer(id);
    }
    int Enter(int location) {
        mark = world.log.size();
        return driver.enter(location);
    }
};
