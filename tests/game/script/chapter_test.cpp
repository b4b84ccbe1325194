// The chapter scripts' user calls: the rows of chapter 1's code table, the codes only logged,
// and the starts and codes of chapters 2 and 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fake_world.h"
#include "game/script/EPI/aGameEpizode.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

namespace {

// The calls chapter 1 makes ahead of a code's own row, including for a code that has no further
// effect.
const std::vector<std::string> kPrefix = {"LocSetDeAct(9604)", "ObjSetAccOff(115018)", "ObjPreHid(115018)",
                                          "ObjPreHid(115019)", "ObjPreHid(5013)"};

// The three calls expected when a code enters a space, in order; Enter(5) ends with
// "SetSpace(5,0)".
std::vector<std::string> Enter(int space) {
    return {"SouStoAll(1024)", "SetAutoCamerasOff()", "SetSpace(" + std::to_string(space) + ",0)"};
}

// Concatenates the lists in the order given. An empty part adds nothing, so a row with {} is
// expected to produce the common steps alone.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class ChapterTest : public ::testing::Test {
protected:
    // The fade hook is a global function, so an empty one is put in before a chapter runs and fade
    // requests do nothing.
    void SetUp() override { gGameFade = [](bool, float) {}; }
    // Sends one code to the chapter and returns just the calls it caused. The log keeps growing
    // through a test, so its length beforehand marks where this code's entries begin; that lets
    // many codes share one chapter and one world.
    std::vector<std::string> Run(aEpizode& chapter, int code) {
        const size_t from = world.log.size();
        chapter.GameUserCall(aEvent(kCauseChapterCall, chapter.id, code));
        return world.Since(from);
    }
    // Chapter 1 started as a new game starts it, with the testing aids the environment holds:
    // what it said on standard error and the calls it made.
    struct Started {
        std::string said;
        std::vector<std::string> calls;
    };
    // The environment variables have to be set or cleared before this is called. Each call builds
    // a new chapter, so nothing the previous case left in a chapter object carries over.
    Started StartChapterOne() {
        testing::internal::CaptureStderr();
        aGameEpizode_01 chapter;
        chapter.Init(1, "EPIZODE 01", 1);
        // Taken after Init, so whatever Init may log is left out and index 0 is the first call of
        // the start itself.
        const size_t from = world.log.size();
        chapter.GameSetEpizode(aEvent(kCauseChapter, 1, 0));
        Started started;
        // This also ends the capture. Google Test allows one stderr capture at a time, so it must
        // happen before the next StartChapterOne.
        started.said = testing::internal::GetCapturedStderr();
        started.calls = world.Since(from);
        return started;
    }
    FakeWorld world;
};

