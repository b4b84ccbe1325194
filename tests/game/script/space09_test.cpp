// Space 9, the production office, on the recording world: what its set-up declares, the door
// walks with their frame watch, the screen inspection, the body's lens views and the remote.
#include <algorithm>
#include <cstdio>

#include "game/script/09/aGameZone_09.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "platform/kernel/time.h"
#include "zone_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using namespace space09;

// Animations whose frame the zone looks at on each game frame. The tests set them in
// world.animation and the frame in world.animationValue, then call driver.frame().
constexpr int kPointing = 0x3100004A, kInspect = 0x31000084;

// Runs the real zone object against the recording world. Most tests set a mark, drive one callback
// and compare the list of calls made since, so a call too many fails as well as a missing one.
class Space09Test : public ZoneRulesTest {
protected:
    Space09Test() : ZoneRulesTest(new aGameZone_09, 9) {}
    void ResetWords() override { ResetScriptWords(); }
    void SetUp() override {
        // The entry's two-second pause runs on a manual clock; a sleep would be counted (and
        // advance it), so a test sees whether the pause stopped the game.
        platform::testing::UseManualClock(true, 5000);
        platform::testing::SetSleep([](DWORD ms) {
            slept += ms;
            platform::testing::AdvanceClock(ms);
        });
        // Zeroed before the base set-up boots the zone, so a sleep during the boot is counted too;
        // the entry test checks for it.
        slept = 0;
        ZoneRulesTest::SetUp();
        // Takes away what the boot may have left, the icon, the progress and variable 9, and then
        // marks the log, so a test starts from the same state and sees only its own calls.
        ActionIconHide();
        Set(AVAR_PROGRESS, 0);
        Set(9, 0);
        Mark();
    }
    void TearDown() override {
        // Hook and clock are global to the platform layer, so both are handed back here, or tests
        // of other spaces would run with them.
        platform::testing::SetSleep(nullptr);
        platform::testing::UseManualClock(false);
        ZoneRulesTest::TearDown();
    }
    // Static because the sleep hook is a lambda without captures, which can reach the counter only
    // in this way.
    static DWORD slept;
};
DWORD Space09Test::slept = 0;

// ---- content

TEST_F(Space09Test, ViewsPagesAndNameTablesAreThoseOfTheOffice) {
    EXPECT_EQ(world.Calls("AddLoc").size(), 7u);
    EXPECT_EQ(world.locations.at(90203).camera, "a09s02c03");
    EXPECT_EQ(world.locations.at(90001).background, "a09s00c01.eki");
    // 90104 is not declared as a location, although the look at the body later sets a sound for
    // that number.
    EXPECT_EQ(world.locations.count(90104), 0u);
    EXPECT_EQ(world.locations.at(99614).type, 2);
    EXPECT_EQ(world.locations.at(99603).background, "a09s02p03_new.bmp");
    aZone* zone = driver.Space();
    EXPECT_STREQ(zone->GetImageName(90002), "a09s01c01_p.eki");
    EXPECT_STREQ(zone->Get3DName(90007), "a09s02c02_p");
    EXPECT_STREQ(zone->GetImageName(90008), "");
    EXPECT_STREQ(zone->GetSoundName(90001), "");
    // Collision space 2 comes before every collider, the global bindings after the last page.
    EXPECT_LT(world.IndexOf("SetColSpa(2)"), world.IndexOf("LocAddMovBox"));
    EXPECT_GT(world.IndexOf("AccAddLoc(5010,0,10000,90000,99999)"), world.IndexOf("AddPuz(99614"));
    EXPECT_NE(world.IndexOf("ObjPreAddLoc(5018,1,90000,99999,65635)"), -1);
}

