// Space 1's action-button rules on the recording world: doors walked through or found locked by
// the icon and the story's state, close-up pages opened from their spots, and the story steps.
#include "space01_events_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Recorded when a rule takes the action icon away; a list without it means that the icon stayed.
constexpr const char* kHide = "ObjPreHid(5013)";
// The refusal of a locked door: the sound first, then the icon goes. Rows that look into the bag
// beforehand spell the same two calls out after the bag query.
const Calls kLocked{"SouPla(325,1)", kHide};

// Runs one action press at a time and compares the calls the rules leave on the recording world,
// in their exact order. Variables, bag and colliders set before a press survive into it, and what
// one press changes is still there for the next.
class Space01ActionTest : public Space01EventRules {
protected:
    // Icon 0 stands for no icon. The old icon is hidden first because some rules leave it showing.
    // Reset comes after the icon is set, so the hide and show calls made here don't appear in
    // Actions(). The driver returns 0 whether or not a rule acted.
    void Press(int area, int icon) {
        ActionIconHide();
        if (icon) ActionIconShow(icon);
        Reset();
        EXPECT_EQ(driver.action(area), 0);
    }
};

TEST_F(Space01ActionTest, DoorsOpenOnlyWithTheOpenIconAndByTheStory) {
    struct Case {
        int area, icon, progress;
        std::vector<int> bag;
        std::vector<std::pair<int, int>> bytes;
        Calls expected;
    };
    // Several doors are listed more than once to pin both sides of a condition. Door 10001 ignores
    // icons 0 and 2 without even the locked sound. Door 10007 with 5062 in the bag moves byte 2
    // from 5 to 11 and makes two story calls, but at 11 it only plays the walk. Door 10024 is no
    // simple threshold: it opens at progress 12 and 17, yet is locked at 16 and 18.
    const Case cases[] = {
        {10001, 1, 0, {}, {}, {"SetAutoCamerasOff()", "LocSetAct(10105,0)", kHide, "ActorSeqPlay(5001,1002)"}},
        {10001, 0, 0, {}, {}, {}},
        {10001, 2, 0, {}, {}, {}},
        {10004, 1, 0, {}, {}, kLocked},
        {10004, 1, 3, {}, {}, {kHide, "ActorSeqPlay(5001,1021)"}},
        {10006, 1, 0, {}, {}, {kHide, "ActorSeqPlay(5001,1024)"}},
        {10007, 1, 5, {5062}, {},
         {"BagIsInSedSta(5062)", kHide, "ActorSeqPlay(5001,1041)", "VarSetByte(2,11)", "EpiUseCal(1,4080100)",
          "EpiUseCal(1,4100100)"}},
        {10007, 1, 11, {5062}, {}, {"BagIsInSedSta(5062)", kHide, "ActorSeqPlay(5001,1041)"}},
        {10007, 1, 5, {}, {}, {"BagIsInSedSta(5062)", "SouPla(325,1)", kHide}},
        {10010, 1, 0, {}, {},
         {kHide, "AccSetOff(10010)", "AccSetOff(10073)", "SetAutoCamerasOff()", "ActorSeqPlay(5001,1072)",
          "LocSetAct(10102,0)"}},
        {10015, 1, 0, {}, {{42, 1}},
         {"EpiUseCal(1,4010901)", "ActorSetLookAtChar(5001,838860808)", "ActorSetLookAtChar(5030,838860801)", kHide,
          "SetAutoCamerasOff()", "LocSetAct(10103,0)", "ActorSeqPlay(5001,1091)"}},
        {10015, 1, 0, {}, {{43, 1}, {11, 1}},
         {kHide, "SetAutoCamerasOff()", "LocSetAct(10103,0)", "ActorSeqPlay(5001,1091)"}},
        {10015, 1, 0, {}, {{41, 2}}, kLocked},
        {10018, 1, 9, {}, {}, kLocked},
        {10018, 1, 10, {}, {}, {kHide, "ActorSeqPlay(5001,1101)"}},
        {10020, 1, 0, {}, {},
         {kHide, "AccSetOff(10162)", "LocSetAct(11001,0)", "ActorSeqPlay(5001,1104)", "ActorSeqPlay(5033,1994)"}},
        {10021, 1, 10, {}, {}, {kHide, "SetAutoCamerasOff()", "EpiUseCal(1,4011106)", "ActorSeqPlay(5001,1111)"}},
        {10021, 1, 10, {}, {{10063, 1}}, {kHide, "SetAutoCamerasOff()", "ActorSeqPlay(5001,1111)"}},
        {10021, 1, 19, {}, {}, {kHide, "SetAutoCamerasOff()", "ActorSeqPlay(5001,1111)"}},
        {10021, 1, 16, {}, {{10064, 1}}, kLocked},
        {10021, 1, 12, {}, {}, kLocked},
        {10024, 1, 12, {}, {}, {kHide, "SetAutoCamerasOff()", "LocSetAct(10103,0)", "ActorSeqPlay(5001,1121)"}},
        {10024, 1, 16, {}, {{10064, 2}}, {"SouPla(10110,1)"}},
        {10024, 1, 16, {}, {}, kLocked},
        {10024, 1, 17, {}, {}, {kHide, "SetAutoCamerasOff()", "LocSetAct(10103,0)", "SedSta(10485)"}},
        {10024, 1, 18, {}, {}, kLocked},
        {10030, 1, 0, {5063}, {}, {"BagIsInSedSta(5063)", kHide, "SetAutoCamerasOff()", "ActorSeqPlay(5001,7031)"}},
        {10030, 1, 0, {}, {}, {"BagIsInSedSta(5063)", "SouPla(325,1)", kHide}},
        {10032, 1, 0, {}, {}, {kHide, "ActorSeqPlay(5001,7034)"}},
    };
    for (const Case& c : cases) {
        // Set again for each row because a rule may move it, as door 10007 does.
        Set(kProgressByte, c.progress);
        // Clears what earlier rows left, such as byte 42 before the row that sets 43 and 11. A row
        // that uses another byte needs its id added here.
        for (int v : {11, 41, 42, 43, 10063, 10064}) Set(v, 0);
        for (const auto& [id, value] : c.bytes) Set(id, value);
        world.bag = c.bag;
        Press(c.area, c.icon);
        EXPECT_EQ(Actions(), c.expected) << c.area << " at progress " << c.progress;
    }
}

