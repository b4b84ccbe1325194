// Space 4, the sets with the crane, on the recording world: what its set-up declares and how its
// rules answer pointer, collider, action, timer, actor and frame events.
#include <cstdio>
#include <map>
#include <set>

#include "game/script/04/aGameZone_04.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "platform/kernel/time.h"
#include "zone_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using namespace space04;

// Checks space 4 in two halves: the declarations its set-up logged, and the calls its rules make
// for single events. The content tests search the whole log by position, while the rule tests set
// the mark and compare what was logged after it. The fixture also swaps the global fade hook for
// one that notes fades in a list, because they don't show in the log. The rules pass their state
// on through script variables, above all 40006 for the lever's story and 40008 for the frame
// watch, and many tests set these by hand to start in the middle of a scene.
class Space04Test : public ZoneRulesTest {
protected:
    Space04Test() : ZoneRulesTest(new aGameZone_04, 4) {}
    // Part of the space's state, such as space04::probe, is held in namespace variables and not in
    // the world, so a new world alone would not clear it.
    void ResetWords() override { ResetScriptWords(); }
    void SetUp() override {
        ZoneRulesTest::SetUp();
        ActionIconHide();
        // The list is static and keeps the fades of the test before.
        fades.clear();
        savedFade_ = gGameFade;
        // The lambda captures nothing, so it can't reach the fixture object and writes to the
        // static list instead. With %g a fade of 1.0 second is noted as "in 1".
        gGameFade = [](bool out, float seconds) {
            char text[32];
            std::snprintf(text, sizeof text, "%s %g", out ? "out" : "in", seconds);
            fades.push_back(text);
        };
        Set(AVAR_PROGRESS, 0);
        Set(13, 0);
        // The mark is moved once more, so that the set-up and the two assignments above don't
        // count as answers to a test's first event.
        mark = world.log.size();
    }
    void TearDown() override {
        gGameFade = savedFade_;
        // The manual clock is not part of the fixture, so it is switched off after each test, also
        // where it was not used; otherwise time would stand still for the tests that follow.
        platform::testing::UseManualClock(false);
        ZoneRulesTest::TearDown();
    }

    // The locations each presentation of a light object lights, read from the set-up's calls.
    std::map<int, std::set<int>> LitLocations(int object) const {
        // Several bindings of one presentation add up in its set, and a location named twice
        // counts once. A presentation without a binding has no entry, so size() counts the bound
        // ones.
        std::map<int, std::set<int>> lit;
        for (const std::string& c : world.log) {
            int o, p, layer, first, last, ignored;
            // sscanf answers how many numbers it read, and that tells the forms apart. The form
            // with five numbers must be tried before the one with four: the shorter pattern also
            // reads four numbers from a range call and would take it for a single location. The
            // layer stands before the locations in ObjPreAddFX but behind them in ObjPreAddLoc.
            if (std::sscanf(c.c_str(), "ObjPreAddFX(%d,%d,%d,%d,%d,%d)", &o, &p, &layer, &first, &last, &ignored) == 6 ||
                std::sscanf(c.c_str(), "ObjPreAddLoc(%d,%d,%d,%d,%d)", &o, &p, &first, &last, &layer) == 5) {
                if (o == object)
                    for (int l = first; l <= last; ++l) lit[p].insert(l);
            } else if (std::sscanf(c.c_str(), "ObjPreAddLoc(%d,%d,%d,%d)", &o, &p, &first, &layer) == 4 && o == object) {
                lit[p].insert(first);
            }
        }
        return lit;
    }

    static Calls fades;

private:
    aGameFadeHook savedFade_ = nullptr;
};
Calls Space04Test::fades;

// Both ends belong to the range: Range(40008, 40017) holds ten locations. If first is above last,
// the set is empty.
std::set<int> Range(int first, int last) {
    std::set<int> out;
    for (int l = first; l <= last; ++l) out.insert(l);
    return out;
}

// ---- content

