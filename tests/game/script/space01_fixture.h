// Space 1 booted on the recording world.
#pragma once

#include "game/script/01/aGameZoneRules_01.h"
#include "zone_rules_fixture.h"

class Space01Rules : public ZoneRulesTest {
protected:
    Space01Rules() : ZoneRulesTest(new aGameZone_01, 1) {}
    void ResetWords() override { space01::ResetScriptIntegers(); }
};
