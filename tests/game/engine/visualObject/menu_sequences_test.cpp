// The special contents of the menu sequences: the inventory filled from the bag, the combination
// with the held object, the game menu's switches, the save-slot dates and the menu ring.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include <utime.h>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aList.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aMenuSequences.h"
#include "game/engine/visualObject/aSeductionData.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "seduction_texts.h"

namespace {

// Layout half of the script that InitFromTexts takes together with kSequences. The tests check
// nodes, choices and the active sequence, not what these rows place on the screen.
const char* const kDisplay =
    "I 20 7 10 0 20 5\n"
    "HC 20 0 0 200 18\n"
    "T 20 255 255 255 -1 -1 -1 x\n";

// Three sequences, each opened by its OB line; a t line opens a node and the cm lines after it are
// its choices, with target and label. Node 1300 leads to the categories 1301 and 1302. Their
// second choices, 124 and 200, stand for the objects 5124 and 5200: the object's number is the
// choice plus 5000.
const char* const kSequences =
    "OB 1300\n"
    "start 0 1300 0\n"
    "t 20 1300 0\n"
    "cm 1 1301 2 Tools\ncm 1 1302 2 Papers\n"
    "t 20 1301 0\n"
    "cm 1 1300 2 Back\ncm 1 124 2 Hammer\n"
    "t 20 1302 0\n"
    "cm 1 1300 2 Back\ncm 1 200 2 Letter\n"
    "OB 1000\n"
    "start 0 1 0\n"
    "t 20 1 0\n"
    "cm 1 100403 2 On\ncm 1 100404 2 Off\ncm 1 100405 2 Sub\ncm 1 100406 2 NoSub\ncm 1 1001 2 Save\n"
    "OB 1400\n"
    "start 0 1400 0\n"
    "t 20 1400 0\n"
    "cm 1 1400 2 Topic\n";

// Fixture with one seduction visual loaded from the two texts and a bag that starts out empty. The
// hammer and the letter are known to the object handler from the start, but a test has to add them
// to the bag before the inventory offers them.
class MenuSequenceTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        AddZone(21, 0, true);
        ASSERT_EQ(InitFromTexts(sed, kDisplay, kSequences), 1);
        sed.Hide();
        objects = app->GetObjectHandler();
        game = app->GetGame();
        ASSERT_TRUE(AddBagHolder());
        objects->AddObject(5124, 2, "Hammer", "hammer", 2);
        objects->AddObject(5200, 1, "Letter", "letter", 2);
    }
    // The node is given by its number in the text, the choice by its place in the node, counted
    // from 0: Active(1301, 1) is the hammer. The node must exist in sequence 1300, because the
    // result of FindNode is used as an index unchecked.
    int Active(int node, int choice) {
        aSeductionObject* seq = sed.FindSequence(1300);
        return seq->nodes[size_t(seq->FindNode(node))].choices[size_t(choice)].active;
    }
    aVisualObjectSeduction sed;
    aMenuSequences menus;
    aObjectHandler* objects = nullptr;
    aGame* game = nullptr;
};