TEST_F(Space04Test, ViewsAndPagesAreDeclaredBeforeTheRangesThatBindTheSharedThings) {
    const Calls views = world.Calls("AddLoc");
    ASSERT_EQ(views.size(), 25u);
    // Location 40006 is not declared, though page 49601 below uses the picture a04s01c06.
    for (int gone : {40006, 40022, 40023, 40024}) EXPECT_EQ(world.locations.count(gone), 0u) << gone;
    EXPECT_EQ(world.locations.at(40001).background, "a04s01c01.eki");
    EXPECT_EQ(world.locations.at(40001).camera, "a04s01c01");
    EXPECT_EQ(world.locations.at(40029).camera, "a04s01c29");
    EXPECT_EQ(world.locations.at(49601).background, "a04s01c06.bmp");
    EXPECT_EQ(world.locations.at(49600).background, "a04s01p01.eki");
    for (int page : {40000, 49599, 49999}) EXPECT_EQ(world.locations.at(page).background, "") << page;
    // Collision space 2 and its layers come after the boundary pages, before the views.
    EXPECT_LT(world.IndexOf("AddPuz(49999"), world.IndexOf("SetColSpa(2)"));
    EXPECT_LT(world.IndexOf("ColSetLayOn(2,40110)"), world.IndexOf("AddLoc(40001"));
    // Every binding over a range comes after the last location of that range.
    const long lastLocation = world.IndexOf("AddPuz(49601");
    for (const char* binding : {"AccAddLoc(5010,0,10000,40000,49999)", "LocAddGloSed(40000,49999,65555)",
                                "ObjPreAddLoc(5026,0,40000,49999,65535)", "LocAddGloBej(40000,49599,10000)",
                                "LocAddGloAni(40000,49599,10000)"})
        EXPECT_GT(world.IndexOf(binding), lastLocation) << binding;
    EXPECT_GT(world.IndexOf("LocAddGloAni"), world.LastIndexOf("ActorSeqAdd"));
}

TEST_F(Space04Test, LightsShineExactlyInTheirRowsLocationsAndThreeAreNeverShown) {
    const auto l45019 = LitLocations(45019), l45021 = LitLocations(45021), l45020 = LitLocations(45020);
    EXPECT_EQ(l45019.size(), 18u);
    EXPECT_EQ(LitLocations(45018).size(), 1u);
    EXPECT_EQ(l45021.size(), 3u);
    EXPECT_EQ(l45020.size(), 13u);
    // With the loop below, the first row comes to 2 + 10 = 12 locations.
    std::set<int> first = Range(40002, 40003), second = {40002, 40004, 40005, 40010};
    for (int l : Range(40008, 40017)) first.insert(l);
    EXPECT_EQ(l45019.at(0), first);
    EXPECT_EQ(l45019.at(2), second);
    EXPECT_EQ(l45021.at(2), (std::set<int>{40012, 40014, 40016}));
    // The expected set holds 40001 and three blocks of four, 13 locations in all. The first pair
    // in the list names its type, which lets the other two be written as bare braces.
    std::set<int> wide = {40001};
    for (auto r : {std::pair{40004, 40007}, {40018, 40021}, {40026, 40029}})
        for (int l : Range(r.first, r.second)) wide.insert(l);
    EXPECT_EQ(LitLocations(45018).at(0), wide);
    // Rows 12, 15 and 16 stay hidden although the map above counts 18 bound rows, so having
    // locations doesn't mean that a row is shown.
    for (int p = 0; p < 18; ++p) EXPECT_EQ(world.Shown(45019, p), p != 12 && p != 15 && p != 16) << p;
    // The objects are made just before their first light; the working record carries the values.
    EXPECT_LT(world.IndexOf("AddObj(45019,0)"), world.IndexOf("AddObj(45018,0)"));
    EXPECT_LT(world.IndexOf("AddObj(45018,0)"), world.IndexOf("AddObj(45021,0)"));
    // back() takes the effect added last to the presentation, in case it has more than one.
    EXPECT_EQ(world.objects.at(45020).presentations[12].effects.back().range, 141.0f);
}

TEST_F(Space04Test, TheTunedLightTheLivePanelAndTheMarkerFollowTheSharedValues) {
    EXPECT_EQ(dMag.targetObject, 45015);
    EXPECT_TRUE(world.Shown(45015, 0));
    const aVisObjFXRecord& tuned = world.objects.at(45015).presentations[0].effects.back();
    // The light is compared with the shared record and not with fixed numbers, so a change to the
    // tuning values alone doesn't break the test.
    EXPECT_EQ(tuned.colour1[1], dMag.ColorDiffuse[DCLevel]);
    EXPECT_EQ(tuned.range, dMag.Range);
    // The panel's rows answer drags although nothing of it shows.
    for (int row = 0; row < 16; ++row) {
        EXPECT_TRUE(world.HotSpotOn(45014, row)) << row;
        EXPECT_FALSE(world.Shown(45014, row)) << row;
    }
    EXPECT_FALSE(world.Shown(45013, 0));
    EXPECT_NE(world.IndexOf("ObjPreAddTxt(45013,0,\">\",10,70,1000001,0,255,0,-1,-1,-1,65535,40000,49599)"), -1);
    EXPECT_TRUE(world.Shown(45016, 0));
    EXPECT_GT(world.IndexOf("AddObj(45016,0)"), world.LastIndexOf("AccAddDat"));
}

