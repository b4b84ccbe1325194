// Space 7, the telephone booth, on the recording world: its set-up and its telephone rules.
#include <algorithm>

#include "game/script/07/aGameZone_07.h"
#include "game/script/aLightTuning.h"
#include "game/engine/control/aAccesibility.h"
#include "zone_rules_fixture.h"

namespace {

// Drives the telephone's rules through clicks, presses and set-up calls and compares the calls
// they leave in the recorded world's log. Byte 47, the list of playing sounds and the pictures and
// hot spots of object 75002 carry over from one click to the next, so the order of clicks inside a
// test matters: a button closes the buttons and starts sound 405, and the handset opens them
// again. Checks made through Made() or Acts() see the calls since the latest mark, while checks on
// world.log see everything since it was last cleared.
class Space07Test : public ZoneRulesTest {
protected:
    Space07Test() : ZoneRulesTest(new aGameZone_07, 7) {}

    // The value 5 is none of the results the rules store (0 from the handset, 1 to 4 from the
    // buttons), so a test can tell a byte that was written from one left alone.
    void SetUp() override {
        ZoneRulesTest::SetUp();
        Set(47, 5);  // the global telephone byte, with a line from before
    }
    // Counts exact matches since the last mark. The list goes into a local first so that begin and
    // end belong to the same vector.
    long Count(const std::string& call) const {
        const std::vector<std::string> made = Made();
        return std::count(made.begin(), made.end(), call);
    }
    // Calls the space's mouse-down method directly. Moving the mark first keeps calls of an
    // earlier press out of Made(); the press must report 0.
    void Down(int index) {
        mark = world.log.size();
        EXPECT_EQ(driver.Space()->GameMouseLeftDown(&telephone_, Access(index), nullptr, aEvent()), 0);
    }
    // Hands out the one record the fixture owns. The pointer outlives the call, but the next
    // Access() overwrites its index, so use it before asking for another.
    void* Access(int index) {
        access_.index = index;
        return &access_;
    }
    // ButtonsOn and ButtonsOff are not opposites. With spots 0 to 2 on and spot 3 off both answer
    // false, so a half-switched row fails whichever one a test expects.
    bool ButtonsOn() {
        for (int b = 0; b < 4; ++b)
            if (!world.HotSpotOn(75002, b)) return false;
        return true;
    }
    bool ButtonsOff() {
        for (int b = 0; b < 4; ++b)
            if (world.HotSpotOn(75002, b)) return false;
        return true;
    }

private:
    // The mouse method takes the object number by address, so it needs a variable that lives as
    // long as the fixture.
    int telephone_ = 75002;
    aAccesibility access_;
};

TEST_F(Space07Test, DeclaresOneViewFourPagesAndTheTelephone) {
    // Comparing the whole list checks the arguments and also that no second view is declared.
    EXPECT_EQ(world.Calls("AddLoc"), std::vector<std::string>{"AddLoc(70101,1,0,0,800,600,10000)"});
    EXPECT_EQ(world.Calls("AddPuz").size(), 4u);
    EXPECT_EQ(world.locations[70101].background, "a07s01c01.eki");
    EXPECT_EQ(world.locations[70101].camera, "a07s01c01");
    EXPECT_EQ(world.locations[79601].background, "a07s01p01.bmp");
    // Each declaration after the one it relies on.
    const std::pair<const char*, const char*> order[] = {
        {"AddPuz(79999", "SetColSpa(2)"},
        {"AddLoc(70101", "AddPuz(79601"},
        {"AddPuz(79601", "AddObj(75003"},
        {"ObjPreAddImg(75002,5", "AccAddLoc(5010,0,10000,70000,79999)"},
        {"LocAddGloAni(70000,79599,10000)", "AddObj(75001"},
        {"ObjPreSho(75001,0)", "AddSouLoc(70101,198,2,100,0,0,0,0)"},
    };
    // IndexOf answers -1 for a call that was not made, and no index is below that, so a missing
    // second call fails here.
    for (const auto& [first, then] : order) EXPECT_LT(world.IndexOf(first), world.IndexOf(then)) << then;
    for (const char* call : {"ObjPreAddLoc(5026,0,70000,79999,65535)", "LocAddGloSed(70000,79999,65555)",
                             "LocAddGloBej(70000,79599,10000)", "ObjAccSetKey(75003,0,-2)",
                             "ObjAddAcc(75003,1069547520,0,530,799,599,1,8,0,0,10000,79599,79999)",
                             "ObjAddAcc(75002,1069547520,421,480,485,522,0,6,0,1,10000,79601,79601)",
                             "ObjPreAddImg(75002,3,\"a07s01p01s01.0004.BMP\",9,369,376,1000,79601,79601)",
                             "ObjPreAddImg(75002,4,\"a07s01p01l01a.BMP\",9,354,490,1000,79601,79601)"})
        EXPECT_EQ(std::count(world.log.begin(), world.log.end(), call), 1) << call;
    EXPECT_EQ(world.Calls("LocAddGlo3D").size(), 0u);

    FakeWorld::Object& phone = world.objects[75002];
    // Stops the test when the object is missing or has the wrong shape, before the loops below
    // walk over seven spots and six pictures.
    ASSERT_EQ(phone.hotSpots.size(), 7u);
    ASSERT_EQ(phone.presentations.size(), 6u);
    // The buttons (0 to 3) and the handset (6) start clickable; the two items (4 and 5) wait until
    // they are shown.
    for (int spot = 0; spot < 7; ++spot) EXPECT_EQ(world.HotSpotOn(75002, spot), spot != 4 && spot != 5) << spot;
    for (int p = 0; p < 6; ++p) EXPECT_FALSE(world.Shown(75002, p)) << p;
    // The getters share a signature, so pointers to members let one loop call all four for each
    // number.
    for (int id : {70000, 70100, 70101, 79999})
        for (auto getter : {&aZone::GetImageName, &aZone::Get3DName, &aZone::GetSoundName, &aZone::GetAniName})
            EXPECT_STREQ((driver.Space()->*getter)(id), "") << id;
}

TEST_F(Space07Test, TheBoothsLightIsItsOwnWhateverTheTuningValues) {
    // Both values differ from what the light must have (0.5 and -1), so a light built from the
    // tuning values would fail below.
    dMag.ColorDiffuse[DCRed] = 0.25f;
    dMag.Range = 77;
    world.log.clear();
    // SetUp has already declared this light. Without the erase, presentation 0 could be the one
    // from before the tuning values changed.
    world.objects.erase(75001);
    driver.Space()->GameInit();
    const FakeWorld::Presentation& light = world.objects[75001].presentations.at(0);
    ASSERT_EQ(light.effects.size(), 1u);
    const aVisObjFXRecord& r = light.effects[0];
    const float diffuse[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(r.colour1[k], diffuse[k]) << k;
        EXPECT_FLOAT_EQ(r.colour2[k], 0.5f) << k;
        EXPECT_FLOAT_EQ(r.colour3[k], 1.0f) << k;
    }
    EXPECT_FLOAT_EQ(r.attenuation[0], 1.0f);
    EXPECT_FLOAT_EQ(r.attenuation[1], 0.0f);
    EXPECT_FLOAT_EQ(r.attenuation[2], 0.0f);
    EXPECT_FLOAT_EQ(r.range, -1.0f);
    EXPECT_EQ(light.pos[0], -1500);
    EXPECT_TRUE(light.shown);
    EXPECT_EQ(world.Calls("ObjPreAddFX"), std::vector<std::string>{"ObjPreAddFX(75001,0,0,70000,79599,0)"});
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCRed], 0.25f) << "the tuning values are left alone";
    EXPECT_FLOAT_EQ(dMag.Range, 77);
    // dMag is global and outlives the fixture; without this reset a later test in the same run
    // would start with 0.25 and 77.
    dMag = aLightTuning{};
}