TEST_F(Space01ActionTest, Door10021KnocksWithoutTakingTheIconAway) {
    Set(kProgressByte, 16);
    // Fixes the random draw so that the sounds are predictable. Byte 10064 is not set here; with
    // it at 1, the table above expects the same door at progress 16 to be locked.
    world.randoms = {1};
    Press(10021, 1);
    EXPECT_EQ(Actions(), (Calls{"SouPla(381,1)", "SouPla(10144,1)"}));
    EXPECT_EQ(ActionIconType(), 1);
}

TEST_F(Space01ActionTest, Door10023WaitsForTheConversationAndMovesTheThingAwayWhateverTheIcon) {
    Set(10063, 1);
    Set(10065, 1);
    Press(10023, 1);
    EXPECT_EQ(Actions(), (Calls{kHide, "VarSetByte(10065,2)", "ActorSeqPlay(5001,1114)", "ObjPreSetPos(5032,0,0,-90,0)"}));
    // Without an icon the door part is skipped, but the position call still runs, so it does not
    // hang on the icon test.
    Press(10023, 0);
    EXPECT_EQ(Actions(), Calls{"ObjPreSetPos(5032,0,0,-90,0)"});
    // Byte 10063 is still 1, yet 10064 now wins: a sound replaces the walk and the icon is not
    // hidden.
    Set(10064, 1);
    Press(10023, 1);
    EXPECT_EQ(Actions(), (Calls{"SouPla(10157,1)", "ObjPreSetPos(5032,0,0,-90,0)"}));
    // While sequence 10485 runs, the rule stops before anything else, the position call included.
    world.sequence = 10485;
    Press(10023, 1);
    EXPECT_EQ(Actions(), Calls{});
}

