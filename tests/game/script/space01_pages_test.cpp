// Click rules of the pages of scenes 07 to 12 on space 1: the book leafed through, the
// documents, the passage of page 12084, the fish for the recipe book and the video recorder.
#include "space01_fixture.h"

namespace {

using Space01Pages = Space01Rules;

TEST_F(Space01Pages, TheBookLeafsToTheNeighbouringPageWhateverItIs) {
    struct Case {
        int from, param, to;
    };
    // Parameter 1 turns back and 2 turns forward, each by one page from the active one: 12033 with
    // 1 gives 12032.
    const Case cases[] = {{12033, 1, 12032}, {12036, 2, 12037}, {12031, 2, 12032}, {12037, 1, 12036}};
    for (const Case& c : cases) {
        world.active = {c.from};
        Click(15076, c.param);
        EXPECT_EQ(Active(), c.to) << c.from;
        EXPECT_TRUE(Called("SouPla(10578,1)"));
    }
    // The last case left page 12036 active, so this shows that parameter 0 goes to 12031 and not
    // to a neighbour.
    Click(15076, 0);
    EXPECT_EQ(Active(), 12031);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400013)"));
}

TEST_F(Space01Pages, EveryDocumentClickClosesTheOpenPictureFirst) {
    struct Case {
        int param;
        int picture;  // shown after, -1 none
        std::vector<int> on;
    };
    const Case cases[] = {
        {1, 5, {4}}, {4, 6, {5}}, {8, 2, {9, 10, 11, 12, 13}}, {15, 7, {16}}, {0, -1, {}}, {14, -1, {}},
    };
    for (const Case& c : cases) {
        Set(10045, 0);
        // Presentation 3 plays the picture left open. No case expects it afterwards, so it would
        // fail the check below if the click did not hide it.
        world.Find(15099)->presentations.at(3).shown = true;
        Click(15099, c.param);
        // Position 0 makes the hide the first call counted for the click; coming later, it could
        // also take away the picture just shown.
        EXPECT_EQ(At("ObjPreHid(15099)"), 0) << c.param;
        // Every presentation is checked, not only the expected one. A picture of -1 matches no
        // index, so then all must be hidden.
        for (size_t p = 0; p < world.Find(15099)->presentations.size(); ++p)
            EXPECT_EQ(world.Shown(15099, static_cast<int>(p)), static_cast<int>(p) == c.picture) << c.param << "." << p;
        EXPECT_EQ(V(10045), c.picture >= 0 ? 1 : 0) << c.param;
        if (c.picture >= 0)
            for (size_t h = 0; h < world.Find(15099)->hotSpots.size(); ++h) {
                // Spots outside the list must be off: parameter 8 shows picture 2 and leaves just
                // spots 9 to 13 on.
                const bool expected = std::find(c.on.begin(), c.on.end(), static_cast<int>(h)) != c.on.end();
                EXPECT_EQ(world.HotSpotOn(15099, static_cast<int>(h)), expected) << c.param << "#" << h;
            }
    }
}

TEST_F(Space01Pages, ThePassageOfPage12084AsksForTwoLocationsWhenTheStoryAllowsIt) {
    struct Case {
        int progress, stage;
        bool passes;
    };
    // Each refused case differs from the passing one in a single value, so both conditions are
    // needed: progress 16 and stage 2.
    for (const Case& c : {Case{16, 2, true}, Case{16, 1, false}, Case{15, 2, false}}) {
        Set(2, c.progress);
        Set(10064, c.stage);
        Click(15102, 0);
        EXPECT_EQ(Called("EpiUseCal(1,501010999)"), c.passes) << c.progress << "/" << c.stage;
        EXPECT_EQ(Called("SouPla(10397,1)"), !c.passes);
        if (c.passes) {
            // The passage goes through page 12091 first and then on to 11002; a refused click
            // stops at 12091.
            EXPECT_LT(At("LocSetAct(12091)"), At("LocSetAct(11002,0)"));
            EXPECT_LT(At("SwitchAutoActor(5033,1)"), At("EpiUseCal(1,5011201)"));
            // Passing moves the progress from 16 to 17.
            EXPECT_EQ(V(2), 17);
        } else {
            EXPECT_EQ(Active(), 12091);
        }
    }
}