TEST_F(Space09Test, SixteenLightsTheTunedOneFromThePanelValuesAndALivePanel) {
    const FakeWorld::Object& lights = world.objects.at(95004);
    // The lines below index lights 0 and 6, so a shorter list must end the test here.
    ASSERT_EQ(lights.presentations.size(), 16u);
    for (int p = 0; p < 16; ++p) EXPECT_TRUE(world.Shown(95004, p)) << p;
    const aVisObjFXRecord& first = lights.presentations[0].effects.back();
    for (float c : first.colour1) EXPECT_FLOAT_EQ(c, 0.19f);
    EXPECT_FLOAT_EQ(first.range, 88);
    // Light 6 is the one the panel tunes. Its range is compared with dMag itself, so the check
    // still holds when the tuning default changes, while light 0 is held to fixed numbers.
    const FakeWorld::Presentation& tuned = lights.presentations[6];
    EXPECT_FLOAT_EQ(tuned.pos[0], 400);
    EXPECT_FLOAT_EQ(tuned.effects.back().range, dMag.Range);
    EXPECT_EQ(dMag.targetObject, 95004);
    // The panel object 95003 has one live row for each of the sixteen lights.
    for (int row = 0; row < 16; ++row) EXPECT_TRUE(world.HotSpotOn(95003, row)) << row;
    // The second add of 95002 is refused; its three empty lines are added all the same.
    EXPECT_EQ(world.objects.at(95002).presentations.size(), 11u);
}

TEST_F(Space09Test, ObjectsCollidersSoundsAndVariablesStartAsDeclared) {
    // Spots 0, 1, 5 and 6 of the remote begin at the same left edge, 81: they are one main button
    // in four roles. Only one of the four may be live at a time, and at the start that is 0.
    for (int k : {0, 1, 5, 6}) EXPECT_EQ(world.objects.at(95029).hotSpots[k].rect[0], 81) << k;
    EXPECT_TRUE(world.HotSpotOn(95029, 0));
    for (int k = 1; k < 8; ++k) EXPECT_FALSE(world.HotSpotOn(95029, k)) << k;
    EXPECT_EQ(world.objects.at(95029).hotSpots[7].param, 6);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(world.objects.at(95015).hotSpots[k].param, 0) << k;
    EXPECT_TRUE(world.HotSpotOn(95015, 5));
    EXPECT_FALSE(world.HotSpotOn(95023, 5));
    EXPECT_EQ(world.Calls("LocAddMovBox").size(), 3u);
    EXPECT_NE(world.IndexOf("MovAddDat(90005,5001,90202)"), -1);
    EXPECT_EQ(world.Calls("AccAddDat").size(), 32u);
    // These colliders start switched off and are opened by later steps; 91005, for one, opens when
    // the remote has been taken.
    for (int c : {90025, 90024, 90019, 90021, 90033, 91001, 91005, 91003, 90013, 90502})
        EXPECT_FALSE(world.colliders.at(c)) << c;
    EXPECT_NE(world.IndexOf("AccAddLookAtPoint(91005,420,138,-60)"), -1);
    EXPECT_EQ(world.sounds.size(), 17u);
    EXPECT_EQ(world.Calls("AddSouLoc").size(), 3u + 1 + 1 + 16 + 16);
    // Type 1 belongs to the variables written with VarSetByte, 90001 to 90022, and type 2 to those
    // written with VarSetDwrd, such as 90026 and 90027.
    for (int v = 90001; v <= 90022; ++v) EXPECT_EQ(world.variables.at(v).type, 1) << v;
    for (int v = 90023; v <= 90028; ++v) EXPECT_EQ(world.variables.at(v).type, 2) << v;
    EXPECT_GT(world.IndexOf("VarDefByte(90001"), world.IndexOf("ObjPreAddTxt(95002,10"));
}

// ---- entry, colliders, door walks