TEST_F(Space07Test, EnteringShowsTheTelephone) {
    world.log.clear();
    EXPECT_EQ(driver.Space()->GameSetSpace(1), 0);
    // The whole log is compared, so this fixes the order too: the cameras go off and view 70101 is
    // set before page 79601 opens over it. With argument 0 the collision flag is the sole call.
    EXPECT_EQ(world.log, (std::vector<std::string>{"ActorSetColFlag(5001,2)", "SetAutoCamerasOff()", "LocSetAct(70101,0)",
                                                   "LocSetAct(79601)"}));
    world.log.clear();
    EXPECT_EQ(driver.Space()->GameSetSpace(0), 0);
    EXPECT_EQ(world.log, std::vector<std::string>{"ActorSetColFlag(5001,2)"});
}

TEST_F(Space07Test, PressingShowsTheButtonAndTheHandsetShowsNothing) {
    Down(2);
    EXPECT_TRUE(world.Shown(75002, 2));
    // The handset asks for picture 6, but the pictures run from 0 to 5, so nothing changes and
    // picture 2 from the first press stays the one shown.
    Down(6);
    EXPECT_EQ(Made(), std::vector<std::string>{"ObjPreSho(75002,6)"});
    for (int p = 0; p < 6; ++p) EXPECT_EQ(world.Shown(75002, p), p == 2);
}

