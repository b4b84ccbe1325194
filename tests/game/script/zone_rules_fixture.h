// A space script booted on the recording world, with helpers to set story variables, hold a bag
// object and read the calls an event made. Each space's rule tests derive from it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/engine/application/aZone.h"
#include "zone_driver.h"

class ZoneRulesTest : public ::testing::Test {
protected:
    // The zone under test (owned by the driver) and its space number.
    ZoneRulesTest(aZone* zone, int space) : driver{nullptr, zone}, space_(space) {}

    // Resets the space's script words (plain integers not saved), before and after each test.
    virtual void ResetWords() {}

    void SetUp() override {
        ResetWords();
        driver.Boot(space_, 0);
        mark = world.log.size();
    }
    void TearDown() override { ResetWords(); }

    // A story variable of the world, set directly (a global one not defined yet is a byte).
    void Set(int id, long long value) {
        FakeWorld::Variable& v = world.variables[id];
        if (v.type == 0) v.type = 1;
        v.value = value;
    }
    long long V(int id) const { return world.Var(id); }
    // The player holds the object on the pointer (it is in the bag as well).
    void Hold(int object) {
        if (std::find(world.bag.begin(), world.bag.end(), object) == world.bag.end()) world.bag.push_back(object);
        world.held = object;
    }
    bool InBag(int object) const { return std::find(world.bag.begin(), world.bag.end(), object) != world.bag.end(); }
    // A click on the object's hot spot with that parameter; every click answers 0.
    void Click(int object, int param) {
        mark = world.log.size();
        EXPECT_EQ(driver.click(object, param), 0) << object << " p " << param;
    }
    // A click on the object's hot spot with that index.
    void ClickAt(int object, int index, int x = 0, int y = 0) {
        mark = world.log.size();
        EXPECT_EQ(driver.leftUp(object, index, 0, x, y), 0) << object << " #" << index;
    }
    // The calls since the last event.
    std::vector<std::string> Made() const { return world.Since(mark); }
    // The same without the queries (reads of variables, the bag, sounds, positions).
    std::vector<std::string> Acts() const {
        std::vector<std::string> acts;
        for (const std::string& c : Made()) {
            const bool query = c.rfind("VarGet", 0) == 0 || c.rfind("Get", 0) == 0 || c.rfind("ObjIsTakFroBag", 0) == 0 ||
                               c.rfind("BagGetObj", 0) == 0 || c.rfind("BagIsIn", 0) == 0 ||
                               c.rfind("SouIsPla", 0) == 0 || c.rfind("SouKinIsPla", 0) == 0 ||
                               c.rfind("ObjPreGetImgPos", 0) == 0 || c.rfind("LocIsAct", 0) == 0;
            if (!query) acts.push_back(c);
        }
        return acts;
    }
    // The calls since the mark without any query, those about the actors (position, heading,
    // animation, contacts) and the running choice sequence included.
    std::vector<std::string> Done() const {
        std::vector<std::string> acts;
        for (const std::string& c : Acts())
            if (c.rfind("ActorGet", 0) != 0 && c.rfind("ActorIsInCol", 0) != 0 && c.rfind("SedGetAct", 0) != 0)
                acts.push_back(c);
        return acts;
    }
    // Sends one event through `send`, checks its answer and returns the calls it made (Done).
    template <class Send>
    std::vector<std::string> ActsAfter(Send send, int answer = 0) {
        mark = world.log.size();
        EXPECT_EQ(send(), answer);
        return Done();
    }
    // Starts a new stretch of calls to read with Made, Acts or Done.
    void Mark() { mark = world.log.size(); }
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Makes the location the only active one.
    void Show(int location) {
        world.active.clear();
        world.active.push_back(location);
    }
    bool Called(const std::string& call) const {
        const std::vector<std::string> made = Made();
        return std::find(made.begin(), made.end(), call) != made.end();
    }
    // The index among the calls since the last event of the first that starts with `prefix`, or -1.
    long At(const std::string& prefix) const {
        const std::vector<std::string> made = Made();
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
        return -1;
    }
    int Active() const {
        for (int id : world.active)
            if (world.locations.at(id).type == 1) return id;
        return 0;
    }

    FakeWorld world;
    ZoneDriver driver;
    size_t mark = 0;

private:
    int space_;
};