TEST_F(Space09Test, EnteringWaitsTwoSecondsWithoutStoppingTheGame) {
    EXPECT_EQ(slept, 0u) << "the boot's reload entry";
    EXPECT_EQ(world.IndexOf("LocSetAct(90001"), -1);
    Mark();
    // Argument 0 is the reload entry: it returns 1, sets up the collision and neither waits nor
    // moves the player. The fresh entry with 3 returns 0 and leaves its view and placement to a
    // later frame.
    EXPECT_EQ(driver.Space()->GameSetSpace(0), 1);
    EXPECT_EQ(slept, 0u);
    EXPECT_EQ(Done(), (Calls{"SetColSpaExc(2)", "ActorSetColFlag(5001,2)"}));

    // A fresh entry answers at once; the frames and the player's clicks go on while it waits,
    // and its view and placement come with the first frame two seconds after it began.
    const size_t entry = world.log.size();
    EXPECT_EQ(driver.Space()->GameSetSpace(3), 0);
    EXPECT_EQ(slept, 0u);
    // Reads the log anew at each call, but from the start of the entry, so a later count of 1
    // covers the whole wait and not just the last step.
    const auto since = [&] { return world.Since(entry); };
    const auto count = [&](const std::string& call) {
        const Calls calls = since();
        return std::count(calls.begin(), calls.end(), call);
    };
    driver.frame();
    platform::testing::AdvanceClock(1000);
    ClickAt(95014, 1);
    EXPECT_EQ(count("LocSetAct(99611)"), 1) << "a click while waiting acts at once";
    // 1000 and 999 make 1999 ms since the entry, so this frame must still do nothing. The next
    // millisecond completes the two seconds, and the frame after it places the player.
    platform::testing::AdvanceClock(999);
    driver.frame();
    EXPECT_EQ(count("ClearLocationCache()"), 0);
    platform::testing::AdvanceClock(1);
    driver.frame();
    const Calls placed = {"ClearLocationCache()", "SetAutoCamerasOff()",
                          "SetAutoCameras(\".\\data\\cameras\\09_camera.A3D\",0)", "LocSetAct(90001,0)",
                          "ObjPreSetPos(5001,0,407,123,-135)", "ObjPreSetOri(5001,0,36)"};
    const Calls after = since();
    // The six calls must stand next to each other in this order; other calls may come before and
    // after them.
    EXPECT_NE(std::search(after.begin(), after.end(), placed.begin(), placed.end()), after.end());
    platform::testing::AdvanceClock(5000);
    driver.frame();
    EXPECT_EQ(count("ClearLocationCache()"), 1) << "the entry's steps run once";
    EXPECT_EQ(count("LocSetAct(99611)"), 1) << "the click is not taken again";
    EXPECT_EQ(slept, 0u);
}

TEST_F(Space09Test, CollidersSwitchViewsIconsAndLeadBackToSpaceFour) {
    // A shown value of 0 stands for the usual view 90101. It matters for 90035, which first goes
    // back to 90101 when 90102 is up, but leaves 90201 alone.
    struct Case {
        int collider, phase, shown;
        Calls expected;
    };
    const Case cases[] = {
        {90008, 1, 0, {"LocSetAct(90101,0)"}},
        {90008, 2, 0, {}},
        {90010, 1, 0, {"LocSetAct(90103,0)", "AccSetOff(90008)", "AccSetOff(91001)"}},
        {90011, 2, 0, {"AccSetOn(90008)", "AccSetOn(91001)"}},
        {90022, 1, 0, {"EpiUseCal(1,4)"}},
        {90506, 2, 0, {"EpiUseCal(1,4)"}},
        {90035, 1, 90102, {"LocSetAct(90101,0)", "SouPla(243,1)", "ObjPreSho(5013,0)"}},
        {90035, 1, 90201, {"SouPla(243,1)", "ObjPreSho(5013,0)"}},
        {91002, 1, 0, {"SouPla(243,1)", "ObjPreSho(5013,1)", "VarSetByte(9,1)"}},
        {90034, 2, 0, {"ObjPreHid(5013)"}},
        {90023, 1, 0, {}},
    };
    for (const Case& c : cases) {
        // An icon left over from the case before would change what this one does, so every round
        // starts without one.
        ActionIconHide();
        Show(c.shown ? c.shown : 90101);
        world.locations[c.shown ? c.shown : 90101].type = 1;
        Mark();
        EXPECT_EQ(driver.collider(c.collider, c.phase), 0);
        // An empty expected list is a real check: entering 90023 or the second phase of 90008 must
        // make no call at all.
        EXPECT_EQ(Done(), c.expected) << c.collider << " phase " << c.phase;
    }
}

