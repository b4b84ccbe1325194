// Space 3 booted on the recording world.
#pragma once

#include "game/script/03/aGameZone_03.h"
#include "zone_rules_fixture.h"

class Space03Rules : public ZoneRulesTest {
protected:
    Space03Rules() : ZoneRulesTest(new aGameZone_03, 3) {}
};
