// Whole-game save and load: the file layout, the round trip, the load checks, damaged and
// missing files, a failed save keeping the previous file, and the partial snapshot.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/control/aVar.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler.h"
#include "platform/kernel/file.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "../sound/sound_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Log = std::vector<std::string>;

// Appends each word as four bytes, lowest first, whatever the host's byte order: 0x3F800000
// becomes 00 00 80 3F.
void Put(Bytes& b, std::initializer_list<uint32_t> words) {
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(w >> (8 * i)));
}

// Fixture with a small saved world, two playable sounds and a clock that only the test moves, so
// that elapsed times and file bytes can be compared exactly.
class SaveTest : public FrameworkTest {
protected:
    void SetUp() override {
        // The clock is switched to manual before the base set-up, so nothing made there starts on
        // real time.
        platform::testing::UseManualClock(true, 5000);
        FrameworkTest::SetUp();
        // This global outlives a test. It is zeroed here because the tests tell from it whether a
        // load or snapshot got far enough to stop the dialogue line.
        gNoiceDialogStopCode = 0;
        // Two sounds long enough to play through the test on a device whose clock only the
        // test moves.
        platform::testing::UseManualAudio(true, 22050);
        NoiceInit(nullptr);
        ASSERT_EQ(NoiceIsDevice(), 1);
        soundtest::gSoundFolder = dir_.string();
        NoicePathSource = &soundtest::SoundFolderPath;
        // Both sound ids share this file of 20000 samples, about 0.9 s at 22050 Hz, far longer
        // than the 40 ms by which FillState moves the clock.
        WriteBytes("long.wav", soundtest::Wave16(1, 22050, std::vector<int16_t>(20000, 500)));
        ASSERT_EQ(NoiceAdd(31, kNoiceAmbientMusic, "long.wav", 2, kSoundWave, 0, 0), 1);
        ASSERT_EQ(NoiceAdd(32, kNoiceEffect, "long.wav", 2, kSoundWave, 0, 0), 1);
        // Drops a pointer that could still refer to a location of the preceding test.
        gCurrentMainLocation = nullptr;
        // The two animation instances of the world have their placement saved.
        ASSERT_EQ(SaveTestWorld(), 1);
        // Building the world has already logged set-up callbacks. Without this, the check that
        // loading the active chapter calls no GameInit would see them.
        gFrameworkLog.clear();
    }
    // Undoes the global sound state before the application goes away. Pending plays are dropped
    // too, so a load that stopped halfway cannot start sounds in the next test, and the manual
    // clock stays until the very end.
    void TearDown() override {
        NoiceRelease();
        NoiceClearList();
        NoicePendingPlays().reset();
        NoicePathSource = &NoiceGamePath;
        platform::testing::UseManualAudio(false);
        FrameworkTest::TearDown();
        platform::testing::UseManualClock(false);
    }
    std::string Path(const char* slot) const { return aSaveFilePath(slot); }
    // The ids of the running script timers, in start order.
    std::vector<int32_t> TimerIds() const {
        std::vector<int32_t> ids;
        aTimer* t = app->GetTimerHandler();
        for (int i = 0; i < t->timers.GetTop(); ++i) ids.push_back(t->timers.Get(i)->id);
        return ids;
    }
    // Stops every timer before starting the given ones with period 50, so an empty list simply
    // stops them all. A failed ASSERT leaves this helper but not the calling test.
    void RunTimers(std::initializer_list<int> ids) {
        aTimer* t = app->GetTimerHandler();
        t->StopAll();
        for (int id : ids) ASSERT_EQ(t->StartTimer(id, 50), 1);
    }
    Bytes SaveFile(const char* slot) const { return ReadBytes(std::string("DATA/SAVE/") + slot + ".vsv"); }
    void WriteSave(const char* slot, const Bytes& b) const { WriteBytes(std::string("DATA/SAVE/") + slot + ".vsv", b); }