TEST_F(Space09Test, TheEntranceDoorIsLockedBeforeProgressEightThenTheWalkOpensIt) {
    Show(90001);
    // Set-up left the progress at 0, so this press only gives the locked sound. It also uses the
    // icon up, which is why it is shown again for the try at progress 8.
    ActionIconShow(1);
    Mark();
    driver.action(90034);
    EXPECT_EQ(Done(), (Calls{"SouPla(217,1)", "ObjPreHid(5013)"}));
    Set(AVAR_PROGRESS, 8);
    ActionIconShow(1);
    Mark();
    driver.action(90034);
    EXPECT_EQ(Done(), (Calls{"ObjPreHid(5013)", "AccSetOff(90034)", "AccSetOff(90023)", "ObjPreSetAsyKeyFocOff(5001)",
                             "ActorSeqPlay(5001,9010)", "VarSetDwrd(90027,90001)"}));
    // Without the open icon the button does nothing.
    Mark();
    driver.action(90034);
    EXPECT_EQ(Done(), Calls{});
    world.animation = kPointing;
    // The opening press stored the walk 90001 in 90027, and the frame watch now waits for frame
    // 85. At 84 the door must not move yet.
    world.animationValue = 84;
    Mark();
    driver.frame();
    EXPECT_EQ(Done(), Calls{});
    world.animationValue = 85;
    world.randoms = {1};
    driver.frame();
    // The closing write of 0 to 90027 ends the watch; without it, every further frame from 85 on
    // would open the door again.
    EXPECT_EQ(Done(), (Calls{"SouPla(317,1)", "ObjPreHid(95011)", "ObjPreSho(95011,0)", "VarSetDwrd(90027,0)"}));
}

TEST_F(Space09Test, LeavingTheOfficeStartsTheDoorSoundOnceAndMarksTheBackRoom) {
    // The walk is put straight into the watched variable, so the test can begin at the hand's
    // frames without going through the door's action.
    Set(AVAR_DWRD_09_DoorWalk, 90100);
    world.animation = kPointing;
    for (int frame : {80, 82, 84}) {
        world.animationValue = frame;
        driver.frame();
    }
    // The sound belongs to the frames before 85. All of 80, 82 and 84 qualify, yet it may start
    // only once.
    EXPECT_EQ(world.Calls("SouPlaImm").size(), 1u);
    // At frame 85 the hand is stopped and the walk goes on outside; with remote button 4
    // pressed the back room loses two things.
    Set(AVAR_BYTE_09_ClipFour, 1);
    world.animationValue = 85;
    Mark();
    driver.frame();
    // The stopped sequence 9021 is written to 90026 by the watch itself, before 9022 is started.
    // The 5 in 90019 comes from the remote's button 4, set just above.
    EXPECT_EQ(Done(), (Calls{"ActorSeqStop(5001,9021)", "VarSetDwrd(90027,0)", "VarSetDwrd(90026,9021)",
                             "ActorSeqPlay(5001,9022)", "ObjPreHid(95011)", "LocSetAct(90001,0)", "SetAutoCamerasOn(0)",
                             "ObjPreSho(95011,1)", "VarSetByte(90019,5)"}));
    EXPECT_EQ(V(AVAR_BYTE_09_BackRoom), 5);
    Mark();
    world.randoms = {0};
    driver.actorStep(kPlayer, 9103, 1, 1);
    const Calls through = Done();
    // A report from the player is recorded before its rule runs, and the next sequence is started
    // last, when the room has been changed.
    EXPECT_EQ(through.front(), "VarSetDwrd(90026,9103)");
    EXPECT_TRUE(Has(through, "ObjPreHid(95018)"));
    EXPECT_TRUE(Has(through, "AccSetOff(91002)"));
    EXPECT_TRUE(Has(through, "SouPla(423,1)"));
    EXPECT_EQ(through.back(), "ActorSeqPlay(5001,9104)");
    // Another actor's report changes nothing; a sequence without a rule only records itself.
    Mark();
    driver.actorStep(5030, 9103, 0, 1);
    EXPECT_EQ(Done(), Calls{});
    driver.actorStep(kPlayer, 9999, 0, 1);
    EXPECT_EQ(Done(), Calls{"VarSetDwrd(90026,9999)"});
}