TEST_F(Space04Test, ObjectsCollidersSoundsAndVariablesStartAsDeclared) {
    EXPECT_TRUE(world.HotSpotOn(45017, 0));
    EXPECT_NE(world.IndexOf("ObjAccSetKey(45017,0,-2)"), -1);
    EXPECT_TRUE(world.HotSpotOn(45001, 0));
    for (int o : {45002, 45004, 45005, 45006, 45008, 45009, 45010}) EXPECT_FALSE(world.Shown(o, 0)) << o;
    // The 28 colliders are counted over the whole set-up; a new collider in the space needs this
    // number raised.
    EXPECT_EQ(world.Calls("AccAddDat").size(), 28u);
    for (int c : {40013, 40014, 40017, 40018, 40019}) EXPECT_FALSE(world.colliders.at(c)) << c;
    EXPECT_NE(world.IndexOf("AddAccSph(40020,17,2,203.85,193.8,-34.01,1)"), -1);
    // The ambience plays everywhere, the crane engine in nine places.
    EXPECT_EQ(world.Calls("AddSouLoc").size(), 9u + 25u + 1u);
    EXPECT_NE(world.IndexOf("AddSouLoc(49601,198,2,85,0,0,0,0)"), -1);
    EXPECT_NE(world.IndexOf("AddSouLoc(40005,40013,2,100,1,0,0,0)"), -1);
    EXPECT_EQ(world.sounds.at(40009), "E03_Rob_1000.mp3");
    for (int v : {40002, 40006, 40004, 40005, 40008, 40007}) EXPECT_EQ(V(v), 0) << v;
    // This variable holds the state of the frame watch. It takes values such as 4050, which don't
    // fit into a byte, so its type matters.
    EXPECT_EQ(world.variables.at(40008).type, 2);
    EXPECT_EQ(std::string(driver.Space()->GetImageName(40000)), "");
}

// ---- rules

TEST_F(Space04Test, TheLeverIsPulledOnceAndTheStripLeadsBackToTheRememberedView) {
    // The click also takes the strip 45017 out of use; the last frame of the lever's animation
    // gives it back. Variable 40006 becomes 1, which the action at collider 40031 asks for later.
    ClickAt(45001, 0);
    EXPECT_EQ(Done(), (Calls{"ObjSetAccOff(45001)", "ObjSetAccOff(45017)", "ObjPreSho(45001)", "ObjPreSho(45009)",
                             "ObjPreSho(45005)", "ObjPreHid(45006)", "VarSetByte(40006,1)", "SouPla(343,1)"}));
    ClickAt(45001, 0);
    EXPECT_EQ(Done(), Calls{});
    // The remembered view is stored as its distance from 40000, so 5 leads back to 40005.
    Set(40002, 5);
    mark = world.log.size();
    EXPECT_EQ(driver.leftUp(45017, 0, 49601), 0);
    EXPECT_EQ(Done(), (Calls{"SouPla(344,1)", "ObjPreSetOri(5001,0,65)", "LocSetAct(40005,0)"}));
    // The byte is read as a signed value.
    Set(40002, 0xFF);
    mark = world.log.size();
    driver.leftUp(45017, 0, 49600);
    EXPECT_EQ(Done(), Calls{"LocSetAct(39999,0)"});
}