TEST_F(ChapterTest, ChapterOneActsOnEachCodeOfItsTableAfterItsCommonSteps) {
    aGameEpizode_01 chapter;
    chapter.Init(1, "EPIZODE 01", 1);
    // The last call expected from the rows that enter a space; the other rows do without it.
    const std::vector<std::string> handsOff = {"ActorSetColHands(5001,0)"};
    struct Case {
        int code;
        std::vector<std::string> calls;  // after the common steps
    };
    // A row's code is not always the number of the space it enters: 21, 41 and 61 enter spaces 2,
    // 4 and 6, while 11 enters space 11.
    const Case cases[] = {
        {1, Join({Enter(1), {"SetAutoCameras(\".\\data\\cameras\\01_camera01.A3D\",0)", "SetAutoCamerasOn(0)"}, handsOff})},
        {2, Join({Enter(2), {"SetAutoCameras(\".\\data\\cameras\\02_camera.A3D\",0)", "SetAutoCamerasOn(1)",
                             "ObjPreHid(25008)"}, handsOff})},
        {5, Join({Enter(5), {"LocSetAct(50009,0)"}, handsOff})},
        {7, Join({Enter(7), {"LocSetAct(79601,0)"}, handsOff})},
        {10, Join({Enter(10), handsOff})},
        {11, Join({Enter(11), {"SetAutoCameras(\".\\data\\cameras\\11_camera.A3D\",0)", "SetAutoCamerasOn(0)",
                               "ObjPreHid(110001,2)"}, handsOff})},
        {21, Join({Enter(2), {"LocSetAct(20002,0)", "SetAutoCameras(\".\\data\\cameras\\02_camera.A3D\",0)",
                              "SetAutoCamerasOff()"}, handsOff})},
        {41, Join({Enter(4), {"LocSetAct(40025,0)"}, handsOff})},
        {61, Join({Enter(6), handsOff})},
        {111, {"AccSetOn(110006)", "AccSetOn(30270)", "AccSetOn(30271)"}},
        {112, {"AccSetOff(110006)", "AccSetOff(30270)"}},
        {113, {"ObjPreSho(110001,3)"}},
        {10402, {"LocSetAct(40012,0)"}},
        {11002, {"LocSetAct(100001,0)"}},
        {11102, {"ObjPreSetPos(5001,0,-326.938,30.3686,-870.59)", "ObjPreSetOri(5001,0,180)"}},
        {666666, {"LocSetAct(9691,0)", "ObjPreSho(5182)"}},
        {1010209, {"ObjPreHid(5032,0)", "ObjPreSetPos(5032,0,0,-90,0)", "ObjSetAccOff(15032)", "ObjSetAccOff(15031)",
                   "ObjSetAccOff(15030)", "ObjSetAccOff(15037)"}},
        {3040003, {"AccSetOn(110011)"}},
        {7010100, {"ObjPreSho(75002,4)", "ObjPreSho(75002,5)", "ObjSetAccOn(75002,4,5)"}},
        {9901021, {"AccSetOff(20004)", "AccSetOff(10002)"}},
        {9901022, {"AccSetOn(20004)", "AccSetOn(10002)"}},
        {9906022, {"AccSetOn(60001)", "AccSetOn(110014)", "AccSetOn(60030)", "AccSetOn(110012)", "ObjPreHid(110001)"}},
        {9906023, {"LocSetAct(110902,0)", "ObjPreSho(110001,0)", "ActorSeqPlay(5001,6002)"}},
        // Story codes whose effect lies later: only the common steps.
        {4010101, {}}, {8010809, {}}, {70105000, {}}, {71000007, {}}, {12345, {}},
    };
    // Whole lists are compared, so an extra, missing or reordered call fails. Code 21, for
    // example, expects twelve calls: five common steps, three for entering space 2, three of its
    // own and the hands call.
    for (const Case& c : cases)
        EXPECT_EQ(Run(chapter, c.code), Join({kPrefix, c.calls})) << "code " << c.code;
}

// Code 5011101 leads on to three other codes of the same chapter, and each of them goes through
// the common steps again instead of jumping straight to its row.
TEST_F(ChapterTest, RowsThatCallTheChapterAgainRunItsCommonStepsEachTime) {
    aGameEpizode_01 chapter;
    chapter.Init(1, "EPIZODE 01", 1);
    const std::vector<std::string> calls = Run(chapter, 5011101);
    int prefixes = 0;
    // Counts one marker call from the common steps; the comparison adds 1 or 0. One direct run and
    // three nested ones make 4.
    for (const std::string& c : calls) prefixes += c == "LocSetDeAct(9604)";
    EXPECT_EQ(prefixes, 4) << "the code itself, then 5011102, 4011106 and 1";
    // The final four calls are compared in order, which shows that the row goes on to its own
    // effects after the nested codes.
    const std::vector<std::string> tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ObjPreSetOri(5001,0,90)", "VarSetByte(10064,0)",
                                              "ActorBlocked(5001,0)", "LocSetAct(10104,0)"}));
    // This call belongs to the entry made by code 1, so finding it shows that the last nested code
    // reached its row and not just the common steps.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetSpace(1,0)"), calls.end());

    const std::vector<std::string> crane = Run(chapter, 3040002);
    // Each step is looked up separately, so neither their order nor further calls between them
    // matter here; the message names the step that was not found.
    for (const char* step : {"VarSetByte(13,1)", "SetSpace(4,0)", "TimSta(409,3000)", "AccSetOff(110011)",
                             "SouPla(40013,2)", "SetAutoCameras(\".\\data\\cameras\\04_cameras_crane.A3D\",0)",
                             "ObjPreSetPos(5001,0,174,118,-202)", "ObjPreSetOri(5001,0,-156)", "LocSetAct(40002,0)"})
        EXPECT_NE(std::find(crane.begin(), crane.end(), step), crane.end()) << step;

    // The same code is run twice with a different bag. With object 5151 in it the last call plays
    // sound 10514, and with an empty bag 10513, so the row has to look at the bag when it runs.
    world.bag = {5151};
    const std::vector<std::string> diner = Run(chapter, 6011101);
    EXPECT_EQ(diner.back(), "SouPla(10514,1)");
    world.bag.clear();
    EXPECT_EQ(Run(chapter, 6011101).back(), "SouPla(10513,1)");
}

