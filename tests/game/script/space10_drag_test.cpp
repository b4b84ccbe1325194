// Space 10's drags: the three rotating dials and the light panel's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script/aLightTuning.h"
#include "space10_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Drives the drag handler by phases: 1 grabs, 3 moves by world.dragX pixels and 2 lets go. The
// class holds no positions of its own; they live in the game's variables and in the shown
// presentations, so the steps within a test build on one another.
class Space10Drag : public Space10Rules {
protected:
    // Moves mark to the end of the log before the call, so Called and Acts see only what this one
    // drag did. The handler must return 0 even for a drag it ignores.
    void Drag(int object, int index, int phase, int dx = 0) {
        world.dragX = dx;
        mark = world.log.size();
        EXPECT_EQ(driver.drag(object, index, phase), 0);
    }
    // Grabs the dial, turns it by dx pixels and lets it go.
    void Turn(int dial, int dx) {
        // Each phase moves mark again, so a check made after Turn sees the calls of the release
        // alone.
        Drag(dial, 0, 1);
        Drag(dial, 0, 3, dx);
        Drag(dial, 0, 2);
    }
    // Gives the lowest shown index, or -1 when nothing is shown; an unknown object makes at()
    // throw.
    int Shown(int object) {
        const auto& p = world.objects.at(object).presentations;
        for (size_t k = 0; k < p.size(); ++k)
            if (p[k].shown) return static_cast<int>(k);
        return -1;
    }
};

TEST_F(Space10Drag, ADialTurnsAThirdOfThePixelsDraggedAndWrapsAround) {
    Drag(100042, 0, 1);
    EXPECT_TRUE(Called("DraSetMod(2)"));
    Drag(100042, 0, 3, 30);
    EXPECT_EQ(Shown(100042), 10);
    EXPECT_EQ(V(100084), 10);
    EXPECT_TRUE(Called("SouPla(363,1)"));
    Drag(100042, 0, 3, 2);
    EXPECT_EQ(Shown(100042), 10);
    EXPECT_FALSE(Called("SouPla(363,1)")) << "the shown position did not change";
    Drag(100042, 0, 3, 0);
    EXPECT_EQ(At("ObjPreSho"), -1) << "no sideways move";
    // 33 pixels back are 11 positions: 10 - 11 is -1, which wraps to 23, the last of 24 positions.
    Drag(100042, 0, 3, -33);
    EXPECT_EQ(Shown(100042), 23);
    // Two positions on from 23 would be 25, which wraps to 1.
    Drag(100042, 0, 3, 6);
    EXPECT_EQ(Shown(100042), 1);
    Drag(100042, 1, 3, 30);
    EXPECT_TRUE(Acts().empty()) << "only hot spot 0 turns the dial";
}

TEST_F(Space10Drag, AReleasedDialSnapsToTheNearestRestPosition) {
    // Pairs of the position at release and the rest position expected, out of 0, 6, 12 and 18. A
    // tie goes upwards: 3 gives 6 and 9 gives 12, while 21 gives 24, which is 0 again.
    const int cases[][2] = {{21, 0}, {20, 18}, {3, 6}, {15, 18}, {2, 0}, {8, 6}, {9, 12}, {14, 12}, {23, 0}};
    for (const auto& c : cases) {
        // The turn starts from the stored position, so without this reset a case would add to the
        // rest position left by the one before.
        Set(100066, 0);
        Turn(100041, 3 * c[0]);
        EXPECT_EQ(V(100066), c[1]) << c[0];
        EXPECT_EQ(Shown(100041), c[1]) << c[0];
    }
}

TEST_F(Space10Drag, TheDialsAtSixTwelveAndEighteenOpenTheDoorOnce) {
    Set(100065, 6), Set(100066, 12);
    // 17 is no rest position; the release snaps it to 18, and the door is tested against that
    // snapped value.
    Turn(100040, 3 * 17);
    EXPECT_EQ(V(100067), 18);
    EXPECT_EQ(V(100068), 1);
    EXPECT_TRUE(Called("SouPla(233,1)"));
    EXPECT_TRUE(world.Shown(100010, 0));
    EXPECT_TRUE(world.HotSpotOn(100010, 2) && world.HotSpotOn(100010, 4));
    for (int dial : {100042, 100041, 100040}) EXPECT_FALSE(world.HotSpotOn(dial, 0)) << dial;
    // The three positions still match, but 100068 is already 1, so the release does not open the
    // door a second time.
    Turn(100040, 0);
    EXPECT_FALSE(Called("SouPla(233,1)"));
    // The wrong order leaves the door shut.
    Set(100068, 0), Set(100065, 12), Set(100066, 6);
    // Clearing 100068 lets the door open again, so only the swapped 12 and 6 keep it shut here.
    Turn(100040, 0);
    EXPECT_EQ(V(100068), 0);
}

