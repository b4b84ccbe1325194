// Sound objects: the volume and pan arithmetic, static sounds (load on play, preload, stop,
// missing and damaged files) and streamed sounds, against the mixer driven by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "game/engine/base/aString.h"
#include "game/engine/sound/CNoice.h"
#include "platform/testing.h"
#include "sound_fixtures.h"

using namespace soundtest;
namespace pt = platform::testing;

namespace {

// The three levels multiply to a share of 10000, from which 10000 is then taken off, so 0 is full
// volume and -10000 is DirectSound's silence: 50 and 50 give 2500, hence -7500.
TEST(NoiceUnits, AttenuationAndPan) {
    struct Case {
        int volume, factor;
        float global;
        LONG expected;
    } cases[] = {
        {100, 100, 1.0f, 0},      {0, 100, 1.0f, -10000},  {100, 0, 1.0f, -10000}, {50, 100, 1.0f, -5000},
        {50, 50, 1.0f, -7500},    {100, 100, 0.5f, -5000}, {100, 100, 0.0f, -10000},
        // 0.99 in single precision lies just below: 9899.99 is rounded down.
        {99, 100, 1.0f, -101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.factor << " " << c.global);
        EXPECT_EQ(NoiceAttenuation(c.volume, c.factor, c.global), c.expected);
    }
    // DirectSound pans from -10000 to 10000, so one step of the game's -100 to 100 is worth 100.
    for (int pan : {-100, -37, 0, 1, 20, 100}) EXPECT_EQ(NoicePanValue(pan), 100 * pan);
}


class NoiceObjects : public ::testing::Test {
protected:
    void SetUp() override {
        pt::UseManualAudio(true, 22050);
        ASSERT_EQ(DirectSoundCreate(nullptr, &NoiceDevice, nullptr), DS_OK);
        gSoundFolder = game.dir.string();
        NoicePathSource = &SoundFolderPath;
        // 2000 mono frames at 22050 Hz last about 91 ms; the step of 2100 frames in the static
        // sound test runs past their end.
        game.Write("a.wav", Wave16(1, 22050, std::vector<int16_t>(2000, 1234)));
        game.Write("bad.wav", Bytes(100, 'x'));
    }
    void TearDown() override {
        // The device and the path source are globals, so they are put back here, or the next test
        // would meet this folder's path and a released device.
        NoicePathSource = &NoiceGamePath;
        NoiceDevice->Release();
        NoiceDevice = nullptr;
        pt::UseManualAudio(false);
    }
    GameFolder game;
};

TEST_F(NoiceObjects, InitKeepsTheNameAndLeavesTheLevels) {
    CNoiceD s;
    s.volume = 40, s.pan = 5, s.formatCode = 3, s.zone = 7;
    s.Init(11, kNoiceEffect, "a.wav", 1);
    EXPECT_EQ(s.id, 11);
    EXPECT_EQ(s.kind, kNoiceEffect);
    EXPECT_EQ(s.location, 1);
    EXPECT_STREQ(s.fileName->Text(), "a.wav");
    EXPECT_EQ(s.volume, 40);
    EXPECT_EQ(s.zone, 7);
    s.Init(12, kNoiceDialogue, nullptr, 2);  // changes nothing
    EXPECT_EQ(s.id, 11);
    // Unlike a null name, an empty one is taken as a real Init: the id becomes 13 and the old name
    // is dropped.
    s.Init(13, kNoiceDialogue, "", 2);
    EXPECT_EQ(s.fileName, nullptr);
    EXPECT_EQ(s.id, 13);
}

TEST_F(NoiceObjects, StaticSoundLoadsOnPlayAndReleasesOnStop) {
    CNoiceD s;
    s.Init(1, kNoiceEffect, "a.wav", 2);
    s.Play(0);
    ASSERT_NE(s.direct.buffer, nullptr);
    EXPECT_EQ(s.IsPlaying(), 1);
    EXPECT_EQ(s.endWatch, 1);
    s.SetVolume(150);  // clamped
    s.SetPan(-30);
    // Both start at 1, a value that neither check expects, so a getter that wrote nothing would be
    // caught.
    LONG v = 1, p = 1;
    s.direct.buffer->GetVolume(&v);
    s.direct.buffer->GetPan(&p);
    EXPECT_EQ(s.volume, 100);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(p, -3000);
    // The factor is set directly and reaches the buffer with the next SetVolume: 50 percent of 50
    // percent leaves 2500 of 10000, hence -7500.
    s.factor = 50;
    s.SetVolume(50);
    s.direct.buffer->GetVolume(&v);
    EXPECT_EQ(v, -7500);
    // A sound played to its end stops by itself.
    pt::StepAudio(2100);
    EXPECT_EQ(s.IsPlaying(), 0);
    // A looped play has no end to wait for, so endWatch is 0 here but was 1 after Play(0).
    s.Play(1);
    EXPECT_EQ(s.endWatch, 0);
    EXPECT_EQ(s.IsPlaying(), 1);
    s.Stop();
    EXPECT_EQ(s.direct.buffer, nullptr);
    EXPECT_EQ(s.direct.data, nullptr);
    EXPECT_EQ(s.endWatch, 0);
}

TEST_F(NoiceObjects, PreloadedSoundKeepsItsBuffer) {
    CNoiceD s;
    s.Init(1, kNoiceEffect, "a.wav", 2);
    s.Preload();
    EXPECT_EQ(s.IsPreloaded(), 1);
    // The pointer is kept to prove that Play and Stop reuse this very buffer, which goes when
    // Unload is called.
    IDirectSoundBuffer* b = s.direct.buffer;
    ASSERT_NE(b, nullptr);
    s.Play(0);
    EXPECT_EQ(s.direct.buffer, b);
    s.Stop();
    EXPECT_EQ(s.direct.buffer, b);
    EXPECT_EQ(s.IsPlaying(), 0);
    s.Unload();
    EXPECT_EQ(s.direct.buffer, nullptr);
    EXPECT_EQ(s.IsPreloaded(), 0);
}

TEST_F(NoiceObjects, MissingAndDamagedFilesStaySilent) {
    struct Case {
        const char* name;
        bool streamed;
    } cases[] = {{"none.wav", false}, {"bad.wav", false}, {"none.wav", true}, {"bad.wav", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.streamed ? " streamed" : " static"));
        // The conditional operator needs one common type for its two pointers, so one of them is
        // cast to the base class.
        std::unique_ptr<CNoice> s(c.streamed ? static_cast<CNoice*>(new CNoiceS) : new CNoiceD);
        s->Init(1, kNoiceAmbientEffect, c.name, 2);
        s->Play(0);
        EXPECT_EQ(s->IsPlaying(), 0);
        s->SetVolume(20);  // nothing to apply it to
        s->Preload();
        EXPECT_EQ(s->IsPlaying(), 0);
    }
    CNoiceD missing;
    missing.Init(1, kNoiceEffect, "none.wav", 2);
    missing.endWatch = 1;
    missing.Play(0);
    EXPECT_EQ(missing.endWatch, 1) << "a file that does not exist leaves the end watch as it was";
}

