// The light-tuning panel: how it is built, what a drag step changes and applies, the value
// lines and the print row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_world.h"
#include "game/script/aLightTuning.h"

namespace {

// The panel spreads over three objects. The rows object has 16 presentations, each with an image
// and a hot spot, the texts object has one presentation for each of the 8 value lines, and the
// marker has a single 3D one.
constexpr int kRows = 25011, kTexts = 25013, kMarker = 25012;

// Shared set-up for the panel tests. The panel edits the global dMag and the record it is given by
// pointer, so the tests check both of these along with what reaches the fake world.
class LightPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // dMag outlives a test, so it goes back to its defaults here; otherwise values dragged in
        // one test would be the starting values of the next.
        dMag = aLightTuning{};
        dMag.targetObject = 25005;
        dMag.targetPresentation = 0;
        record = LightTemplate();
        // The tests look this object up with Find and read its presentation 0 directly, so both
        // must exist before a panel is dragged.
        world.AddObj(25005, 0);
        world.ObjAddPre(25005);
        world.ObjPreAddFX(25005, 0, 0, 20000, 29599, 0);
    }
    // Each panel made here points at the fixture's one record. `live` is the number of rows,
    // counted from row 0, whose hot spots are on after Build.
    aLightPanel Panel(int live = 0) {
        return aLightPanel({kRows, kTexts, kMarker, 20000, live, true}, &record);
    }
    // Gives the first visual of a text line, or an empty string when the texts object does not
    // exist. The line itself is not checked, so call it only after Build.
    std::string Line(int line) {
        FakeWorld::Object* o = world.Find(kTexts);
        return o ? o->presentations[line].visuals[0] : "";
    }

    FakeWorld world;
    aStoryApi story;
    aVisObjFXRecord record;
};

TEST_F(LightPanelTest, TheBuiltPanelIsHiddenWithItsHotSpotsAsTheSpaceLeavesThem) {
    aLightPanel panel = Panel();
    // The log already holds the calls of SetUp; marking its end makes calls[0] the first call of
    // Build.
    const size_t from = world.log.size();
    panel.Build(story);
    const std::vector<std::string> calls = world.Since(from);
    ASSERT_GE(calls.size(), 60u);
    EXPECT_EQ(calls[0], "AddObj(25013,0)");
    EXPECT_EQ(calls[2], "ObjPreAddTxt(25013,0,\">\",10,70,1000001,0,255,0,-1,-1,-1,65535,20000,29999)");
    EXPECT_EQ(calls[16], "ObjPreAddTxt(25013,7,\">\",10,210,1000001,0,255,0,-1,-1,-1,65535,20000,29999)");
    const std::vector<std::string> spots = world.Calls("ObjAddAcc");
    ASSERT_EQ(spots.size(), 16u);
    // Rows 0 to 11 stand in the right column, 40 apart and 30 high: row 11 starts at 50 + 11 * 40
    // = 490. Rows 12 to 14 form the left column, and row 15 goes back to the right one at 530.
    EXPECT_EQ(spots[0], "ObjAddAcc(25011,1069547520,600,50,700,80,0,2,0,0,10000,20000,29599)");
    EXPECT_EQ(spots[11], "ObjAddAcc(25011,1069547520,600,490,700,520,0,2,0,0,10000,20000,29599)");
    EXPECT_EQ(spots[12], "ObjAddAcc(25011,1069547520,100,410,200,440,0,2,0,0,10000,20000,29599)");
    EXPECT_EQ(spots[14], "ObjAddAcc(25011,1069547520,100,490,200,520,0,2,0,0,10000,20000,29599)");
    EXPECT_EQ(spots[15], "ObjAddAcc(25011,1069547520,600,530,700,560,0,2,0,0,10000,20000,29599)");
    const std::vector<std::string> images = world.Calls("ObjPreAddImg");
    ASSERT_EQ(images.size(), 16u);
    // An image has the same top left corner as the hot spot of its row, so the two must move
    // together.
    EXPECT_EQ(images[0], "ObjPreAddImg(25011,0,\"cdr.tga\",4,600,50,10000,20000,29599)");
    EXPECT_EQ(images[11], "ObjPreAddImg(25011,11,\"range.tga\",4,600,490,10000,20000,29599)");
    EXPECT_EQ(images[13], "ObjPreAddImg(25011,13,\"ys.tga\",4,100,450,10000,20000,29599)");
    EXPECT_EQ(images[15], "ObjPreAddImg(25011,15,\"print.tga\",4,600,530,10000,20000,29599)");
    for (int k = 0; k < 16; ++k) {
        EXPECT_FALSE(world.Shown(kRows, k)) << k;
        EXPECT_FALSE(world.HotSpotOn(kRows, k)) << k;
    }
    for (int line = 0; line < 8; ++line) EXPECT_FALSE(world.Shown(kTexts, line));
    EXPECT_TRUE(world.Shown(kMarker, 0));
    EXPECT_EQ(world.Calls("ObjPreAdd3D"),
              std::vector<std::string>{"ObjPreAdd3D(25012,0,838860805,10000,20000,29999)"});
    // The marker starts at the default x, y and z of dMag.
    EXPECT_EQ(world.Calls("ObjPreSetPos"),
              std::vector<std::string>{"ObjPreSetPos(25012,0,559,160,-399)"});
}

