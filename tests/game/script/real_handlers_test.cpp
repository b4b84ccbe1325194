// The game definition on the game's own handlers, headless: start-up registration, the global
// space's content where its handlers are built, and the zone driver handing events to the
// global space without the fake world.
#include <gtest/gtest.h>

#include "game/engine/application/aGame.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aVar.h"
#include "game/engine/visualObject/aVisualObject.h"
#include "game/engine/application/spine_fixture.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/aGameDef.h"
#include "zone_driver.h"

namespace {

// Adds nothing to the base fixture: the tests call GamePrepare themselves, then read the result
// back from the handlers the application owns. Start-up fills the global space, so later steps
// such as binding its animations to new views or closing its keypad rest on that call having
// returned 1. Values are read from objects, locations and variables instead of a list of recorded
// calls.
class RealHandlersTest : public SpineTest {};

TEST_F(RealHandlersTest, StartUpRegistersTheSpacesAndSetsUpTheGlobalSpace) {
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    aZoneHandler* zh = app->GetZoneHandler();
    EXPECT_EQ(zh->zones.GetTop(), 13);
    EXPECT_EQ(zh->chapters.GetTop(), 4);
    EXPECT_EQ(zh->activeZoneId, kGlobalZoneId);
    // The names are compared with their trailing spaces and tabs, so trimming them at registration
    // would fail here.
    EXPECT_STREQ(zh->GetZonePtr(1)->name->Text(), "MANOR  \t\t ");
    EXPECT_STREQ(zh->GetZonePtr(11)->name->Text(), "EXTRS  \t\t ");
    EXPECT_STREQ(zh->GetZoneDirName(10), "10");
    EXPECT_EQ(zh->IsZoneArt(5), kLoadFromArchive);
    EXPECT_EQ(zh->IsZoneArt(21), kLoadFromFiles);
    EXPECT_EQ(zh->GetZoneExtra(21), 2);
    EXPECT_EQ(zh->GetZoneExtra(7), 1);
    for (int chapter : {1, 4}) {
        aEpizode* c = zh->GetEpizodePtr(chapter);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetZoneCount(), 12) << chapter;
        EXPECT_EQ(c->HasZone(22), 1);
        EXPECT_EQ(c->HasZone(21), 0);
    }
    // Chapter 2 is registered like the others but has no space attached, unlike chapters 1 and 4
    // with twelve each.
    EXPECT_EQ(zh->GetEpizodePtr(2)->GetZoneCount(), 0);

    // The global content, in the handlers that hold it.
    aVar* vars = app->GetVariableHandler();
    // The setters' return value serves as the probe: 1 when a variable of that kind has the id, 0
    // when none has. Kinds are kept apart, so id 33 is refused as a byte although it exists. The
    // successful probes really write, leaving byte 2 at 5.
    EXPECT_EQ(vars->VarSetByte(2, 5), 1) << "the progress byte exists";
    EXPECT_EQ(vars->VarSetDwrd(40, 9), 1);
    EXPECT_EQ(vars->VarSetByte(50, 1), 0) << "no byte 50";
    EXPECT_EQ(vars->VarSetByte(33, 1), 0) << "33 is a double word";
    aObjectHandler* oh = app->GetObjectHandler();
    ASSERT_NE(oh->GetObjectPtr(kActionIcon), nullptr);
    EXPECT_EQ(oh->GetObjectPtr(kActionIcon)->GetPresentationCount(), 5);
    EXPECT_NE(oh->GetObjectPtr(5178), nullptr);
    EXPECT_STREQ(oh->GetObjectPtr(5037)->GetIconName(), "OBJ_037");
    EXPECT_EQ(oh->GetObjectPtr(5179)->GetPresentationCount(), 1);
    EXPECT_NE(app->GetLocationHandler()->GetLocationPtr(9693), nullptr) << "the chapter-screen page";
    // The player and the companions are characters made shown, which the actors' settings need.
    for (int id : {5001, 5028, 5029, 5030, 5031, 5033, 5034, 5035, 5036}) {
        aObject* actor = oh->GetObjectPtr(id);
        ASSERT_NE(actor, nullptr) << id;
        ASSERT_NE(actor->GetPresentation(0), nullptr) << id;
        // The presentation and the visual inside it carry separate shown flags, and both must be
        // 1. The assertions in between guard the next pointer in the chain.
        EXPECT_EQ(actor->GetPresentation(0)->shown, 1) << id;
        aVisualObject* character = actor->GetPresentation(0)->GetVisual(0);
        ASSERT_NE(character, nullptr) << id;
        EXPECT_EQ(character->GetType(), kVisualCharacter) << id;
        EXPECT_EQ(character->shown, 1) << id;
    }
}