TEST_F(Space04Test, StillInsideReportsCloserThanAQuarterSecondAreDropped) {
    // The clock is set by hand, so the edge can be hit exactly. The first report comes at 10000,
    // the one at 10249 is dropped and the one at 10250 gets through. The dropped report must not
    // restart the wait, or the last one would be just 1 ms behind it.
    platform::testing::UseManualClock(true, 10000);
    driver.collider(40020, 4, 5029);  // another mover's report still counts as the last one
    platform::testing::AdvanceClock(249);
    // The accepted report clears this word, so its value tells as well whether the rule ran.
    space04::probe = 1;
    Mark();
    driver.collider(40014, 4);
    EXPECT_EQ(Done(), Calls{}) << "dropped";
    platform::testing::AdvanceClock(1);
    driver.collider(40014, 4);
    EXPECT_EQ(Done(), (Calls{"SouPla(243,1)", "ObjPreSho(5013,4)"}));
    EXPECT_EQ(space04::probe, 0);
    // Entering and leaving reports are never dropped.
    Mark();
    // The clock hasn't moved since the accepted report, so this entry would fall to the time limit
    // if the limit applied to it.
    driver.collider(40003, 1);
    EXPECT_EQ(Done(), (Calls{"SetAutoCamerasOff()", "LocSetAct(40010,0)"}));
}

TEST_F(Space04Test, CollidersSwitchViewsCamerasAndLeadOut) {
    struct Case {
        int collider, phase, shown;
        float x, y;
        Calls expected;
    };
    // Phase 1 is entering and 2 is leaving. The pairs of rows stand on both sides of a limit: x =
    // 640 still switches the view and 641 doesn't, y = 145 still hands over to the cameras and 146
    // doesn't. An empty list means that the event must log nothing.
    const Case cases[] = {
        {40007, 2, 40018, 0, 0, {}},
        {40007, 2, 40001, 0, 0, {"SetAutoCamerasOn(0)"}},
        {40008, 1, 0, 0, 0, {"LocSetAct(40018,0)", "SetAutoCamerasOff()", "AccSetOff(40007)"}},
        {40008, 2, 0, 640, 0, {"LocSetAct(40016,0)", "AccSetOn(40007)"}},
        {40008, 2, 0, 641, 0, {}},
        {40010, 2, 40002, 0, 145, {"SetAutoCamerasOn(0)"}},
        {40010, 2, 40002, 0, 146, {}},
        {40010, 2, 40005, 0, 0, {}},
        {40012, 1, 40001, 0, 0, {"SetAutoCamerasOff()"}},
        {40017, 1, 0, 0, 0, {"AccSetOff(40017)", "AccSetOff(40018)", "SouPla(40007,1)", "TimSta(400,1000)"}},
        {40019, 2, 0, 0, 0, {}},
        {40026, 1, 0, 0, 0, {"EpiUseCal(1,11)"}},
        {40027, 2, 0, 0, 0, {"EpiUseCal(1,11)"}},
        {40028, 2, 0, 0, 0, {"EpiUseCal(1,9)"}},
        {40029, 1, 0, 0, 0, {"EpiUseCal(1,10)", "EpiUseCal(1,11002)"}},
        {40030, 2, 0, 0, 0, {"EpiUseCal(1,8)"}},
        {40004, 1, 0, 0, 0, {}},  // a collider without a rule
    };
    for (const Case& c : cases) {
        world.position = {c.x, c.y, 0, 0};
        Mark();
        EXPECT_EQ(driver.collider(c.collider, c.phase, kPlayer, c.shown), 0);
        EXPECT_EQ(Done(), c.expected) << c.collider << " phase " << c.phase << " in " << c.shown;
    }
    // Only the player's contacts count.
    Mark();
    // The same contact by the player led out of the space in the table above, so the actor alone
    // makes the difference.
    driver.collider(40026, 1, 5030);
    EXPECT_EQ(Done(), Calls{});
}

TEST_F(Space04Test, TheLadderTakesThePlayerUpAndDown) {
    Mark();
    driver.collider(40015, 1);
    EXPECT_EQ(Done(), (Calls{"ObjPreSetPos(5001,0,201.5,181.5,-43.6)", "ObjPreSetOri(5001,0,-20)", "SetAutoCamerasOff()",
                             "LocSetAct(40005,0)", "ActorStackAnimation(5001,822083672,2,1,1,0)", "AccSetOn(40016)"}));
    // The fade goes through the hook and is missing from the call list, so it is checked here.
    EXPECT_EQ(fades, Calls{"in 1"});
    Set(40005, 1);
    Mark();
    driver.collider(40016, 1);
    // The last argument, 401, is the value that comes back when the stacked animation ends; the
    // way up passes 0. Collider 40016 goes off here and comes on again at that end, so the descent
    // can't start a second time in between.
    EXPECT_EQ(Done(), (Calls{"AccSetOff(40016)", "VarSetByte(40005,0)", "ActorStackAnimation(5001,822083592,2,1,1,401)"}));
    // The stacked animation's end with 401 shows the crane's foot; another value or actor nothing.
    Mark();
    driver.actorUser(0, kPlayer, 401);
    EXPECT_EQ(Done(), (Calls{"SetAutoCamerasOff()", "LocSetAct(40004,0)", "AccSetOn(40016)"}));
    Mark();
    driver.actorUser(0, kPlayer, 400);
    driver.actorUser(0, 5030, 401);
    EXPECT_EQ(Done(), Calls{});
}