TEST_F(LightPanelTest, LiveRowsFollowTheSpace) {
    struct Case {
        int live;
        int rowsOn;
    };
    for (const Case c : {Case{16, 16}, Case{1, 1}, Case{0, 0}}) {
        // The story calls name no world; the test relies on them reaching the world constructed
        // last, so `fresh` must exist before Build.
        FakeWorld fresh;
        aLightPanel panel = Panel(c.live);
        panel.Build(story);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(fresh.HotSpotOn(kRows, k), k < c.rowsOn) << "live " << c.live << " row " << k;
    }
}

TEST_F(LightPanelTest, ADragStepTestsTheBoundBeforeStepping) {
    struct Case {
        const char* what;
        int row;
        float start;
        int dx, dy;
        float after;
        bool applied;
    };
    // The steps are 0.01 for a colour, 0.001 for attenuation 1, 0.0001 for attenuation 2 and 1 for
    // the range. As the old value is what gets tested, a value may end up to one step past its
    // bound: 0.995 becomes 1.005.
    const Case cases[] = {
        {"red at 0 refuses to go down", 0, 0.0f, -1, 0, 0.0f, false},
        {"red just above 0 steps below it", 0, 0.005f, -1, 0, -0.005f, true},
        {"green at 1 refuses to go up", 1, 1.0f, 1, 0, 1.0f, false},
        {"blue below 1 steps above it", 2, 0.995f, 1, 0, 1.005f, true},
        {"range below 1000 steps over it", 11, 999.5f, 1, 0, 1000.5f, true},
        {"range over 1000 refuses", 11, 1000.5f, 1, 0, 1000.5f, false},
        {"attenuation 1 steps a tenth", 9, 0.01f, 1, 0, 0.011f, true},
        {"attenuation 2 steps a hundredth", 10, 0.5f, -1, 0, 0.4999f, true},
        {"no sideways move changes nothing", 5, 0.5f, 0, 1, 0.5f, false},
    };
    aLightPanel panel = Panel();
    panel.Build(story);
    for (const Case& c : cases) {
        // Indexed by row. A null entry marks a row that no case uses, so a new case for such a row
        // needs its pointer filled in first.
        float* values[] = {&dMag.ColorDiffuse[DCRed], &dMag.ColorDiffuse[DCGreen], &dMag.ColorDiffuse[DCBlue],
                           nullptr, nullptr, &dMag.ColorAmbient[DCGreen], nullptr, nullptr, nullptr,
                           &dMag.Attenuation[1], &dMag.Attenuation[2], &dMag.Range};
        *values[c.row] = c.start;
        world.dragX = c.dx, world.dragY = c.dy;
        // Counted before the drag, so that an applied step shows as exactly one more effect and a
        // refused one as none.
        const size_t effects = world.Find(25005)->presentations[0].effects.size();
        EXPECT_TRUE(panel.Drag(story, kRows, c.row, 3)) << c.what;
        EXPECT_FLOAT_EQ(*values[c.row], c.after) << c.what;
        EXPECT_EQ(world.Find(25005)->presentations[0].effects.size(), effects + (c.applied ? 1 : 0)) << c.what;
    }
    // One panel and one record served all the cases, so the last applied effect, from the
    // attenuation 2 case, also carries the earlier colours and range.
    const aVisObjFXRecord& last = world.Find(25005)->presentations[0].effects.back();
    EXPECT_FLOAT_EQ(last.attenuation[2], 0.4999f);
    EXPECT_FLOAT_EQ(last.range, 1000.5f) << "the record keeps what earlier rows wrote";
    EXPECT_FLOAT_EQ(last.colour1[0], -0.005f);
    EXPECT_FLOAT_EQ(last.colour1[2], 1.005f);
}

