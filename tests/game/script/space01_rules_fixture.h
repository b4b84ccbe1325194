// Space 1 booted on the recording world, with the global story variables its rules read defined
// as the global space defines them, the action icon hidden, the space's script words at their
// start values and the screen fades recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_world.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/aGameDef.h"
#include "zone_driver.h"

class Space01Rules : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The calls logged since the last Reset, without the queries (their answers are the world's).
    std::vector<std::string> Actions() const;
    // Forgets the log so far.
    void Reset() { world.log.clear(); }
    // Sets a defined variable, keeping its type.
    void Set(int id, long long value) { world.variables[id].value = value; }
    long long Var(int id) const { return world.Var(id); }

    FakeWorld world;
    ZoneDriver driver{nullptr, new aGameZone_01};
    // "out 0.5" / "in 0.5" for every black fade, in order.
    static std::vector<std::string> fades;

private:
    aGameFadeHook savedFade_ = nullptr;
};