TEST_F(ChapterTest, ChapterOneBeginsTheStoryAtTheManorsFirstView) {
    // Whatever start code the switch carries, the story's beginning is space 1 (entered by the
    // chapter's own code 1) at its first view; without it the player would see no location. The
    // player stands in the manor's hall inside the front door, facing into the house.
    for (int start : {0, 1}) {
        aGameEpizode_01 chapter;
        chapter.Init(1, "EPIZODE 01", 1);
        const size_t from = world.log.size();
        chapter.GameSetEpizode(aEvent(kCauseChapter, 1, start));
        // The list is exact and holds none of code 1's common steps: the fake world records
        // EpiUseCal without running the code it names. The later tests of the start rely on this
        // as well, since they see the entry as a single log line.
        EXPECT_EQ(world.Since(from), (std::vector<std::string>{"EpiUseCal(1,1)", "LocSetAct(10101,0)",
                                                               "ObjPreSetPos(5001,0,-1596.1,248,-84)",
                                                               "ObjPreSetOri(5001,0,180)"}))
            << "start code " << start;
    }
}

TEST_F(ChapterTest, ATestsStartSpaceIsEnteredByTheChaptersOwnCallAfterTheManorStart) {
    // BRACKWOOD_START_SPACE names the space; the start then calls the chapter's entry code for it.
    struct Case {
        // A null pointer leaves the variable unset, which is silent; an empty string sets it to
        // nothing, which is reported as wrong.
        const char* value;
        int space;  // 1: the manor only (unset, or a wrong value reported and ignored)
    };
    // The edges of the accepted values are 1 and 11, with 0 and 12 refused on either side. "07" is
    // read as 7, while a sign, a trailing space, a letter or a number too long to fit makes the
    // whole value wrong.
    const Case cases[] = {{nullptr, 1}, {"2", 2}, {"11", 11}, {"07", 7}, {"1", 1}, {"0", 1}, {"12", 1}, {"", 1},
                          {"-3", 1}, {"3 ", 1}, {"x", 1}, {"99999999999999999999", 1}};
    for (const Case& c : cases) {
        if (c.value) setenv("BRACKWOOD_START_SPACE", c.value, 1);
        else unsetenv("BRACKWOOD_START_SPACE");
        const Started started = StartChapterOne();
        const std::string& said = started.said;
        const std::vector<std::string>& calls = started.calls;
        // Stops the test here if the start made too few calls, because the next line reads
        // calls[0].
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ(calls[0], "EpiUseCal(1,1)");
        // The manor start makes four calls. For space 1 there must be no fifth, and for another
        // space the last call must be its entry: "11" ends with "EpiUseCal(1,11)".
        if (c.space == 1) { EXPECT_EQ(calls.size(), 4u) << (c.value ? c.value : "unset"); }
        else EXPECT_EQ(calls.back(), "EpiUseCal(1," + std::to_string(c.space) + ")") << c.value;
        // "1" has to be left out by name: it is a valid value that adds no call, so the missing
        // call alone does not mark it as wrong.
        const bool wrong = c.value && c.space == 1 && std::string(c.value) != "1";
        EXPECT_EQ(said.find("BRACKWOOD_START_SPACE") != std::string::npos, wrong) << c.value << ": " << said;
    }
    // The environment belongs to the process and outlives the test. If the variable stayed set, a
    // later test that expects the plain four-call start would see an extra entry.
    unsetenv("BRACKWOOD_START_SPACE");
}

