// The application object: creation order, first failure, destruction order, state words.
#include <gtest/gtest.h>

#include "engine3d/globals/random.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "spine_fixture.h"

namespace {

// Filled by Hook in the order of the calls. They are globals because the hook is a plain function,
// so SetUp has to empty them for each test.
std::vector<std::string> gCreated, gDestroyed;
std::string gRefuse;

// The name is recorded before the answer is worked out, so a refused step is still the last entry
// of gCreated. False is returned only when creating the step named in gRefuse; destruction is
// never refused.
bool Hook(const char* name, bool creating) {
    (creating ? gCreated : gDestroyed).push_back(name);
    return !(creating && gRefuse == name);
}

// The position in this list is the required order of the creation steps.
const std::vector<std::string> kCreationOrder = {
    "configuration", "game", "event handler", "location handler", "object handler",
    "collision handler", "font handler", "dialogue handler", "cursor handler", "drag handler",
    "variable handler", "timer handler", "sound handler", "3D sound handler", "actor handler",
    "movie handler", "language handler", "behaviour handler", "RTA handler", "agent handler",
    "way handler", "camera handler", "points handler", "action handler", "art handler",
    "camera-item handler"};

class ApplicationTest : public TempGameFolder {
protected:
    void SetUp() override {
        TempGameFolder::SetUp();
        gCreated.clear();
        gDestroyed.clear();
        gRefuse.clear();
        aApplication::handlerHook = Hook;
    }
    void TearDown() override {
        // An application that is local to a test body is destroyed before this runs, so its
        // destruction still goes through the hook.
        aApplication::handlerHook = nullptr;
        gApplication = nullptr;
        TempGameFolder::TearDown();
    }
};

TEST_F(ApplicationTest, CreatesEverythingInOrderAndDestroysInItsOwnOrder) {
    // A count of 0 is all the configuration step needs from the installation file.
    WriteBytes("fl.ini", {'0', '\n'});
    auto* app = new aApplication;
    // The global pointer is set before Init, so that code running during creation can already
    // reach the application.
    gApplication = app;
    ASSERT_TRUE(app->Init(800, 600));
    EXPECT_EQ(gCreated, kCreationOrder);
    EXPECT_EQ(app->GetDesignWidth(), 800);
    EXPECT_EQ(app->GetScreenHeight(), 600);
    EXPECT_NE(app->GetZoneHandler(), nullptr);
    delete app;
    // Neither the creation order nor its reverse: objects go before locations, RTA before sound,
    // and actors only after language. The configuration is reported when created but has no entry
    // here.
    const std::vector<std::string> destruction = {
        "game", "event handler", "object handler", "location handler", "collision handler",
        "font handler", "dialogue handler", "cursor handler", "drag handler", "variable handler",
        "timer handler", "RTA handler", "sound handler", "3D sound handler", "movie handler",
        "language handler", "actor handler", "behaviour handler", "agent handler",
        "camera handler", "points handler", "way handler", "action handler", "art handler",
        "camera-item handler"};
    EXPECT_EQ(gDestroyed, destruction);
}

TEST_F(ApplicationTest, AMissingInstallationFileStopsAtTheConfiguration) {
    aApplication app;
    gApplication = &app;
    EXPECT_FALSE(app.Init(800, 600));
    // Compared before the getters below are called, because GetZoneHandler without a game puts its
    // own text in place of this one.
    EXPECT_STREQ(aErr::LastText(), "aApplication::Init -> Configuration FAILED");
    EXPECT_EQ(gCreated, (std::vector<std::string>{"configuration"}));
    EXPECT_EQ(app.GetGame(), nullptr);
    EXPECT_EQ(app.GetEventHandler(), nullptr);
    EXPECT_EQ(app.GetZoneHandler(), nullptr);
    EXPECT_STREQ(aErr::LastText(), "aApplication::GetZoneHandler -> gp == NULL");
    // DeInit must cope with an application that stopped at the first step, and it reports nothing
    // because no handler was created.
    app.DeInit();
    EXPECT_TRUE(gDestroyed.empty());
}

TEST_F(ApplicationTest, TheFirstFailingStepEndsInitWithItsText) {
    WriteBytes("fl.ini", {'0', '\n'});
    struct Case {
        const char* step;
        const char* text;
    };
    const Case cases[] = {
        {"game", "aApplication::Init -> AddGame FAILED"},
        {"event handler", "aApplication::Init -> AddEventHandler FAILED"},
        {"dialogue handler", "aApplication::Init -> AddDialogHandler FAILED"},
        {"3D sound handler", "aApplication::Init -> AddSoundHandler3dEmu FAILED"},
        {"agent handler", "aApplication::Init -> AddAgentHandler FAILED"},
        {"camera-item handler", "aApplication::Init -> AddCameraItemHandler FAILED"},
    };
    for (const Case& c : cases) {
        // The log is emptied in each round, so back() below is the step refused in this round and
        // not one left from the round before.
        gCreated.clear();
        gRefuse = c.step;
        aApplication app;
        gApplication = &app;
        EXPECT_FALSE(app.Init(800, 600)) << c.step;
        EXPECT_STREQ(aErr::LastText(), c.text);
        EXPECT_EQ(gCreated.back(), c.step) << "nothing after the failing step is created";
        // The local application is destroyed at the end of the round, after the global pointer has
        // let go of it.
        gApplication = nullptr;
    }
}

TEST_F(ApplicationTest, RandomScalesTheFifteenBitGenerator) {
    aApplication app;
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    MorvSrand(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(app.Random(1), 0);
        // A limit of 0 is allowed and gives 0, the same as a limit of 1.
        EXPECT_EQ(app.Random(0), 0);
        const int r = app.Random(10);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 10);
    }
    // Fifteen bits give 32768 different values, so this limit lies above what the generator itself
    // can deliver; the result must still stay below it.
    EXPECT_LT(app.Random(100000), 100000);
}

class CursorHoldTest : public SpineTest {};

TEST_F(CursorHoldTest, HoldsForceTheCursorAndTheLastReleaseRestoresIt) {
    aGame* game = app->GetGame();
    game->CurSetSho(0);
    // The first hold saves the visibility, here 0, and then forces the cursor on. Only the release
    // that ends the last hold puts the saved value back.
    app->CursorHold5On();
    EXPECT_EQ(game->CurIsSho(), 1);
    app->CursorHold2On();  // another hold is taken: the saved visibility stays 0
    app->CursorHold2Off();
    EXPECT_EQ(game->CurIsSho(), 1) << "hold 5 remains";
    app->CursorHold5Off();
    EXPECT_EQ(game->CurIsSho(), 0);

    // On a puzzle page only the forced show happens.
    ASSERT_EQ(app->GetLocationHandler()->AddLocation(9601, 1, 0, 0, 800, 600, 0, 1), 1);
    ASSERT_EQ(app->GetLocationHandler()->SetActive(9601, 0), 1);
    app->CursorHold2On();
    EXPECT_EQ(game->CurIsSho(), 1);
    // The hold itself is still recorded on a puzzle page; what is left out is putting the
    // visibility back on release.
    EXPECT_EQ(app->IsCursorHold2(), 1);
    app->CursorHold2Off();
    EXPECT_EQ(game->CurIsSho(), 1);
}

}  // namespace
