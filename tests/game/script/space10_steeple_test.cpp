// Space 10's steeple scene and the lens over the body's picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "space10_rules_fixture.h"
#include "test_picture.h"

namespace {

using Calls = std::vector<std::string>;

// The rules' calls are recorded with decimal ids: 0x310000ce appears as 822083790 and 0x31000057
// as 822083671.
constexpr int kFall = 0x310000ce, kLook = 0x31000057;

// The scene is a chain of stages in byte 100032, moved on by timer 1014, by the frame watch on an
// animation's value and by the user codes that animations send when they end. The tests put the
// byte at a stage, fire the next event and read the new stage, the view and the calls. Hover does
// the same for the lens over object 105027, marking the log first so that the checks see just that
// one event.
class Space10Steeple : public Space10Rules {
protected:
    void Hover(int index, int x, int y) {
        mark = world.log.size();
        EXPECT_EQ(driver.hover(105027, index, x, y), 0);
    }
};

using Picture = TestPicture;

TEST_F(Space10Steeple, TheShotsAtTheTopStartTheFall) {
    world.randoms = {0, 3};
    Action(100315);
    EXPECT_EQ(Steps().front(), "SouPla(309,1)");
    EXPECT_TRUE(Called("SouPla(312,1)"));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,11130)")) << "the player's pose ends";
    EXPECT_TRUE(Called("TimSta(1014,500)"));
    EXPECT_FALSE(world.colliders[100315]);
    EXPECT_EQ(V(100082), 10);

    Timer(1014);
    EXPECT_EQ(V(100032), 4);
    EXPECT_EQ(V(2), 13);
    EXPECT_EQ(Active(), 100304);
    // The last two arguments name the actor and the code that come back as a user event: 5031 with
    // 1000 here, which the test of the views down the steeple sends by hand.
    EXPECT_TRUE(Called("ActorPlayAnimation(5031,822083790,1,1,0,17,0,5031,1000)"));
    EXPECT_TRUE(Called("SouPla(426,1)"));
    EXPECT_TRUE(Called("SouSto(440,4096)"));
    for (int c : {100316, 100217, 100202, 100203, 100209, 100902, 100236}) EXPECT_TRUE(world.colliders[c]) << c;
    EXPECT_TRUE(Called("ObjPreSho(5031,0)"));
}

TEST_F(Space10Steeple, TheFallFadesOutOnceAndStopsAtOneHundredAndForty) {
    Set(100032, 4);
    world.animation = kFall;
    // 99 is just short of the fade, 100 starts it, and 120 shows that it is not started a second
    // time.
    for (int value : {99, 100, 120}) {
        world.animationValue = value;
        Frame();
    }
    EXPECT_EQ(fades(), (std::vector<std::string>{"out 0.50 0"}));
    EXPECT_EQ(V(100032), 4);
    world.animationValue = 140;
    Frame();
    EXPECT_EQ(V(100032), 11);
    EXPECT_TRUE(Called("ActorStopAnimation(5031,822083790)"));
    EXPECT_TRUE(world.Shown(105027, 1) && world.Shown(105027, 2));
    // A later fall in the same run does not fade again.
    Set(100032, 4);
    // Stage 4 is back, yet the count of fades stays at 1, so the mark for the fade is kept apart
    // from byte 100032.
    world.animationValue = 100;
    Frame();
    EXPECT_EQ(fades().size(), 1u);
    // Another animation playing: nothing.
    world.animation = kLook;
    // 150 is beyond both limits, so it is the animation's id alone that keeps the stage at 4.
    world.animationValue = 150;
    Frame();
    EXPECT_EQ(V(100032), 4);
}

TEST_F(Space10Steeple, TheViewsDownTheSteepleFollowTheFall) {
    UserCode(5031, 1000);
    EXPECT_EQ(Active(), 100304);
    EXPECT_TRUE(Called("TimSta(1014,500)"));
    Set(100032, 11);
    Timer(1014);
    EXPECT_EQ(Active(), 100303);
    EXPECT_EQ(V(100032), 12);
    EXPECT_TRUE(Called("TimSta(1014,1250)"));
    Timer(1014);
    EXPECT_EQ(Active(), 100302);
    EXPECT_EQ(V(100032), 13);
    // Byte 30 is the player's pose state; set to 1, it makes the rule play 11120 after moving the
    // player.
    Set(30, 1);
    Hold(5157);
    Timer(1014);
    EXPECT_TRUE(Called("ObjPreSetPos(5001,0,1188.9,150.3,96.3)"));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,11120)")) << "the pose is held";
    EXPECT_EQ(world.held, 0);
    EXPECT_EQ(V(100075), 5);
    EXPECT_EQ(Steps().back(), "SouPlaImm(100011,1)");
    EXPECT_EQ(fades().back(), "in 0.50 0");
    // Stage 21 is the one the look at the body ends in. A timer still running then has no view
    // left to switch and just stops itself.
    Set(100032, 21);
    Timer(1014);
    EXPECT_EQ(Steps(), (Calls{"TimSto(1014)"}));
}