TEST_F(Space09Test, ADoorWalkStoppedAtItsHandFrameGoesOnToItsNextStep) {
    // Stopping a sequence raises no end of its own, so the watch carries each door walk on
    // itself: otherwise the player would stand at the door without the key focus.
    struct Case {
        // The value of the watched variable, the sequence stopped at the hand, the one that must
        // follow, and the one whose end gives the focus back. Walk 90102 has a step more than the
        // others: 9103 leads on to 9104.
        int walk, stopped, next, last;
        const char* door;  // what the door does on the way
    };
    const Case cases[] = {
        {90100, 9021, 9022, 9022, "ObjPreSho(95011,1)"},
        {90102, 9102, 9103, 9104, "ObjPreSho(95013,0)"},
        {90201, 9202, 9203, 9203, "ObjPreSho(95013,2)"},
    };
    for (const Case& c : cases) {
        Set(AVAR_DWRD_09_DoorWalk, c.walk);
        world.animation = kPointing;
        world.animationValue = 85;
        Mark();
        driver.frame();
        const Calls made = Done();
        // A call that was not made gives the size of the list, so a position below the size proves
        // that it is there.
        const auto at = [&](const std::string& call) { return std::find(made.begin(), made.end(), call) - made.begin(); };
        const long stop = at("ActorSeqStop(5001," + std::to_string(c.stopped) + ")");
        const long next = at("ActorSeqPlay(5001," + std::to_string(c.next) + ")");
        EXPECT_LT(stop, static_cast<long>(made.size())) << c.walk;
        // The watch is cleared between the stop and the next sequence, so the new sequence starts
        // with no watch pending.
        EXPECT_LT(stop, at("VarSetDwrd(90027,0)")) << c.walk;
        EXPECT_LT(at("VarSetDwrd(90027,0)"), next) << c.walk;
        EXPECT_LT(next, static_cast<long>(made.size())) << c.walk;
        EXPECT_TRUE(Has(made, c.door)) << c.walk;
        // No end was reported for this sequence, so the watch has to record it as the last one.
        EXPECT_EQ(V(AVAR_DWRD_09_LastSequence), c.stopped);
        // The walk's last step gives the key focus back.
        Mark();
        driver.actorStep(kPlayer, c.last, 0, 1);
        EXPECT_TRUE(Has(Done(), "ObjPreSetAsyKeyFocOn(5001)")) << c.last;
        // Nothing is watched any more.
        Mark();
        driver.frame();
        EXPECT_EQ(Done(), Calls{}) << c.walk;
    }
}

