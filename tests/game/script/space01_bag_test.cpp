// Space 1's inventory and per-frame rules on the recording world: the knife and the fruit, the
// recipe's line, the machine's switch, the slide viewer puzzle, and the cursor kept visible in
// the states that need it.
#include "space01_events_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Sends bag-use events and the per-frame callback to the script, then checks the bag, the
// variables and the recorded calls. The states of the machine and the slide viewer live in
// variables 10065 and 10025, which bag uses change and the frame rule reads. They outlast Reset,
// so the steps of the viewer test depend on their order, while the table tests set their state
// anew for each row.
class Space01BagTest : public Space01EventRules {
protected:
    void Use(int object, int held = 0) { EXPECT_EQ(driver.Send(&aZone::GameBag, aEvent(kCauseBag, object, held)), 0); }
};

TEST_F(Space01BagTest, TheKnifeCutsTheFruitWhicheverOfTheTwoIsHeld) {
    struct Case {
        int used, held;
        std::vector<int> bag;
    };
    // The knife 5131 turns 5090 into 5094 and 5086 into 5095, whichever of the pair is held. The
    // comparison respects order, so the new piece must stand at the end of the bag: 5131, 5090,
    // 5086 becomes 5131, 5086, 5094. The knife alone or the two fruits together change nothing.
    const Case cases[] = {
        {5131, 5090, {5131, 5086, 5094}}, {5090, 5131, {5131, 5086, 5094}}, {5131, 5086, {5131, 5090, 5095}},
        {5086, 5131, {5131, 5090, 5095}}, {5131, 0, {5131, 5090, 5086}},    {5090, 5086, {5131, 5090, 5086}},
    };
    for (const Case& c : cases) {
        // A cut uses up its fruit, so the bag is filled again for each row.
        world.bag = {5131, 5090, 5086};
        Reset();
        Use(c.used, c.held);
        EXPECT_EQ(world.bag, c.bag) << c.used << " with " << c.held;
    }
    world.bag = {5131, 5090};
    Reset();
    Use(5131, 5090);
    EXPECT_EQ(world.Calls("SouPla"), Calls{"SouPla(10627,1)"});
}

TEST_F(Space01BagTest, TheRecipePlaysItsLineOnItsPagesAndStopsIt) {
    Use(5077);
    EXPECT_EQ(Actions(), Calls{});  // not on its pages
    world.active = {12005};
    Use(5077);
    EXPECT_EQ(Actions(), (Calls{"ObjPreSho(15041)", "ObjSetAccOn(15041)", "SouPlaSubImm(10034,1)"}));
    world.active = {10101};
    Reset();
    Use(5077);  // playing: stopped wherever the player is
    EXPECT_EQ(Actions(), (Calls{"SouSto(10034,1024)", "ObjPreHid(15041)", "ObjSetAccOff(15041)"}));
}

TEST_F(Space01BagTest, TheMachineSwitchesBetweenItsStages) {
    struct Case {
        int before, after;
        Calls expected;
    };
    // Using the object toggles within the pairs 2 and 3, and 4 and 5. The odd stage shows 15106
    // and blocks actor 5001; the even one undoes both. Stages 0, 1 and 9 stay as they are, and the
    // held object is put back in each case.
    const Case cases[] = {
        {2, 3,
         {"ObjPreHid(5013)", "ObjPreSho(15106,0)", "ObjSetAccOn(15106,0,0)", "VarSetByte(10065,3)",
          "ActorBlocked(5001,1)", "SedSta(10516)", "BagResObj()"}},
        {3, 2, {"ActorBlocked(5001,0)", "ObjPreHid(15106)", "ObjSetAccOff(15106)", "VarSetByte(10065,2)", "BagResObj()"}},
        {4, 5,
         {"ActorBlocked(5001,1)", "ObjPreSho(15106,0)", "ObjSetAccOn(15106)", "VarSetByte(10065,5)", "BagResObj()"}},
        {5, 4, {"ActorBlocked(5001,0)", "ObjPreHid(15106)", "ObjSetAccOff(15106)", "VarSetByte(10065,4)", "BagResObj()"}},
        {0, 0, {"BagResObj()"}},
        {1, 1, {"BagResObj()"}},
        {9, 9, {"BagResObj()"}},
    };
    for (const Case& c : cases) {
        Set(10065, c.before);
        Reset();
        Use(5151);
        EXPECT_EQ(Var(10065), c.after);
        EXPECT_EQ(Actions(), c.expected) << c.before;
    }
}