TEST_F(MenuSequenceTest, TheInventoryOffersOnlyWhatTheBagHoldsAndItsCategories) {
    menus.Reset(sed, 1300);
    EXPECT_EQ((std::vector<int>{Active(1300, 0), Active(1300, 1), Active(1301, 1), Active(1302, 1)}),
              (std::vector<int>{0, 0, 0, 0}))
        << "an empty bag offers nothing";
    game->BagAdd(5124, 0);
    // The active flags are worked out by Reset, so it has to run again after the bag changes. A
    // category is offered once something in it is in the bag: Tools is, Papers is not. The Back
    // choice of node 1301 stays inactive even then.
    menus.Reset(sed, 1300);
    EXPECT_EQ((std::vector<int>{Active(1300, 0), Active(1300, 1)}), (std::vector<int>{1, 0}));
    EXPECT_EQ((std::vector<int>{Active(1301, 0), Active(1301, 1)}), (std::vector<int>{0, 1}));
    EXPECT_EQ(Active(1302, 1), 0);
    // The table runs parallel to the nodes and holds for each choice the index of its object in
    // the bag, or -1 where the choice is no object in the bag.
    const size_t tools = size_t(sed.FindSequence(1300)->FindNode(1301));
    ASSERT_EQ(menus.table.size(), sed.FindSequence(1300)->nodes.size());
    EXPECT_EQ(menus.table[tools], (std::vector<int>{-1, 0})) << "the hammer is bag entry 0";
    // Out of the table's range nothing is decorated.
    menus.Decorate(sed, 7, 0);
    // Node 7 is past the end of the table, and choice 9 past the end of a node that exists.
    // Nothing is asserted: the calls only have to return.
    menus.Decorate(sed, 1, 9);
}

TEST_F(MenuSequenceTest, ChoosingAnObjectWhileHoldingAnotherCombinesThem) {
    // Object 5017 carries the pointer's picture, which Combine replaces. Its first presentation
    // needs an image for that, and the name nothing.tga makes the change visible.
    objects->AddObject(5017, 0, "pointer", "pointer", 2);
    objects->GetObjectPtr(5017)->AddPresentation();
    objects->GetObjectPtr(5017)->AddVisualImage(0, 0, "nothing.tga", 4, 0, 0, 0, 0, -1);
    game->BagAdd(5124, 0);
    game->BagAdd(5200, 0);
    game->BagSetObjCli(5200);
    sed.Start(1300);
    // Empties the queues after Start, so that the events collected below come from Combine alone.
    Events()->Reset();
    EXPECT_TRUE(menus.Combine(sed, 124));
    std::vector<std::vector<int>> events;
    for (int i = 0; i < Events()->queuePas->GetTop(); ++i) {
        const aEvent* e = Events()->queuePas->Get(i);
        if (e->cause == kCauseBag) events.push_back({e->p1, e->p2, e->p3, e->p4});
    }
    // The chosen object comes first and the one held second. Afterwards the chosen one is in hand,
    // and the pointer's picture is named after it: hammer plus A.tga.
    EXPECT_EQ(events, (std::vector<std::vector<int>>{{5124, 5200, 0, 0}}));
    EXPECT_EQ(game->BagGetObj(), 5124);
    EXPECT_STREQ(objects->GetObjectPtr(5017)->GetPresentation(0)->GetVisual(0)->GetNameText(), "hammerA.tga");
    EXPECT_EQ(sed.GetActive(), 0) << "the menu closes";
    EXPECT_FALSE(menus.Combine(sed, 999)) << "no such object: an ordinary choice";
}

TEST_F(MenuSequenceTest, TheGameMenuFollowsThePreferencesAndTheZoneFlag) {
    struct Case {
        int option, subtitles, zoneFlag;
        std::vector<int> active;  // 100403, 100404, 100405, 100406, 1001
    };
    // The option picks one of the first two choices, the subtitles one of the next two, and the
    // flag alone decides on Save. With 0, 1, 1 the choices 100404, 100405 and 1001 are active.
    const Case cases[] = {{0, 0, 0, {0, 1, 0, 1, 0}}, {1, 1, 1, {1, 0, 1, 0, 1}}, {0, 1, 1, {0, 1, 1, 0, 1}}};
    for (const Case& c : cases) {
        app->GetConfig().preferences.words[3] = c.option;
        app->GetConfig().preferences.words[2] = c.subtitles;
        app->scriptedScene = c.zoneFlag;
        menus.Reset(sed, 1000);
        std::vector<int> active;
        // Node 1 is the one that holds the five choices, in the order of the text.
        for (const auto& choice : sed.FindSequence(1000)->nodes[1].choices) active.push_back(choice.active);
        EXPECT_EQ(active, c.active);
    }
}