    // Distinct values in every saved handler.
    void FillState() {
        // The second argument is the loop flag: 31 repeats and 32 plays once. The playing list of
        // the file keeps it as the pairs 31, 1 and 32, 0.
        NoiceIdPlay(31, 1, 0);
        NoiceIdPlay(32, 0, 0);
        RunTimers({});
        ASSERT_EQ(app->GetTimerHandler()->StartTimer(7, 100), 1);
        // 40 of the timer's 100 have passed, so it is saved in mid-run without having fired.
        platform::testing::AdvanceClock(40);
        // The pointers stand in the order in which the file stores these words. They get 11 to 21,
        // so two swapped fields would show up; cursorHolds[4], for example, gets 18 and
        // controlledActor 21.
        int* words[] = {&app->epizodeDone,    &app->sequenceRunning, &app->worldRunning,   &app->cursorHolds[0],
                        &app->cursorHolds[1], &app->cursorHolds[2],  &app->cursorHolds[3], &app->cursorHolds[4],
                        &app->savedCursorVisibility, &app->scriptedScene, &app->controlledActor};
        for (int i = 0; i < 11; ++i) *words[i] = 11 + i;
        app->GetGame()->actionIconOwner = 61;
        app->GetGame()->actionIconType = 62;
        app->GetCollisionHandler()->activeSpace = 71;
        // Made only if absent, because the location may already exist; the bag below and the
        // variable are treated alike.
        if (!Locations()->GetLocationPtr(100)) Location(100, 1);
        Locations()->SetActive(100, 0);
        // Has to follow SetActive, because entering a location binds its sounds and would put 100
        // here. The camera's currentChoice is set later for a similar reason: entering clears it.
        app->GetSoundHandler()->locationId = 81;
        // Empties the queues first, so that the timer event triggered next is the only one saved.
        Events()->Reset();
        Events()->Trigger(kCauseTimer, 9, 0, 0, 0);
        if (!app->GetObjectHandler()->GetObjectPtr(kBagObject))
            app->GetObjectHandler()->AddObject(kBagObject, 0, "bag", "", 0);
        app->GetAgentHandler()->AddAgentFor(92);
        app->GetCameraHandler()->currentChoice = 3;
        app->GetCameraHandler()->actorId = 93;
        // Setting fails while the variable does not exist, and then it is defined with the same
        // value.
        if (!app->GetVariableHandler()->VarSetByte(94, 5)) app->GetVariableHandler()->VarDefByte(94, 5);
        app->GetCursorHandler()->current = 95;
        app->GetCursorHandler()->shown = 96;
        // Asking for the instance also creates it. The second instance is not asked for here, so
        // the file holds a single 3D record.
        W3dGetAnimation(kW3dInstanceBase + 1)->SetPosition(97, 98, 99);
    }
    // The running program's own file: the header records its size and time.
    static StatWin Program() {
        // Asks for the size and time at run time, since they change with each build and cannot be
        // written down as constants.
        StatWin st;
        EXPECT_EQ(stat_module(&st), 0);
        EXPECT_GT(st.size, 0);
        return st;
    }
    uint32_t ProgramSize() const { return uint32_t(Program().size); }
    uint32_t ProgramTime() const { return uint32_t(Program().modifyTime); }
    // Every file in the save folder, so a test sees that no temporary file was left behind.
    std::vector<std::string> SaveFolder() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "DATA" / "SAVE"))
            names.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to make lists
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Builds the whole expected file by hand and compares it byte for byte, so a field that is added,
// dropped or moved in any section fails the test.
TEST_F(SaveTest, FileLayoutIsTheHeaderThenEverySectionInOrder) {
    FillState();
    // Mode 2 writes the slot and mode 1 reads it back.
    ASSERT_TRUE(app->LoadSave("save1", 2));
    EXPECT_FALSE(app->IsSaveFileOpen());
    EXPECT_EQ(SaveFolder(), std::vector<std::string>{"save1.vsv"});

    Bytes expected(kSaveMagic, kSaveMagic + 12);
    // The header is 24 bytes: 12 of magic, then program size at 12, program time at 16 and chapter
    // at 20. Other tests damage the file at these offsets.
    Put(expected, {ProgramSize(), ProgramTime(), 3});
    const uint32_t f31 = uint32_t(NoiceFind(31)->factor), f32 = uint32_t(NoiceFind(32)->factor);  // the preferences' factors
    // The sound section starts at offset 24 with 1.0 as a float, so its record count is at 28. Two
    // records of three words follow and end at 56.
    Put(expected, {0x3F800000, 2, 100, f31, 0, 100, f32, 0});     // sounds: global volume, two records
    Put(expected, {2, 31, 1, 32, 0});                            // and the two playing
    // With the five words of the playing list before it, the timer count lands at offset 76.
    Put(expected, {1, 7, 40, 0, 100});                           // timers: id, elapsed, count, period
    Put(expected, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});  // state words
    // Zone 5 and chapter 3 are current, followed by the owner and type of the action icon.
    Put(expected, {5, 3, 61, 62});                               // zone handler, game words
    Put(expected, {0, 0, 71});                                   // collision handler: the locations' empty space
    Put(expected, {~0u, ~0u, 0, 1, 1});                            // focus, input words, one location
    Put(expected, {100, 1, 1, 1, 1, 1, ~0u, 0, 1, 0, 0, 0, 800, 600, 1, 0, 0, ~0u, ~0u});
    Put(expected, {1, 1, 0, 0, 0, ~0u, ~0u, 0, 0, 800, 600});      // its hot spot
    Put(expected, {0});                                          // its sounds
    Put(expected, {1, 100});                                     // active locations
    Put(expected, {81});                                         // sound handler
    Put(expected, {1, 2, 9, 0, 0, 0, 0, 0, 0, 0, 1});            // passive queue: one event, empty text
    // A single byte and not a word, so the fields after it no longer lie on multiples of four.
    expected.push_back(0);
    Put(expected, {0, 0, 0, 0, 0, 0, 1});                        // active queue, colliders, words
    Put(expected, {0, 0, 0, 0, 1, 92, 0, 0, uint32_t(-1), 0});      // objects, trash, bag, agents
    Put(expected, {0, 0x44FA0000, 1, 1, 93, 0});                  // camera: no file, 2000.0, on, enabled, actor, misses
    expected.push_back(0);                                       // and its hold flag
    // The two fives differ in meaning: one is the variable's value, the other the zone that owns
    // it.
    Put(expected, {1, 94, 5, 5, 0, 0, 0, 0, 0});                 // variables: one byte of zone 5
    Put(expected, {95, 96});                                     // cursor
    // These bytes come from W3dSaveInstances itself, so here the test proves the place and size of
    // the 3D section, 67 bytes at the end of the file, and not the meaning of its fields.
    xMemoryStream instances;                                     // 3D instances
    ASSERT_EQ(W3dSaveInstances(&instances), 1);
    ASSERT_EQ(instances.bytes.size(), 8u + 8u + 51u) << "version, count, then one record";
    expected.insert(expected.end(), instances.bytes.begin(), instances.bytes.end());
    EXPECT_EQ(SaveFile("save1"), expected);
}

