// Space 5's collider, location and action-button rules: views chosen by position and heading,
// the viewing spots and their pages, the doors, the climb, the approach and the exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/base/aErr.h"
#include "game/script/aGameDef.h"
#include "space05_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Puts the player into a pose, sends one collider, action or location event to space 5, and checks
// the views, icons, variables and calls that follow. Touch and Action call Next before the event,
// so the log checks look at that event alone; tests that use the driver directly do this
// themselves. Script variables, collider states and the action icon last through a test, and later
// steps build on them: 50013 is 10 for the lit kitchen, 50002 holds the spot looked at, and 50004
// the view to return to.
class Space05Areas : public Space05Rules {
protected:
    // The player at (x, ?, z) facing the heading, then a collider report in the location.
    void Touch(int collider, int phase, int location, int heading = 0, float x = 0, float z = 0) {
        // The whole pose is written on each call, so nothing is left of an earlier one. Where
        // heading or position is omitted, the player stands at x = 0, z = 0 with heading 0.
        world.heading = heading;
        world.position = aVarVec4{x, 144.0f, z, 0.0f};
        Next();
        EXPECT_EQ(driver.collider(collider, phase, kPlayer, location), 0);
    }
    void Action(int collider, int location = 50001) {
        Next();
        EXPECT_EQ(driver.action(collider, location), 0);
    }
    // The views activated since the last event.
    std::vector<std::string> Views() const {
        std::vector<std::string> views;
        for (const std::string& c : Made())
            if (c.rfind("LocSetAct(", 0) == 0) views.push_back(c);
        return views;
    }
};

TEST_F(Space05Areas, TheEntranceChoosesTheViewByHeadingAndDepth) {
    struct Case {
        int phase, location, heading;
        float z;
        Calls views;
        bool camerasOff, camerasOn;
    };
    // Phase 1 is entering, 4 is still inside and 2 is leaving. Neighbouring rows stand on both
    // sides of a limit: facing out at z = -420 changes the view and at -418 doesn't; leaving at
    // -431 gives the cameras back and at -430 doesn't. A view that is already shown isn't set
    // again.
    const Case cases[] = {
        {1, 50003, 0, -400, {"LocSetAct(50001,0)"}, true, false},
        {4, 50003, 45, -400, {"LocSetAct(50001,0)"}, true, false},
        {4, 50001, 45, -420, {}, false, false},
        {4, 50003, 120, -420, {"LocSetAct(50002,0)"}, false, false},
        {4, 50003, -120, -420, {"LocSetAct(50002,0)"}, false, false},
        {4, 50003, 90, -420, {}, false, false},   // neither facing in nor out
        {4, 50003, 120, -418, {}, false, false},  // not deep enough
        {4, 50002, 120, -420, {}, false, false},
        {2, 50002, 0, -431, {}, false, true},
        {2, 50002, 0, -430, {}, false, false},
    };
    for (const Case& c : cases) {
        Touch(50001, c.phase, c.location, c.heading, -360, c.z);
        EXPECT_EQ(Views(), c.views) << c.phase << " " << c.location << " " << c.heading;
        EXPECT_EQ(Called("SetAutoCamerasOff()"), c.camerasOff) << c.phase << " " << c.heading;
        EXPECT_EQ(Called("SetAutoCamerasOn(0)"), c.camerasOn) << c.phase << " " << c.z;
    }
}

