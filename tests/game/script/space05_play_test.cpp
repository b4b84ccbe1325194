// Space 5 played on the game's own handlers in a generated game folder: the first chapter takes
// the player to the restaurant's entrance, the front door opens to the restaurant key, the key
// behind the painting opens the kitchen door, the knife is taken from the drawer, and the light
// switch leads to the lit kitchen with its camera file; the run's log names no missing file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/engine/application/aGame.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/script/05/aGameZone_05.h"
#include "game/script/aGameDef.h"
#include "play_fixture.h"

namespace {

class Space05PlayTest : public PlayTest {
protected:
    // A door tried: the player in its area, the action key, the turn to it, its timer.
    void TryDoor(int collider, int turn) {
        Stand(collider, 1);
        Action(collider);
        StepOf(turn);
        Send(aEvent(kCauseTimer, 509));
    }
    // The lines playing end (the player waits for them), and their subtitles with them.
    void Quiet() {
        story.SouStoAll(1024);
        Frames(2);
    }
};

TEST_F(Space05PlayTest, TheRestaurantFromTheFrontDoorToTheLitKitchenWithACleanLog) {
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    ASSERT_TRUE(story.SetEpizode(1, 0));
    Events()->DispatchLoop();
    story.EpiUseCal(1, 5);
    Events()->DispatchLoop();
    ASSERT_EQ(app->GetZoneHandler()->activeZoneId, 5);
    ASSERT_NE(dynamic_cast<aGameZone_05*>(app->GetZoneHandler()->GetActiveZone()), nullptr);
    ASSERT_EQ(ActiveView(), 50009);
    EXPECT_EQ(Byte(50004), 9);

    // The front door stays shut without the restaurant key, and opens to it.
    Stand(50041, 1);
    EXPECT_EQ(ActionIconType(), 1);
    TryDoor(50041, 5000);
    EXPECT_EQ(ActiveView(), 50009);
    EXPECT_EQ(Byte(50010), 0);
    story.BagAdd(5054, 0);
    TryDoor(50041, 5000);
    EXPECT_EQ(Byte(50010), 1) << "the first entry with the key";
    EXPECT_TRUE(Objects()->GetObjectPtr(55044)->GetPresentation(0)->shown) << "the door stands open";
    StepOf(5002);
    ASSERT_EQ(ActiveView(), 50001);
    EXPECT_FALSE(Objects()->GetObjectPtr(55044)->GetPresentation(0)->shown);

    // The painting's page from its viewing spot: the key behind it.
    ASSERT_EQ(Vars()->VarSetByte(50002, 3), 1);
    Action(50013);
    ASSERT_EQ(ActiveView(), 59602);
    Click(55012, 0);
    EXPECT_EQ(Byte(50040), 1);
    Click(5055, 0);
    EXPECT_TRUE(story.BagIsIn(5055));
    Click(55006, 0);
    ASSERT_EQ(ActiveView(), 50001);
    EXPECT_EQ(Byte(50040), 0);

    // The kitchen door opens to the kitchen key.
    story.LocSetAct(50005, 0);
    TryDoor(50038, 5010);
    StepOf(5012);
    ASSERT_EQ(ActiveView(), 50006);
    EXPECT_TRUE(story.TimIsAct(500)) << "the kitchen timer's remark waits";
    Send(aEvent(kCauseTimer, 500));
    EXPECT_EQ(Byte(50027), 1) << "the remark is made once";
    Quiet();

    // The knife from the drawer's page.
    ASSERT_EQ(Vars()->VarSetByte(50002, 8), 1);
    Action(50018);
    ASSERT_EQ(ActiveView(), 59607);
    Click(55023, 0);
    Click(5131, 0);
    EXPECT_TRUE(story.BagIsIn(5131));
    Quiet();
    Click(55006, 0);
    ASSERT_EQ(ActiveView(), 50006);

    // The light switch: its page, then the lit kitchen with the automatic cameras of its file.
    ASSERT_EQ(Vars()->VarSetByte(50002, 10), 1);
    Action(50020);
    EXPECT_EQ(Byte(50032), 1);
    StepOf(5100);
    EXPECT_EQ(Byte(50007), 30);
    StepOf(5101);
    StepOf(5105);
    StepOf(5106);
    ASSERT_EQ(ActiveView(), 59609);
    Quiet();
    Click(55006, 0);
    EXPECT_EQ(ActiveView(), 50016);
    const autoCamera* cameras = app->GetCameraHandler();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->fileName, ".\\data\\cameras\\05_cameras_light.A3D");
    EXPECT_FALSE(cameras->entries.empty()) << "the kit wrote the lit kitchen's camera file";

    // The waypoint file is found, no other file is missing, and nothing is refused but what the
    // other spaces' set-up refuses by design (see the manor's play).
    EXPECT_EQ(Log().find("cannot open"), std::string::npos);
    ExpectCleanRun({"Sequence alredy exist -> 5001 10083", "Sequence alredy exist -> 5001 3201",
                    "ID already exist -> 100093", "-> 95002",
                    "ObjPreAddLoc -> Presentation  with that ID does not exsist -> 1"});
}

}  // namespace