TEST_F(MenuSequenceTest, SaveSlotsShowTheDateOfTheirFile) {
    std::filesystem::create_directories(dir_ / "data" / "save");
    WriteBytes("data/save/save3.vsv", {1, 2, 3});
    // A fixed file time makes the label predictable. The text of %c still depends on locale and
    // time zone, so the expected date is formatted here in the same way instead of being written
    // out.
    const std::time_t when = 1700000000;
    const std::string file = (dir_ / "data" / "save" / "save3.vsv").string();
    utimbuf times{when, when};
    ASSERT_EQ(utime(file.c_str(), &times), 0);
    std::tm local{};
    localtime_r(&when, &local);
    char date[128];
    std::strftime(date, sizeof date, "%c", &local);
    EXPECT_EQ(aMenuSequences::SlotLabel(3, "Slot 3"), std::string("Slot 3 ") + date);
    EXPECT_EQ(aMenuSequences::SlotLabel(2, "Slot 2"), "Slot 2") << "no file: the label alone";
    EXPECT_EQ(aMenuSequences::SlotLabel(0, "New game"), "New game");
}

TEST_F(MenuSequenceTest, LeftAndRightGoRoundTheMenusSkippingTheTelephoneWhereItIsNotAllowed) {
    struct Case {
        int from, direction;
        bool telephone;
        int to;
    };
    // The ring to the right is 1000, 1200, 1300, 1400 and back to 1000. Where the telephone isn't
    // allowed, 1200 is stepped over in both directions. A number outside the ring, such as 1500,
    // comes back unchanged.
    const Case cases[] = {
        {1000, 1, true, 1200},  {1000, 1, false, 1300}, {1200, 1, true, 1300}, {1300, 1, true, 1400},
        {1400, 1, true, 1000},  {1000, -1, true, 1400}, {1400, -1, true, 1300}, {1300, -1, true, 1200},
        {1300, -1, false, 1000}, {1200, -1, false, 1000}, {1500, 1, true, 1500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aMenuSequences::Next(c.from, c.direction, c.telephone), c.to)
            << c.from << (c.direction > 0 ? " right" : " left") << (c.telephone ? "" : " without telephone");
}

TEST_F(MenuSequenceTest, AMenuDoesNotOpenWhileThePlayerMovesButASwitchWithTheArrowsGoesOn) {
    // With something in the bag the inventory may open, so the refusal below is due to the turn
    // alone.
    game->BagAdd(5124, 0);
    aActionRow* turnLeft = aKeyboardMapper::FindAction(kActionTurnLeft);
    aActionRow* turnRight = aKeyboardMapper::FindAction(kActionTurnRight);
    turnLeft->state = 1;
    sed.Start(1300);
    EXPECT_EQ(sed.GetActive(), 0) << "refused while the player turns";
    turnLeft->state = 0;
    sed.Start(1300);
    ASSERT_EQ(sed.GetActive(), 1300);
    // The Right arrow that switches the menus holds the turn to the right.
    turnRight->state = 1;
    menus.Switch(sed, 1);
    EXPECT_EQ(sed.GetActive(), 1400);
    // Released before the next Start, which has to succeed for the rest of the test.
    turnRight->state = 0;
    // Without anything in the bag the inventory is passed over: 1000 to 1400 going left.
    game->BagRem(5124);
    sed.Kill();
    sed.Start(1000);
    ASSERT_EQ(sed.GetActive(), 1000);
    menus.Switch(sed, -1);
    EXPECT_EQ(sed.GetActive(), 1400);
    // The next menu to the left of 1400 would be 1300, but the bag is empty now. The checks leave
    // open which menu follows; they only require that it isn't the inventory and that one is still
    // active.
    menus.Switch(sed, -1);
    EXPECT_NE(sed.GetActive(), 1300);
    EXPECT_NE(sed.GetActive(), 0) << "the menus stay open";
}

}  // namespace
