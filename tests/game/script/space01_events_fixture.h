// Space 1 booted on the recording world for its walking and story-event rules: besides what the
// click fixture gives, the global story variables its rules read are defined as the global
// space defines them, the action icon is hidden, the space's script words are at their start
// values and the black screen fades are recorded.
#pragma once

#include <string>
#include <vector>

#include "game/script/aGameDef.h"
#include "space01_fixture.h"

class Space01EventRules : public Space01Rules {
protected:
    void SetUp() override;
    void TearDown() override;

    // The calls logged since the last Reset, without the queries (their answers are the world's).
    std::vector<std::string> Actions() const;
    // Forgets the log so far.
    void Reset() {
        world.log.clear();
        mark = 0;
    }
    long long Var(int id) const { return world.Var(id); }

    // "out 0.5" / "in 0.5" for every black fade, in order.
    static std::vector<std::string> fades;

private:
    aGameFadeHook savedFade_ = nullptr;
};
