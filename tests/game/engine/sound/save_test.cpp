// The sound section of the save file: its layout, a round trip with playing, stopped and fading
// sounds, the restart after a load, and saves that are cut short, damaged or of another list.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <tuple>

#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler.h"
#include "platform/testing.h"
#include "sound_fixtures.h"

using namespace soundtest;
namespace pt = platform::testing;

namespace {

using Event = std::tuple<int, int, int>;  // id, kind, reason
std::vector<Event> gEvents;
void Record(int id, int kind, int reason) { gEvents.emplace_back(id, kind, reason); }

// Words go out low byte first, as in the save file; a negative int is passed as uint32_t, so -30
// becomes 0xFFFFFFE2.
void PutWords(Bytes& b, std::initializer_list<uint32_t> words) {
    for (uint32_t w : words) Put32(b, w);
}
// The section stores the raw bits of the float, so the tests can compare them exactly.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

class NoiceSave : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSoundList(game, true, &Record);
        ASSERT_EQ(NoiceIsDevice(), 1);
        gEvents.clear();
        NoiceGlobalVolume = 1.0f;
        game.Write("long.wav", Wave16(1, 22050, std::vector<int16_t>(20000, 500)));
    }
    void TearDown() override {
        CloseSoundList();
        // The plays waiting after a load outlive the test, and a load with no restart would
        // otherwise hand them to the next one.
        NoicePendingPlays().reset();
        NoiceGlobalVolume = 1.0f;
        NoiceEventSink = [](int, int, int) {};
    }
    void AddSounds(int n) {
        for (int id = 1; id <= n; ++id) ASSERT_EQ(NoiceAdd(id, kNoiceEffect, "long.wav", 2, kSoundWave, 0, 0), 1);
    }
    // Mode 2 writes the section, and mode 1 in Load reads it. The file is closed first so that the
    // stream sees what was written.
    Bytes Save() {
        aFileIo file;
        EXPECT_TRUE(file.Open(game.Path("s.bin").c_str(), GENERIC_WRITE));
        EXPECT_TRUE(NoiceLoadSave(&file, 2, 0, 0));
        file.Close();
        std::ifstream in(game.Path("s.bin"), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    bool Load(const Bytes& bytes) {
        game.Write("s.bin", bytes);
        aFileIo file;
        EXPECT_TRUE(file.Open(game.Path("s.bin").c_str(), GENERIC_READ));
        const bool ok = NoiceLoadSave(&file, 1, 0, 0);
        file.Close();
        return ok;
    }
    static std::vector<std::tuple<int, int, int>> Settings() {
        std::vector<std::tuple<int, int, int>> all;
        for (int i = 0; i < NoiceList().GetTop(); ++i) {
            CNoice* s = NoiceList().Get(i);
            all.emplace_back(s->volume, s->factor, s->pan);
        }
        return all;
    }
    GameFolder game;
};

TEST_F(NoiceSave, RoundTripOfPlayingStoppedAndFadingSounds) {
    AddSounds(3);
    // 1 plays looped; 2 was played and stopped, with its own settings; 3 fades out through its
    // location item and is still playing.
    NoiceIdPlay(1, 1, 0);
    NoiceIdSetVolume(1, 60);
    NoiceIdSetPan(1, -30);
    NoiceIdPlay(2, 0, 0);
    NoiceIdStopNow(2);
    NoiceIdSetVolume(2, 20);
    NoiceIdSetPan(2, 50);
    NoiceFind(2)->factor = 70;
    NoiceIdPlay(3, 0, 0);
    aDynArray<aSoundItem> items;
    auto* fading = new aSoundItem;
    ASSERT_TRUE(fading->Init(3, 100, 0, 1, 0, 0, 2));
    fading->SetFadeRange(100, 100);
    fading->SetFadeStep(10.0f);
    fading->command = kSoundFadeOut;
    items.Add(fading);
    aSoundHandler handler;
    handler.items = &items;
    // The two updates take off one step of 10 each, 100 to 90 to 80, so the sound is saved in the
    // middle of its fade.
    handler.Update(0);
    handler.Update(0);
    ASSERT_EQ(NoiceFind(3)->volume, 80);
    ASSERT_EQ(NoiceIdIsPlaying(3), 1);
    NoiceGlobalVolume = 0.75f;

    const Bytes saved = Save();
    Bytes expected;
    // Global volume, number of sounds, then volume, factor and pan for sounds 1, 2 and 3: 11 words
    // or 44 bytes.
    PutWords(expected, {Bits(0.75f), 3, 60, 100, uint32_t(-30), 20, 70, 50, 80, 100, 0});
    // Two sounds play, listed as id and loop flag: 1 looped, 3 not. These 20 bytes bring the
    // section to 64.
    PutWords(expected, {2, 1, 1, 3, 0});
    EXPECT_EQ(saved, expected);

    // Everything changes, then the load takes the saved state back.
    NoiceGlobalVolume = 0.25f;
    for (int id = 1; id <= 3; ++id) NoiceIdSetVolume(id, 5), NoiceIdSetPan(id, 5);
    NoiceIdStopNow(1);
    NoiceIdStopNow(3);
    // Sound 2 was stopped in the save; playing it now shows that the load stops what is running.
    NoiceIdPlay(2, 1, 0);
    gEvents.clear();
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(gEvents, (std::vector<Event>{{2, kNoiceEffect, 8}})) << "the sound playing at the load ends with reason 8";
    EXPECT_EQ(NoiceGlobalVolume, 0.75f);
    EXPECT_EQ(Settings(), (std::vector<std::tuple<int, int, int>>{{60, 100, -30}, {20, 70, 50}, {80, 100, 0}}));
    // The load keeps the saved plays aside in NoicePendingPlays; NoiceRestartSaved starts them and
    // empties it.
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(NoiceIdIsPlaying(id), 0) << "nothing plays before the restart: " << id;

    gEvents.clear();
    NoiceRestartSaved();
    EXPECT_EQ(NoiceIdIsPlaying(1), 1);
    EXPECT_EQ(NoiceFind(1)->loop, 1);
    EXPECT_EQ(NoiceIdIsPlaying(2), 0);
    EXPECT_EQ(NoiceIdIsPlaying(3), 1);
    EXPECT_EQ(NoiceFind(3)->loop, 0);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_FALSE(NoicePendingPlays().has_value());
    NoiceIdStopNow(1);
    NoiceRestartSaved();  // a second call plays nothing again
    EXPECT_EQ(NoiceIdIsPlaying(1), 0);
    items.DeleteAll();
}

TEST_F(NoiceSave, SectionSizes) {
    // The size is 12 bytes, plus 12 per sound, plus 8 per playing one: three sounds with one
    // playing give 12 + 36 + 8 = 56.
    const struct {
        int sounds;
        std::vector<int> playing;  // ids played, the first one looped
        size_t size;
    } cases[] = {{0, {}, 12}, {3, {2}, 56}, {2, {1, 2}, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sounds);
        NoiceClearList();
        AddSounds(c.sounds);
        for (size_t i = 0; i < c.playing.size(); ++i) NoiceIdPlay(c.playing[i], i == 0 ? 1 : 0, 0);
        const Bytes b = Save();
        ASSERT_EQ(b.size(), c.size);
        if (!c.playing.empty()) {
            // Skips the global volume, the two counts and the settings, to reach the first saved
            // play; its id is small enough to show in the low byte.
            const size_t at = 12 + 12 * size_t(c.sounds);
            EXPECT_EQ(b[at], uint8_t(c.playing[0]));
            EXPECT_EQ(b[at + 4], 1);
        }
    }
}

TEST_F(NoiceSave, ACutSectionFailsTheLoad) {
    AddSounds(2);
    NoiceIdPlay(1, 1, 0);
    NoiceIdPlay(2, 0, 0);
    const Bytes good = Save();
    ASSERT_EQ(good.size(), 4u + 4u + 24u + 4u + 16u);
    // In the 52 bytes the global volume stands at 0, the sound count at 4, the settings at 8, the
    // play count at 32 and the plays at 36, 8 bytes each. The message follows the place of the
    // cut: 19 is inside the pan of the first sound, 43 inside the loop flag of the first play.
    const struct {
        size_t length;
        const char* text;
    } cases[] = {
        {0, "NoiceLoadSave::LoadSave -> Can not read Global Volume"},
        {3, "NoiceLoadSave::LoadSave -> Can not read Global Volume"},
        {7, "NoiceLoadSave::LoadSave -> Can not read Haw Many Noices"},
        {19, "NoiceLoadSave::LoadSave -> Reading error"},
        {32, "NoiceLoadSave::LoadSave -> Can not read Haw Many Play"},
        {36, "NoiceLoadSave::LoadSave -> Can not read Play ID"},
        {43, "NoiceLoadSave::LoadSave -> Can not read Play Loop"},
        {47, "NoiceLoadSave::LoadSave -> Can not read Play ID"},
        {51, "NoiceLoadSave::LoadSave -> Can not read Play Loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_FALSE(Load(Bytes(good.begin(), good.begin() + long(c.length))));
        EXPECT_STREQ(aErr::LastText(), c.text);
        // At length 47 the first play has already been read whole, yet it must not be left for the
        // restart.
        NoiceRestartSaved();
        EXPECT_EQ(NoiceIdIsPlaying(1) + NoiceIdIsPlaying(2), 0) << "a failed load restarts nothing";
    }
    // Runs through the lengths that the table leaves out as well; the full section then loads, so
    // the failures before it leave nothing in the way.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(Load(Bytes(good.begin(), good.begin() + long(n)))) << n;
    EXPECT_TRUE(Load(good));
}

TEST_F(NoiceSave, AnotherSoundListIsRefusedAfterTheCount) {
    AddSounds(2);
    NoiceIdSetVolume(1, 33);
    const Bytes two = Save();
    NoiceClearList();
    AddSounds(3);
    NoiceIdSetVolume(1, 44);
    NoiceGlobalVolume = 0.5f;
    // The order of reading shows here: the volume 1.0 is already taken when the count 2 meets a
    // list of 3, and the settings come later, so sound 1 keeps its 44.
    EXPECT_FALSE(Load(two));
    EXPECT_STREQ(aErr::LastText(), "NoiceLoadSave::LoadSave -> hawManyNoi != Noices() -> 2 3");
    EXPECT_EQ(NoiceGlobalVolume, 1.0f) << "the global volume is taken before the count";
    EXPECT_EQ(NoiceFind(1)->volume, 44);
}

TEST_F(NoiceSave, DamagedValuesAreRefusedOrKeptInRange) {
    AddSounds(1);
    Bytes b;
    // Finite values out of range are clamped: global volume 2.5 to 1.0, volume 500 to 100, factor
    // -7 to 0, pan -300 to -100.
    PutWords(b, {Bits(2.5f), 1, 500, uint32_t(-7), uint32_t(-300), 0});
    ASSERT_TRUE(Load(b));
    EXPECT_EQ(NoiceGlobalVolume, 1.0f);
    EXPECT_EQ(Settings(), (std::vector<std::tuple<int, int, int>>{{100, 0, -100}}));
    // NaN fails every ordered comparison, so a clamp made of comparisons could let it through; it
    // is refused like infinity, and the global volume stays as it was.
    for (float bad : {std::nanf(""), INFINITY}) {
        Bytes d;
        PutWords(d, {Bits(bad), 1, 50, 50, 0, 0});
        EXPECT_FALSE(Load(d));
        EXPECT_STREQ(aErr::LastText(), "NoiceLoadSave::LoadSave -> Can not read Global Volume");
        EXPECT_EQ(NoiceGlobalVolume, 1.0f);
    }
    Bytes negative;
    // The last word is the play count; -1 is refused rather than taken as a huge unsigned number.
    PutWords(negative, {Bits(1.0f), 1, 50, 50, 0, uint32_t(-1)});
    EXPECT_FALSE(Load(negative));
    EXPECT_FALSE(NoiceLoadSave(nullptr, 1, 0, 0));
    EXPECT_STREQ(aErr::LastText(), "NoiceLoadSave::LoadSave -> fp == NULL");
}

TEST_F(NoiceSave, RestartWithoutALoadOrOfAGoneSoundDoesNothing) {
    AddSounds(1);
    NoiceRestartSaved();
    EXPECT_EQ(NoiceIdIsPlaying(1), 0);
    Bytes b;
    // The plays name 9 before 1, so passing over the missing sound must not end the restart.
    PutWords(b, {Bits(1.0f), 1, 100, 100, 0, 2, 9, 0, 1, 0});
    ASSERT_TRUE(Load(b));
    NoiceRestartSaved();
    EXPECT_EQ(NoiceIdIsPlaying(1), 1);
    EXPECT_TRUE(gEvents.empty()) << "the unknown id 9 is passed over";
}

}  // namespace
