// Software 3D sound: volume from the distance and pan from the direction as the listener hears
// them, range edges, PlayAt's once and looping modes, and the handler's commands and reset.
#include <gtest/gtest.h>

#include <cmath>

#include "game/engine/base/aString.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler3DEmu.h"
#include "platform/testing.h"
#include "sound_fixtures.h"

using namespace soundtest;
namespace pt = platform::testing;

namespace {


// Every test but the last works on one shared sound: the fixture opens the list with a device,
// writes a short mono wave and registers it as sound 1. An item or handler is then placed by hand,
// and the result is read from the item's volume and pan, from whether the sound plays, and from
// the volume set on its DirectSound buffer. The list has to be open before the sound is added. The
// last test does without the fixture because it needs the device refused before the list starts.
class Sound3D : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSoundList(game, true, &IgnoreSoundEvent);
        ASSERT_EQ(NoiceIsDevice(), 1);
        game.Write("e.wav", Wave16(1, 22050, std::vector<int16_t>(4000, 500)));
        NoiceAdd(1, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0);
        sound = NoiceFind(1);
    }
    void TearDown() override { CloseSoundList(); }
    LONG BufferVolume() {
        // 1 lies outside DirectSound's volume range of -10000 to 0, so a GetVolume that fails
        // shows up as a mismatch.
        LONG v = 1;
        static_cast<CNoiceD*>(sound)->direct.buffer->GetVolume(&v);
        return v;
    }
    GameFolder game;
    CNoice* sound = nullptr;
};

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(Sound3D, PlacementByDistanceAndDirection) {
    // A listener turned a quarter to the left (its right axis is world -z, forward world +x)
    // standing at world (100, 0, 0): the view matrix of that camera.
    const float turned[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -100, 1};
    // Row vector times matrix: for the turned listener (110, 0, 0) becomes x 0, z 110 - 100 = 10,
    // straight ahead, and (100, 0, -10) becomes x 10, z 0, on the right. The volumes fit 100 - 30
    // * distance / range cut to a whole number: 10 of 500 gives 99.4, so 99, and 500 of 500 gives
    // 70. With no distance sideways or ahead the pan is 20, as on the right.
    struct Case {
        const char* name;
        const float* listener;
        float x, y, z;
        int range;
        int volume, pan;
        bool playing;
    } cases[] = {
        {"ahead", kIdentity, 0, 0, 10, 500, 99, 0, true},
        {"right", kIdentity, 10, 0, 0, 500, 99, 20, true},
        {"left", kIdentity, -10, 0, 0, 500, 99, -20, true},
        {"at the listener", kIdentity, 0, 0, 0, 500, 100, 20, true},
        {"straight above", kIdentity, 0, 50, 0, 500, 97, 20, true},
        {"at the range's edge", kIdentity, 0, 0, 500, 500, 70, 0, true},
        {"beyond the range", kIdentity, 0, 0, 501, 500, 0, 0, false},
        {"range 0", kIdentity, 0, 0, 0, 0, 0, 20, false},
        {"turned listener, sound ahead", turned, 110, 0, 0, 500, 99, 0, true},
        {"turned listener, sound on its right", turned, 100, 0, -10, 500, 99, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one sound; left playing by the case before, it would spoil those that
        // expect silence.
        sound->Stop();
        aSoundItem3D item;
        ASSERT_TRUE(item.Init(1, 0, 0, c.x, c.y, c.z, 1, 0, 0, 2));
        item.loop = 0;
        item.Place(c.listener, c.range);
        EXPECT_EQ(item.volume, c.volume);
        EXPECT_EQ(item.pan, c.pan);
        EXPECT_EQ(sound->IsPlaying(), c.playing ? 1 : 0);
        if (c.playing) {
            EXPECT_EQ(BufferVolume(), NoiceAttenuation(c.volume, 100, 1.0f));
        }
    }
}

// The item stays 100 away while the range changes: 100 - 30 * 100 / 500 = 94, then silence at
// range 50, then 100 - 30 * 100 / 200 = 85 with the sound started again.
TEST_F(Sound3D, LeavingAndReenteringTheRange) {
    aSoundItem3D item;
    ASSERT_TRUE(item.Init(1, 0, 0, 0, 0, 100, 1, 0, 0, 2));
    item.Place(kIdentity, 500);
    EXPECT_EQ(sound->IsPlaying(), 1);
    item.Place(kIdentity, 50);
    EXPECT_EQ(sound->IsPlaying(), 0);
    EXPECT_EQ(item.outOfRange, 1);
    EXPECT_EQ(item.volume, 94) << "out of range the volume stays";
    item.Place(kIdentity, 200);
    EXPECT_EQ(sound->IsPlaying(), 1);
    EXPECT_EQ(item.outOfRange, 0);
    EXPECT_EQ(item.volume, 85);
    item.Disable();
    item.Place(kIdentity, 50);  // a disabled item is passed over
    EXPECT_EQ(sound->IsPlaying(), 1);
}

// In the silent cases the sound still runs, at DirectSound's minimum of -10000. The handler keeps
// the range as an int, so 0.5 is stored as 0.
TEST_F(Sound3D, PlayAtOnceLoopingAndSilent) {
    aSoundHandler3DEmu h;
    struct Case {
        const char* name;
        float z, range;
        int mode;
        LONG volume;
        bool looping;
    } cases[] = {
        {"once", 10, 500, 1, NoiceAttenuation(99, 100, 1.0f), false},
        {"looping", 10, 500, 2, NoiceAttenuation(99, 100, 1.0f), true},
        {"range below 1 plays silently", 0, 0.5f, 1, -10000, false},
        {"beyond the range plays silently", 600, 500, 1, -10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound->Stop();
        EXPECT_TRUE(h.PlayAt(1, 0, 0, c.z, c.range, c.mode));
        EXPECT_EQ(h.active, 1);
        EXPECT_EQ(h.range, int(c.range));
        EXPECT_EQ(sound->IsPlaying(), 1);
        EXPECT_EQ(BufferVolume(), c.volume);
        EXPECT_EQ(sound->loop, c.looping ? 1 : 0);
        EXPECT_EQ(sound->endWatch, 1);
    }
    EXPECT_TRUE(h.PlayAt(99, 0, 0, 0, 500, 1)) << "an unknown sound plays nothing and is no failure";
    EXPECT_TRUE(h.Reset());
    EXPECT_EQ(h.active, 0);
    EXPECT_EQ(h.range, 0);
}

TEST_F(Sound3D, UpdateFadesListedItemsAndPlacesTheOthers) {
    aSoundHandler3DEmu h;
    h.active = 1;
    h.range = 500;
    auto* fading = new aSoundItem3D;
    ASSERT_TRUE(fading->Init(1, 0, 0, 0, 0, 10, 1, 0, 0, 2));
    fading->Play();
    fading->level = 75;
    fading->step = 2;
    fading->command = 1;
    h.items->Add(fading);
    std::vector<int> volumes;
    // The handler clears the command when the fade is over, which ends the loop; five frames are
    // the limit if it does not. From level 75 in steps of 2, 71 carries on and 69 ends the fade
    // and stops the sound.
    for (int frame = 0; frame < 5 && fading->command == 1; ++frame) {
        h.Update(0);
        volumes.push_back(fading->volume);
    }
    EXPECT_EQ(volumes, (std::vector<int>{73, 71, 69}));
    EXPECT_EQ(fading->command, 0);
    EXPECT_EQ(fading->playOnEntry, 0);
    EXPECT_EQ(sound->IsPlaying(), 0);
    // Command 4 enables and plays; the placement then sets the volume of the position.
    fading->command = 4;
    fading->Enable();
    h.Update(0);
    EXPECT_EQ(sound->IsPlaying(), 1);
    EXPECT_EQ(fading->volume, 99);
    h.active = 0;  // an inactive handler does nothing
    fading->command = 3;
    h.Update(0);
    EXPECT_EQ(fading->command, 3);
    EXPECT_TRUE(h.Reset());
    EXPECT_EQ(h.items->GetTop(), 0);
}

TEST(Sound3DItems, WithoutADeviceOnlyTheDistanceVolumeIsKept) {
    pt::UseManualAudio(true, 22050);
    pt::RefuseSoundDevice(true);
    NoiceInit(nullptr);
    ASSERT_EQ(NoiceIsDevice(), 0);
    NoiceAdd(1, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0);
    aSoundItem3D item;
    ASSERT_TRUE(item.Init(1, 40, 10, 10, 0, 0, 1, 0, 0, 2));
    // The volume 40 given to Init gives way to the distance volume; the pan 10 is what Init
    // stored.
    item.Place(kIdentity, 500);
    EXPECT_EQ(item.volume, 99);
    EXPECT_EQ(item.pan, 10) << "the pan is stored only with a device";
    EXPECT_FALSE(item.Init(2, 0, 0, 0, 0, 0, 1, 0, 0, 2));
    EXPECT_FALSE(item.Init(1, 0, 0, 0, 0, 0, 1, 0, 0, 1));
    NoiceClearList();
    pt::RefuseSoundDevice(false);
    pt::UseManualAudio(false);
}

}  // namespace