// Saves, changes nearly everything, loads, and then checks handler by handler. Some values rightly
// differ from the saved ones, because the load enters the location and starts the choice sequence
// again.
TEST_F(SaveTest, LoadOfTheActiveChapterRestoresEveryHandler) {
    FillState();
    // The world has no choice visual, so one is built by hand, with a sequence to restart from.
    auto* holder = new aObject;
    holder->id = 5014;
    auto* pres = new aPresentation;
    auto* choice = new aVisualObjectSeduction;
    pres->visuals.Add(choice);
    holder->presentations.Add(pres);
    app->GetObjectHandler()->objects.Add(holder);
    choice->shown = 1;  // saved with the visual's record
    choice->restartId = 77, choice->savedControl = 1;
    ASSERT_TRUE(app->LoadSave("save1", 2));
    // Cleared after the save, so the 1 in the file differs from what the load finds in memory.
    choice->shown = 0;

    // Everything changes before the load.
    NoiceIdStopNow(31);
    NoiceIdSetVolume(32, 40);
    // Timers 1 and 2 take the place of 7; the load must remove both and bring 7 back.
    RunTimers({1, 2});
    app->epizodeDone = app->scriptedScene = app->controlledActor = 0;
    app->GetGame()->actionIconOwner = 0;
    Locations()->SetAllInActive();
    app->GetCameraHandler()->currentChoice = 4;
    app->GetCameraHandler()->actorId = 0;
    app->GetVariableHandler()->VarSetByte(94, 1);
    app->GetCursorHandler()->current = 0;
    W3dGetAnimation(kW3dInstanceBase + 1)->SetPosition(1, 2, 3);
    // Creates the second instance after the save, so the file knows nothing of it and the load has
    // to reset it.
    W3dGetAnimation(kW3dInstanceBase + 2);
    choice->restartId = 0, choice->savedControl = 0;
    app->sequenceRunning = 0;

    ASSERT_TRUE(app->LoadSave("save1", 1));
    EXPECT_FALSE(app->IsSaveFileOpen());
    // A load that gets going stops the dialogue line and leaves 8 here; one that fails at the open
    // leaves 0.
    EXPECT_EQ(gNoiceDialogStopCode, 8);
    EXPECT_EQ(NoiceIdIsPlaying(31), 1) << "restarted after the load";
    EXPECT_EQ(NoiceFind(31)->loop, 1);
    EXPECT_EQ(NoiceIdIsPlaying(32), 1);
    EXPECT_EQ(NoiceFind(32)->volume, 100);
    // Sounds to restart are held back during the load; none may be left waiting afterwards.
    EXPECT_FALSE(NoicePendingPlays().has_value());
    EXPECT_EQ(TimerIds(), (std::vector<int32_t>{7}));
    EXPECT_EQ(app->GetTimerHandler()->GetElapsedTime(7), 40u) << "the saved timer goes on where it was";
    EXPECT_EQ(app->epizodeDone, 11);
    // 18 was saved for this hold, so 0 can only come from the restarted sequence.
    EXPECT_EQ(app->cursorHolds[4], 0) << "the sequence started again (and closed: it has no sequence 77) releases hold 5";
    EXPECT_EQ(app->savedCursorVisibility, 19);
    EXPECT_EQ(app->scriptedScene, 20);
    EXPECT_EQ(app->controlledActor, 21);
    EXPECT_EQ(app->GetGame()->actionIconOwner, 61);
    EXPECT_EQ(app->GetCollisionHandler()->activeSpace, 71);
    // The file holds 81, which the entry into location 100 replaces.
    EXPECT_EQ(app->GetSoundHandler()->locationId, 100) << "entering the saved location binds its sounds";
    ASSERT_EQ(Events()->queuePas->GetTop(), 1);
    EXPECT_EQ(Events()->queuePas->Get(0)->p1, 9);
    EXPECT_EQ(app->GetCameraHandler()->currentChoice, 0) << "entering the saved location clears the choice";
    EXPECT_EQ(app->GetCameraHandler()->actorId, 93) << "the followed actor comes back";
    EXPECT_EQ(app->GetVariableHandler()->VarGetByte(94), 5);
    EXPECT_EQ(app->GetCursorHandler()->current, 95);
    EXPECT_EQ(W3dInstanceIds(), (std::vector<int32_t>{kW3dInstanceBase + 1})) << "the unsaved instance was reset";
    float at[4];
    W3dFindInstance(kW3dInstanceBase + 1)->GetPosition(at);
    EXPECT_EQ(at[0], 97.0f);
    EXPECT_EQ(at[2], 99.0f);
    // The saved active location is entered again.
    ASSERT_EQ(Locations()->GetActiveCount(), 1);
    EXPECT_EQ(Locations()->GetActiveByIndex(0)->id, 100);
    // The saved ids wait in this list until their locations are entered, so it must be empty at
    // the end.
    EXPECT_TRUE(Locations()->loadActive.empty());
    EXPECT_EQ(Slot("GameLocationeEnter").front(), "5:GameLocationeEnter:100:0:0:0");
    // The choice sequence starts again.
    EXPECT_EQ(choice->shown, 0);
    EXPECT_EQ(choice->allocated, 0);
    EXPECT_EQ(choice->active, 0);
    EXPECT_EQ(choice->sequenceId, 77) << "started again with the saved sequence";
    // The file holds 12; the restarted sequence sets it to 1.
    EXPECT_EQ(app->sequenceRunning, 1);
    // Load hooks: every zone of the chapter but the system space.
    EXPECT_EQ(Slot("GameBeforeLoad"), (Log{"5:GameBeforeLoad"}));
    EXPECT_EQ(Slot("GameAfterLoad"), (Log{"5:GameAfterLoad"}));
    EXPECT_TRUE(Slot("GameInit").empty()) << "the active chapter is not loaded again";
}

