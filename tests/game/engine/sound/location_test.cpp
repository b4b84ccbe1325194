// The location sound handler: the item commands with their fades, removal of handed-over
// items, binding and unbinding, and the 12-byte item record and 4-byte handler record.
#include <gtest/gtest.h>

#include <fstream>

#include "game/engine/base/aFilIO.h"
#include "game/engine/base/aString.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler.h"
#include "platform/testing.h"
#include "sound_fixtures.h"

using namespace soundtest;
namespace pt = platform::testing;

namespace {


// Fixture for a handler bound by hand to a local list. `items` owns what Item() makes while `list`
// only points to it, and tests call Open() themselves because one of them needs it without a
// device.
class LocationSounds : public ::testing::Test {
protected:
    void Open(bool device = true) {
        // The sound list must be open before NoiceAdd, and ids 1 to 3 must exist before Item() can
        // bind to them.
        OpenSoundList(game, device, &IgnoreSoundEvent);
        game.Write("e.wav", Wave16(1, 22050, std::vector<int16_t>(4000, 500)));
        for (int id = 1; id <= 3; ++id) NoiceAdd(id, kNoiceAmbientEffect, "e.wav", 2, kSoundWave, 0, 0);
        h.items = &list;
        h.locationId = 5;
    }
    void TearDown() override {
        // The handler lets go of the list first. The list is then emptied with a second argument
        // of 0, which leaves the objects alive for their owner; `items` is destroyed before
        // `list`, so leftover entries would dangle.
        h.items = nullptr;
        while (list.GetTop()) list.RemoveAt(0, 0);
        CloseSoundList();
    }
    // Adds straight to the list and not through the handler's AddItem, so a test can place two
    // items with the same id. The returned pointer stays valid as `items` grows, since each item
    // is a separate allocation.
    aSoundItem* Item(int id, int volume = 100, int command = 0) {
        items.emplace_back(std::make_unique<aSoundItem>());
        aSoundItem* it = items.back().get();
        EXPECT_TRUE(it->Init(id, volume, 0, 1, 0, 0, 2));
        it->SetCommand(command);
        list.Add(it);
        return it;
    }
    GameFolder game;
    aSoundHandler h;
    aDynArray<aSoundItem> list;
    std::vector<std::unique_ptr<aSoundItem>> items;
};

TEST_F(LocationSounds, FadeOutStepsDownAndStopsBelowTheFloor) {
    Open();
    aSoundItem* it = Item(1);
    it->Play();
    it->SetFadeStep(1.0f);
    it->SetFadeRange(100, int(it->floor));
    it->SetCommand(kSoundFadeOutDisable);
    std::vector<int> volumes;
    // The bound of 40 keeps a fade that never ends from hanging the test.
    for (int frame = 0; frame < 40 && it->command != 0; ++frame) {
        EXPECT_EQ(it->sound->IsPlaying(), 1);
        h.Update(0);
        volumes.push_back(it->volume);
    }
    // One step per update from 100: the 30th gives 70, which is not yet below the floor, and the
    // 31st gives 69, which stops the sound and clears the command.
    ASSERT_EQ(volumes.size(), 31u);
    EXPECT_EQ(volumes.front(), 99);
    EXPECT_EQ(volumes.back(), 69);
    EXPECT_EQ(it->sound->IsPlaying(), 0);
    EXPECT_EQ(it->playOnEntry, 0);
    // Already below the floor: one step and the stop.
    it->Play();
    // The fade starts from the range's 60 and not from the 69 left by the first fade; the step is
    // still 1, hence 59.
    it->SetFadeRange(60, 70);
    it->SetCommand(kSoundFadeOut);
    h.Update(0);
    EXPECT_EQ(it->command, 0);
    EXPECT_EQ(it->volume, 59);
    EXPECT_EQ(it->sound->IsPlaying(), 0);
}

TEST_F(LocationSounds, FadeInRaisesWithoutStarting) {
    Open();
    aSoundItem* it = Item(1, 10);
    it->SetFadeStep(4.0f);
    it->SetFadeRange(10, 20);
    it->SetCommand(kSoundFadeIn);
    h.Update(0);
    h.Update(0);
    EXPECT_EQ(it->command, kSoundFadeIn);
    // Steps of 4 from 10 give 14, 18 and 22. The command survives 18 because the target of 20 is
    // not reached, and the last step may overshoot: 22 is kept, not cut to 20.
    EXPECT_EQ(it->volume, 18);
    h.Update(0);
    EXPECT_EQ(it->command, 0);
    EXPECT_EQ(it->volume, 22);
    EXPECT_EQ(it->sound->IsPlaying(), 0);
    EXPECT_EQ(it->sound->volume, 22);
}

TEST_F(LocationSounds, CommandsAndTheirOutcomes) {
    Open();
    // Each row is a command with the playing and enabled state before and after one update. Codes
    // the handler does not act on, such as 11 and -3, stay in the item instead of being reset to
    // 0.
    struct Case {
        int command;
        bool playingBefore, enabledBefore;
        bool playingAfter, enabledAfter;
        int commandAfter;
    } cases[] = {
        {kSoundStopPlaying, true, true, false, true, 0},  {kSoundPlay, false, true, true, true, 0},
        {kSoundReapply, true, true, true, true, 0},       {kSoundStop, true, true, false, false, 0},
        {kSoundEnablePlay, false, false, true, true, 0},  {0, true, true, true, true, 0},
        {11, true, false, true, false, 11},               {-3, false, true, false, true, -3},
    };
    aSoundItem* it = Item(1, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // One item runs through all the rows, so playback left over from the previous row is ended
        // first.
        it->sound->Stop();
        if (c.playingBefore) it->Play();
        it->playOnEntry = c.enabledBefore;
        it->SetCommand(c.command);
        h.Update(0);
        EXPECT_EQ(it->sound->IsPlaying(), c.playingAfter ? 1 : 0);
        EXPECT_EQ(it->playOnEntry, c.enabledAfter ? 1 : 0);
        EXPECT_EQ(it->command, c.commandAfter);
        EXPECT_EQ(it->sound->volume, 40);
    }
}

TEST_F(LocationSounds, RemovalDoesNotDelayTheItemBehind) {
    Open();
    aSoundItem* leaving = Item(1, 100, kSoundStopRemove);
    leaving->Play();
    aSoundItem* next = Item(2, 100, kSoundPlay);
    aSoundItem* last = Item(3, 100, kSoundStopRemove);
    // Taking out the item at index 0 moves `next` into its place. It must still get its play
    // command in this same update, so the walk may not step past the index it has just emptied.
    h.Update(0);
    ASSERT_EQ(list.GetTop(), 1);
    EXPECT_EQ(list.Get(0), next);
    EXPECT_EQ(list.Get(1), nullptr);
    EXPECT_EQ(next->sound->IsPlaying(), 1);
    EXPECT_EQ(leaving->sound->IsPlaying(), 0);
    EXPECT_EQ(leaving->command, 0);
    EXPECT_EQ(last->command, 0);
}

TEST_F(LocationSounds, UnbindStopsAndTakesOutTheHandedOverItems) {
    Open();
    aSoundItem* a = Item(1);
    aSoundItem* b = Item(2, 100, kSoundStopRemove);
    a->Play();
    b->Play();
    // Reset stops both sounds but takes out only the item marked kSoundStopRemove; the other stays
    // in the list. Unlike removal by Update, the command is not cleared.
    EXPECT_TRUE(h.Reset());
    EXPECT_EQ(h.items, nullptr);
    EXPECT_EQ(h.locationId, 0);
    EXPECT_EQ(list.GetTop(), 1);
    EXPECT_EQ(b->command, kSoundStopRemove) << "the removed item keeps its command";
    EXPECT_EQ(a->sound->IsPlaying(), 0);
    EXPECT_EQ(b->sound->IsPlaying(), 0);
    EXPECT_FALSE(h.AddItem(a)) << "no list is bound";
    EXPECT_EQ(h.FindItem(1), nullptr);
}

TEST_F(LocationSounds, AddFindInitAndRebind) {
    Open();
    aSoundItem* first = Item(1);
    Item(1);  // a location may hold duplicates
    EXPECT_EQ(h.FindItem(1), first);
    aSoundItem extra;
    ASSERT_TRUE(extra.Init(2, 30, -10, 1, 0, 0, 2));
    EXPECT_EQ(extra.count, 1);
    EXPECT_TRUE(h.AddItem(&extra));
    EXPECT_FALSE(h.AddItem(&extra));
    EXPECT_FALSE(h.AddItem(nullptr));
    // `extra` is a local object, so it leaves the list before it goes out of scope, and without
    // being deleted.
    list.RemoveAt(list.GetTop() - 1, 0);
    aSoundItem untouched;
    untouched.volume = 7;
    // Init fails for an id with no sound, and also for id 1 when the last argument is 1 instead of
    // 2. Either way the fields keep their values.
    EXPECT_FALSE(untouched.Init(99, 30, 0, 1, 0, 0, 2));
    EXPECT_FALSE(untouched.Init(1, 30, 0, 1, 0, 0, 1));
    EXPECT_EQ(untouched.volume, 7);
    EXPECT_EQ(untouched.sound, nullptr);
    EXPECT_FALSE(untouched.Rebind(99));
    // Rebinding to another sound also hands it the item's own volume and pan, here 30 and -10.
    EXPECT_TRUE(extra.Rebind(3));
    EXPECT_EQ(extra.sound, NoiceFind(3));
    EXPECT_EQ(NoiceFind(3)->volume, 30);
    EXPECT_EQ(NoiceFind(3)->pan, -10);
    extra.SetCommand(4);
    // Clear drops the link to the sound but keeps the id and the pending command.
    extra.Clear();
    EXPECT_EQ(extra.command, 4);
    EXPECT_EQ(extra.id, 3);
    EXPECT_EQ(extra.sound, nullptr);
}

TEST_F(LocationSounds, WithoutADeviceCommandsAreConsumed) {
    Open(false);
    ASSERT_EQ(NoiceIsDevice(), 0);
    aSoundItem* it = Item(1, 50, kSoundPlay);
    Item(2, 50, kSoundStopRemove);
    // With no device the volume change is ignored and 50 stays, yet Update still resets the play
    // command and removes the handed-over item.
    it->SetVolume(10);
    EXPECT_EQ(it->volume, 50);
    h.Update(0);
    EXPECT_EQ(it->command, 0);
    EXPECT_EQ(list.GetTop(), 1);
    EXPECT_EQ(it->sound->IsPlaying(), 0);
}

TEST_F(LocationSounds, SavedRecordsRoundTripFieldByField) {
    Open();
    const std::string path = game.Path("save.bin");
    aSoundItem it;
    ASSERT_TRUE(it.Init(1, 37, -64, 1, 0, 0, 2));
    h.locationId = -12345;
    {
        aFileIo f;
        ASSERT_TRUE(f.Open(path.c_str(), GENERIC_WRITE));
        // Mode 2 writes and mode 1, used below, reads. The item stores volume, pan and the enabled
        // flag, four bytes each, and the handler then adds its location id.
        EXPECT_TRUE(it.LoadSave(&f, 2, 0));
        EXPECT_TRUE(h.LoadSave(&f, 2, 0));
        f.Close();
    }
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    Bytes expected;
    Put32(expected, 37), Put32(expected, uint32_t(-64)), Put32(expected, 1), Put32(expected, uint32_t(-12345));
    EXPECT_EQ(bytes, expected);
    // The enabled flag is read back from its low byte; the handler stays unbound when no
    // location has the id.
    bytes[8] = 0, bytes[9] = 1;
    // The flag's four bytes are now 0, 1, 0, 0: not zero as a whole number, but zero in the low
    // byte, so it must load as off. `back` starts with the flag on to make the change visible.
    game.Write("save.bin", bytes);
    aSoundItem back;
    back.playOnEntry = 1;
    aFileIo f;
    ASSERT_TRUE(f.Open(path.c_str(), GENERIC_READ));
    EXPECT_TRUE(back.LoadSave(&f, 1, 0));
    EXPECT_EQ(back.volume, 37);
    EXPECT_EQ(back.pan, -64);
    EXPECT_EQ(back.playOnEntry, 0);
    EXPECT_TRUE(h.LoadSave(&f, 1, 0));
    EXPECT_EQ(h.locationId, -12345);
    EXPECT_EQ(h.items, nullptr);
    // The 12 and 4 bytes read so far use up the file. A failed load leaves the volume as it was.
    EXPECT_FALSE(back.LoadSave(&f, 1, 0)) << "the file has ended";
    EXPECT_EQ(back.volume, 37);
    EXPECT_FALSE(back.LoadSave(nullptr, 1, 0));
    f.Close();
}

}  // namespace