TEST_F(ChapterTest, ATestsStartCallsFollowTheStartSpacesEntryInOrder) {
    // BRACKWOOD_START_CALLS lists chapter codes made after the entry (chapter 1's, or another's
    // named before a colon); a wrong list is reported and none of it is called.
    struct Case {
        const char* value;
        std::vector<std::string> calls;  // after the start space's entry
    };
    // A code without a prefix goes to chapter 1, so "11002 3:71001007" calls chapters 1 and 3.
    // Chapter 8 is accepted, 0 and 9 are not. Codes are parted by exactly one space, and a list of
    // nine is refused. "3040001 x" shows that the whole list is checked first: its valid first
    // code is not called either.
    const Case cases[] = {
        {nullptr, {}},
        {"3040001 3040002", {"EpiUseCal(1,3040001)", "EpiUseCal(1,3040002)"}},
        {"21", {"EpiUseCal(1,21)"}},
        {"11002 3:71001007", {"EpiUseCal(1,11002)", "EpiUseCal(3,71001007)"}},
        {"1:21 8:5", {"EpiUseCal(1,21)", "EpiUseCal(8,5)"}},
        {"9:5", {}},
        {"0:5", {}},
        {":5", {}},
        {"3:", {}},
        {"3:4:5", {}},
        {"3 :5", {}},
        {"3040001  3040002", {}},
        {"3040001 x", {}},
        {"", {}},
        {"0", {}},
        {"1 2 3 4 5 6 7 8 9", {}},
        {"-4", {}},
    };
    // Held fixed for all cases, so each expected list begins with the entries for codes 1 and 4.
    setenv("BRACKWOOD_START_SPACE", "4", 1);
    for (const Case& c : cases) {
        if (c.value) setenv("BRACKWOOD_START_CALLS", c.value, 1);
        else unsetenv("BRACKWOOD_START_CALLS");
        const Started started = StartChapterOne();
        const std::string& said = started.said;
        std::vector<std::string> calls;
        // The start also places the player and sets a location, so the log is reduced to chapter
        // calls before comparing. Searching with rfind from position 0 matches the prefix at the
        // start of the string only.
        for (const std::string& call : started.calls)
            if (call.rfind("EpiUseCal(", 0) == 0) calls.push_back(call);
        std::vector<std::string> expected = {"EpiUseCal(1,1)", "EpiUseCal(1,4)"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(calls, expected) << (c.value ? c.value : "unset");
        // No valid row has an empty list, so a value that is set and expects no calls is one that
        // must be reported.
        const bool wrong = c.value && c.calls.empty();
        EXPECT_EQ(said.find("BRACKWOOD_START_CALLS") != std::string::npos, wrong) << c.value << ": " << said;
    }
    unsetenv("BRACKWOOD_START_CALLS");
    unsetenv("BRACKWOOD_START_SPACE");
}

TEST_F(ChapterTest, ATestsStartBagPutsTheObjectsCarriedInIntoTheBagAfterTheCallsBeforeThePlace) {
    // BRACKWOOD_START_BAG lists inventory objects put into the bag without their choice lines,
    // after the start calls and before the start place; a wrong list is reported and puts none.
    struct Case {
        const char* value;
        std::vector<int> bag;
    };
    // Objects 5037 and 5178 are accepted while 5036 and 5179 are refused, which fixes both ends of
    // the range. As with the start calls, one bad entry or a double space rejects the whole list,
    // and so does a list of nine.
    const Case cases[] = {
        {nullptr, {}},
        {"5129", {5129}},
        {"5129 5130 5037 5178", {5129, 5130, 5037, 5178}},
        {"5036", {}},
        {"5179", {}},
        {"5129  5130", {}},
        {"5129 x", {}},
        {"", {}},
        {"5040 5041 5042 5043 5044 5045 5046 5047 5048", {}},
    };
    // These three stay the same for all cases. The start call and the place leave recognisable
    // entries in the log, between which the bag's entries have to appear.
    setenv("BRACKWOOD_START_SPACE", "11", 1);
    setenv("BRACKWOOD_START_CALLS", "7010900", 1);
    setenv("BRACKWOOD_START_PLACE", "-1271.59 9.07 -880 180", 1);
    for (const Case& c : cases) {
        if (c.value) setenv("BRACKWOOD_START_BAG", c.value, 1);
        else unsetenv("BRACKWOOD_START_BAG");
        // The world lives as long as the test, so objects added by the previous case would still
        // be in the bag.
        world.bag.clear();
        const Started started = StartChapterOne();
        const std::string& said = started.said;
        EXPECT_EQ(world.bag, c.bag) << (c.value ? c.value : "unset");
        const std::vector<std::string>& made = started.calls;
        std::vector<std::string> added;
        for (const std::string& call : made)
            if (call.rfind("BagAdd(", 0) == 0) added.push_back(call);
        std::vector<std::string> expected;
        for (const int object : c.bag) expected.push_back("BagAdd(" + std::to_string(object) + ",0)");
        EXPECT_EQ(added, expected) << (c.value ? c.value : "unset");
        if (!c.bag.empty()) {
            // All three iterators point into the same vector, so comparing them compares positions
            // in the log. Looking for the first bag entry is enough, as the order of the others
            // was checked above.
            const auto call = std::find(made.begin(), made.end(), "EpiUseCal(1,7010900)");
            const auto bag = std::find(made.begin(), made.end(), expected.front());
            const auto place = std::find(made.begin(), made.end(), "ObjPreSetPos(5001,0,-1271.59,9.07,-880)");
            EXPECT_TRUE(call < bag && bag < place) << "after the calls, before the place: " << c.value;
        }
        const bool wrong = c.value && c.bag.empty();
        EXPECT_EQ(said.find("BRACKWOOD_START_BAG") != std::string::npos, wrong) << c.value << ": " << said;
    }
    for (const char* name : {"BRACKWOOD_START_BAG", "BRACKWOOD_START_PLACE", "BRACKWOOD_START_CALLS", "BRACKWOOD_START_SPACE"})
        unsetenv(name);
}

TEST_F(ChapterTest, ATestsStartPlaceAndWalkComeLastAsTheSpaceBeforeHandsThePlayerOver) {
    // BRACKWOOD_START_PLACE puts the player at a point after the calls, and
    // BRACKWOOD_START_SEQUENCE then starts his move sequence there; a wrong value is reported and
    // has no effect.
    struct Case {
        const char* place;
        const char* sequence;
        std::vector<std::string> made;  // after the start space's entry
    };
    const std::vector<std::string> none;
    // The two values are read independently: either can be given alone. The wrong rows pair a bad
    // place with a bad sequence so that one start checks both reports. A place needs exactly four
    // numbers with nothing after them, and "nan" and "1e9" are refused too; a sequence of 0 or
    // 65536 is out of range.
    const Case cases[] = {
        {nullptr, nullptr, none},
        {"-128.381 132.879 94.6038 180", "11063",
         {"ObjPreSetPos(5001,0,-128.381,132.879,94.6038)", "ObjPreSetOri(5001,0,180)", "ActorSeqPlay(5001,11063)"}},
        {"-360 144 -390 0", nullptr, {"ObjPreSetPos(5001,0,-360,144,-390)", "ObjPreSetOri(5001,0,0)"}},
        {nullptr, "6302", {"ActorSeqPlay(5001,6302)"}},
        {"1 2 3", "0", none},
        {"1 2 3 4 5", "65536", none},
        {"1 2 3 x", "x", none},
        {"1 2 3 4 ", "-5", none},
        {"nan 1 2 3", "", none},
        {"1e9 0 0 0", "6302 ", none},
        {"", "99999999999999999999", none},
    };
    setenv("BRACKWOOD_START_SPACE", "6", 1);
    for (const Case& c : cases) {
        // Both variables are set or cleared for every case, so a null entry really means unset and
        // not the value of the row before.
        for (const auto& [name, value] : {std::pair{"BRACKWOOD_START_PLACE", c.place}, std::pair{"BRACKWOOD_START_SEQUENCE", c.sequence}}) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        const Started started = StartChapterOne();
        const std::string& said = started.said;
        std::vector<std::string> made = started.calls;
        // The manor start places the player itself, with the same kinds of call. Everything up to
        // and including the entry of space 6 is therefore cut off, leaving what the place and the
        // sequence made.
        const auto entry = std::find(made.begin(), made.end(), "EpiUseCal(1,6)");
        // Has to stop the test, since entry + 1 would lie beyond the end of the vector if the
        // entry were missing.
        ASSERT_NE(entry, made.end());
        made.erase(made.begin(), entry + 1);
        EXPECT_EQ(made, c.made) << (c.place ? c.place : "unset") << " / " << (c.sequence ? c.sequence : "unset");
        // A value that was given and made nothing is the one reported.
        const bool placed = !made.empty() && made.front().rfind("ObjPreSetPos", 0) == 0;
        // The place is looked for at the front and the walk at the back, because the walk comes
        // last. With the sequence "6302" alone the single call is both front and back: placed is
        // false, walked is true, and no report is expected.
        const bool walked = !made.empty() && made.back().rfind("ActorSeqPlay", 0) == 0;
        EXPECT_EQ(said.find("BRACKWOOD_START_PLACE") != std::string::npos, c.place && !placed) << said;
        EXPECT_EQ(said.find("BRACKWOOD_START_SEQUENCE") != std::string::npos, c.sequence && !walked) << said;
    }
    unsetenv("BRACKWOOD_START_PLACE");
    unsetenv("BRACKWOOD_START_SEQUENCE");
    unsetenv("BRACKWOOD_START_SPACE");
}

TEST_F(ChapterTest, ChapterTwoStartsWithItsLightAndTheStartPointsUserCall) {
    aGameEpizode_02 chapter;
    chapter.Init(2, "EPIZODE 02", 1);
    // The light tuning is a global, so it is reset first; the values checked below must then come
    // from this start.
    dMag = aLightTuning{};
    chapter.GameSetEpizode(aEvent(kCauseChapter, 2, 4));
    EXPECT_EQ(world.bag, std::vector<int>{5118});
    EXPECT_EQ(world.Calls("BagAdd"), std::vector<std::string>{"BagAdd(5118,0)"});
    // Start point 4 turns into the chapter's code 30400, and that is the only chapter call the
    // start makes.
    EXPECT_EQ(world.Calls("EpiUseCal"), std::vector<std::string>{"EpiUseCal(2,30400)"});
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCBlue], 0.4f);
    EXPECT_FLOAT_EQ(dMag.ColorAmbient[DCGreen], 0.09f);
    EXPECT_FLOAT_EQ(dMag.Range, 300.0f);
    EXPECT_FLOAT_EQ(dMag.x, -734.0f);
    EXPECT_EQ(dMag.targetObject, 35007);
    // Chapter 2 puts no common steps in front: the three calls are the complete list for this
    // code.
    const std::vector<std::string> after = Run(chapter, 30340);
    EXPECT_EQ(after, (std::vector<std::string>{"ObjPreHid(35025)", "AccSetOff(30122)", "AccSetOff(30199)"}));
    // Only the two ends of this longer sequence are fixed: the variable is cleared first and the
    // location is set last.
    const std::vector<std::string> death = Run(chapter, 10510);
    EXPECT_EQ(death.front(), "VarSetByte(50036,0)");
    EXPECT_EQ(death.back(), "LocSetAct(50005,0)");
}