TEST_F(NoiceObjects, StreamedSoundOpensOnEveryPlay) {
    CNoiceS s;
    s.Init(2, kNoiceBackgroundMusic, "a.wav", 2);
    s.chunk = -400;
    s.Play(1);
    ASSERT_TRUE(s.stream.IsOpen());
    EXPECT_EQ(s.IsPlaying(), 1);
    EXPECT_EQ(s.endWatch, 0);
    s.SetVolume(50);
    LONG v = 1;
    s.stream.buffer->GetVolume(&v);
    EXPECT_EQ(v, -5000);
    // Played quarter by quarter, each refilled by the stream's worker before the next is mixed
    // (the mixer never overtakes the refill).
    const size_t frames = s.stream.quarter / s.stream.format->nBlockAlign;
    // Once k quarters have been mixed the worker owes k refills, so the loop waits for that count
    // before mixing on.
    for (uint32_t k = 1; k <= 6; ++k) {
        std::vector<int16_t> part;
        pt::MixAudio(frames, &part);
        // The limit of five seconds keeps a stalled worker from hanging the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (s.stream.refills < k && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    s.Stop();
    EXPECT_FALSE(s.stream.IsOpen());
    EXPECT_EQ(s.IsPlaying(), 0);
    // Stop closed the stream, so this Play has to open the file again, now unlooped and with its
    // end watched.
    s.Play(0);
    EXPECT_EQ(s.endWatch, 1);
    EXPECT_EQ(s.IsPlaying(), 1);
    // Destroyed while playing: the destructor joins the worker.
}

}  // namespace