TEST_F(LightPanelTest, LevelRowsWriteAllFourComponentsAndPositionRowsMoveLightAndMarker) {
    aLightPanel panel = Panel();
    panel.Build(story);
    dMag.ColorDiffuse[DCLevel] = 0.5f;
    world.dragX = 1;
    panel.Drag(story, kRows, 3, 3);
    aVisObjFXRecord applied = world.Find(25005)->presentations[0].effects.back();
    for (float c : applied.colour1) EXPECT_FLOAT_EQ(c, 0.51f);
    // A drag writes only the part of the record its row belongs to, so colour2 still holds what
    // the template gave it.
    for (float c : applied.colour2) EXPECT_FLOAT_EQ(c, 0.0f) << "the ambient colour keeps its defaults";
    dMag.ColorAmbient[DCLevel] = 0.2f;
    world.dragX = -1;
    panel.Drag(story, kRows, 7, 3);
    applied = world.Find(25005)->presentations[0].effects.back();
    for (float c : applied.colour2) EXPECT_FLOAT_EQ(c, 0.19f);
    EXPECT_FLOAT_EQ(applied.colour1[3], 0.51f);

    const size_t effects = world.Find(25005)->presentations[0].effects.size();
    world.dragX = -1;
    // Three steps of 1 take x from 559 to 556, and the single step on row 14 takes z from -399 to
    // -398.
    for (int i = 0; i < 3; ++i) panel.Drag(story, kRows, 12, 3);  // no bound on the position
    world.dragX = 1;
    panel.Drag(story, kRows, 14, 3);
    EXPECT_FLOAT_EQ(dMag.x, 556.0f);
    EXPECT_FLOAT_EQ(dMag.z, -398.0f);
    EXPECT_EQ(world.Find(25005)->presentations[0].effects.size(), effects) << "position rows apply no effect";
    EXPECT_FLOAT_EQ(world.Find(25005)->presentations[0].pos[0], 556.0f);
    EXPECT_FLOAT_EQ(world.Find(kMarker)->presentations[0].pos[2], -398.0f);
}

TEST_F(LightPanelTest, EveryCallRewritesTheValueLinesAndOnlyTheRowsObjectIsHandled) {
    aLightPanel panel = Panel();
    panel.Build(story);
    dMag.Range = 300.0f;
    // With no sideways move no value can change, so whatever is rewritten below comes from the
    // refresh alone.
    world.dragX = 0;
    EXPECT_TRUE(panel.Drag(story, kRows, 15, 3)) << "the print row refreshes too";
    const char* expected[8] = {
        "AddTxt:> cdr: 1.000000, cdg: 1.000000, cdb: 1.000000", "AddTxt:> cd: 1.000000",
        "AddTxt:> car: 1.000000, cag: 1.000000, cab: 1.000000", "AddTxt:> ca: 1.000000",
        "AddTxt:> at0: 1.500000, at1: 0.010000, at2: 0.000000", "AddTxt:> range: 300.000000",
        "AddTxt:> x: 559.000000, y: 160.000000, z: -399.000000", "AddTxt:> Object: 25005, pres: 0",
    };
    for (int line = 0; line < 8; ++line) EXPECT_EQ(Line(line), expected[line]) << line;

    const size_t from = world.log.size();
    // A last argument of 1 starts a drag: it sets the drag mode and limits the drag to the hot
    // spot rectangle of row 13, then rewrites the lines, giving 2 + 8 = 10 calls.
    EXPECT_TRUE(panel.Drag(story, kRows, 13, 1));
    std::vector<std::string> calls = world.Since(from);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "DraSetMod(2)");
    EXPECT_EQ(calls[1], "DraSetRec(100,450,200,480)");
    EXPECT_EQ(calls.size(), 10u) << "then the eight lines";
    const size_t end = world.log.size();
    EXPECT_TRUE(panel.Drag(story, kRows, 0, 2));
    EXPECT_EQ(world.Calls("ObjPreSetFX").size(), 0u) << "the end of a drag changes nothing";
    // The end of a drag still rewrites the eight lines, and makes no other call.
    EXPECT_EQ(world.log.size(), end + 8);

    const size_t other = world.log.size();
    // A false result means the call was not for the panel; the log must then stay as it was,
    // without even a refresh of the lines.
    EXPECT_FALSE(panel.Drag(story, 25010, 0, 3));
    EXPECT_FALSE(panel.LeftUp(kRows, 3));
    EXPECT_TRUE(panel.LeftUp(kRows, 15));
    EXPECT_EQ(world.log.size(), other) << "other objects and the print row make no story calls";
}

}  // namespace
