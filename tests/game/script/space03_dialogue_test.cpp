// Space 3's dialogue-choice rules on the recording world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space03_fixture.h"

namespace {

using Space03Dialogue = Space03Rules;
using Calls = std::vector<std::string>;

// One world runs through the whole chain, so each step depends on the values set before it. Event
// 1/3019 first makes SedSta(3020), but once 30008 is 2 it leaves just the focus call for 5001.
TEST_F(Space03Dialogue, TheConversationsChain) {
    auto event = [&](int kind, int p2, int p3 = 0) { return On([&] { return driver.seduction(kind, p2, p3, 0); }); };
    EXPECT_EQ(event(1, 3019), 0);
    EXPECT_TRUE(Called("SedSta(3020)"));
    Set(30008, 2);
    event(1, 3019);
    EXPECT_EQ(Acts(), (Calls{"ObjPreSetAsyKeyFocOn(5001)"}));
    event(1, 3020);
    EXPECT_EQ(Acts(), (Calls{"SedSto()", "LocSetAct(30082,0)", "SedSta(3021)"}));
    Set(30020, 1);
    event(4, 30041);
    EXPECT_TRUE(Acts().empty());
    // The same event is sent twice to show that 30017 decides: at 2 nothing happens, at 0
    // SedReSta(3052) follows.
    Set(30017, 2);
    event(4, 30078);
    EXPECT_TRUE(Acts().empty());
    Set(30017, 0);
    event(4, 30078);
    EXPECT_EQ(Acts(), (Calls{"SedReSta(3052)"}));
    event(4, 30074);
    // 30008 has held 2 since the Set above, so this asks that the event leaves it there. 30021 at
    // 1 is the value that keeps handle code 21 locked in the door tests.
    EXPECT_EQ(V(30008), 2);
    EXPECT_EQ(V(30021), 1);
}

TEST_F(Space03Dialogue, LinesSetThePlayerWhereTheTalkGoesOn) {
    struct Case {
        int kind, line;
        Calls calls;
    };
    // Whole lists are compared, so an extra call or a changed order fails. 30010 and 30050 both
    // lead to 30014, but only the first places 5001 beforehand; an empty list means the line must
    // cause no act.
    const Case cases[] = {
        {8, 30024, {"ObjPreSetPos(5001,0,-662.1,181.9,-4.8)", "ObjPreSetOri(5001,0,174.5)", "LocSetAct(30079,0)"}},
        {8, 30028, {"LocSetAct(30081,0)"}},
        {8, 30005, {}},
        {16, 30010, {"ObjPreSetPos(5001,0,-663,181,-8.5)", "ObjPreSetOri(5001,0,173)", "LocSetAct(30014,0)"}},
        {16, 30050, {"LocSetAct(30014,0)"}},
        {16, 30083, {"ObjPreSho(35027)", "LocSetAct(30061,0)"}},
        {16, 30081, {"ObjPreHid(35027)"}},
        {16, 30078, {"ObjPreHid(35027)", "LocSetAct(30054,0)"}},
        {16, 30100, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(On([&] { return driver.seduction(c.kind, 0, c.line, 0); }), 0);
        EXPECT_EQ(Acts(), c.calls) << c.kind << " " << c.line;
    }
    On([&] { return driver.seduction(16, 0, 30074, 0); });
    EXPECT_TRUE(InBag(5042));
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400710)"));
    EXPECT_TRUE(Called("AccSetOn(30051)"));
}

TEST_F(Space03Dialogue, CodesLeadIntoTheirScenes) {
    On([&] { return driver.seduction(4, 30082, 0, 0); });
    EXPECT_TRUE(Called("MoviePlay(\"E03A03S01AN01C\",0,0)"));
    EXPECT_EQ(Made().back(), "ActorSeqPlay(5001,3516)");
    On([&] { return driver.seduction(4, 30068, 0, 0); });
    EXPECT_EQ(V(30022), 1);
    EXPECT_TRUE(Called("SedSta(3040)"));
    On([&] { return driver.seduction(2, 30051, 0, 0); });
    EXPECT_TRUE(InBag(5059));
}

}  // namespace