TEST_F(SaveTest, LoadOfAnotherChapterSwitchesToItFirst) {
    FillState();
    // Space 5 made the location, the bag and the variable of the state: leaving its chapter
    // removes them, and its set-up makes them again before the saved values are read.
    static_cast<ScriptZone*>(app->GetZoneHandler()->GetZonePtr(5))->declare = [this] {
        if (!Locations()->GetLocationPtr(100)) Location(100, 1);
        if (!app->GetObjectHandler()->GetObjectPtr(kBagObject))
            app->GetObjectHandler()->AddObject(kBagObject, 0, "bag", "", 0);
        app->GetVariableHandler()->VarDefByte(94, 0);
    };
    ASSERT_TRUE(app->LoadSave("save1", 2));
    // Leaves chapter 3, so the coming load starts from a chapter other than the saved one.
    ASSERT_EQ(Events()->GameSetEpizode(aEvent(kCauseChapter, 4)), 1);
    gFrameworkLog.clear();
    ASSERT_TRUE(app->LoadSave("save1", 1)) << aErr::LastText();
    EXPECT_EQ(app->GetZoneHandler()->activeEpizodeId, 3);
    EXPECT_EQ(app->GetZoneHandler()->activeZoneId, 5);
    // Chapter 4 is closed first, then both zones of chapter 3 are set up, and the load hooks come
    // last, for zone 5 alone.
    const Log loads{"6:gameDeInit", "5:GameInit", "22:GameInit", "5:GameBeforeLoad", "5:GameAfterLoad"};
    Log seen;
    // Keeps the set-up, closing and load lines. Other lines, such as chapter and location entries,
    // are not part of the order checked here.
    for (const std::string& line : gFrameworkLog)
        if (line.find("Init") != std::string::npos || line.find("Load") != std::string::npos) seen.push_back(line);
    EXPECT_EQ(seen, loads);
}