TEST_F(Space05Areas, TheKitchenDoorAreaTurnsBetweenTheKitchenAndTheMainRoom) {
    struct Case {
        int kitchen, phase, location, heading;
        float x;
        Calls views;
    };
    // A lit kitchen uses the views ten numbers higher: the turn that leads to 50008 in the dark
    // leads to 50018 in the light. Main room views such as 50005 have no such second number.
    const Case cases[] = {
        {10, 1, 50017, 0, -400, {"LocSetAct(50016,0)"}},
        {10, 1, 50007, 0, -400, {}},
        {0, 1, 50007, 0, -400, {"LocSetAct(50006,0)"}},
        {0, 1, 50002, 0, -400, {"LocSetAct(50005,0)"}},
        {10, 1, 50005, 0, -400, {"LocSetAct(50016,0)"}},
        {0, 4, 50006, -90, -400, {"LocSetAct(50008,0)"}},
        {10, 4, 50016, -90, -400, {"LocSetAct(50018,0)"}},
        {0, 4, 50006, -90, -410, {}},
        {0, 4, 50006, -160, -400, {}},
        {10, 4, 50018, 80, -400, {"LocSetAct(50016,0)"}},
        {10, 4, 50018, 170, -380, {"LocSetAct(50005,0)"}},
        {10, 4, 50018, 170, -390, {}},
        {0, 4, 50002, 80, -380, {}},
    };
    for (const Case& c : cases) {
        Set(50013, c.kitchen);
        Touch(50002, c.phase, c.location, c.heading, c.x);
        EXPECT_EQ(Views(), c.views) << c.phase << " " << c.location << " " << c.heading << " " << c.x;
        // Entering takes the view away from the automatic cameras even in the row where no new
        // view is set; the other phases leave them alone.
        EXPECT_EQ(Called("SetAutoCamerasOff()"), c.phase == 1) << c.location;
    }
    // Leaving towards the main room hands the view back to the automatic cameras, but not from
    // the main room's side or while the player stands at the oven.
    Touch(50002, 2, 50006, 0, -395);
    EXPECT_TRUE(Called("SetAutoCamerasOn(0)"));
    Touch(50002, 2, 50005, 0, -395);
    EXPECT_FALSE(Called("SetAutoCamerasOn(0)"));
    // 50018 is the mark that the oven spots set. The touch is the same as the first one, so the
    // mark alone holds the cameras back.
    Set(50018, 1);
    Touch(50002, 2, 50006, 0, -395);
    EXPECT_FALSE(Called("SetAutoCamerasOn(0)"));
}

TEST_F(Space05Areas, TheOtherViewAreasOfTheMainRoom) {
    Touch(50003, 1, 50001);
    EXPECT_EQ(Views(), Calls{"LocSetAct(50003,0)"});
    Touch(50003, 2, 50004);
    EXPECT_FALSE(Called("SetAutoCamerasOn(0)"));
    Touch(50004, 2, 50001);
    EXPECT_TRUE(Called("SetAutoCamerasOn(0)"));
    Touch(50006, 4, 50001, 90, -390);
    EXPECT_EQ(Views(), Calls{"LocSetAct(50005,0)"});
    // At the same x, heading 150 turns to the main room and 140 doesn't, so the limit lies between
    // them.
    Touch(50006, 4, 50005, 150, -381);
    EXPECT_EQ(Views(), Calls{"LocSetAct(50002,0)"});
    Touch(50006, 4, 50005, 140, -381);
    EXPECT_TRUE(Views().empty());
    Touch(50006, 4, 50005, 20, -382);
    EXPECT_TRUE(Views().empty());
    Touch(50006, 1, 50008);
    EXPECT_EQ(Views(), Calls{"LocSetAct(50005,0)"});
    // The view is already right, so entering does nothing but stop the automatic cameras.
    Touch(50006, 1, 50005);
    EXPECT_EQ(Acts(), Calls{"SetAutoCamerasOff()"});
    Touch(50006, 2, 50005, 0, -388);
    EXPECT_TRUE(Called("SetAutoCamerasOn(0)"));
}

TEST_F(Space05Areas, ViewingSpotsOfferTheirPageWhileThePlayerLooksAtIt) {
    // The numbers run side by side: area 50020 belongs to the looked-at collider 50033 and to spot
    // 10, area 50013 to 50026 and spot 3. The spot is the area's number less 50010, and the
    // looked-at collider lies 13 above the area.
    world.touching = {50033};
    Touch(50020, 4, 50006);
    EXPECT_EQ(ActionIconType(), 6);
    EXPECT_EQ(V(50002), 10);
    world.touching = {50026};
    Touch(50013, 4, 50001);
    EXPECT_EQ(ActionIconType(), 2);
    EXPECT_EQ(V(50002), 3);
    // The player is still inside but looks elsewhere, which clears the icon and the spot as well.
    world.touching.clear();
    Touch(50013, 4, 50001);
    EXPECT_EQ(ActionIconType(), 0);
    EXPECT_EQ(V(50002), 0);
    world.touching = {50024};
    Touch(50011, 4, 50010);
    EXPECT_EQ(V(50002), 1);
    Touch(50011, 2, 50010);
    EXPECT_EQ(ActionIconType(), 0);
    EXPECT_EQ(V(50002), 1) << "leaving hides the icon but keeps the spot";
}