TEST_F(Space10Steeple, TheLookAtTheBodyOpensTheLensPage) {
    Action(100316);
    EXPECT_EQ(V(100032), 14);
    EXPECT_EQ(Active(), 100301);
    EXPECT_TRUE(Called("ActorPlayAnimation(5001,822083671,1,1,0,17,0,5001,1001)"));
    world.animation = kLook;
    world.animationValue = 89;
    Frame();
    EXPECT_EQ(V(100032), 14);
    // At 89 the stage stays; at 93 the pose is kept as the default move at that value and the
    // stage becomes 21, before the animation's end code 1001 opens the lens page.
    world.animationValue = 93;
    Frame();
    EXPECT_TRUE(Called("ActorAddDefaultMove(5001,822083671,93)"));
    EXPECT_EQ(V(100032), 21);
    UserCode(5001, 1001);
    EXPECT_EQ(Active(), 109638);
    EXPECT_TRUE(Called("SouPla(426,1)"));
    // Leaving the lens page returns the player to the steeple.
    ClickAt(105020, 0);
    EXPECT_EQ(Active(), 100301);
    EXPECT_TRUE(Called("ActorPlayAnimation(5001,822083672,1,1,0,17,0,5001,1008)"));
    EXPECT_FALSE(world.colliders[100316]);
}

TEST_F(Space10Steeple, TheLensShowsThePictureThreeTimesEnlargedAroundTheMouse) {
    struct Case {
        int x, y, fromX, fromY;
    };
    // The lens is placed at the mouse minus 136 and its copy starts at three times the mouse minus
    // 136: 200 gives 600 - 136 = 464. For 40 that would be 120 - 136 = -16, so the copy starts at
    // 0 instead. Colours hold one byte, hence the comparison modulo 256.
    const Case cases[] = {{136, 136, 272, 272}, {200, 100, 464, 164}, {40, 40, 0, 0}};
    for (const Case& c : cases) {
        Picture lens(8, 8), big(600, 600);
        world.visuals = {{{105027, 1, 0}, &lens.visual}, {{105027, 2, 0}, &big.visual}};
        Hover(0, c.x, c.y);
        EXPECT_TRUE(Called("ObjPreSetImgPos(105027,1," + std::to_string(c.x - 136) + "," + std::to_string(c.y - 136) + ")"));
        EXPECT_EQ(lens.Pixel(0, 0, 0), c.fromX % 256) << c.x;
        EXPECT_EQ(lens.Pixel(0, 0, 1), c.fromY % 256) << c.y;
        EXPECT_EQ(lens.Pixel(5, 2, 0), (c.fromX + 5) % 256);
    }
    // Without the enlarged picture the lens only moves.
    Picture lens(8, 8);
    world.visuals = {{{105027, 1, 0}, &lens.visual}};
    Hover(0, 300, 300);
    EXPECT_TRUE(Called("ObjPreSetImgPos(105027,1,164,164)"));
    EXPECT_EQ(lens.Pixel(0, 0, 0), 0);
    // The world keeps pointers to pictures local to this test, so they are dropped before those go
    // away.
    world.visuals.clear();
}

TEST_F(Space10Steeple, TheTwoLensRemarksAreMadeOnceEach) {
    Hover(1, 360, 160);
    EXPECT_TRUE(Called("SouPlaImm(100012,1)"));
    EXPECT_EQ(V(100080), 1);
    EXPECT_FALSE(world.HotSpotOn(105027, 1));
    EXPECT_TRUE(world.HotSpotOn(105027, 2));
    // With no sound playing, the silence of the second hover can come only from the remark having
    // been made.
    world.soundsPlaying.clear();
    Hover(1, 360, 160);
    EXPECT_FALSE(Called("SouPlaImm(100012,1)"));
    world.soundsPlaying = {100013};
    Hover(2, 390, 157);
    EXPECT_FALSE(Called("SouPlaImm(100013,1)")) << "already playing";
    // The remark counts as made even though its sound was not started again.
    EXPECT_EQ(V(100081), 1);
    EXPECT_FALSE(world.HotSpotOn(105027, 2));
}

}  // namespace