TEST_F(SaveTest, HeaderChecksRefuseAnotherBuildOnlyWhenAskedTo) {
    FillState();
    ASSERT_TRUE(app->LoadSave("save1", 2));
    const Bytes good = SaveFile("save1");
    struct Case {
        size_t offset;  // byte changed
        std::string text;
    };
    // Byte 0 lies in the magic, 12 is the lowest byte of the program size, and 17 the second byte
    // of the program time. A single changed byte is enough to be noticed.
    const Case cases[] = {
        {0, "aApplication::LoadSave -> CODE is not the same -> UavSav 1.00"},
        {12, "aApplication::LoadSave -> SIZE is not the same -> " + Path("save1")},
        {17, "aApplication::LoadSave -> MTIME is not the same -> " + Path("save1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        Bytes changed = good;
        ++changed[c.offset];
        WriteSave("save1", changed);
        app->GetConfig().checkLoadSave = 1;
        // A marker value: it survives a refused load and turns into the saved 11 once the load is
        // accepted.
        app->epizodeDone = 1234;
        EXPECT_FALSE(app->LoadSave("save1", 1));
        EXPECT_EQ(aErr::LastText(), c.text);
        EXPECT_EQ(app->epizodeDone, 1234) << "nothing is read";
        EXPECT_FALSE(app->IsSaveFileOpen());
        // With the check off, the same changed file loads, even with the altered magic.
        app->GetConfig().checkLoadSave = 0;
        EXPECT_TRUE(app->LoadSave("save1", 1));
        EXPECT_EQ(app->epizodeDone, 11);
    }
}

// The open comes before anything is stopped or emptied, so the queued event, timer 7 and the
// dialogue line are untouched.
TEST_F(SaveTest, MissingSlotFailsAtTheOpenAndChangesNothing) {
    FillState();
    EXPECT_FALSE(app->LoadSave("save7", 1));
    EXPECT_EQ(aErr::LastText(), "aApplication::LoadSave -> Can not open file -> " + Path("save7"));
    EXPECT_EQ(Events()->queuePas->GetTop(), 1);
    EXPECT_EQ(TimerIds(), (std::vector<int32_t>{7}));
    EXPECT_EQ(gNoiceDialogStopCode, 0);
}

TEST_F(SaveTest, DamagedFilesAreRefusedNamingTheFile) {
    FillState();
    ASSERT_TRUE(app->LoadSave("save1", 2));
    const Bytes good = SaveFile("save1");
    std::vector<Bytes> damaged;
    // Each shorter length from 0 up to one byte less than the file, so the cut falls once at every
    // possible place.
    for (size_t n = 0; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + long(n));
    // 28 is the count of sound records, 76 the count of timers, and the last one the second word
    // of the 67-byte 3D section at the end.
    for (size_t at : {size_t(28), size_t(76), good.size() - 63}) {  // counts made negative
        Bytes b = good;
        // Offset 3 is the word's highest byte, so 0x80 sets the sign bit: a timer count of 1
        // becomes 0x80000001.
        b[at + 3] = 0x80;
        damaged.push_back(b);
    }
    Bytes unknownChapter = good;
    // Replaces the header's chapter 3 with 99, which does not exist in this world.
    unknownChapter[20] = 99;
    damaged.push_back(unknownChapter);
    for (const Bytes& b : damaged) {
        SCOPED_TRACE(b.size());
        WriteSave("save1", b);
        EXPECT_FALSE(app->LoadSave("save1", 1));
        EXPECT_NE(std::string(aErr::LastText()).find(Path("save1")), std::string::npos) << aErr::LastText();
        EXPECT_FALSE(app->IsSaveFileOpen());
        // A refused load can already have changed chapter or zone, so both are put back before the
        // next damaged file.
        app->GetZoneHandler()->SetEpizode(3);
        app->GetZoneHandler()->SetZone(5);
    }
}

TEST_F(SaveTest, FailedSaveKeepsThePreviousFile) {
    FillState();
    ASSERT_TRUE(app->LoadSave("save1", 2));
    const Bytes before = SaveFile("save1");
    aCursorHandler* cursor = app->cursorHandler;
    // Without a cursor handler the save fails late: the cursor section comes after the variables
    // and just before the 3D instances, when most of the data has already been produced.
    app->cursorHandler = nullptr;
    // Makes the new state differ from the saved one, so an overwritten file could not pass for the
    // old one.
    app->epizodeDone = 555;
    EXPECT_FALSE(app->LoadSave("save1", 2));
    EXPECT_STREQ(aErr::LastText(), "aApplication::LoadSave -> CursorHandler");
    // Put back before the remaining checks and the tear-down. The check above is an EXPECT, so a
    // failure there does not skip this line.
    app->cursorHandler = cursor;
    EXPECT_EQ(SaveFile("save1"), before);
    EXPECT_EQ(SaveFolder(), std::vector<std::string>{"save1.vsv"});
    EXPECT_FALSE(app->IsSaveFileOpen());
}

TEST_F(SaveTest, AFailedSaveSaysWhyAndWhetherAPreviousSaveIsKept) {
    namespace fs = std::filesystem;
    FillState();
    ASSERT_TRUE(app->LoadSave("save1", 2));
    // A slot that is a link to nothing holds no save: none is kept, and the refusal is named.
    const fs::path dangling = dir_ / "DATA" / "SAVE" / "save2.vsv";
    // The target is relative and does not exist, so the slot's name is taken although no save can
    // be read through it.
    fs::create_symlink("gone.vsv", dangling);
    app->epizodeDone = 555;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app->LoadSave("save2", 2));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The game could not be saved to " + aShownPath(Path("save2")) +
                         " (refused: it is a link that leads to nothing)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("; there was no previous save there."), std::string::npos) << said;
    EXPECT_EQ(said.find('\\'), std::string::npos) << "host paths with '/': " << said;
    // The link itself must survive: a refused save may neither replace it nor remove it.
    EXPECT_TRUE(fs::is_symlink(dangling));
}

TEST_F(SaveTest, AWriteProtectedSlotIsRefusedAndStaysAsItIs) {
    FillState();
    ASSERT_TRUE(app->LoadSave("save1", 2));
    const Bytes before = SaveFile("save1");
    namespace fs = std::filesystem;
    const fs::path slot = dir_ / "DATA" / "SAVE" / "save1.vsv";
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(slot, readOnly);
    app->epizodeDone = 555;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app->LoadSave("save1", 2));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The error text carries the path as the game writes it, while the message on stderr shows it
    // through aShownPath.
    EXPECT_EQ(aErr::LastText(), "aApplication::LoadSave -> The save file is write-protected -> " + Path("save1"));
    EXPECT_NE(said.find("The game could not be saved to " + aShownPath(Path("save1")) + ": the file is write-protected."),
              std::string::npos)
        << said;
    EXPECT_EQ(SaveFile("save1"), before);
    EXPECT_EQ(fs::status(slot).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(SaveFolder(), std::vector<std::string>{"save1.vsv"});
    EXPECT_FALSE(app->IsSaveFileOpen());
    // Gives back the write permission and shows that the refusal came from the permission alone.
    fs::permissions(slot, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(app->LoadSave("save1", 2)) << "a writable slot is saved again";
}

// The save is handed to the system in large blocks at its end: a write the system refuses there
// (here a limit on the size of the files a child process may write) still fails the save and
// keeps the previous file, with no temporary file left.
TEST_F(SaveTest, ASaveWhoseWriteIsRefusedKeepsThePreviousFile) {
    FillState();
    ASSERT_TRUE(app->LoadSave("save1", 2));
    const Bytes before = SaveFile("save1");
    // Guarantees that the file is larger than the 100 bytes the child may write, so the limit is
    // sure to be reached.
    ASSERT_GT(before.size(), 200u);
    app->epizodeDone = 555;
    // The limit and the changed signal handling stay in the child; the parent keeps its own and
    // can examine the folder afterwards.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exceeding the limit would by default kill the process with SIGXFSZ. When the signal is
        // ignored, the write returns an error, which the save has to notice.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(app->LoadSave("save1", 2) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that died from a signal has no exit code, so this comes before the code is read.
    // Code 0 means the save returned false, 1 that it claimed success.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report the refused write";
    EXPECT_EQ(SaveFile("save1"), before);
    EXPECT_EQ(SaveFolder(), std::vector<std::string>{"save1.vsv"});
}

TEST_F(SaveTest, AMissingSaveFolderIsCreated) {
    // Set-up has already created DATA/SAVE, so it is removed to make the save create both levels.
    std::filesystem::remove_all(dir_ / "DATA");
    FillState();
    ASSERT_TRUE(app->LoadSave("save2", 2));
    EXPECT_EQ(SaveFolder(), std::vector<std::string>{"save2.vsv"});
    EXPECT_TRUE(app->LoadSave("save2", 1));
}

TEST_F(SaveTest, PartialSnapshotTouchesOnlyTimersSoundsCursorAndEvents) {
    FillState();
    ASSERT_TRUE(app->LoadSavePartial("curSavTimer", 2));
    // The snapshot has no header. It starts directly with the timers, followed by sounds, cursor
    // and the event queues, in the same layouts as in the full save.
    Bytes expected;
    Put(expected, {1, 7, 40, 0, 100});
    Put(expected, {0x3F800000, 2, 100, uint32_t(NoiceFind(31)->factor), 0, 100, uint32_t(NoiceFind(32)->factor), 0});
    Put(expected, {2, 31, 1, 32, 0});
    Put(expected, {95, 96});
    Put(expected, {1, 2, 9, 0, 0, 0, 0, 0, 0, 0, 1});
    expected.push_back(0);
    Put(expected, {0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(SaveFile("curSavTimer"), expected);
    // Taking the snapshot stops the dialogue line and the timers and empties the queues.
    EXPECT_EQ(gNoiceDialogStopCode, 8);
    EXPECT_TRUE(TimerIds().empty());
    EXPECT_EQ(Events()->queuePas->GetTop(), 0);

    // From here on, things the snapshot covers and things it does not are both changed. The first
    // group must come back, while the variable at 55, epizodeDone at 99 and the camera choice must
    // stay.
    RunTimers({1, 2});
    app->GetCursorHandler()->current = 0;
    Events()->Trigger(kCauseRta, 1, 0, 0, 0);
    app->GetVariableHandler()->VarSetByte(94, 55);
    app->epizodeDone = 99;
    app->GetCameraHandler()->currentChoice = 0;
    ASSERT_TRUE(app->LoadSavePartial("curSavTimer", 1));
    EXPECT_EQ(TimerIds(), (std::vector<int32_t>{7}));
    EXPECT_EQ(NoiceIdIsPlaying(31), 1);
    EXPECT_EQ(NoiceIdIsPlaying(32), 1);
    EXPECT_EQ(app->GetCursorHandler()->current, 95);
    // The event triggered after the snapshot is gone: the saved queue replaces the current one and
    // is not added to it.
    ASSERT_EQ(Events()->queuePas->GetTop(), 1);
    EXPECT_EQ(Events()->queuePas->Get(0)->cause, kCauseTimer);
    EXPECT_EQ(app->GetVariableHandler()->VarGetByte(94), 55) << "the snapshot holds no variables";
    EXPECT_EQ(app->epizodeDone, 99);
    EXPECT_EQ(app->GetCameraHandler()->currentChoice, 0);
    EXPECT_TRUE(gFrameworkLog.empty()) << "no zone hook, no location change";

    // A cut snapshot is refused.
    Bytes cut = SaveFile("curSavTimer");
    // The cut falls inside the last word, of which one byte remains, so the load fails only at its
    // very last read.
    cut.resize(cut.size() - 3);
    WriteSave("curSavTimer", cut);
    EXPECT_FALSE(app->LoadSavePartial("curSavTimer", 1));
    EXPECT_NE(std::string(aErr::LastText()).find(Path("curSavTimer")), std::string::npos);
}

}  // namespace