TEST_F(Space07Test, TheHandsetResetsTheLineAndOpensTheButtons) {
    ClickAt(75002, 0);  // a button first: the buttons close
    ASSERT_TRUE(ButtonsOff());
    // With 179 playing, the handset's query finds a line and the stop with 4608 follows. The
    // expected list holds the query too, which pins it before the stop.
    world.soundsPlaying = {179, 405};
    ClickAt(75002, 6);
    const std::vector<std::string> expected = {
        "SedSto()",           "SouIsPla(179)",      "SouSto(179,4608)",   "SouStoKin(5,1024)",  "SouSto(405,1024)",
        "SouSto(410,1024)",   "SouSto(400,1024)",   "SouSto(409,1024)",   "SouSto(444,1024)",   "SouPla(404,1)",
        "VarSetByte(47,0)",   "SouPla(402,1)",      "SouPla(400,2)",      "ObjSetAccOn(75002,0,3)"};
    EXPECT_EQ(Made(), expected);
    EXPECT_EQ(V(47), 0);
    EXPECT_TRUE(ButtonsOn());
    // The first click has stopped 179, so this time the query finds no line to end.
    ClickAt(75002, 6);
    EXPECT_EQ(Count("SouSto(179,4608)"), 0) << "only a line that plays is stopped";
}

TEST_F(Space07Test, EachButtonRingsItsLine) {
    // Button and line numbers differ: buttons 0, 1, 2 and 3 store 1, 4, 3 and 2 in byte 47.
    const int lines[4] = {1, 4, 3, 2};
    for (int button = 0; button < 4; ++button) {
        world.objects[75002].presentations[4].shown = true;
        // The previous pass left 405 ringing and the buttons closed. While 405 plays a button does
        // no more than hide things, so the list is emptied, and the handset click then opens the
        // buttons for this pass.
        world.soundsPlaying.clear();
        ClickAt(75002, 6);
        ClickAt(75002, button);
        EXPECT_EQ(V(47), lines[button]) << button;
        EXPECT_EQ(Count("SouPla(405,1)"), 1);
        // Looks at the whole log, so the latest stop of 409, whichever click made it, must come
        // before the latest start of 405.
        EXPECT_LT(world.LastIndexOf("SouSto(409,1024)"), world.LastIndexOf("SouPla(405,1)"));
        EXPECT_TRUE(ButtonsOff());
        EXPECT_FALSE(world.Shown(75002, 4)) << "the item pictures are hidden too";
    }
}

