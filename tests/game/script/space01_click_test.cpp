// Space 1's click callback: the common ending, the back band over every view state, the
// overlay picture, and the lounge's rules (the bottle exchange and the drinks for the bird).
#include "space01_fixture.h"

namespace {

using Space01Click = Space01Rules;

TEST_F(Space01Click, EveryClickPutsTheHeldObjectBackAndPassesTheEventOn) {
    // Objects of no rule family, an unknown parameter, the global and 3D objects.
    for (int object : {15029, 15057, 15082, 15105, 15124, 5010, 15002}) {
        Hold(5085);
        ClickAt(object, 0);
        EXPECT_EQ(Made(), std::vector<std::string>{"BagResObj()"}) << object;
        EXPECT_EQ(world.held, 0) << object;
        EXPECT_TRUE(InBag(5085)) << object;
    }
    // A rule that does not use the held object only puts it back as well.
    Hold(5085);
    Click(15030, 0);
    EXPECT_EQ(world.held, 0);
    EXPECT_EQ(Made().back(), "BagResObj()");
    // No hot spot: the index counts as -1 and no row answers.
    ClickAt(15036, -1);
    EXPECT_EQ(Made(), std::vector<std::string>{"BagResObj()"});
}

TEST_F(Space01Click, TheBackBandClosesTheOpenThingFirstAndLeavesOnlyFromStatesWithoutOne) {
    struct Case {
        int state;
        bool leaves;
        int stateAfter;
        const char* telling;  // a call the state's closing makes
    };
    const Case cases[] = {
        {1, false, 0, "SouPla(224,1)"},          {2, false, 1, "ObjSetAccOn(15042,0,0)"},
        {4, false, 1, "ObjSetAccOn(15042,4,5)"}, {5, true, 5, "ObjSetAccOn(15048,1,2)"},
        {6, false, 1, "ObjSetAccOff(15042,11,12)"}, {7, false, 1, "ObjPreHid(15043,14)"},
        {8, false, 0, "ObjSetAccOn(15051,0,0)"}, {9, false, 0, "ObjSetAccOn(15053,0,0)"},
        {10, true, 10, "SouPla(10581,1)"},       {11, true, 0, "ObjSetAccOff(15089,5,11)"},
        {12, false, 10, "ObjSetAccOn(15089,9,9)"}, {13, false, 10, "ObjSetAccOn(15089,8,8)"},
        {14, true, 0, "ObjSetAccOn(15091,0,0)"}, {15, true, 0, "SouPla(10583,1)"},
        {16, false, 14, "LocSetAct(12059)"},     {0, true, 0, "TimSto(108)"},
        {3, true, 3, "TimSto(108)"},             {17, true, 17, "TimSto(108)"},
    };
    for (const Case& c : cases) {
        Set(10046, c.state);
        Set(10079, 10203);
        Set(10054, 0);
        Set(10045, 0);
        Click(15125, 0);
        EXPECT_EQ(Called("LocSetAct(10203,0)"), c.leaves) << c.state;
        EXPECT_EQ(V(10046), c.stateAfter) << c.state;
        EXPECT_TRUE(Called(c.telling)) << c.state << " " << c.telling;
    }
    // Leaving stops the hover lines and the slide timer before going back.
    Set(10046, 0);
    Click(15125, 0);
    EXPECT_LT(At("SouSto(10089,1024)"), At("LocSetAct(10203,0)"));
    EXPECT_GE(At("SouSto(10007,1024)"), 0);
    EXPECT_EQ(Active(), 10203);
}

TEST_F(Space01Click, LeavingTheStudyTakesBackTheBoxesObjectsAfterClosingDrawerAndPaper) {
    for (int o = 5104; o <= 5113; ++o) world.bag.push_back(o);
    Set(10046, 2);
    Set(10079, 10203);
    world.active = {12010};
    Click(15125, 0);  // the paper closes
    EXPECT_EQ(V(10046), 1);
    EXPECT_EQ(Active(), 12010);
    Click(15125, 0);  // the drawer closes; the way back is the study
    EXPECT_EQ(V(10046), 0);
    EXPECT_EQ(V(10079), 10302);
    EXPECT_EQ(Active(), 12010);
    EXPECT_EQ(world.bag.size(), 10u);
    Click(15125, 0);  // and the page is left
    EXPECT_EQ(Active(), 10302);
    EXPECT_TRUE(world.bag.empty());
    EXPECT_EQ(V(10033), 0);
    EXPECT_TRUE(Called("ObjSetAccOn(15046)"));
}

TEST_F(Space01Click, APendingFlagOrAnOpenDocumentKeepsThePage) {
    Set(10079, 10203);
    world.active = {12080};
    Set(10054, 3);
    Click(15125, 0);
    EXPECT_EQ(V(10057), 1);
    EXPECT_EQ(V(10054), 0);
    EXPECT_EQ(Active(), 12080);

    Set(10045, 1);
    Click(15125, 0);
    EXPECT_EQ(V(10045), 0);
    EXPECT_TRUE(Called("ObjSetAccOn(15099,14,15)"));
    EXPECT_EQ(Active(), 12080);
    Click(15125, 0);
    EXPECT_EQ(Active(), 10203);
}

TEST_F(Space01Click, TheOverlayClosesWithTheCursorOnlyWhileTheSlideViewerIsOpen) {
    Set(10025, 1);
    world.Find(15094)->presentations.at(0).shown = true;
    ClickAt(15094, 0);
    EXPECT_EQ(V(10025), 0);
    EXPECT_FALSE(world.Shown(15094, 0));
    EXPECT_TRUE(Called("CurSetSho(0)"));
    ClickAt(15094, 0);
    EXPECT_EQ(Acts(), (std::vector<std::string>{"ObjSetAccOff(15094)", "BagResObj()"}));
}

TEST_F(Space01Click, TakingABottlePutsTheHeldOneBackFirst) {
    // Bottle 0 taken, then bottle 3 while bottle 0 is held.
    ClickAt(15036, 0);
    EXPECT_EQ(V(10007), 0);
    EXPECT_TRUE(InBag(5125));
    EXPECT_TRUE(world.Shown(15036, 0));
    EXPECT_TRUE(world.HotSpotOn(15036, 5));
    ClickAt(15036, 3);
    EXPECT_EQ(V(10007), 3);
    EXPECT_FALSE(world.Shown(15036, 0));
    EXPECT_TRUE(world.HotSpotOn(15036, 0));
    EXPECT_FALSE(world.HotSpotOn(15036, 5));
    EXPECT_TRUE(world.HotSpotOn(15036, 8));
    EXPECT_FALSE(InBag(5125));
    EXPECT_TRUE(InBag(5126));

    // Bottle 1 gives the bottle and its stopper; put back, it stands without the stopper.
    ClickAt(15036, 1);
    EXPECT_EQ(V(10007), 1);
    EXPECT_FALSE(InBag(5126));
    EXPECT_EQ(At("BagAdd(5128,1)") + 2, At("BagAdd(5119,1)"));
    ClickAt(15036, 6);
    EXPECT_EQ(V(10007), 6);
    EXPECT_TRUE(world.Shown(15036, 5));
    EXPECT_FALSE(InBag(5128));
    EXPECT_TRUE(InBag(5119));
    EXPECT_TRUE(world.HotSpotOn(15036, 1));

    // Putting back bottle 0 removes every bottle object the bag holds.
    ClickAt(15036, 0);
    world.bag.push_back(5127);
    ClickAt(15036, 5);
    for (int o : {5125, 5126, 5127, 5128}) EXPECT_FALSE(InBag(o)) << o;
}

TEST_F(Space01Click, TheCabinetPassageWithABottleHeldLeavesTheTurnToTheTimer) {
    ClickAt(15036, 2);
    world.active = {12008};
    ClickAt(15035, 1);
    EXPECT_EQ(Active(), 12008);
    EXPECT_TRUE(world.timers.count(110));
    EXPECT_EQ(V(10007), 6);
    EXPECT_FALSE(InBag(5127));
    // Without a bottle it goes to the other half at once.
    ClickAt(15035, 1);
    EXPECT_EQ(Active(), 12009);
    EXPECT_EQ(world.Var(10079), 12001);
}

TEST_F(Space01Click, TheBirdAnswersTheDrinksFromTheSecondOn) {
    struct Pour {
        int held;
        bool birdSound;     // one of 382-384
        const char* animation;  // the bird's, or "" for none
        bool drunkSound;
        int pouredAfter;
    };
    const Pour pours[] = {
        {5125, false, "", false, 1},
        {5127, true, "ObjPreSet3DAni(5032,0,822083784,1)", false, 2},
        {5123, false, "ObjPreSet3DAni(5032,0,822083784,1)", false, 2},  // the ice counts no drink
        {5126, true, "ObjPreSet3DAni(5032,0,822083784,1)", false, 3},
        {5128, true, "ObjPreSet3DAni(5032,0,822083785,1)", true, 4},
        {5123, false, "ObjPreSet3DAni(5032,0,822083785,1)", true, 4},
    };
    world.randoms = {0, 1, 2, 0};
    for (const Pour& p : pours) {
        Hold(p.held);
        ClickAt(15037, 1);
        EXPECT_EQ(V(10006), p.pouredAfter) << p.held;
        const bool bird = At("SouPla(382,1)") >= 0 || At("SouPla(383,1)") >= 0 || At("SouPla(384,1)") >= 0;
        EXPECT_EQ(bird, p.birdSound) << p.pouredAfter;
        if (*p.animation) { EXPECT_TRUE(Called(p.animation)) << p.pouredAfter; }
        else EXPECT_EQ(At("ObjPreSet3DAni"), -1) << p.pouredAfter;
        EXPECT_EQ(Called("SouPla(10129,1)"), p.drunkSound) << p.pouredAfter;
        EXPECT_EQ(world.held, 0);
    }
    EXPECT_FALSE(InBag(5123));
    EXPECT_TRUE(InBag(5125));  // the bottles stay in the bag
    // The first ice before any drink only plays its line.
    Set(10006, 0);
    Hold(5123);
    ClickAt(15037, 1);
    EXPECT_TRUE(Called("SouPla(10128,1)"));
    // Nothing held: nothing at all.
    ClickAt(15037, 1);
    EXPECT_EQ(Acts(), std::vector<std::string>{"BagResObj()"});
}

TEST_F(Space01Click, TheThingsOnTheTableAreUsedOnceAndTheBirdLineFollowsTheProgress) {
    for (int progress : {0, 1}) {
        Set(2, progress);
        Click(15028, 1);
        EXPECT_TRUE(Called("MoviePlay(\"A01_YOL_E01\",0,0)")) << progress;
        EXPECT_LT(At("SouPlaImm(378,1)"), At("SouPlaImm(359,1)"));
        EXPECT_EQ(Called("ObjPreSet3DAni(5032,0,822083781,1)"), progress == 1);
    }
    Click(15028, 2);
    EXPECT_TRUE(InBag(5090));
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(world.Shown(15028, p)) << p;
        EXPECT_FALSE(world.HotSpotOn(15028, p)) << p;
    }
    // The sideboard: the tin is taken once and shown gone on opening again.
    ClickAt(15040, 1);
    EXPECT_EQ(V(10008), 1);
    EXPECT_TRUE(InBag(5085));
    ClickAt(15040, 2);
    EXPECT_TRUE(Called("ObjPreSho(15040,1)"));
    EXPECT_FALSE(world.HotSpotOn(15040, 1));
    ClickAt(15040, 0);
    EXPECT_TRUE(Called("AccSetOn(10044)"));
    EXPECT_EQ(Active(), 10203);
}

}  // namespace