TEST_F(Space09Test, TheScreenIsInspectedOnceAndItsFrameBringsItDown) {
    Show(90103);
    Mark();
    driver.action(90032);
    EXPECT_EQ(Done(), (Calls{"ObjPreHid(5013)", "AccSetOff(90008)", "AccSetOff(91001)", "LocSetAct(90103,0)",
                             "ObjPreSetAsyKeyFocOff(5001)", "ActorSeqPlay(5001,9001)", "AccSetOff(90503)",
                             "AccSetOff(90031)", "AccSetOff(90032)"}));
    // The report of sequence 9001 puts 25 into the Inspect variable. It has to come before the
    // frame below, which then sets that state back to 0.
    driver.actorStep(kPlayer, 9001, 1, 4);
    EXPECT_EQ(V(AVAR_BYTE_09_Inspect), 25);
    world.animation = kInspect;
    world.animationValue = 32;
    Mark();
    driver.frame();
    // The remote changes with the screen: in the same frame its live spot moves from 0 to 1, the
    // one used while the office's screen is down.
    EXPECT_EQ(Done(), (Calls{"ObjPreSho(95007,0,2)", "SouPla(90015,1)", "VarSetByte(90022,0)", "VarSetByte(90001,1)",
                             "ObjSetAccOn(95029,1,1)", "ObjSetAccOff(95029,0,0)"}));
    EXPECT_TRUE(world.HotSpotOn(95029, 1));
    EXPECT_FALSE(world.HotSpotOn(95029, 0));
    Mark();
    // The inspection is over, so pressing again only hides the icon and starts no sequence.
    driver.action(90031);
    EXPECT_EQ(Done(), Calls{"ObjPreHid(5013)"});
}

// ---- the body

TEST_F(Space09Test, TheBodysLensViewSwitchesTheMusicUntilTheFilmIsSeen) {
    Mark();
    driver.action(91002);
    // Before the film has been seen, the look also sets music 430 for 90104 and ends with a sound
    // of its own. The check at the end of this test shows both gone.
    Calls look = Done();
    EXPECT_TRUE(Has(look, "LocSetAct(99610)"));
    EXPECT_TRUE(Has(look, "SetSouLoc(90104,430,2,100,0,0,0,0)"));
    EXPECT_EQ(look.back(), "SouPla(215,1)");
    // The first click on the remote's place plays the film; a second changes nothing without a blade.
    Show(99610);
    Mark();
    driver.click(95023, 1);
    EXPECT_EQ(Done(), (Calls{"SouPlaImm(359,1)", "MoviePlay(\"A09_ZUL_E01\",0,0)", "VarSetByte(90004,1)",
                             "VarSetByte(90003,1)"}));
    // Holding something is not enough: 5200 is not the blade, and the film has already been
    // played.
    Hold(5200);
    Mark();
    driver.click(95023, 1);
    EXPECT_EQ(Done(), Calls{});
    // Once the film has been seen the look spot only changes the page.
    Mark();
    driver.action(91002);
    EXPECT_EQ(Done(), (Calls{"ObjPreHid(5013)", "VarSetByte(90021,0)", "LocSetAct(99610)"}));
}

TEST_F(Space09Test, TheBladeTakesTheRemoteAndOpensTheCaseAndTheLensFollowsThePointer) {
    Hold(5120);
    Mark();
    // The film has not been seen here, so this one click plays it and also takes the remote: 5148
    // goes into the bag and the blade leaves the hand.
    driver.click(95023, 4);
    Calls take = Done();
    EXPECT_TRUE(Has(take, "MoviePlay(\"A09_ZUL_E01\",0,0)"));
    EXPECT_TRUE(Has(take, "BagAdd(5148,1)"));
    EXPECT_TRUE(Has(take, "SedSta(1300,5148)"));
    EXPECT_TRUE(Has(take, "LocSetAct(99611)"));
    EXPECT_EQ(V(AVAR_BYTE_09_LensView), 1);
    EXPECT_EQ(world.held, 0);
    // The body's look spot gives way to 91005, which from now on opens the remote.
    EXPECT_FALSE(world.colliders.at(91002));
    EXPECT_TRUE(world.colliders.at(91005));
    // The way to page 99603, then the blade on 95020: state 3, the shortcut closed.
    Mark();
    driver.click(95023, 3);
    EXPECT_EQ(Done(), (Calls{"LocSetAct(99603)", "ObjSetAccOn(95020)", "ObjPreHid(95023,0,3)"}));
    Hold(5131);
    Mark();
    driver.click(95020, 0);
    take = Done();
    EXPECT_TRUE(Has(take, "ChoSetIdActOn(1400,141305)"));
    EXPECT_TRUE(Has(take, "ObjSetAccOff(95014,1,1)"));
    EXPECT_EQ(V(AVAR_BYTE_09_LensView), 3);
    EXPECT_EQ(V(AVAR_BYTE_09_Opened), 1);
    Mark();
    // In state 3 the case is open, so the spot that belongs to an earlier state must not answer
    // any more.
    driver.click(95023, 2);
    EXPECT_EQ(Done(), Calls{});
    Mark();
    // The lens image is centred on the pointer by taking 136 off both values: 300 gives 164 and
    // 200 gives 64.
    driver.hover(95023, 0, 300, 200);
    EXPECT_EQ(Done(), Calls{"ObjPreSetImgPos(95026,0,164,64)"});
}

