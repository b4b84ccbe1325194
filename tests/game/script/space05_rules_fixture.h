// Space 5 booted on the recording world, with the global items its set-up gives hot spots to
// (the kitchen key, the knife, the tape, the pie) present, so that their hot spots can be read.
#pragma once

#include "game/script/05/aGameZone_05.h"
#include "game/script/aGameDef.h"
#include "zone_rules_fixture.h"

class Space05Rules : public ZoneRulesTest {
protected:
    Space05Rules() : ZoneRulesTest(new aGameZone_05, 5) {}

    // The action icon's remembered type is the game's, shared by every test.
    void ResetWords() override { ActionIconHide(); }

    void SetUp() override {
        for (int item : {5055, 5131, 5132, 5150}) world.objects[item];
        ZoneRulesTest::SetUp();
    }
    // A click on the object's hot spot with that index, in that location.
    void ClickIn(int object, int index, int location) {
        mark = world.log.size();
        EXPECT_EQ(driver.leftUp(object, index, location), 0) << object << " #" << index << " in " << location;
    }
    // Marks the start of the next event's calls.
    void Next() { mark = world.log.size(); }
    bool On(int collider) const {
        auto it = world.colliders.find(collider);
        return it != world.colliders.end() && it->second;
    }
    bool Off(int collider) const {
        auto it = world.colliders.find(collider);
        return it != world.colliders.end() && !it->second;
    }
    // The presentations of the object that are shown, and its hot spots that are on.
    std::vector<int> ShownOf(int object) { return Indices(object, false); }
    std::vector<int> LiveSpots(int object) { return Indices(object, true); }

private:
    std::vector<int> Indices(int object, bool spots) {
        std::vector<int> out;
        FakeWorld::Object* o = world.Find(object);
        const size_t n = !o ? 0 : spots ? o->hotSpots.size() : o->presentations.size();
        for (size_t k = 0; k < n; ++k)
            if (spots ? o->hotSpots[k].enabled : o->presentations[k].shown) out.push_back(static_cast<int>(k));
        return out;
    }
};