TEST_F(ChapterTest, ChapterThreeEntersSpaceEightBeforeItsBombRows) {
    aGameEpizode_03 chapter;
    chapter.Init(3, "EPIZODE 03", 1);
    const std::vector<std::string> calls = Run(chapter, 30801003);
    // The first seven calls are compared in order. Timers are stopped before the usual three entry
    // calls for space 8, and the cameras are switched on and then off again, so the last call
    // decides their state.
    const std::vector<std::string> head(calls.begin(), calls.begin() + 7);
    EXPECT_EQ(head, (std::vector<std::string>{"TimStoAll()", "SouStoAll(1024)", "SetAutoCamerasOff()", "SetSpace(8,0)",
                                              "SetAutoCameras(\".\\data\\cameras\\08_cameras.A3D\",0)",
                                              "SetAutoCamerasOn(0)", "SetAutoCamerasOff()"}));
    // The fake logs the attempt to set the variable but keeps no value for it, so the new value
    // can be checked only through the logged call and not by reading it back.
    EXPECT_EQ(world.Var(80029), 0) << "the fake refuses undefined variables";
    EXPECT_NE(std::find(calls.begin(), calls.end(), "VarSetByte(80029,3)"), calls.end());
    // This code makes just three calls and does not enter the space again, so it relies on space 8
    // being active already.
    EXPECT_EQ(Run(chapter, 30803003),
              (std::vector<std::string>{"LocSetAct(80002,0)", "ObjPreSetPos(5001,0,515,129,-375)", "ObjPreSetOri(5001,0,-80)"}));
    const std::vector<std::string> later = Run(chapter, 40801004);
    // The same variable now gets 4 where the earlier code gave it 3.
    EXPECT_NE(std::find(later.begin(), later.end(), "VarSetByte(80029,4)"), later.end());
}

}  // namespace