TEST_F(Space01Pages, TheFishOpensTheRecipeBookAndTheClipWaitsForIt) {
    world.bag = {5078};
    Click(15107, 0);  // by hand with the fish in the bag: nothing
    EXPECT_EQ(Acts(), std::vector<std::string>{"BagResObj()"});
    // With neither hand nor bag holding the fish, the click plays the clip instead.
    world.bag.clear();
    Click(15107, 0);
    EXPECT_TRUE(Called("MoviePlay(\"A01_Wez_E02\",0,0)"));
    // Held in the hand, the fish is used up: it leaves the bag, 10069 becomes 1 and page 12099
    // opens.
    Hold(5078);
    Click(15107, 0);
    EXPECT_EQ(V(10069), 1);
    EXPECT_FALSE(InBag(5078));
    EXPECT_EQ(Active(), 12099);
    // Back on the earlier page, an empty-handed click now opens 12099 directly, without the clip.
    world.active = {12098};
    Click(15107, 0);
    EXPECT_EQ(Active(), 12099);
    EXPECT_EQ(At("MoviePlay"), -1);
    // The key, then the recipe page.
    Click(15107, 4);
    EXPECT_TRUE(InBag(5077));
    EXPECT_EQ(Active(), 12100);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400505)"));
}

TEST_F(Space01Pages, TheVideoRecorderTakesTheTapeAndPlaysByItselfOnlyInTheFirstProgress) {
    struct Case {
        int held, progress;
        const char* telling;  // "" for nothing done
    };
    // The held object and the progress decide together: 5071 is accepted at progress 0, while an
    // empty hand gets a response at 1 but none at 2.
    const Case cases[] = {{5071, 0, "VarSetDwrd(40,100000)"}, {5085, 1, ""}, {0, 1, "SouPla(10310,1)"}, {0, 2, ""}};
    for (const Case& c : cases) {
        Set(2, c.progress);
        if (c.held) Hold(c.held);
        Click(15093, 0);
        if (*c.telling) {
            EXPECT_TRUE(Called(c.telling)) << c.held;
            EXPECT_TRUE(Called("ObjSetAccOff(15125)")) << c.held;
        } else {
            EXPECT_EQ(Acts(), std::vector<std::string>{"BagResObj()"}) << c.held << "/" << c.progress;
        }
    }
}

TEST_F(Space01Pages, TheBoxOfPage12051OpensOnlyWithItsObjectAndItsPapersSetTheViewState) {
    // Without 5052 in the hand, the click does no more than reset the held object.
    Click(15089, 1);
    EXPECT_EQ(Acts(), std::vector<std::string>{"BagResObj()"});
    Hold(5052);
    Click(15089, 1);
    EXPECT_EQ(Active(), 12052);
    // The opened box page returns to the closed one, 12051.
    EXPECT_EQ(V(10079), 12051);
    Click(15089, 3);
    EXPECT_EQ(Active(), 12054);
    Click(15089, 9);
    EXPECT_EQ(V(10046), 13);
    // This is the same variable that the arrival scene at 10801 reads.
    EXPECT_EQ(V(10062), 1);
    // The back band puts the paper away and keeps the page (view state 10).
    Click(15125, 0);
    EXPECT_EQ(V(10046), 10);
    EXPECT_EQ(Active(), 12054);
    // One click hands over all three papers.
    Click(15089, 13);
    EXPECT_TRUE(InBag(5117) && InBag(5116) && InBag(5115));
    EXPECT_TRUE(Called("BagAdd(5116,0)"));
}

}  // namespace