TEST_F(Space10Drag, ThePanelsOwnRowsPlaceAndTurnTheCompanion) {
    mark = world.log.size();
    driver.Space()->GameSetSpace(1);
    struct Case {
        int row, dx;
        const char* call;  // the call the step makes, "" none
        const char* line;  // a read-out line after it
        int lineIndex;
    };
    // The rows run in sequence on one panel, starting from the values GameSetSpace(1) sets:
    // heading 126 becomes 127, and x goes from 1186 to 1185. The last case moves by 0 pixels and
    // must leave the 0.01 of the first one standing.
    const Case cases[] = {
        {3, 1, "ObjPreSetOri(5031,0,0.01)", "> cd: 0.010000", 1},
        {7, -1, "", "> ca: -0.010000", 3},
        {11, 1, "ObjPreSetOri(5031,0,127)", "> range: 127.000000", 5},
        {12, -1, "ObjPreSetPos(5031,0,1185,321,106)", "> x: 1185.000000, y: 321.000000, z: 106.000000", 6},
        {14, 1, "ObjPreSetPos(5031,0,1185,321,107)", "> x: 1185.000000, y: 321.000000, z: 107.000000", 6},
        {3, 0, "", "> cd: 0.010000", 1},
    };
    for (const Case& c : cases) {
        Drag(105017, c.row, 3, c.dx);
        if (*c.call) {
            EXPECT_TRUE(Called(c.call)) << c.row;
        }
        EXPECT_FALSE(Called("ObjPreSetFX(105018,0,ptr)")) << c.row;
        EXPECT_EQ(world.objects.at(105014).presentations[c.lineIndex].visuals[0], std::string("AddTxt:") + c.line)
            << c.row;
    }
    // The cd and range lines of these rows show values kept apart from the light's own: the range
    // line reached 127 while dMag.Range stayed at 10.
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCLevel], 0.3f) << "the shared level is left alone";
    EXPECT_FLOAT_EQ(dMag.Range, 10.0f);
    // The headings stop at their bounds, tested before the step.
    dMag.further[space10::kHeadingB] = 180.0f;
    Drag(105017, 11, 3, 1);
    EXPECT_FALSE(Called("ObjPreSetOri(5031,0,181)"));
    // 179.5 is still below the bound, so the whole step is taken and the heading ends past it, at
    // 180.5.
    dMag.further[space10::kHeadingB] = 179.5f;
    Drag(105017, 11, 3, 1);
    EXPECT_TRUE(Called("ObjPreSetOri(5031,0,180.5)"));
}

TEST_F(Space10Drag, TheColourRowsTuneTheLightThroughThePanelRecord) {
    driver.Space()->GameSetSpace(1);
    Drag(105017, 5, 1);
    // Grabbing a row changes no value but still rewrites the read-out. The reset leaves
    // Attenuation alone, so its two numbers are formatted from the current global instead of being
    // written out.
    EXPECT_EQ(Acts(), (Calls{"DraSetMod(2)", "DraSetRec(600,250,700,280)", "ObjPreSetTxt(105014,0,0,\"> cdr: 0.200000, cdg: 0.200000, cdb: 0.200000\")",
                             "ObjPreSetTxt(105014,1,0,\"> cd: 0.000000\")",
                             "ObjPreSetTxt(105014,2,0,\"> car: 0.400000, cag: 0.400000, cab: 0.400000\")",
                             "ObjPreSetTxt(105014,3,0,\"> ca: 0.000000\")",
                             "ObjPreSetTxt(105014,4,0,\"> at0: 0.500000, at1: " +
                                 std::to_string(dMag.Attenuation[1]) + ", at2: " + std::to_string(dMag.Attenuation[2]) +
                                 "\")",
                             "ObjPreSetTxt(105014,5,0,\"> range: 126.000000\")",
                             "ObjPreSetTxt(105014,6,0,\"> x: 1186.000000, y: 321.000000, z: 106.000000\")",
                             "ObjPreSetTxt(105014,7,0,\"> Object: 105018, pres: 0\")"}));
    Drag(105017, 0, 3, 1);
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCRed], 0.21f);
    // Stops the test here if no effect was applied, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(world.objects.at(105018).presentations[0].effects.empty());
    const aVisObjFXRecord& applied = world.objects.at(105018).presentations[0].effects.back();
    EXPECT_FLOAT_EQ(applied.colour1[0], 0.21f);
    EXPECT_FLOAT_EQ(applied.colour1[3], 0.3f);
    Drag(105017, 15, 2);
    EXPECT_EQ(world.Calls("ObjPreSetTxt").size() % 8, 0u) << "every panel drag rewrites the eight lines";
    Drag(100047, 0, 3, 5);
    EXPECT_TRUE(Acts().empty()) << "other objects are not dragged";
}

}  // namespace
