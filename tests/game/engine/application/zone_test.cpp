// Zones, chapters and the zone handler.
#include <gtest/gtest.h>

#include "game/engine/storyApi/asaBase.h"

#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "platform/kernel/file.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"
#include "game/engine/behaviorobject/aWayHandler.h"
#include "game/engine/control/aActorHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aVar.h"
#include "spine_fixture.h"

namespace {

class ZoneTest : public SpineTest {};

TEST_F(ZoneTest, LookUpsOfUnknownIdsGiveTheirMarkers) {
    aZoneHandler* zh = app->GetZoneHandler();
    // Zone 3 is registered but not activated, so the active zone is still null when SetZone(4)
    // fails below.
    AddZone(3, 0);
    EXPECT_EQ(zh->IsZoneArt(3), kLoadFromFiles);
    EXPECT_EQ(zh->GetZoneExtra(3), 1);
    EXPECT_STREQ(zh->GetZoneDirName(3), "ZZ");
    EXPECT_EQ(zh->IsZoneArt(4), 255);
    EXPECT_EQ(zh->GetZoneExtra(4), -1);
    EXPECT_EQ(zh->GetEpizodeCD(4), 0);
    EXPECT_EQ(zh->GetZoneDirName(4), nullptr);
    EXPECT_FALSE(zh->SetZone(4));
    EXPECT_EQ(zh->GetActiveZone(), nullptr) << "a failed SetZone changes nothing";
}

// GamePrepare fills the handler; the AddZone and AddEpizode calls after it probe which ids can
// still be added.
TEST_F(ZoneTest, TheGameRegistersItsSpacesAndChaptersOnce) {
    aZoneHandler* zh = app->GetZoneHandler();
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    EXPECT_EQ(zh->zones.GetTop(), 13);
    EXPECT_EQ(zh->chapters.GetTop(), 4) << "chapters 1 to 4 are registered";
    EXPECT_EQ(zh->activeZoneId, kGlobalZoneId);
    EXPECT_STREQ(zh->GetZoneDirName(21), "GL");
    EXPECT_STREQ(zh->GetZoneDirName(22), "SY");
    EXPECT_EQ(zh->GetZoneExtra(22), 2);
    // Id 21 is already taken by the global space, so a second registration is refused even with a
    // different name.
    EXPECT_FALSE(zh->AddZone(21, "again", "GL", kLoadFromFiles, 2));
    EXPECT_FALSE(zh->AddZone(12, "no script", "12", kLoadFromFiles, 1)) << "no class for 12";
    EXPECT_FALSE(zh->AddEpizode(9, "no script", 1));
    EXPECT_TRUE(zh->AddEpizode(8, "a chapter with a script", 1)) << "scripts exist for 1 to 8";
    // Both refused AddZone calls left the list at the 13 zones GamePrepare made.
    EXPECT_EQ(zh->zones.GetTop(), 13);
}

TEST_F(ZoneTest, AChapterKeepsEachZoneOnce) {
    RecordingZone* a = AddZone(1, 0);
    RecordingZone* b = AddZone(2, 0);
    aEpizode chapter;
    ASSERT_TRUE(chapter.Init(1, "one", 2));
    EXPECT_EQ(chapter.AddZone(a), 1);
    EXPECT_EQ(chapter.AddZone(b), 1);
    // A repeated zone answers 0 and is not stored, so the count stays 2 and the valid indices are
    // 0 and 1.
    EXPECT_EQ(chapter.AddZone(a), 0);
    EXPECT_EQ(chapter.GetZoneCount(), 2);
    EXPECT_EQ(chapter.HasZone(2), 1);
    EXPECT_EQ(chapter.HasZone(3), 0);
    EXPECT_EQ(chapter.GetZoneAt(-1), nullptr);
    EXPECT_EQ(chapter.GetZoneAt(2), nullptr);
    aEpizode empty;
    // A chapter that never went through Init answers -1, which keeps it apart from a count of
    // zones.
    EXPECT_EQ(empty.GetZoneCount(), -1);
}

TEST_F(ZoneTest, TearDownAdvancesTheLoadingProgressByExactlyAHundred) {
    aZone zone;
    zone.Init(3, "three", "03", kLoadFromFiles, 1);
    // This puts an event on the passive queue, so that the empty queue at the end proves a reset.
    Events()->Trigger(kCauseTimer, 1, 0, 0, 0);
    // The progress is shared state and gameDeInit adds to it, so it starts from 0 for the sum to
    // read 100.
    asaBase::Loading().progress = 0;
    EXPECT_EQ(zone.gameDeInit(), 1);
    EXPECT_FLOAT_EQ(asaBase::Loading().progress, 100.0f);
    EXPECT_EQ(Events()->queuePas->GetTop(), 0) << "the event handler is reset";
}

// Records are made in pairs, some under zone 3 and some under the global space, and one tear-down
// of zone 3 must tell them apart.
TEST_F(ZoneTest, TearDownRemovesWhatTheSpaceMadeAndLeavesTheRest) {
    aZone zone;
    zone.Init(3, "MOTEL", "03", kLoadFromArchive, 1);
    aVar* vars = app->GetVariableHandler();
    ASSERT_NE(vars, nullptr);
    // The id is assigned directly because this zone is a local that was never registered, and
    // SetZone refuses unknown ids.
    app->GetZoneHandler()->activeZoneId = 3;
    vars->VarDefByte(30001, 7);
    vars->VarDefDwrd(30002, 9);
    app->GetZoneHandler()->activeZoneId = kGlobalZoneId;
    vars->VarDefByte(2, 5);
    aLocationHandler* lh = app->GetLocationHandler();
    aObjectHandler* oh = app->GetObjectHandler();
    app->GetZoneHandler()->activeZoneId = 3;
    lh->AddLocation(30101, 1, 0, 0, 800, 600, 10000, 0);
    lh->AddLocation(39601, 2, 0, 0, 800, 600, 10000, 1);
    oh->AddObject(35001, 0, "", "", 0);
    aActorHandler* actors = app->GetActorHandler();
    ASSERT_EQ(actors->AddItem(5001, 3010), 1);
    app->GetZoneHandler()->activeZoneId = kGlobalZoneId;
    // Both sequences belong to actor 5001, so the tear-down has to choose by sequence (3010 goes,
    // 9001 stays) and not by actor.
    ASSERT_EQ(actors->AddItem(5001, 9001), 1);
    lh->AddLocation(9602, 2, 0, 0, 800, 600, 65535, 1);
    oh->AddObject(5001, 0, "", "", 0);
    // One location of each owner is made active: both must be left, but only the zone's own is
    // deleted.
    lh->SetActive(30101, 0);
    lh->SetActive(9602, 0);
    Events()->Trigger(kCauseTimer, 1, 0, 0, 0);
    app->GetWayHandler()->graphs.push_back(std::make_unique<aWaypoints>());
    app->GetBehaviorHandler()->Add(std::make_unique<aBehaviorObject>());

    // The global space is the active one at this point, so zone 3's records are not found by the
    // handler's current active id.
    EXPECT_EQ(zone.gameDeInit(), 1);
    // Reading a variable that is gone gives 0; the values 7 and 9 set above were non-zero so that
    // the two cases differ.
    EXPECT_EQ(vars->VarGetByte(30001), 0);
    EXPECT_EQ(vars->VarGetDwrd(30002), 0);
    EXPECT_EQ(vars->VarGetByte(2), 5) << "the global space's variables stay";
    EXPECT_EQ(lh->GetActiveCount(), 0) << "every location is left";
    EXPECT_EQ(lh->GetLocationPtr(30101), nullptr);
    EXPECT_EQ(lh->GetLocationPtr(39601), nullptr);
    EXPECT_NE(lh->GetLocationPtr(9602), nullptr);
    EXPECT_EQ(oh->GetObjectPtr(35001), nullptr);
    EXPECT_NE(oh->GetObjectPtr(5001), nullptr);
    EXPECT_EQ(actors->GetItem(5001, 3010), nullptr) << "the space's actor sequences are deleted";
    EXPECT_NE(actors->GetItem(5001, 9001), nullptr);
    EXPECT_TRUE(app->GetWayHandler()->graphs.empty()) << "the waypoint graphs are deleted";
    EXPECT_TRUE(app->GetBehaviorHandler()->objects.empty()) << "the behaviour objects are deleted";
    EXPECT_EQ(Events()->queuePas->GetTop(), 0);
    // The flags are cleared so that only the second tear-down can raise them. It also shows that a
    // space with nothing left to remove still tears down with 1, and the sum of 3 needs all three
    // flags.
    lh->backgroundRedraw = lh->depthRebuild = lh->redrawAll = 0;
    EXPECT_EQ(zone.gameDeInit(), 1);
    EXPECT_EQ(lh->backgroundRedraw + lh->depthRebuild + lh->redrawAll, 3) << "the next frame redraws everything";
}

TEST_F(ZoneTest, BasePlaceholdersReportAndSilentSlotsDoNot) {
    aZone zone;
    // The report counter is global and keeps counting, so the test compares differences: one
    // report for GameTimer, then none for the silent slots.
    const unsigned before = aErr::ReportCount();
    EXPECT_EQ(zone.GameTimer(aEvent(kCauseTimer)), 0);
    EXPECT_STREQ(aErr::LastText(), "aZone::GameTimer -> Can not be here");
    const unsigned after = aErr::ReportCount();
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(zone.GameSpare1(aEvent()), 0);
    EXPECT_EQ(zone.GameSpare2(aEvent()), 0);
    EXPECT_EQ(zone.GameSpare3(aEvent()), 0);
    EXPECT_EQ(zone.GameAgentBump(aEvent()), 0);
    EXPECT_EQ(zone.GameAfterLoad(), 0);
    EXPECT_EQ(zone.GameBeforeLoad(), 0);
    EXPECT_EQ(aErr::ReportCount(), after);
}

}  // namespace