TEST_F(Space05Areas, TheActionButtonOpensThePageOfTheSpot) {
    struct Case {
        int kitchen, spot, collider;
        int page;
    };
    // The page is 59599 plus the spot, so spot 3 opens 59602. In the lit kitchen, spots 8, 9 and
    // 12 open a page six higher: spot 9 gives 59608 in the dark and 59614 in the light. Spots 1, 3
    // and 6 keep their page.
    const Case cases[] = {
        {10, 9, 50019, 59614}, {0, 9, 50019, 59608}, {10, 1, 50011, 59600}, {10, 3, 50013, 59602},
        {10, 8, 50018, 59613}, {0, 12, 50022, 59611}, {10, 12, 50022, 59617}, {10, 6, 50016, 59605},
    };
    for (const Case& c : cases) {
        Set(50013, c.kitchen);
        Set(50002, c.spot);
        // The view is set directly in the world. Its number less 50000 must then turn up in 50004
        // as the way back, here 7.
        world.LocSetAct(50007, 0);
        Action(c.collider, 50007);
        EXPECT_EQ(Active(), c.page) << c.collider << " " << c.kitchen;
        EXPECT_EQ(V(50004), 7) << c.collider;
    }
    // With the automatic cameras on, they go off for the page and come back after it.
    world.autoCameras = true;
    world.LocSetAct(50003, 0);
    Set(50002, 3);
    Action(50013, 50003);
    // 50005 remembers that the cameras were on. The second action comes from the page itself: it
    // goes back to the stored view 50003, switches the cameras on again and clears the mark.
    EXPECT_EQ(V(50005), 1);
    EXPECT_FALSE(world.autoCameras);
    Action(50013, 59602);
    EXPECT_EQ(Active(), 50003);
    EXPECT_EQ(V(50005), 0);
    EXPECT_TRUE(world.autoCameras);
    // No spot looked at, or a collider outside the spots: nothing.
    Set(50002, 0);
    Action(50013, 50003);
    EXPECT_TRUE(Acts().empty());
    Set(50002, 3);
    Action(50049, 50003);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space05Areas, TheOvenSpotsHoldTheFirstKitchenView) {
    Set(50013, 10);
    Touch(50019, 1, 50017);
    EXPECT_EQ(V(50018), 1);
    // Collider 50002 is the kitchen door area, which would otherwise go on turning the view while
    // the player stands at the oven.
    EXPECT_TRUE(Off(50002));
    EXPECT_EQ(Views(), Calls{"LocSetAct(50016,0)"});
    // An icon is put up by hand, so that the check for 0 below shows that leaving took it away.
    ActionIconShow(2);
    // The player leaves through another oven spot than the one entered, and the hold is released
    // all the same. The view changes at x = -426 but no longer at -425.95.
    Touch(50022, 2, 50016, 0, -426);
    EXPECT_EQ(V(50018), 0);
    EXPECT_TRUE(On(50002));
    EXPECT_EQ(Views(), Calls{"LocSetAct(50017,0)"});
    EXPECT_EQ(ActionIconType(), 0);
    Touch(50019, 2, 50016, 0, -425.95f);
    EXPECT_TRUE(Views().empty());
}

TEST_F(Space05Areas, DoorsBagClimbApproachAndExits) {
    Touch(50041, 1, 50009);
    EXPECT_EQ(ActionIconType(), 1);
    // The icon left by the door before would satisfy the next check, so it is cleared.
    ActionIconHide();
    Touch(50038, 4, 50005);
    EXPECT_EQ(ActionIconType(), 1);
    Touch(50038, 2, 50005);
    EXPECT_EQ(ActionIconType(), 0);
    Touch(50044, 1, 50017);
    EXPECT_EQ(ActionIconType(), 1);
    // 50031 is set by the first try at the locked door. From then on the spot offers icon 6 in
    // place of icon 1.
    Set(50031, 1);
    Touch(50044, 1, 50017);
    EXPECT_EQ(ActionIconType(), 6);

    Touch(50023, 1, 50017);
    EXPECT_EQ(ActionIconType(), 6);
    EXPECT_TRUE(Called("ActorSetLookAtPos(5001,\"(-436,144,-460,0)\")"));
    Touch(50023, 2, 50017);
    EXPECT_EQ(ActionIconType(), 0);
    EXPECT_TRUE(Called("ActorSetLookAtOff(5001)"));

    // This spot opens its page on contact, without the action button, and switches itself off in
    // the same step.
    Touch(50012, 1, 50010);
    EXPECT_TRUE(Off(50012));
    EXPECT_EQ(Active(), 59601);

    Touch(50046, 1, 50001);
    EXPECT_EQ(Acts(), (Calls{"AccSetOff(50046)", "ObjPreSetAsyKeyFocOff(5001)",
                             "ActorSetLookAtPos(5001,\"(-365.5,157,-421.6,0)\")", "ActorSeqPlay(5001,5130)"}));

    Touch(50049, 1, 50001);
    EXPECT_EQ(Acts(), Calls{"EpiUseCal(1,11)"});
    // The two exits differ in the phase: 50049 leads out on entering, 50050 on leaving.
    Touch(50050, 1, 50001);
    EXPECT_TRUE(Acts().empty());
    Touch(50050, 2, 50001);
    EXPECT_EQ(Acts(), Calls{"EpiUseCal(1,11)"});
}