TEST_F(Space01ActionTest, ActionSpotsOpenTheirClosePages) {
    struct Case {
        int area, icon;
        Calls expected;
    };
    // Where a spot acts, the icon goes before the page opens. Spot 10139 hides it even though no
    // page follows yet, whereas 10050 leaves everything untouched.
    const Case cases[] = {
        {10045, 2, {kHide, "LocSetAct(12001,0)"}},
        {10049, 3, {kHide, "LocSetAct(12003,0)"}},
        {10056, 0, {}},
        {10117, 2, {kHide, "LocSetAct(12082,0)"}},
        {10122, 2, {kHide, "LocSetAct(12087,0)"}},
        {10058, 2, {kHide, "SouPla(223,1)", "LocSetAct(12014,0)"}},
        {10072, 2, {kHide, "SetAutoCamerasOff()", "LocSetAct(12028,0)", "EpiUseCal(1,8010604)"}},
        {10082, 2, {kHide, "LocSetAct(12030,0)", "ObjSetAccOn(15076)"}},
        {10088, 2, {kHide, "LocSetAct(12041,0)", "ChoSetIdActOn(1400,1400101)", "Wait(100)", "SedSta(1400,1400101)"}},
        {10139, 2, {kHide}},  // the page waits for the machine
        {10146, 2, {kHide, "LocSetAct(12111,0)"}},
        {10050, 2, {}},  // the spot itself has no rule
    };
    for (const Case& c : cases) {
        Press(c.area, c.icon);
        EXPECT_EQ(Actions(), c.expected) << c.area;
    }
    // The same press on 10139 that only hid the icon in the table now opens page 12106.
    Set(10063, 1);
    Press(10139, 2);
    EXPECT_EQ(Actions(), (Calls{kHide, "LocSetAct(12106,0)"}));
    // Both hot spots of 15089 are turned off before one is turned on, so exactly one is left
    // whatever was on before: number 1 with 5052 in the bag, number 0 without it.
    world.bag = {5052};
    Press(10096, 2);
    EXPECT_EQ(Actions(), (Calls{kHide, "ObjSetAccOff(15089,0,1)", "ObjSetAccOn(15089,1,1)", "LocSetAct(12051,0)"}));
    world.bag.clear();
    Press(10096, 2);
    EXPECT_EQ(Actions(), (Calls{kHide, "ObjSetAccOff(15089,0,1)", "ObjSetAccOn(15089,0,0)", "LocSetAct(12051,0)"}));
}

TEST_F(Space01ActionTest, TheTwinSpots10159And10160OpenTheirPagesInTurn) {
    // Only one twin is on at a time, so the test starts with 10160 off. Each press turns its own
    // area off and the other on, which makes the next press open the other page.
    world.colliders[10160] = false;
    Press(10159, 2);
    EXPECT_EQ(world.Calls("LocSetAct"), Calls{"LocSetAct(12025,0)"});
    EXPECT_FALSE(world.colliders[10159]);
    EXPECT_TRUE(world.colliders[10160]);
    EXPECT_EQ(Var(10046), 0);
    EXPECT_EQ(world.Calls("SedSta"), Calls{"SedSta(1400,1400507)"});

    Press(10160, 2);
    // The look-at switches follow the areas, and byte 10046, still 0 after the first twin, becomes
    // 10 only here.
    EXPECT_EQ(Actions(), (Calls{kHide, "SouPla(10582,1)", "LocSetAct(12024,0)", "VarSetByte(10046,10)",
                                "AccSetOff(10160)", "AccSetOn(10159)", "AccSetLookAtOff(10160)",
                                "AccSetLookAtOn(10159)"}));
    EXPECT_TRUE(world.colliders[10159]);
    EXPECT_FALSE(world.colliders[10160]);
}

TEST_F(Space01ActionTest, StorySpots) {
    Press(10043, 0);  // no icon needed
    EXPECT_EQ(Actions(), (Calls{"AccSetOff(10043)", "LocSetAct(12004,0)", "ObjSetAccOff(15038,0,0)"}));
    Press(10044, 0);
    EXPECT_EQ(Actions(), (Calls{"AccSetOff(10044)", "LocSetAct(12003,0)", "ObjSetAccOn(15040,2,2)"}));
    // This spot answers to icon 6, not to 2. When it does, both characters get a sequence and the
    // icon is used up.
    Press(10070, 2);
    EXPECT_EQ(Actions(), Calls{});
    Press(10070, 6);
    EXPECT_EQ(world.Calls("ActorSeqPlay"), (Calls{"ActorSeqPlay(5030,11131)", "ActorSeqPlay(5001,11110)"}));
    EXPECT_EQ(ActionIconType(), 0);
    // Areas without an action rule stay silent even with the open icon. Area 10162 is among them
    // although door 10020 switches it off.
    for (int outside : {10000, 10162, 10180, 10190}) {
        Press(outside, 1);
        EXPECT_EQ(Actions(), Calls{}) << outside;
    }
}

}  // namespace