TEST_F(Space09Test, TheRemotesMainButtonTogglesTheScreenAndExactlyOneHotSpotIsLive) {
    Mark();
    // With the office's screen still up, spot 0 takes the remote's screen from 0 to 2 and leaves
    // only 5 live. Pressing 5 goes back to 0 and spot 0.
    driver.leftUp(95029, 0);  // screen of the office still up: the second animation
    Calls press = Done();
    EXPECT_EQ(press.front(), "LocSetAct(99604)");
    EXPECT_TRUE(Has(press, "ObjPreSho(95014,2)"));
    EXPECT_EQ(V(AVAR_BYTE_09_Screen), 2);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(world.HotSpotOn(95029, k), k == 5) << k;
    driver.leftUp(95029, 5);
    EXPECT_EQ(V(AVAR_BYTE_09_Screen), 0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(world.HotSpotOn(95029, k), k == 0) << k;
    // With the office's screen down the other pair is used; clip button 4 marks the back room.
    Set(AVAR_BYTE_09_ScreenDown, 1);
    driver.leftUp(95029, 1);
    EXPECT_EQ(V(AVAR_BYTE_09_Screen), 1);
    // In state 1 the clip buttons work too, so 2, 3, 4, 6 and 7 are live. Of the four spots that
    // share the main button's place it is still just one, number 6.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(world.HotSpotOn(95029, k), k >= 2 && k != 5) << k;
    driver.leftUp(95029, 4);
    EXPECT_EQ(V(AVAR_BYTE_09_ClipFour), 1);
    // Leaving the screen page returns it to rest.
    Show(99604);
    Mark();
    driver.leftUp(95010, 0);
    press = Done();
    EXPECT_TRUE(Has(press, "ObjPreSho(95014,1)"));
    EXPECT_TRUE(Has(press, "LocSetAct(99602)"));
    EXPECT_EQ(V(AVAR_BYTE_09_Screen), 0);
    // Rest means spot 1 here and not 0, because the office's screen is still down.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(world.HotSpotOn(95029, k), k == 1) << k;
}

TEST_F(Space09Test, TheRemoteOpensFromTheScreenTheBagOrTheLookSpot) {
    Hold(5148);
    Mark();
    driver.leftUp(95014, 0);
    EXPECT_EQ(Done(), (Calls{"SouPla(219,1)", "LocSetAct(99614)", "ObjPreSho(95029)", "ObjSetAccOff(95014,0,0)",
                             "BagResObj()"}));
    // With anything but the remote in hand, the click on the screen just puts it back into the
    // bag.
    Hold(5001);
    Mark();
    driver.leftUp(95014, 0);
    EXPECT_EQ(Done(), Calls{"BagResObj()"});
    Hold(5148);
    Show(90202);
    Mark();
    driver.bag(5148);
    EXPECT_TRUE(Has(Done(), "LocSetAct(99614)"));
    Mark();
    // This way goes through page 99602 before the remote comes up, and nothing was in hand, so the
    // list ends without BagResObj.
    driver.action(91005);
    EXPECT_EQ(Done(), (Calls{"LocSetAct(99602)", "ObjPreHid(95014)", "LocSetAct(99614)", "ObjPreSho(95029)",
                             "ObjSetAccOff(95014,0,0)"}));
}

}  // namespace