TEST_F(Space04Test, TheCraneTopSpotActsOnlyInItsTwoHeadingBands) {
    struct Case {
        int heading;
        Calls expected;
    };
    // The samples mark the edges from outside: the first band lies between -156 and -66, the
    // second between -48 and 35. The events go straight to the rule, so the row for heading 0
    // still works after the first row switched collider 40014 off.
    const Case cases[] = {
        {-100, {"AccSetOff(40014)", "ActorSeqPlay(5001,4040)"}},
        {-156, {}},
        {-66, {}},
        {-50, {}},
        {-48, {}},
        {0, {"AccSetOff(40014)", "ActorSeqPlay(5001,4011)"}},
        {35, {}},
        {90, {}},
    };
    for (const Case& c : cases) {
        world.heading = c.heading;
        Mark();
        EXPECT_EQ(driver.action(40014), 0);
        EXPECT_EQ(Done(), c.expected) << c.heading;
    }
    Mark();
    driver.action(40031);
    EXPECT_EQ(Done(), Calls{"SouPla(40008,1)"});
    // The value 1 is what the pulled lever leaves in 40006. Without it the player gets a spoken
    // line, with it the walk 4035, whose end starts the frame watch.
    Set(40006, 1);
    Mark();
    driver.action(40031);
    EXPECT_EQ(Done(), (Calls{"AccSetOff(40031)", "ActorSeqPlay(5001,4035)"}));
    Mark();
    driver.action(40013, 0, 5030);
    EXPECT_EQ(Done(), Calls{});
}

TEST_F(Space04Test, TheFrameWatchRunsThePointingSceneAtItsFrame) {
    // The walk to the spot ends: the watch waits for the pointing animation's frame 120.
    Mark();
    driver.actorStep(kPlayer, 4035, 1, 5);
    EXPECT_EQ(Done(), (Calls{"VarSetDwrd(40008,1)", "ActorSeqPlay(5001,4036)"}));
    // The watch goes by the running animation and its frame together, so both are supplied. At
    // frame 119 it has to keep waiting.
    world.animation = 0x3100004A;
    world.animationValue = 119;
    Mark();
    driver.frame();
    EXPECT_EQ(Done(), Calls{});
    world.animationValue = 120;
    driver.frame();
    const Calls scene = Done();
    ASSERT_FALSE(scene.empty());
    // The scene is long, so the test holds its first and last call and the film. The running
    // sequence must stop before the rest, and the call to the story comes at the very end.
    EXPECT_EQ(scene.front(), "ActorSeqStop(5001,4036)");
    EXPECT_EQ(scene.back(), "EpiUseCal(1,3040003)");
    EXPECT_NE(std::find(scene.begin(), scene.end(), "MoviePlay(\"E03A04S01AN10\",0,0)"), scene.end());
    EXPECT_EQ(V(40006), 2);
    // Back at 0 the watch is idle, which is why the next frame event logs nothing though the
    // animation still stands at 120.
    EXPECT_EQ(V(40008), 0);
    // Nothing more while the watch is idle.
    Mark();
    driver.frame();
    EXPECT_EQ(Done(), Calls{});
}