TEST_F(RealHandlersTest, TheActionIconReachesAStorySpacesViewsWithTheGlobalAnimations) {
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    // A story space's view and picture page, and the global animations bound to its views as
    // every space's set-up does.
    aStoryApi story;
    ASSERT_EQ(story.AddLoc(60101, 1, 0, 0, 800, 600, 10000), 1);
    ASSERT_EQ(story.AddLoc(69601, 1, 0, 0, 800, 600, 10000), 1);
    // The two ids bound the locations that receive the animations. View 60101 lies inside 60000 to
    // 69599, while page 69601 is two above the upper end and must be left out. Both were declared
    // with the same type and size, so only the id tells them apart.
    ASSERT_EQ(story.LocAddGloAni(60000, 69599, 10000), 1);
    aLocation* view = app->GetLocationHandler()->GetLocationPtr(60101);
    aLocation* page = app->GetLocationHandler()->GetLocationPtr(69601);
    aObject* icon = app->GetObjectHandler()->GetObjectPtr(kActionIcon);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->GetPresentationCount(), 5);
    for (int p = 0; p < 5; ++p) {
        aVisualObject* picture = icon->GetPresentation(p)->GetVisual(0);
        ASSERT_NE(picture, nullptr) << p;
        EXPECT_EQ(view->IsVisObjObLoc(picture), 1) << "presentation " << p << " in the view";
        EXPECT_EQ(page->IsVisObjObLoc(picture), 0) << "presentation " << p << " not on a picture page";
    }
    // Icon type 1 appears as presentation 0. Hiding is then checked on the picture itself, since
    // that is what the view draws.
    ActionIconShow(1);
    EXPECT_EQ(icon->GetPresentation(0)->shown, 1);
    EXPECT_EQ(icon->GetPresentation(0)->GetVisual(0)->shown, 1) << "the open icon shows in the view";
    ActionIconHide();
    EXPECT_EQ(icon->GetPresentation(0)->GetVisual(0)->shown, 0);
}

TEST_F(RealHandlersTest, TheDriverHandsEventsToTheGlobalSpaceOnTheHandlers) {
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    // The driver's own copy of the global space finds the content already there.
    ZoneDriver driver(new aGameZone_GL, new aZoneScript);
    driver.Boot(2, 0);
    aObjectHandler* oh = app->GetObjectHandler();
    aStoryApi story;
    // The keypad is opened first and asserted open, otherwise the closing check below would pass
    // without any rule having run.
    story.ObjPreSho(kTelephoneKeypad);
    ASSERT_EQ(oh->GetObjectPtr(kTelephoneKeypad)->GetPresentation(0)->shown, 1);
    // The second value tells how sound 130 finished: 32 leaves the keypad open, 4097 closes it.
    // The driver returns 0 both times, so only the presentation's state shows whether the rule
    // acted.
    EXPECT_EQ(driver.soundEnd(130, 32), 0);
    EXPECT_EQ(oh->GetObjectPtr(kTelephoneKeypad)->GetPresentation(0)->shown, 1) << "stopped, not ended";
    EXPECT_EQ(driver.soundEnd(130, 4097), 0);
    EXPECT_EQ(oh->GetObjectPtr(kTelephoneKeypad)->GetPresentation(0)->shown, 0) << "the keypad closes";
    aVar* vars = app->GetVariableHandler();
    // Byte 27 starts at 0 so that the change is visible: timer 29 brings over the 100 waiting in
    // byte 28.
    vars->VarSetByte(27, 0);
    vars->VarSetByte(28, 100);
    driver.timer(29);
    EXPECT_EQ(vars->VarGetByte(27), 100) << "the waiting chapter screen was shown";
}

}  // namespace