TEST_F(Space05Areas, TheClimbingSpotOffersTheClimbOrTakesThePlayerDown) {
    Touch(50047, 1, 50010);
    EXPECT_EQ(ActionIconType(), 6);
    Action(50047, 50010);
    EXPECT_EQ(Acts(), Calls{"ActorSeqPlay(5001,5009)"});
    // 50009 tells that the player is up. Then the button does nothing, and touching the spot
    // starts the way down and clears the variable.
    Set(50009, 1);
    Action(50047, 50010);
    EXPECT_TRUE(Acts().empty());
    Touch(50047, 1, 50010);
    EXPECT_TRUE(Called("ActorStackAnimation(5001,822083592,2,1,1,0)"));
    EXPECT_EQ(V(50009), 0);
    EXPECT_FALSE(Off(50047));
    Set(50009, 1);
    Set(50006, 1);
    Touch(50047, 1, 50010);
    EXPECT_TRUE(Off(50047)) << "the rope is cut: the climb is no longer offered";
}

// Collects traced lines at file level, where the plain function NoteTraced can reach them.
std::vector<std::string> gTraced;
void NoteTraced(const char* line) { gTraced.push_back(line); }

TEST_F(Space05Areas, OtherMoversOnlyLeaveTheDebugLine) {
    world.touching = {50033};
    gTraced.clear();
    const aErr::Observer before = aErr::Observe(NoteTraced);
    struct Case {
        int object, sixth;
        bool traced;
    };
    // The line is written for a report that asks for it (its sixth word is 1), the player's too.
    const Case cases[] = {{5030, 1, true}, {5030, 0, false}, {kPlayer, 1, true}, {kPlayer, 2, false}};
    for (const Case& c : cases) {
        gTraced.clear();
        Next();
        // The event is built by hand because the sixth word has to be set on it. Its 7 and 4 come
        // back in the traced line as UT and TR.
        aEvent e(kCauseCollision, 50006, 50020, c.object, 7, 4);
        e.p6 = c.sixth;
        EXPECT_EQ(driver.Send(&aZone::GameCollider, e), 0);
        const std::vector<std::string> line = {"COLLISION SEEN --- LOC: 50006 CLD: 50020 OBJ: " +
                                               std::to_string(c.object) + " UT: 7 TR: 4"};
        EXPECT_EQ(gTraced, c.traced ? line : std::vector<std::string>{}) << c.object << " " << c.sixth;
        // The player's report may set off rules, so the empty log is asked of the other mover
        // alone.
        if (c.object != kPlayer) {
            EXPECT_TRUE(Made().empty());
        }
    }
    aErr::Observe(before);
}

