// The door passages of space 3 on the recording world: the turn starts the handle, the handle
// timer opens or keeps locked, the end of the walk closes behind the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "space03_fixture.h"

namespace {

using Space03Doors = Space03Rules;
using Calls = std::vector<std::string>;

TEST_F(Space03Doors, TheTurnStartsTheHandleAndItsTimer) {
    struct Case {
        int turn;
        Calls calls;
    };
    // The handle sequence is the turn plus one, and 30105 receives that number less 3000: turn
    // 3010 plays 3011 and stores 11. The rule of timer 309 picks the door by this value, so code
    // and sequence have to agree.
    const Case cases[] = {
        {3010, {"ActorSeqPlay(5001,3011)", "VarSetWord(30105,11)", "TimSta(309,700)"}},
        {3060, {"AccSetOff(30237)", "ActorSeqPlay(5001,3061)", "VarSetWord(30105,61)", "TimSta(309,900)"}},
        {3053, {"ActorSeqPlay(5001,3054)", "VarSetWord(30105,54)", "TimSta(309,900)"}},
        {3110, {"AccSetOff(30247)", "SetAutoCamerasOff()", "ActorSeqPlay(5001,3111)", "VarSetWord(30105,111)", "TimSta(309,700)"}},
        {3131, {}},  // the handle's end has no rule
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SequenceEnds(c.turn), 0);
        EXPECT_EQ(Acts(), c.calls) << c.turn;
    }
}

// Handle code 31 needs item 5057 in the bag. Without it the timer stops the handle sequence,
// switches the three colliders on and plays sound 325, with door object 35179 still hidden. The
// code is set again before the second firing, so both start from the same input.
TEST_F(Space03Doors, AKeyDoorOpensOnlyWithItsKey) {
    Set(30105, 31);
    TimerFires(309);
    EXPECT_EQ(Acts(), (Calls{"TimSto(309)", "ActorSeqStop(5001,3031)", "AccSetOn(30215)",
                             "AccSetOn(30230)", "AccSetOn(30231)", "SouPla(325,1)", "ObjPreSetAsyKeyFocOn(5001)"}));
    EXPECT_FALSE(world.Shown(35179, 0));

    world.bag.push_back(5057);
    Set(30105, 31);
    TimerFires(309);
    EXPECT_TRUE(Called("SouPla(316,1)"));
    EXPECT_TRUE(Called("AccSetOff(30215)"));
    EXPECT_TRUE(world.Shown(35179, 0));
    EXPECT_EQ(Made().back(), "ActorSeqPlay(5001,3032)");
    EXPECT_FALSE(Called("SouPla(325,1)"));
}

TEST_F(Space03Doors, TheEndOfTheWalkClosesTheDoorBehindThePlayer) {
    // The door object starts out shown, otherwise the check after the loop would hold even if
    // nothing hid it. The second pass finds it hidden already and still expects the same hide
    // call.
    world.objects[35179].presentations[0].shown = true;
    for (int look : {0, 1}) {
        Set(30073, look);
        SequenceEnds(3032);
        EXPECT_EQ(Acts(), (Calls{"SouPla(318,1)", "AccSetOn(30215)", "AccSetOn(30230)", "AccSetOn(30231)",
                                 "ObjPreHid(35179)", look ? "LocSetAct(30077,0)" : "LocSetAct(30018,0)",
                                 "SetAutoCameras(\".\\data\\cameras\\03_cameras_13.A3D\",0)",
                                 "ObjPreSetAsyKeyFocOn(5001)"}));
    }
    EXPECT_FALSE(world.Shown(35179, 0));
}

// Opening and closing alike: the sound, the colliders, the door object, then the view (and what
// goes with it), last the walk through.
TEST_F(Space03Doors, TheDoorObjectComesBetweenTheCollidersAndTheView) {
    struct Case {
        int code;      // a handle code (the door opens) or 0
        int sequence;  // else the walk that ends (the door closes)
        const char *door, *view;
    };
    const Case cases[] = {
        {11, 0, "ObjPreSho(35177)", "LocSetAct(30045,0)"}, {34, 0, "ObjPreSho(35179)", "LocSetAct(30041,0)"},
        {54, 0, "ObjPreSho(35182)", "LocSetAct(30045,0)"}, {0, 3015, "ObjPreHid(35177)", "LocSetAct(30003,0)"},
        {0, 3062, "ObjPreHid(35183)", "LocSetAct(30022,0)"}, {0, 3072, "ObjPreHid(35184)", "LocSetAct(30037,0)"},
    };
    for (const Case& c : cases) {
        if (c.code) {
            Set(30105, c.code);
            TimerFires(309);
        } else {
            SequenceEnds(c.sequence);
        }
        const Calls acts = Acts();
        // A call that isn't found gives acts.size(), which the two ASSERT_LT lines catch before
        // the positions are compared.
        const auto at = [&](const std::string& call) {
            return std::find(acts.begin(), acts.end(), call) - acts.begin();
        };
        // The first SouPla(31 call and the last AccSet call are kept, so every collider call has
        // to precede the door. In the closing list of walk 3032 above, that would give sound 0,
        // last collider 3, door 4 and view 5.
        long sound = -1, lastCollider = -1;
        for (size_t i = 0; i < acts.size(); ++i) {
            if (acts[i].rfind("SouPla(31", 0) == 0 && sound < 0) sound = long(i);
            if (acts[i].rfind("AccSet", 0) == 0) lastCollider = long(i);
        }
        const long door = at(c.door), view = at(c.view), n = long(acts.size());
        ASSERT_LT(door, n) << c.door;
        ASSERT_LT(view, n) << c.view;
        EXPECT_LT(sound, lastCollider) << c.door;
        EXPECT_LT(lastCollider, door) << c.door;
        EXPECT_LT(door, view) << c.door;
        // Only an opening has to end by starting a walk; the closing list of 3032, for instance,
        // ends with the focus call.
        if (c.code) { EXPECT_EQ(acts.back().rfind("ActorSeqPlay(5001,", 0), 0u) << c.door; }
    }
}