namespace {

class ZoneSaveTest : public SpineTest {};

// Saves the active zone and chapter, selects others, loads them back, and then feeds in a record
// whose zone does not exist.
TEST_F(ZoneSaveTest, TheActiveIdsReloadAndUnknownOnesFail) {
    aZoneHandler* zh = app->GetZoneHandler();
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    // GamePrepare has already made the global space active, so only the chapter is chosen before
    // saving.
    ASSERT_TRUE(zh->SetEpizode(3));
    {
        aFileIo out;
        ASSERT_TRUE(out.Open("zones.sav", GENERIC_WRITE));
        ASSERT_TRUE(zh->LoadSave(&out, 2, 0));
    }
    // The record is two little-endian 32-bit words, the zone id first and the chapter id second:
    // 21, then 3.
    EXPECT_EQ(ReadBytes("zones.sav"), (std::vector<uint8_t>{21, 0, 0, 0, 3, 0, 0, 0}));
    // Other ids are selected before the load, so that finding 21 and 3 afterwards cannot be left
    // over from the save.
    zh->SetZone(5);
    zh->SetEpizode(1);
    {
        aFileIo in;
        ASSERT_TRUE(in.Open("zones.sav", GENERIC_READ));
        ASSERT_TRUE(zh->LoadSave(&in, 1, 0));
    }
    EXPECT_EQ(zh->GetActiveZone(), zh->GetZonePtr(21));
    EXPECT_EQ(zh->GetActiveEpizode(), zh->GetEpizodePtr(3));
    // Zone 12 is not registered while chapter 3 is, so the load fails on the zone word alone, and
    // the error text ends with the id that was read.
    WriteBytes("bad.sav", {12, 0, 0, 0, 3, 0, 0, 0});
    aFileIo bad;
    ASSERT_TRUE(bad.Open("bad.sav", GENERIC_READ));
    EXPECT_FALSE(zh->LoadSave(&bad, 1, 0));
    EXPECT_STREQ(aErr::LastText(), "aZone::LoadSave -> Reading error -> actZonPtr == NULL -> 12");
}

}  // namespace