TEST_F(Space05Areas, EnteringALocationRemembersItAndWakesTheKitchen) {
    Next();
    driver.enter(50006);
    EXPECT_EQ(V(50004), 6);
    EXPECT_TRUE(Off(50039));
    EXPECT_TRUE(world.timers.count(500));
    // The timer is removed by hand, so that a new start would show; with 50027 set there must be
    // none.
    world.timers.clear();
    Set(50027, 1);
    driver.enter(50006);
    EXPECT_FALSE(world.timers.count(500));
    driver.enter(59602);
    // Pages leave the stored view alone, or the way back from a page would lead to the page
    // itself.
    EXPECT_EQ(V(50004), 6);
    driver.enter(50018);
    EXPECT_EQ(V(50004), 18);
    // Collider 50039 was switched off by an earlier entry, so the record is emptied before the
    // next one is tested.
    world.colliders.clear();
    driver.enter(50008);
    EXPECT_TRUE(Off(50039));

    // The mynah bird in the lit kitchen, when a chapter let it in.
    Next();
    driver.enter(50018);
    EXPECT_FALSE(Called("ObjPreSho(5032)"));
    Set(50030, 1);
    // Two random draws are fixed here, so the bird's animation and sound come out the same on each
    // run.
    world.randoms = {3, 0};
    Next();
    driver.enter(50018);
    EXPECT_EQ(Acts(), (Calls{"VarSetByte(50004,18)", "ObjPreSho(5032)", "ObjPreSet3DAni(5032,0,822083781,1)",
                             "SouPla(50009,1)"}));
    Next();
    driver.enter(50016);
    EXPECT_TRUE(Called("ObjPreHid(5032)"));
}

TEST_F(Space05Areas, TheActionButtonWorksTheDoorsTheSwitchAndTheBag) {
    Action(50020);
    EXPECT_TRUE(Acts().empty());
    // Spot 10 is the one that area 50020 reports while the player looks at it. Without it the
    // action before had no effect.
    Set(50002, 10);
    Action(50020);
    EXPECT_EQ(Acts(), (Calls{"AccSetLookAtOff(50020)", "AccSetOff(50020)", "ActorSeqPlay(5001,5100)", "VarSetByte(50032,1)"}));

    Action(50023);
    EXPECT_EQ(Acts(), (Calls{"ObjPreSetAsyKeyFocOff(5001)", "AccSetOff(50023)", "ActorSeqPlay(5001,5043)"}));

    Action(50038, 50005);
    EXPECT_TRUE(On(50020));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5010)"));
    // With 50036 at 2 and the kitchen lit, the passage is refused: a sound is played, and collider
    // 50038 and the key control come back on, as no sequence will follow to restore them.
    Set(50036, 2);
    Set(50013, 10);
    world.colliders.clear();
    Action(50038, 50005);
    EXPECT_FALSE(world.colliders.count(50020));
    EXPECT_TRUE(Called("SouPla(50003,1)"));
    EXPECT_TRUE(On(50038));
    EXPECT_TRUE(Called("ObjPreSetAsyKeyFocOn(5001)"));
    EXPECT_FALSE(Called("ActorSeqPlay(5001,5010)"));

    Action(50039, 50018);
    EXPECT_TRUE(Off(50039));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5020)"));
    Action(50041, 50009);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5000)"));
    EXPECT_TRUE(Called("SetAutoCameras(\".\\data\\cameras\\05_cameras_light.A3D\",0)"));
    // Up to here the kitchen is still lit from the step above, which selects the camera file for
    // the light. In the dark the same door must leave that file alone.
    Set(50013, 0);
    Action(50041, 50009);
    EXPECT_FALSE(Called("SetAutoCameras(\".\\data\\cameras\\05_cameras_light.A3D\",0)"));
    Action(50042, 50001);
    EXPECT_TRUE(Off(50042));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5003)"));
}

TEST_F(Space05Areas, TheLockedKitchenDoorIsTriedOnceThenKickedOncePerIcon) {
    Action(50044, 50017);
    EXPECT_TRUE(Acts().empty()) << "no icon, no kick";
    // The door answers only while an icon is up, and the action takes the icon away. So one icon
    // gives one try, and the test has to show it again before each kick.
    ActionIconShow(1);
    Action(50044, 50017);
    EXPECT_TRUE(Off(50044));
    EXPECT_EQ(V(50037), 1);
    EXPECT_EQ(V(50031), 1);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5030)"));
    EXPECT_EQ(ActionIconType(), 0);
    // 50037 counts the tries. The first leaves 1, the three kicks here take it to 4, and the
    // action after them plays the last sequence, 5099, without counting further.
    for (int kick = 2; kick <= 4; ++kick) {
        ActionIconShow(6);
        Action(50044, 50017);
        EXPECT_TRUE(Called("ActorSeqPlay(5001,5097)")) << kick;
        EXPECT_EQ(V(50007), 11);
        EXPECT_EQ(V(50037), kick);
    }
    ActionIconShow(6);
    Action(50044, 50017);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5099)"));
    EXPECT_EQ(V(50007), 2);
    EXPECT_EQ(V(50037), 4);
}

}  // namespace