TEST_F(Space07Test, HiddenItemsCannotBeTakenUntilTheyShowAgain) {
    // Puts both items in the state they have once a call has ended: picture shown and hot spot on.
    // The button has to undo both halves, or an invisible item could still be clicked.
    for (int k : {4, 5}) {
        world.objects[75002].presentations[k].shown = true;
        world.objects[75002].hotSpots[k].enabled = true;
    }
    ClickAt(75002, 2);
    for (int k : {4, 5}) {
        EXPECT_FALSE(world.Shown(75002, k)) << k;
        EXPECT_FALSE(world.HotSpotOn(75002, k)) << "an item hidden by a button is not clickable: " << k;
    }
    // They show again, hot spots with them, when line 179 ends (the chapter's call 7010100).
}

TEST_F(Space07Test, AButtonWhileTheLineRingsOrIsBusyOnlyHidesThePicturesAndTheItems) {
    for (int sound : {405, 409}) {
        // Either sound alone is enough to hold the button back. Byte 47 and the buttons must stay
        // as they were, which also lets the second pass start from the same state.
        world.soundsPlaying = {sound};
        world.objects[75002].presentations[1].shown = true;
        ClickAt(75002, 1);
        EXPECT_EQ(Acts(), (std::vector<std::string>{"ObjPreHid(75002)", "ObjSetAccOff(75002,4,5)"})) << sound;
        EXPECT_EQ(V(47), 5);
        EXPECT_TRUE(ButtonsOn());
    }
}

TEST_F(Space07Test, TheItemsGoIntoTheBag) {
    ClickAt(75002, 3);  // the buttons close; then the call's end shows the items
    world.objects[75002].hotSpots[4].enabled = world.objects[75002].hotSpots[5].enabled = true;
    world.objects[75002].presentations[4].shown = world.objects[75002].presentations[5].shown = true;
    // Drops the ring that the button click started, so the items are taken with no sound playing.
    world.soundsPlaying.clear();
    ClickAt(75002, 4);
    EXPECT_EQ(Acts(), (std::vector<std::string>{"ObjPreHid(75002,4)", "ObjSetAccOff(75002,4,4)", "BagAdd(5149,1)"}));
    EXPECT_TRUE(InBag(5149));
    // One item is still there, so the buttons stay closed; taking the second one adds the
    // ObjSetAccOn for spots 0 to 3 that opens them again.
    EXPECT_TRUE(ButtonsOff());
    ClickAt(75002, 5);
    EXPECT_EQ(Acts(), (std::vector<std::string>{"ObjPreHid(75002,5)", "ObjSetAccOff(75002,5,5)", "ObjSetAccOn(75002,0,3)",
                                                "BagAdd(5038,1)"}));
    EXPECT_TRUE(ButtonsOn());
    EXPECT_FALSE(world.Shown(75002, 5));
}

TEST_F(Space07Test, TheStripLeavesForTheSets) {
    ClickAt(75003, 0);
    EXPECT_EQ(Acts(), (std::vector<std::string>{"SedSto()", "EpiUseCal(1,4)", "EpiUseCal(1,10402)"}));
    // A playing line has to be stopped before the booth is left; the rest of the list is the same
    // as without it.
    world.soundsPlaying = {179};
    ClickAt(75003, 0);
    EXPECT_EQ(Acts(), (std::vector<std::string>{"SouSto(179,4608)", "SedSto()", "EpiUseCal(1,4)", "EpiUseCal(1,10402)"}));
    ClickAt(75001, 0);
    EXPECT_TRUE(Made().empty());
    // driver.key and driver.soundEnd leave the mark where it is, so it is moved by hand. The end
    // of the ring, 405, changes nothing here.
    mark = world.log.size();
    EXPECT_EQ(driver.key(75003, 0, 13, true), 0);
    EXPECT_EQ(driver.soundEnd(405), 0);
    EXPECT_TRUE(Made().empty());
}

}  // namespace