TEST_F(Space04Test, TheDoorOpensAtTheHandlesFrameAndClosesBehindThePlayer) {
    // The value of 40008 picks what the watch waits for: 1 waits for frame 120, 10 for frame 66 of
    // the same animation, and 4050 for frame 90 of another.
    Set(40008, 10);
    world.animation = 0x3100004A;
    world.animationValue = 66;
    // The random draw is fixed beforehand, so that the whole list of calls can be compared.
    world.randoms = {1};
    Mark();
    driver.frame();
    EXPECT_EQ(Done(), (Calls{"SouPla(317,1)", "ActorSeqStop(5001,4051)", "AccSetOff(40023)", "AccSetOff(40024)",
                             "ObjPreSho(45010)", "ActorSeqPlay(5001,4052)", "VarSetDwrd(40008,0)"}));
    world.randoms = {0};
    Mark();
    driver.actorStep(kPlayer, 4052, 0, 1);
    EXPECT_EQ(Done(), (Calls{"LocSetAct(40025,0)", "ObjPreHid(45010)", "SouPla(318,1)", "AccSetOn(40024)",
                             "AccSetOn(40022)", "AccSetOn(40023)"}));
    // The crane climb waits on channel 3 for its own animation.
    Set(40008, 4050);
    world.animation = 0x31000057;
    world.animationValue = 90;
    Mark();
    driver.frame();
    EXPECT_EQ(Done(), (Calls{"ObjPreSetPos(5001,0,201.4,163,-35.5)", "ObjPreSetOri(5001,0,-100)", "AccSetOn(40014)",
                             "LocSetAct(40004,0)", "VarSetDwrd(40008,0)"}));
    // A sequence without a rule does nothing.
    Mark();
    // The walk back from a barrier has no rule for its end; timer 401 ends it.
    driver.actorStep(kPlayer, 4030, 0, 1);
    EXPECT_EQ(Done(), Calls{});
}

TEST_F(Space04Test, TimersWalkThePlayerBackFromTheBarriersAndOpenTheLeverPage) {
    // This goes on where collider 40017 started timer 400. Each timer stops itself first, and the
    // barriers come back with timer 401, after the player has been walked away from them.
    Mark();
    driver.timer(400);
    EXPECT_EQ(Done(), (Calls{"TimSto(400)", "ActorSeqPlay(5001,4030)", "TimSta(401,4000)"}));
    Mark();
    driver.timer(401);
    EXPECT_EQ(Done(), (Calls{"TimSto(401)", "ActorSeqStop(5001,4030)", "AccSetOn(40017)", "AccSetOn(40018)",
                             "AccSetOn(40019)"}));
    // Variable 40004 chooses what timer 409 does: with 1 it opens the lever page and stores 5 as
    // the view to return to, with 2 it plays a sound and leaves the view alone.
    Set(40004, 1);
    Mark();
    driver.timer(409);
    EXPECT_EQ(Done(), (Calls{"TimSto(409)", "VarSetByte(40002,5)", "ObjPreHid(5013)", "AccSetOn(40014)",
                             "LocSetAct(49601)", "ObjPreHid(45008)"}));
    Set(40004, 2);
    Mark();
    driver.timer(409);
    EXPECT_EQ(Done(), (Calls{"TimSto(409)", "SouPla(40009,1)"}));
    // The lever animation's last frame hands the way back to the strip.
    Mark();
    // The two numbers are the current and the last frame; 18 of 19 is one too early.
    driver.anim(40001, 18, 19);
    EXPECT_EQ(Done(), Calls{});
    driver.anim(40001, 19, 19);
    EXPECT_EQ(Done(), (Calls{"ObjPreHid(45001)", "ObjSetAccOn(45017)"}));
}

TEST_F(Space04Test, TheChaseStartsOnceAtItsProgressAndTheCharacterLeavesAfterHerLine) {
    Mark();
    driver.enter(40026);
    EXPECT_EQ(Done(), Calls{});
    // Progress 7 opens the chase, and 40007 then keeps it from starting again on the next entry.
    Set(AVAR_PROGRESS, 7);
    driver.enter(40026);
    const Calls chase = Done();
    ASSERT_FALSE(chase.empty());
    EXPECT_EQ(chase.back(), "ActorSeqPlay(5001,4070)");
    EXPECT_EQ(V(40007), 1);
    Mark();
    driver.enter(40026);
    EXPECT_EQ(Done(), Calls{});
    // Her last line sends her off; the end of her walk moves the story on.
    Mark();
    driver.seduction(16, 4010, 40006, 0);
    const Calls line = Done();
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front(), "LocSetAct(40007,0)");
    Mark();
    // Here the actor is 5030 and not the player. Her arrival raises the progress from 7 to 8, so
    // the condition for the chase no longer holds either.
    driver.actorStep(5030, 4000, 1, 1);
    const Calls leave = Done();
    EXPECT_EQ(V(40006), 3);
    EXPECT_EQ(V(AVAR_PROGRESS), 8);
    EXPECT_NE(std::find(leave.begin(), leave.end(), "SetAutoCameras(\".\\data\\cameras\\04_cameras.A3D\",0)"), leave.end());
    EXPECT_EQ(leave.back(), "EpiUseCal(2,30340)");
}

}  // namespace