TEST_F(Space01BagTest, TheGunActsOnceInView11102) {
    Use(5118);
    EXPECT_EQ(world.Calls("SouPla"), Calls{});
    world.active = {11102};
    Use(5118);
    EXPECT_EQ(world.Calls("SouPla"), Calls{"SouPla(10416,1)"});
    // View 11102 is still active, so only this variable can silence the second use. It is also the
    // one that ends the greeting in area 10139.
    Set(10063, 1);
    Reset();
    Use(5118);
    EXPECT_EQ(world.Calls("SouPla"), Calls{});
}

TEST_F(Space01BagTest, TheSlideViewerTakesTheThreeSlidesUntilThePassageOpens) {
    world.bag = {5114, 5115, 5116, 5117};
    Use(5114);  // before the arrival scene: nothing
    EXPECT_EQ(Var(10025), 0);
    // This passes the first condition but leaves the view unset, so each condition is tested
    // separately.
    Set(10062, -100);
    Use(5114);  // nor outside its views
    EXPECT_EQ(Var(10025), 0);

    world.active = {10803};
    Use(5115);  // a slide while the viewer is closed stays held
    EXPECT_EQ(world.bag.size(), 4u);
    Use(5114);
    EXPECT_EQ(Var(10025), 1);
    EXPECT_TRUE(world.Shown(15094, 0));
    EXPECT_EQ(world.Calls("BagResObj"), Calls{});  // the viewer stays held

    Use(5115);
    EXPECT_EQ(Var(10021), 1);
    EXPECT_TRUE(world.Shown(15094, 1));
    EXPECT_EQ(world.bag, (std::vector<int>{5114, 5116, 5117}));

    // Closing hides the slide's picture but keeps variable 10021, from which the next opening
    // shows the slide again.
    Use(5114);  // closed again, and opened showing the slide already in
    EXPECT_EQ(Var(10025), 0);
    EXPECT_FALSE(world.Shown(15094, 1));
    Reset();
    Use(5114);
    EXPECT_EQ(Actions(), (Calls{"ObjPreHid(5013)", "ObjSetAccOn(15094)", "ObjPreSho(15094,0)", "VarSetByte(10025,1)",
                                "ObjPreSho(15094,1)"}));

    Use(5117);
    EXPECT_EQ(Var(10025), 1);  // slide 4 is not needed, but slide 2 is
    Reset();
    Use(5116);
    const Calls actions = Actions();
    const Calls completion{"AccSetOn(10071)",  "AccSetOff(10034)",    "SouPla(379,1)",
                           "LocSetAct(10801,0)", "AccSetOff(10014)",  "AccSetOff(10106)",
                           "CurSetSho(0)",     "ObjPreSho(15095,0)", "ObjSetAccOff(15094)",
                           "ObjPreHid(15094)", "VarSetByte(10025,0)", "BagResObj()"};
    // This has to stop the test: with fewer calls than the twelve expected, the subtraction below
    // would step before the start of the vector. Only the tail is compared, because inserting the
    // slide may record calls of its own first.
    ASSERT_GE(actions.size(), completion.size());
    EXPECT_EQ(Calls(actions.end() - static_cast<long>(completion.size()), actions.end()), completion);
    EXPECT_EQ(world.bag, std::vector<int>{5114});
    // Collider 10071 is the camera change that in turn switches on the one-shot passage 10180.
    EXPECT_TRUE(world.colliders[10071]);

    // With the viewer closed the check does nothing.
    Reset();
    Use(5131);
    EXPECT_EQ(Actions(), Calls{});
}

TEST_F(Space01BagTest, TheFrameKeepsTheCursorVisibleWhileAStateNeedsIt) {
    struct Case {
        int machine, viewer;
        bool view12001;
        size_t shows;
    };
    // Each reason makes its own call and they are not merged: stage 5, an open viewer and view
    // 12001 together give three. The even stages 2 and 4 give none.
    const Case cases[] = {
        {0, 0, false, 0}, {2, 0, false, 0}, {4, 0, false, 0}, {3, 0, false, 1},
        {5, 0, false, 1}, {0, 1, false, 1}, {0, 0, true, 1},  {5, 1, true, 3},
    };
    for (const Case& c : cases) {
        Set(10065, c.machine);
        Set(10025, c.viewer);
        world.active = c.view12001 ? std::vector<int>{12001} : std::vector<int>{10201};
        // The icon is up before each frame, so the last check can tell that view 12001 takes it
        // down and the other states leave it.
        ActionIconShow(2);
        Reset();
        EXPECT_EQ(driver.frame(), 0);
        EXPECT_EQ(world.Calls("CurSetSho"), Calls(c.shows, "CurSetSho(1)"));
        EXPECT_EQ(ActionIconType(), c.view12001 ? 0 : 2);
    }
}

}  // namespace