TEST_F(Space03Doors, StoryDoorsFollowTheProgress) {
    struct Case {
        int code, progress, companionsDoor;
        bool opens;
    };
    // Code 21 opens at progress 5 with 30021 at 0; progress 4, or 30021 at 1, keeps it locked.
    // Code 111 opens at 3 but neither at 2 nor at 200, so its range has an upper end too.
    const Case cases[] = {
        {21, 5, 0, true}, {21, 4, 0, false}, {21, 5, 1, false}, {111, 2, 0, false}, {111, 3, 0, true}, {111, 200, 0, false},
    };
    for (const Case& c : cases) {
        Set(2, c.progress);
        Set(30021, c.companionsDoor);
        Set(30105, c.code);
        TimerFires(309);
        EXPECT_EQ(Called("SouPla(325,1)"), !c.opens) << c.code << " at " << c.progress;
        if (c.code == 21) {
            EXPECT_EQ(Called("ObjPreSetPos(5030,0,-660,182,-24.6)"), c.opens);
        }
    }
}

TEST_F(Space03Doors, TheCompanionsDoorLetsThePlayerOnIntoTheNextScene) {
    // With 30008 at 0 the end of walk 3022 goes straight on into 3530, which has to start after
    // the focus call; at 1 sequence 3530 must not start.
    Set(30008, 0);
    SequenceEnds(3022);
    EXPECT_GT(At("ActorSeqPlay(5001,3530)"), At("ObjPreSetAsyKeyFocOn(5001)"));
    EXPECT_TRUE(Called("ObjPreSetAsyKeyFocOff(5001)"));
    EXPECT_TRUE(Called("LocSetAct(30011,0)"));
    Set(30008, 1);
    SequenceEnds(3022);
    EXPECT_FALSE(Called("ActorSeqPlay(5001,3530)"));
    SequenceEnds(3025);
    EXPECT_TRUE(Called("StartChapterOrHint(4)") || Called("TimSta(30,60000)"));
}

TEST_F(Space03Doors, AHandleCodeNoDoorUsesOnlyStopsTheTimer) {
    // Code 12 lies right beside 11, which opens a door, so a near match must not open one.
    for (int code : {12, 0, 3000}) {
        Set(30105, code);
        TimerFires(309);
        EXPECT_EQ(Acts(), (Calls{"TimSto(309)"})) << code;
    }
}

TEST_F(Space03Doors, TheAnimatedDoorOpensByItsAnimationAndClosesByAnother) {
    // The steps share one world and follow one passage. 30023 at 1 is what the end of sequence
    // 3540 leaves in the event tests. At code 42 the timer shows the door animation but starts no
    // walk; walk 3043 waits for the animation event of 35002.
    Set(30023, 1);
    Set(30105, 42);
    TimerFires(309);
    EXPECT_EQ(Acts(), (Calls{"TimSto(309)", "AccSetOff(30216)", "AccSetOff(30233)", "ObjPreSho(35181,1)",
                             "ObjPreSho(35180,1)", "SouPla(316,1)", "ActorSeqStop(5001,3042)"}));
    On([&] { return driver.anim(35001, 14, 0); });
    EXPECT_FALSE(Called("ActorSeqPlay(5001,3043)"));
    On([&] { return driver.anim(35002, 15, 0); });
    EXPECT_TRUE(Called("ActorSeqPlay(5001,3043)"));

    // The handle pattern comes round again: 3044 ends, 3045 plays, 45 goes into 30105, and timer
    // 309 takes it from there to start walk 3046.
    SequenceEnds(3044);
    EXPECT_EQ(Acts(), (Calls{"ObjPreSho(35181,1)", "ActorSeqPlay(5001,3045)", "VarSetWord(30105,45)", "TimSta(309,700)"}));
    Set(30073, 1);
    TimerFires(309);
    EXPECT_TRUE(Called("LocSetAct(30076,0)"));
    EXPECT_EQ(Made().back(), "ActorSeqPlay(5001,3046)");
    EXPECT_FALSE(Called("ObjPreSho(35181)"));
    SequenceEnds(3046);
    EXPECT_EQ(Acts(), (Calls{"AccSetOn(30216)", "AccSetOn(30232)", "ObjPreSho(35180,3)", "ObjPreHid(35181)",
                             "ObjPreSetAsyKeyFocOn(5001)"}));
    // The closing sound isn't part of the walk's end here; it comes with the animation event of
    // 35007.
    On([&] { return driver.anim(35007, 3, 0); });
    EXPECT_TRUE(Called("SouPla(318,1)"));
}

}  // namespace