namespace {

// Every hot-spot parameter and index that a click rule names is declared by the set-up on its
// object, so no rule waits for a hot spot that is never there.
TEST_F(Space01Click, EveryParameterAndIndexTheRulesNameIsDeclared) {
    struct Params {
        int object;
        std::vector<int> params;
    };
    const Params byParam[] = {
        {15028, {0, 1, 2}}, {15041, {1}},
        {15042, {11, 12, 13, 21, 22, 23, 24, 25, 26, 27, 31, 32, 33, 41, 42, 43}},
        {15043, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {15045, {0, 1, 2, 3, 4, 5, 6, 7, 10}},  // its photo row also names 8 and 9, which no hot spot carries
        {15046, {0}}, {15047, {0, 1, 2}}, {15048, {0, 1, 2}}, {15050, {0, 2}}, {15051, {0}}, {15052, {0}},
        {15053, {0, 1}}, {15081, {0}}, {15056, {0, 1, 2, 3}}, {15069, {1}}, {15070, {0, 1, 2, 3, 4, 5}},
        {15071, {1}}, {15085, {2, 3, 5, 6}}, {15088, {1, 2, 3, 4, 5, 6}},
        {15096, {0, 1, 2, 3, 4, 11, 30, 31, 32, 33, 40, 41, 42, 43}}, {15097, {0, 1, 2, 3, 4, 5, 6, 7}},
        {15098, {0, 1, 2}}, {15076, {0, 1, 2}}, {15089, {1, 2, 3, 4, 5, 8, 9, 12, 13, 14}}, {15091, {0, 1}},
        {15092, {0, 1, 2, 3, 4, 6}}, {15099, {1, 2, 3, 4, 6, 8, 15, 16}}, {15100, {0}}, {15101, {0, 1}},
        {15103, {1, 2, 3, 4}}, {15104, {0, 1, 2, 4, 5}}, {15107, {0, 1, 3, 4}}, {15108, {0, 1}},
        {15109, {2, 3}}, {15112, {0}}, {15106, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Params& o : byParam)
        for (int p : o.params) EXPECT_GE(world.HotSpotWithParam(o.object, p), 0) << o.object << " p " << p;
    struct Count {
        int object;
        size_t hotSpots;
    };
    const Count byIndex[] = {{15032, 2}, {15033, 2}, {15034, 2}, {15035, 4}, {15036, 10}, {15037, 2},
                             {15038, 15}, {15039, 9}, {15040, 3}, {15044, 5}, {15082, 7}, {15086, 6}};
    for (const Count& c : byIndex) EXPECT_GE(world.Find(c.object)->hotSpots.size(), c.hotSpots) << c.object;
}

}  // namespace

namespace {

TEST_F(Space01Click, TheLockedThingsStartLocked) {
    struct Case {
        int object;
        int firstOff, lastOff;  // the hot spots off at the start; the others on
    };
    const Case cases[] = {{15042, 0, 15}, {15043, 8, 11}, {15106, 0, 9}, {15036, 5, 9}, {15088, 0, 5}};
    for (const Case& c : cases) {
        const FakeWorld::Object* o = world.Find(c.object);
        ASSERT_NE(o, nullptr);
        for (size_t k = 0; k < o->hotSpots.size(); ++k) {
            const bool off = static_cast<int>(k) >= c.firstOff && static_cast<int>(k) <= c.lastOff;
            EXPECT_EQ(world.HotSpotOn(c.object, static_cast<int>(k)), !off) << c.object << "#" << k;
        }
    }
}

}  // namespace
