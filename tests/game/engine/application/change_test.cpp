// Location changes (exit and enter callbacks, overlays, contacts ended by leaving, the sound
// hand-over, doorways), space changes and chapter changes with their reload flag.
#include <gtest/gtest.h>

#include "game/engine/base/aLanguage.h"

#include <memory>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dMoverLib.h"
#include "game/engine/application/aGame.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/sound/aSoundHandler.h"
#include "framework_fixture.h"

namespace {

using Log = std::vector<std::string>;

// Starts each test with an active space and with kActor as the controlled actor. The log lines
// begin with the number of the space called, 5 for the active one and 21 for the global one,
// followed by the callback and its arguments.
class ChangeTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ActiveZoneAndGlobalSpace();
        app->controlledActor = kActor;
    }
    // Keeps only the location and collider callbacks, in the order they were called. Other lines
    // written to the shared log by the same change would otherwise break the exact comparisons.
    Log Changes() const {
        Log out;
        for (const std::string& line : gFrameworkLog)
            if (line.find("Locatione") != std::string::npos || line.find("GameCollider") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_F(ChangeTest, DirectChangeLeavesTheMainLocationThenEntersTheTarget) {
    Location(100, 1, true);
    aLocation* target = Location(200, 1);
    // Eye and target differ only in z. The eye position is what the mover library must hold after
    // the change, so x = 4 and z = -6 show that the camera of the entered location was taken over.
    const float eye[4] = {4.0f, 5.0f, -6.0f, 0}, ahead[4] = {4.0f, 5.0f, 10.0f, 0}, up[4] = {0, 1, 0, 0};
    ASSERT_TRUE(target->scene.SetCamera(eye, ahead, up));
    // Camera choice, entry flag and cursor are each set to the opposite of the expected result, so
    // the checks below cannot pass on values left from before.
    app->GetCameraHandler()->currentChoice = 3;
    W3dLocationEntered = 0;
    app->GetGame()->CurSetSho(1);
    // The second argument, 7, is handed through to both callbacks. Exit gets the location left and
    // then the target, and enter gets the same two the other way round.
    ASSERT_EQ(Events()->LocSetAct(200, 7), 1);
    EXPECT_EQ(Changes(), (Log{"5:GameLocationeExit:100:7:200:0", "5:GameLocationeEnter:200:7:100:0"}));
    ASSERT_EQ(Locations()->GetActiveCount(), 1);
    EXPECT_EQ(Locations()->GetActiveByIndex(0), target);
    EXPECT_EQ(Events()->locationLeft, 100);
    EXPECT_EQ(target->entered, 1);
    EXPECT_EQ(gCurrentMainLocation, target);
    EXPECT_FLOAT_EQ(M3dMoverLib::cameraPosition[0], 4.0f);
    EXPECT_FLOAT_EQ(M3dMoverLib::cameraPosition[2], -6.0f);
    EXPECT_EQ(app->GetCameraHandler()->currentChoice, 0);
    EXPECT_EQ(W3dLocationEntered, 1);
    EXPECT_EQ(app->GetGame()->CurIsSho(), 0) << "hidden on a 3D location";

    // A full-screen page shows the cursor.
    Location(300, 1)->puzzle = 1;
    ASSERT_EQ(Events()->LocSetAct(300, 0), 1);
    EXPECT_EQ(app->GetGame()->CurIsSho(), 1);
}

TEST_F(ChangeTest, OverlayKeepsTheMainLocationAndCallsNoExit) {
    Location(100, 1, true);
    aLocation* overlay = Location(9002, 2);
    ASSERT_EQ(Events()->LocSetAct(9002, 0), 1);
    // The third number is 0 because no location was left. For the same reason two locations are
    // active afterwards, the main one and the overlay on top of it.
    EXPECT_EQ(Changes(), (Log{"5:GameLocationeEnter:9002:0:0:0"}));
    EXPECT_EQ(Locations()->GetActiveMainLocation()->id, 100);
    EXPECT_EQ(Locations()->GetActiveCount(), 2);
    EXPECT_EQ(overlay->entered, 1);
}

TEST_F(ChangeTest, UnknownTargetFailsAfterLeaving) {
    Location(100, 1, true);
    // The return value is 0 and the id ends up in the error text, so a caller can tell which
    // target was refused.
    EXPECT_EQ(Events()->LocSetAct(4242, 0), 0);
    EXPECT_STREQ(aErr::LastText(), "aEventHandler::LocSetAct -> SetActive FAILED -> 4242");
    EXPECT_TRUE(Changes().empty()) << "an unknown target is no main location: nothing is left";
}

TEST_F(ChangeTest, LeavingEndsContactsWithCollidersOfThatLocationOnly) {
    Location(100, 1, true);
    Location(200, 1);
    // The three colliders differ only in where they exist: 40 in the location being left, 41 in
    // both, 42 everywhere. Only the contact with 40 loses its ground when 100 is left.
    Collider(40, kColliderContact, kTriggerEnter | kTriggerExit)->AddLocation(100);
    M3dCollider* both = Collider(41, kColliderContact, kTriggerEnter | kTriggerExit);
    both->AddLocation(100);
    both->AddLocation(200);
    Collider(42, kColliderContact, kTriggerEnter | kTriggerExit);  // every location
    Frame({{40, kActor, 4}, {41, kActor, 4}, {42, kActor, 4}});
    Frame({{40, kActor, 4}, {41, kActor, 4}, {42, kActor, 4}});
    ASSERT_EQ(Events()->cldExi->GetTop(), 3);
    // The frames above have already logged enter calls; without this they would stand in front of
    // the calls made by the change.
    gFrameworkLog.clear();
    ASSERT_EQ(Events()->LocSetAct(200, 0), 1);
    // The ended contact is reported before the exit callback, while 100 is still the current
    // location. The final 2 marks the end of a contact.
    EXPECT_EQ(Changes(), (Log{"5:GameCollider:100:40:5001:2", "5:GameLocationeExit:100:0:200:0",
                              "5:GameLocationeEnter:200:0:100:0"}));
    ASSERT_EQ(Events()->cldExi->GetTop(), 2);
    // The contacts that go on keep their order, so 41 moves up into the place of 40.
    EXPECT_EQ(Events()->cldExi->Get(0)->colliderId, 41);
    EXPECT_EQ(Events()->cldExi->Get(1)->colliderId, 42);
    // An event may wait in either of the two queues, so both are searched for the collider id.
    for (aDynArray<aEvent>* q : {Events()->queueAct, Events()->queuePas})
        for (int i = 0; i < q->GetTop(); ++i) EXPECT_NE(q->Get(i)->p2, 40) << "no pending event of collider 40";
}

TEST_F(ChangeTest, SoundsAreHandedOverToTheLocationEntered) {
    Location(100, 1, true);
    aLocation* next = Location(200, 1);
    aSoundHandler* sh = app->GetSoundHandler();
    aDynArray<aSoundItem> old;
    // A local list plays the part of the sounds of the previous location, which the handler
    // compares with the new list during the change.
    sh->items = &old;
    struct Item {
        int id;
        bool inOld, inNew, playing, onEntry;
        int newCommand;  // preset command of the new location's item
        int expected;    // command of the item the new list holds for that id
    };
    // An item that is playing and wanted on entry goes on, one that is wanted but silent is
    // started, and one not wanted is stopped even if the new list has it. A stop-and-remove
    // command already set on the new item, as for 6, is not overwritten.
    const Item items[] = {
        {1, true, true, true, true, 0, kSoundReapply},   // goes on without restart
        {2, true, true, false, true, 0, kSoundPlay},
        {3, true, false, true, false, 0, kSoundStopRemove},  // only the old location had it
        {4, false, true, false, true, 0, kSoundPlay},
        {5, false, true, false, false, 0, kSoundStop},
        {6, true, true, true, true, kSoundStopRemove, kSoundStopRemove},
        {7, true, true, true, false, 0, kSoundStop},
    };
    // The lists hold plain pointers. Items kept through unique_ptr stay at their address while
    // these vectors grow, which items stored directly in a vector would not.
    std::vector<std::unique_ptr<aSoundItem>> owned;
    std::vector<std::unique_ptr<aSoundObject>> sounds;
    for (const Item& it : items) {
        if (it.inOld) {
            owned.push_back(std::make_unique<aSoundItem>());
            sounds.push_back(std::make_unique<aSoundObject>());
            owned.back()->id = it.id;
            // Only the old items get a sound object. Whether an item of the new list is already
            // playing must therefore be found through the old item with the same id.
            owned.back()->sound = sounds.back().get();
            sounds.back()->playing = it.playing;
            old.Add(owned.back().get());
        }
        if (it.inNew) {
            owned.push_back(std::make_unique<aSoundItem>());
            owned.back()->id = it.id;
            owned.back()->playOnEntry = it.onEntry;
            owned.back()->command = it.newCommand;
            next->sounds.Add(owned.back().get());
        }
    }
    ASSERT_EQ(Events()->LocSetAct(200, 0), 1);
    EXPECT_EQ(sh->items, &next->sounds);
    EXPECT_EQ(sh->locationId, 200);
    // The new list starts with six items, 1, 2, 4, 5, 6 and 7. Number 3 is taken over from the old
    // list so that its stop command can still be carried out, which makes seven.
    ASSERT_EQ(next->sounds.GetTop(), 7);
    for (const Item& it : items) {
        SCOPED_TRACE(it.id);
        const aSoundItem* held = sh->FindItem(it.id);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->command, it.expected);
    }
    // The handler lets go of the list before its items are taken out, since they are freed when
    // the test ends.
    sh->items = nullptr;
    while (next->sounds.GetTop()) next->sounds.RemoveAt(0, 0);  // the items are the test's
}

TEST_F(ChangeTest, FirstEntryBindsTheSoundsOfTheLocation) {
    Location(100, 1, true);
    aLocation* next = Location(200, 1);
    aSoundItem item;
    item.id = 9;
    item.playOnEntry = 1;
    // The item lives on the stack of the test, so it has to be out of the location's list again
    // before the test returns.
    next->sounds.Add(&item);
    ASSERT_EQ(Events()->LocSetAct(200, 0), 1);
    EXPECT_EQ(app->GetSoundHandler()->items, &next->sounds);
    EXPECT_EQ(item.command, kSoundPlay);
    next->sounds.RemoveAt(0, 0);
}

TEST_F(ChangeTest, DoorwayContactChangesLocationAtTheEndOfTheDispatch) {
    Location(100, 1, true);
    Location(200, 1);
    M3dCollider* door = Collider(60, kColliderDoorway, 0);
    // The user word stored for an actor is the location the doorway leads to for that actor, so
    // one door can be pointed elsewhere by changing the word.
    door->SetUserWord(kActor, 200);
    Frame({{60, kActor, 4}});
    // A second frame without contact follows, so the change asked for by the first has been
    // carried out when the log is compared. The collider id 60 arrives as the second value of both
    // callbacks.
    Frame();
    EXPECT_EQ(Changes(), (Log{"5:GameLocationeExit:100:60:200:0", "5:GameLocationeEnter:200:60:100:0"}));
    EXPECT_EQ(Locations()->GetActiveMainLocation()->id, 200);

    // A doorway whose contact location is not active changes nothing.
    gFrameworkLog.clear();
    door->SetUserWord(kActor, 100);
    // The contact is now reported for location 300, which does not exist. The change is refused
    // because of the place of the contact, although the target 100 would be valid.
    mainLocation = 300;
    Frame({{60, kActor, 4}});
    Frame();
    EXPECT_TRUE(Changes().empty());
    EXPECT_STREQ(aErr::LastText(), "aEventHandler::LocSetAct -> lp == NULL -> 300");
    EXPECT_EQ(Locations()->GetActiveMainLocation()->id, 200);
}

TEST_F(ChangeTest, SpaceChangeResetsTheQueuesAndHonoursTheHandledAnswer) {
    struct Case {
        int answer;
        Log calls;
    };
    // The space itself is asked first. If it answers kEventHandled, the call ends there; with 0 it
    // goes on to the global space 21. The 33 is the last value of the event and reaches both
    // unchanged.
    const Case cases[] = {{kEventHandled, {"6:GameSetSpace:33"}}, {0, {"6:GameSetSpace:33", "21:GameSetSpace:33"}}};
    ScriptZone* six = Zone(6);
    for (const Case& c : cases) {
        gFrameworkLog.clear();
        six->answer = c.answer;
        // Leaves an event waiting, so that the empty queue checked below shows a real reset.
        Events()->Trigger(kCauseTimer, 1, 0, 0, 0);
        EXPECT_EQ(Events()->GameSetSpace(aEvent(kCauseSpace, 6, 5, 33)), 1);
        EXPECT_EQ(gFrameworkLog, c.calls);
        EXPECT_EQ(app->GetZoneHandler()->activeZoneId, 6);
        EXPECT_EQ(Events()->queuePas->GetTop(), 0);
    }
    EXPECT_EQ(Events()->GameSetSpace(aEvent(kCauseSpace, 77)), 0);
    EXPECT_STREQ(aErr::LastText(), "aEventHandler::GameSetSpace -> SetSpaceSoft FAIED -> 77");
}

// Adds two chapters that share space 2, so a change between them has something to tear down,
// something to keep and something to load.
class ChapterTest : public ChangeTest {
protected:
    void SetUp() override {
        ChangeTest::SetUp();
        Zone(1);
        Zone(2);
        Zone(3);
        Zone(22);
        Chapter(3, {1, 2, 22});
        Chapter(4, {2, 3});
    }
    // The event carries the chapter id in its second place and the reload flag in its last.
    int Change(int chapter, int reload) { return Events()->GameSetEpizode(aEvent(kCauseChapter, chapter, 0, reload)); }
    // Keeps the load and teardown calls of the spaces and the set-up lines of the chapters, which
    // start with the word "chapter" instead of a space number.
    Log Loads() const {
        Log out;
        for (const std::string& line : gFrameworkLog)
            if (line.find("GameInit") != std::string::npos || line.find("gameDeInit") != std::string::npos ||
                line.find("chapter") == 0)
                out.push_back(line);
        return out;
    }
};

TEST_F(ChapterTest, ReloadFlagDecidesWhetherTheActiveChapterIsTornDownAndLoaded) {
    // The player's character takes the keyboard after the load.
    ASSERT_EQ(app->GetObjectHandler()->AddObject(5001, 0, "", "", 0), 1);
    aObject* player = app->GetObjectHandler()->GetObjectPtr(5001);
    player->zone = 21;
    ASSERT_EQ(player->AddPresentation(), 1);
    ASSERT_EQ(player->AddVisualImage(0, 0, "kesh", 4, 0, 0, 0, 0, 0), 1);
    // The objects are named from the root folder's language file.
    app->GetLanguageHandler()->AddLanguage(1, "ENG", "ENG", 1);
    // The language must be active before the chapter is loaded, because the load picks the
    // matching line of aObj.ini.
    app->GetLanguageHandler()->SetActLanguage("ENG");
    // An id is followed by one line for each language. With ENG active, the first text after the
    // tag, "Kesh", becomes the name of object 5001.
    const std::string names = "5001\nENG#Kesh#x\nFRA#a#b\nGER#a#b\nITA#a#b\nSPA#a#b\nHOL#a#b\nSWE#a#b\n";
    WriteBytes("aObj.ini", std::vector<uint8_t>(names.begin(), names.end()));
    ASSERT_EQ(Change(3, 0), 1);
    // No chapter was active, so nothing is torn down. The spaces are initialised in the order of
    // the chapter's list, and its own set-up comes last.
    EXPECT_EQ(Loads(), (Log{"1:GameInit", "2:GameInit", "22:GameInit", "chapter 3:GameSetEpizode:3"}));
    EXPECT_EQ(app->GetZoneHandler()->activeEpizodeId, 3);
    EXPECT_EQ(app->GetZoneHandler()->activeZoneId, 5) << "the zone active before comes back";
    EXPECT_EQ(app->GetCameraItemHandler()->fileName, "") << "cleared after each zone";
    EXPECT_STREQ(player->name.Text(), "Kesh");
    EXPECT_EQ(player->GetPresentation(0)->GetVisual(0)->keyFocus, 1);

    gFrameworkLog.clear();
    ASSERT_EQ(Change(3, 0), 1);
    // Without the reload flag, setting the active chapter again repeats only its set-up call.
    EXPECT_EQ(Loads(), (Log{"chapter 3:GameSetEpizode:3"}));

    gFrameworkLog.clear();
    ASSERT_EQ(Change(3, 1), 1);
    // With the flag set, spaces 1 and 2 are torn down before anything is loaded. Space 22 gets no
    // teardown call, yet it is initialised again with the others.
    EXPECT_EQ(Loads(), (Log{"1:gameDeInit", "2:gameDeInit", "1:GameInit", "2:GameInit", "22:GameInit",
                            "chapter 3:GameSetEpizode:3"}));
}

TEST_F(ChapterTest, AnotherChapterKeepsTheSpacesBothHave) {
    ASSERT_EQ(Change(3, 0), 1);
    gFrameworkLog.clear();
    // A loaded image of each of the system, the global and a story space.
    std::vector<aVisualObjectImage*> images;
    for (int zone : {22, 21, 2}) {
        ASSERT_EQ(app->GetObjectHandler()->AddObject(5000 + zone, 0, "", "", 0), 1);
        aObject* o = app->GetObjectHandler()->GetObjectPtr(5000 + zone);
        o->zone = zone;
        ASSERT_EQ(o->AddPresentation(), 1);
        ASSERT_EQ(o->AddVisualImage(0, 0, "door", 4, 0, 0, 0, 0, 0), 1);
        images.push_back(static_cast<aVisualObjectImage*>(o->GetPresentation(0)->GetVisual(0)));
        // Marks the image as loaded without reading a file, so a release shows as a change back to
        // 0.
        images.back()->allocated = 1;
    }
    Events()->Trigger(kCauseTimer, 1, 0, 0, 0);
    ASSERT_EQ(Change(4, 0), 1);
    // Space 2 belongs to both chapters and gets no call at all. Space 1 is only in the old chapter
    // and goes, and space 3 is only in the new one and is loaded.
    EXPECT_EQ(Loads(), (Log{"1:gameDeInit", "3:GameInit", "chapter 4:GameSetEpizode:4"}));
    EXPECT_EQ(Events()->queuePas->GetTop(), 0) << "the chapter change resets the queues";
    EXPECT_EQ(images[0]->allocated, 0) << "the system space's visuals are released";
    EXPECT_EQ(images[1]->allocated, 0) << "the global space's visuals are released";
    EXPECT_EQ(images[2]->allocated, 1);
}

TEST_F(ChapterTest, ChapterZeroTearsDownAndLeavesNothingActive) {
    ASSERT_EQ(Change(3, 0), 1);
    gFrameworkLog.clear();
    ASSERT_EQ(Change(0, 0), 1);
    // Chapter 0 tears down like any other change but is followed by no load and no set-up. The
    // active space becomes 0, unlike a normal change, which brings the previous one back.
    EXPECT_EQ(Loads(), (Log{"1:gameDeInit", "2:gameDeInit"}));
    aZoneHandler* zh = app->GetZoneHandler();
    EXPECT_EQ(zh->activeEpizodeId, 0);
    EXPECT_EQ(zh->activeZoneId, 0);
    EXPECT_EQ(zh->GetActiveZone(), nullptr);
    EXPECT_EQ(zh->GetActiveEpizode(), nullptr);
}

// Global because the handler below is a lambda without captures.
std::string gCriticalText;

TEST_F(ChapterTest, AChapterNoneOfWhoseArchivesOpensIsNotSetUpAndTheMissingOneIsNamed) {
    // The archive Z9.at3 of this space is not put into the folder, so opening it has to fail.
    Zone(9, kLoadFromArchive);
    Chapter(5, {9, 1});
    gCriticalText.clear();
    // The count is taken before the change, so FirstReportSince looks only at reports made by it.
    const unsigned reports = aErr::ReportCount();
    const aErr::CriticalHandler before = aErr::SetCriticalHandler([](const char* text) { gCriticalText = text; });
    ASSERT_EQ(Change(5, 0), 1);
    // The handler is shared by the whole program, so the previous one goes back as soon as the
    // change is done.
    aErr::SetCriticalHandler(before);
    // The space of files is built, the one whose archive is missing left out, and the chapter,
    // with none of its archives, is not set up.
    EXPECT_EQ(Loads(), (Log{"1:GameInit"}));
    EXPECT_NE(std::string(aErr::FirstReportSince(reports)).find("Z9.at3"), std::string::npos)
        << aErr::FirstReportSince(reports);
    // The player is told which file is missing and where it was looked for.
    EXPECT_EQ(gCriticalText.rfind("Chapter 5 cannot start", 0), 0u) << gCriticalText;
    EXPECT_NE(gCriticalText.find("DATA/Z9.at3\nFault: the file is missing\nFolder searched: /"), std::string::npos)
        << gCriticalText;
    EXPECT_EQ(gCriticalText.find('\\'), std::string::npos) << "host paths with '/': " << gCriticalText;
}

}  // namespace
