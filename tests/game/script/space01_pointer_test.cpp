// Space 1's hover and key rules on the recording world: hover lines played once, the lines
// stopped on the empty page area, the magnifying glasses and the Tab and Escape keys.
#include <memory>

#include "space01_events_fixture.h"
#include "test_picture.h"

namespace {

using Calls = std::vector<std::string>;

class Space01PointerTest : public Space01EventRules {};

TEST_F(Space01PointerTest, HoverLinesFollowTheObjectAndItsHotSpot) {
    struct Case {
        int object, param;  // the hot spot declared with that parameter
        Calls expected;
    };
    const Case cases[] = {
        {15075, 0, {"SouPlaSubImm(10007,1)"}},
        {15042, 24, {"SouPlaSubImm(10064,1)"}},
        {15042, 21, {}},
        {15045, 13, {"SouPlaSubImm(10056,1)"}},
        {15045, 10, {}},
        {15054, 0, {"SouPlaImm(10040,1)"}},  // played without forced subtitles
        {15089, 7, {"SouPlaImm(10084,1)"}},
        {15089, 0, {"SouPlaSubImm(10011,1)"}},
        {15089, 5, {}},
        {15090, 0, {"SouPlaSubImm(10013,1)"}},
        {15090, 1, {"SouPlaSubImm(10012,1)"}},
        {15099, 2, {"SouPlaSubImm(10070,1)"}},
        {15099, 3, {}},
        {15101, 2, {"SouPlaImm(10573,1)"}},
        {15092, 0, {"SouPlaSubImm(10009,1)"}},
        {15113, 0, {}},
    };
    for (const Case& c : cases) {
        const int index = world.HotSpotWithParam(c.object, c.param);
        ASSERT_GE(index, 0) << c.object << "/" << c.param;
        world.soundsPlaying.clear();
        Reset();
        EXPECT_EQ(driver.hover(c.object, index, 400, 300), 0);
        EXPECT_EQ(Actions(), c.expected) << c.object << "/" << c.param;
    }
    // Object 15034 goes by the hot-spot index, and its line adds a topic.
    Reset();
    driver.hover(15034, 2, 400, 300);
    EXPECT_EQ(Actions(), (Calls{"SouPlaSubImm(10017,1)", "ChoSetIdActOn(1400,1400402)", "Wait(100)",
                                "SedSta(1400,1400402)"}));
    Reset();
    driver.hover(15034, 1, 400, 300);
    EXPECT_EQ(Actions(), Calls{});
}

TEST_F(Space01PointerTest, ALineIsNotRestartedWhileItPlays) {
    driver.hover(15111, 0, 10, 10);
    driver.hover(15111, 0, 11, 10);
    driver.hover(15111, 0, 12, 10);
    EXPECT_EQ(Actions(), Calls{"SouPlaSubImm(10036,1)"});
    // Line 10009 waits for every voice line to end.
    world.kindsPlaying = {5};
    Reset();
    driver.hover(15092, 0, 10, 10);
    EXPECT_EQ(Actions(), Calls{});
}

TEST_F(Space01PointerTest, TheEmptyPageAreaStopsEveryHoverLineUnlessADocumentIsOpen) {
    for (int object : {15124, 15125}) {
        Set(10045, 0);
        Reset();
        driver.hover(object, 0, 400, 590);
        const Calls actions = Actions();
        ASSERT_GE(actions.size(), 2u + 83u) << object;  // the back band also picks a tile
        EXPECT_EQ(actions[0], "TimSto(108)");
        EXPECT_EQ(actions[1], "ObjPreHid(15099)");
        for (int line = 10007; line <= 10089; ++line)
            EXPECT_EQ(actions[2 + line - 10007], "SouSto(" + std::to_string(line) + ",1024)");

        Set(10045, 1);
        Reset();
        driver.hover(object, 0, 400, 590);
        EXPECT_EQ(world.Calls("SouSto"), Calls{}) << object;
        EXPECT_EQ(world.Calls("TimSto"), Calls{}) << object;
        EXPECT_EQ(world.Calls("ObjPreHid"), Calls{}) << object;
    }
}

// An image visual holding a 24-bit picture whose pixel (x, y) is (x, y, 7).
using Picture = TestPicture;

TEST_F(Space01PointerTest, TheMagnifierShowsTheLargePictureAroundThreeTimesThePointer) {
    struct Case {
        int page, lens, x, y;
        int fromX, fromY;  // the large picture's pixel that lands in the lens's corner
    };
    const Case cases[] = {
        {12029, 15071, 50, 48, 14, 8},
        {12029, 15071, 100, 60, 164, 44},
        {12029, 15071, 10, 20, 0, 0},  // a start left of or above the picture counts as its edge
        {12027, 15069, 46, 80, 2, 104},
        {12027, 15069, 30, 90, 0, 134},
    };
    for (const Case& c : cases) {
        Picture glass(4, 4), large(240, 240);
        world.visuals = {{{c.lens, 0, 0}, &glass.visual}, {{c.lens, 1, 0}, &large.visual}};
        world.active = {c.page};
        Reset();
        driver.hover(c.lens, 0, c.x, c.y);
        EXPECT_EQ(world.Calls("ObjPreSetImgPos"),
                  Calls{"ObjPreSetImgPos(" + std::to_string(c.lens) + ",0," + std::to_string(c.x - 136) + "," +
                        std::to_string(c.y - 136) + ")"});
        EXPECT_EQ(glass.Pixel(0, 0, 0), c.fromX) << c.x;
        EXPECT_EQ(glass.Pixel(0, 0, 1), c.fromY) << c.y;
        EXPECT_EQ(glass.Pixel(3, 2, 0), c.fromX + 3);
        EXPECT_EQ(glass.Pixel(3, 2, 1), c.fromY + 2);
    }
}

TEST_F(Space01PointerTest, TheMagnifierWaitsForItsPageAndItsTwoPictures) {
    Picture glass(4, 4), large(240, 240);
    world.visuals = {{{15071, 0, 0}, &glass.visual}, {{15071, 1, 0}, &large.visual}};
    world.active = {12027};  // the other page
    driver.hover(15071, 0, 100, 100);
    EXPECT_EQ(world.Calls("ObjPreSetImgPos"), Calls{});
    EXPECT_EQ(glass.Pixel(0, 0, 0), 0);

    world.active = {12029};
    world.visuals.erase({15071, 1, 0});
    driver.hover(15071, 0, 100, 100);
    EXPECT_EQ(world.Calls("ObjPreSetImgPos").size(), 1u);  // the lens moves, nothing is copied
    EXPECT_EQ(glass.Pixel(0, 0, 0), 0);
}

TEST_F(Space01PointerTest, TabSwapsTheTwinSpotThePlayerStandsIn) {
    struct Case {
        int selection;
        Calls expected;
    };
    const Case cases[] = {
        {10056, {"AccSetOff(10056)", "AccSetOn(10058)", "AccSetLookAtOff(10056)", "AccSetLookAtOn(10058)"}},
        {10058, {"AccSetOff(10058)", "AccSetOn(10056)", "AccSetLookAtOff(10058)", "AccSetLookAtOn(10056)"}},
        {10159, {"AccSetOff(10159)", "AccSetOn(10160)", "AccSetLookAtOff(10159)", "AccSetLookAtOn(10160)"}},
        {10160, {"AccSetOff(10160)", "AccSetOn(10159)", "AccSetLookAtOn(10159)"}},
        {10133,
         {"AccSetLookAtOff(10133)", "AccSetLookAtOn(10141)", "AccSetOff(10132)", "AccSetOff(10133)", "AccSetOn(10140)",
          "AccSetOn(10141)"}},
        {10141,
         {"AccSetLookAtOff(10141)", "AccSetLookAtOn(10133)", "AccSetOn(10132)", "AccSetOn(10133)", "AccSetOff(10140)",
          "AccSetOff(10141)"}},
        {0, {}},
        {10057, {}},
    };
    for (const Case& c : cases) {
        space01::selection = c.selection;
        Reset();
        EXPECT_EQ(driver.key(0, -1, 9, true, 10302), 0);
        EXPECT_EQ(Actions(), c.expected) << c.selection;
        EXPECT_EQ(space01::selection, c.selection);  // set again by the areas, not here
    }
    // A release only writes the trace line.
    space01::selection = 10056;
    Reset();
    driver.key(0, 0, 9, false, 10302);
    EXPECT_EQ(Actions(), Calls{});
}

TEST_F(Space01PointerTest, EscapeStopsTheFourEffectsIn11101To11103Only) {
    for (int location : {11101, 11102, 11103})
        for (bool down : {true, false}) {
            Reset();
            driver.key(0, 0, 27, down, location);
            EXPECT_EQ(Actions(), down ? (Calls{"SouSto(376,1024)", "SouSto(391,1024)", "SouSto(385,1024)",
                                               "SouSto(374,1024)"})
                                      : Calls{})
                << location;
        }
    for (int location : {11104, 11001, 12099}) {
        Reset();
        driver.key(0, 0, 27, true, location);
        EXPECT_EQ(Actions(), Calls{}) << location;
    }
}

}  // namespace
