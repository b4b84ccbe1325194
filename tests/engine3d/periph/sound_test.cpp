// The engine's sound layer over the software DirectSound, mixed by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/gui/guiwatch.h"
#include "engine3d/model/camera.h"
#include "engine3d/system/timer.h"
#include "engine3d/win/dxsound.h"
#include "platform/testing.h"
#include "platform/win/window.h"
#include "tests/engine3d/engine_test_support.h"

namespace pt = platform::testing;

namespace {

// ---- wave file bytes ----

std::string U32(uint32_t v) {
  std::string s(4, '\0');
  // Lowest byte first, as RIFF wants it: 400 is 0x190 and becomes 90 01 00 00.
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}
// The braces pick the list constructor, which gives a string of two characters. Parentheses would
// mean a count and a fill character.
std::string U16(uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }
// The size field covers the body without the eight header bytes. No pad byte is added, so bodies
// should have an even length, as those in these tests do.
std::string Chunk(const std::string& tag, const std::string& body) { return tag + U32(uint32_t(body.size())) + body; }
std::string Fmt(int channels, int rate, int bits) {
  // Bytes per sample frame: 2 channels of 16 bits give 4, and at 22050 frames per second 88200
  // bytes per second.
  const int align = channels * bits / 8;
  return Chunk("fmt ", U16(1) + U16(uint16_t(channels)) + U32(uint32_t(rate)) + U32(uint32_t(rate * align)) +
                           U16(uint16_t(align)) + U16(uint16_t(bits)));
}
// The form size includes the four letters of WAVE, hence the + 4.
std::string Riff(const std::string& chunks) { return "RIFF" + U32(uint32_t(chunks.size() + 4)) + "WAVE" + chunks; }

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With manual audio the mixer moves on when a test calls StepAudio or MixAudio, so positions
    // and states do not depend on real time.
    pt::UseManualAudio(true, 22050);
    pt::ResetWindows();
    hwnd = pt::MakePlainWindow("periph-sound", "sound", WS_CAPTION, 64, 64, false);
  }
  void TearDown() override {
    // Undone here and not in the test that sets it, so that the next test gets a sound device even
    // if that one stops early.
    pt::RefuseSoundDevice(false);
    pt::ResetWindows();
    pt::UseManualAudio(false);
  }

  // Silent data of the given format filled with one sample value.
  TSoundData* Data(TDxSoundDataManager& m, int channels, int bits, int rate, int bytes, int16_t value = 0) {
    TSoundInfo info;
    info.channels = channels, info.bits = bits, info.samplesPerSecond = rate;
    TSoundData* d = m.CreateSound("tone", info, bytes);
    // The fill is done for 16-bit data alone. A value passed with another sample size has no
    // effect.
    if (value && bits == 16) {
      auto* s = static_cast<int16_t*>(d->LockBuffer());
      // Two bytes per sample: 44100 bytes hold 22050 values.
      for (int i = 0; i < bytes / 2; ++i) s[i] = value;
      d->Unlock();
    }
    return d;
  }

  enginetest::TempFolder folder;
  enginetest::LogCapture log{folder};
  HWND hwnd = nullptr;
  // Sounds refer to the data kept here. The sound managers in the fixture's tests are locals of
  // the test body, so they are gone before this member is destroyed.
  TDxSoundDataManager datas;
};

// As an int this is negative, -2147467259, and the log message for a damaged file prints it in
// that decimal form.
const int kFail = static_cast<int>(0x80004005u);

TEST_F(SoundTest, WaveChunkOrders) {
  const std::string samples(100, '\x40');
  struct Case {
    const char* what;
    std::string bytes;
    int result;
  };
  // Chunks may come in either order and unknown ones are skipped. A file that lacks its data or
  // ends too soon is kWaveIncomplete, while a fmt chunk of 12 bytes, too short for the 16-byte
  // format, is kFail. The two oversized chunks claim far more than the four bytes that follow.
  // Read as a signed number, 0xFFFFFFF0 would be -16, so a reader that seeks by it must not step
  // backwards.
  const Case cases[] = {
      {"plain", Riff(Fmt(1, 11025, 8) + Chunk("data", samples)), 0},
      {"LIST between", Riff(Fmt(2, 22050, 16) + Chunk("LIST", "INFOtext") + Chunk("data", samples)), 0},
      {"data first", Riff(Chunk("data", samples) + Fmt(1, 8000, 8)), 0},
      {"no data", Riff(Fmt(1, 11025, 8)), kWaveIncomplete},
      {"empty form", "RIFF" + U32(4) + "WAVE", kWaveIncomplete},
      {"short fmt", Riff(Chunk("fmt ", std::string(12, '\x01')) + Chunk("data", samples)), kFail},
      {"not RIFF", "RIFX" + U32(4) + "WAVE", kWaveNotRiff},
      {"not WAVE", "RIFF" + U32(4) + "AVI ", kWaveNotWave},
      {"ends in a header", Riff(Fmt(1, 11025, 8)).append("da"), kWaveIncomplete},
      {"data longer than the file", Riff(Fmt(1, 11025, 8) + "data" + U32(0x7FFFFFF0u) + "abcd"), kWaveIncomplete},
      {"chunk longer than the file", Riff(Fmt(1, 11025, 8) + "junk" + U32(0xFFFFFFF0u) + "abcd"), kWaveIncomplete},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file. ReadWave gets the bare name, which has to resolve inside
    // the temporary folder.
    enginetest::WriteFile(folder.File("w.wav"), c.bytes);
    TDxSoundData data;
    EXPECT_EQ(ReadWave("w.wav", &data), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(data.GetSize(), 100) << c.what;
      // The last of the 100 bytes shows that the whole chunk was read, not just its start.
      EXPECT_EQ(data.samples[99], 0x40) << c.what;
      EXPECT_EQ(data.channels, data.format.nChannels) << c.what;
      EXPECT_EQ(data.samplesPerSecond, static_cast<int>(data.format.nSamplesPerSec)) << c.what;
    }
  }
  TDxSoundData data;
  EXPECT_EQ(ReadWave("missing.wav", &data), kWaveOpenFailed);
}

TEST_F(SoundTest, DataManagerLoadsNamesAndLogsDamage) {
  enginetest::WriteFile(folder.File("bell.wav"), Riff(Fmt(2, 22050, 16) + Chunk("data", std::string(8, '\0'))));
  enginetest::WriteFile(folder.File("bad.wav"), Riff(Chunk("fmt ", std::string(12, '\0'))));
  // Emptied first, so that a message found below must come from the loads of this test.
  pWatch->Clear();
  TSoundData* named = datas.CreateSound("bell.wav", "bell");
  EXPECT_TRUE(enginetest::WatchHolds(pWatch, "Loading sound 'bell.wav'."));
  // Loading the same file again makes a second entry. Without a name the entry is called after the
  // file.
  TSoundData* unnamed = datas.CreateSound("bell.wav", nullptr);
  ASSERT_NE(named, nullptr);
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(named->type, stWave);
  EXPECT_EQ(named->bits, 16);
  EXPECT_STREQ(unnamed->name, "bell.wav");
  EXPECT_EQ(datas.CreateSound("bad.wav", "bad"), nullptr);
  EXPECT_TRUE(enginetest::WatchHolds(pWatch, "Loading sound 'bad.wav'."));  // written before the read
  EXPECT_TRUE(log.Contains("TDxSoundDataManager::CreateSound error: Error loading wave file 'bad.wav' (error " +
                           std::to_string(kFail) + ")."));
  // The failed load of bad.wav has left no entry behind.
  EXPECT_EQ(datas.GetSoundCount(), 2);
  EXPECT_EQ(datas.FindSound("bell"), named);
  // The look-up distinguishes upper and lower case.
  EXPECT_EQ(datas.FindSound("Bell"), nullptr);
  datas.DeleteSound(named);
  EXPECT_EQ(datas.GetSoundCount(), 1);
  EXPECT_EQ(datas.GetSound(0), unnamed);
  datas.DeleteSound(named);  // no longer listed: nothing happens
  EXPECT_EQ(datas.GetSoundCount(), 1);
}

TEST_F(SoundTest, SizesAndMemoryFormat) {
  TSoundInfo info;
  info.channels = 2, info.bits = 16, info.samplesPerSecond = 22050;
  // 22050 frames of 2 channels with 2 bytes each make 88200 bytes per second, so half a second is
  // 44100 bytes.
  EXPECT_EQ(info.BytesPerSecond(), 88200);
  EXPECT_EQ(info.Time2Size(0.5f), 44100);
  EXPECT_FLOAT_EQ(info.Size2Time(88200), 1.0f);
  auto* d = static_cast<TDxSoundData*>(datas.CreateSound("x", info, 64));
  EXPECT_EQ(d->type, stMemory);
  EXPECT_EQ(d->format.nBlockAlign, 4);
  EXPECT_EQ(d->format.nAvgBytesPerSec, 88200u);
  EXPECT_NE(d->LockBuffer(), nullptr);
  // A second lock is refused with a null pointer until Unlock, and the size stays fixed for as
  // long, since the caller still holds a pointer into the buffer.
  EXPECT_EQ(d->LockBuffer(), nullptr) << "locked";
  d->SetSize(8);
  EXPECT_EQ(d->GetSize(), 64) << "no resize while locked";
  d->Unlock();
}

TEST_F(SoundTest, WithoutInitSoundsAreSilent) {
  TDxSoundManager sounds;
  // Has to be set before Init, which then returns 1. CreateSound still hands out an object, so
  // callers can play it without a check: its status is ssNone and its positions read -1.
  pt::RefuseSoundDevice(true);
  EXPECT_EQ(sounds.Init(hwnd), 1);
  EXPECT_TRUE(log.Contains("InitDirectSound error: Unable to create DirectSound interface."));
  TSound* s = sounds.CreateSound(Data(datas, 1, 8, 11025, 100));
  ASSERT_NE(s, nullptr);
  s->Play(1);
  EXPECT_EQ(s->GetStatus(), ssNone);
  EXPECT_EQ(s->GetPosition(), -1);
  EXPECT_EQ(s->GetTimePosition(), -1.0f);
  EXPECT_EQ(sounds.CreateSound(static_cast<TSoundData*>(nullptr)), nullptr);
  EXPECT_TRUE(log.Contains("TDxSoundManager::CreateSound(TSoundData) error: TSoundData=NULL."));
  EXPECT_EQ(sounds.PlaySound("no such data"), nullptr);
}

TEST_F(SoundTest, PositionsPauseAndResume) {
  TDxSoundManager sounds;
  ASSERT_EQ(sounds.Init(hwnd), 0);
  // Two seconds of sound at 88200 bytes per second, so the time 1.0 is byte 88200, half way
  // through.
  TSound* s = sounds.CreateSound(Data(datas, 2, 16, 22050, 88200 * 2));
  ASSERT_EQ(s->GetStatus(), ssReady);
  s->SetTimePosition(1.0f);
  EXPECT_EQ(s->GetPosition(), 88200);
  EXPECT_FLOAT_EQ(s->GetTimePosition(), 1.0f);
  s->SetPosition(0);
  s->Play(1);
  EXPECT_EQ(s->GetStatus(), ssPlaying);
  pt::StepAudio(1000);
  // Remembered because the StepAudio during the pause must not move the position.
  const int at = s->GetPosition();
  EXPECT_GT(at, 0);
  s->Pause();
  // Pauses are not counted: after two of them a single UnPause makes the sound play again.
  s->Pause();
  EXPECT_EQ(s->GetStatus(), ssPaused);
  pt::StepAudio(1000);
  s->UnPause();
  EXPECT_EQ(s->GetStatus(), ssPlaying);
  EXPECT_EQ(s->GetPosition(), at);
  DWORD flags = 0;
  // Read from the DirectSound buffer itself, since the status of the sound does not tell whether
  // UnPause restarted it as a loop.
  static_cast<TDxSound*>(s)->buffer->GetStatus(&flags);
  EXPECT_TRUE(flags & DSBSTATUS_LOOPING);

  sounds.Pause();
  sounds.Pause();
  EXPECT_EQ(s->GetStatus(), ssPaused);
  sounds.UnPause();
  EXPECT_EQ(s->GetStatus(), ssPlaying);
  sounds.UnPause();  // running: nothing
  EXPECT_EQ(s->GetStatus(), ssPlaying);
  s->Stop();
  EXPECT_EQ(s->GetStatus(), ssStopped);
}

TEST_F(SoundTest, PlayAndForgetLeavesOnceStopped) {
  TDxSoundManager sounds;
  ASSERT_EQ(sounds.Init(hwnd), 0);
  // 200 one-byte samples at 22050 per second last about 9 milliseconds.
  TSoundData* shortData = Data(datas, 1, 8, 22050, 200);
  TSound* kept = sounds.CreateSound(shortData);
  kept->Play(0);
  // Sounds started by PlaySound belong to the manager, which drops them in Update once they have
  // stopped. One made by CreateSound stays listed after it ends.
  for (int i = 0; i < 3; ++i) ASSERT_NE(sounds.PlaySound(shortData), nullptr);
  EXPECT_EQ(sounds.GetSoundCount(), 4);
  sounds.Update();
  EXPECT_EQ(sounds.GetSoundCount(), 4) << "still playing";
  pt::StepAudio(1000);  // every buffer has played to its end
  sounds.Update();
  ASSERT_EQ(sounds.GetSoundCount(), 1) << "the three finished ones go in one Update";
  EXPECT_EQ(sounds.GetSound(0), kept);
  EXPECT_EQ(kept->GetStatus(), ssStopped);
  EXPECT_EQ(__getinstancecount__(shortData), 1) << "the kept sound and the list own the data";
}

float ChannelEnergy(const std::vector<int16_t>& mix, int channel) {
  float sum = 0;
  // The mix is interleaved stereo: even indexes are left, odd ones right. Absolute values keep
  // positive and negative samples from cancelling out.
  for (size_t i = static_cast<size_t>(channel); i < mix.size(); i += 2) sum += std::abs(mix[i]);
  return sum;
}

TEST_F(SoundTest, ThreeDimensionalSoundFollowsItsFrame) {
  TDxSoundManager sounds;
  ASSERT_EQ(sounds.Init(hwnd), 0);
  TFrame* eye = pFrameMng->CreateFrame("periph-eye");
  TFrame* source = pFrameMng->CreateFrame("periph-source");
  TCamera* camera = pCameraMng->CreateCamera();
  eye->AddObject(camera);
  // The camera and the timer are global, so the active camera and the delta are saved here and put
  // back at the end for the tests that follow.
  TCamera* saved = pCameraMng->activeCamera;
  pCameraMng->SetActiveCamera(camera);
  eye->world.Identity();
  source->world.Identity();
  const float savedDelta = pTimer->delta;
  pTimer->delta = 0.0f;  // a frame without elapsed time must not break the placement

  // The constant value 8000 gives both channels something to measure. At zero, left and right
  // would be equal.
  TSound* s = sounds.Create3dSound(Data(datas, 1, 16, 22050, 44100, 8000), source);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->flags, TSound::kFlag3d);
  EXPECT_EQ(source->GetLinkCount(), 1);
  s->Play(1);
  struct Case {
    float x;
    bool rightLouder;
  };
  for (const Case& c : {Case{5.0f, true}, Case{-5.0f, false}}) {
    // Row 3 holds the translation, so this moves the source 5 units to one side of the eye at the
    // origin. The sound takes over the new place in Update.
    source->world.at(3, 0) = c.x;
    sounds.Update();
    std::vector<int16_t> mix;
    pt::MixAudio(2048, &mix);
    const float left = ChannelEnergy(mix, 0), right = ChannelEnergy(mix, 1);
    EXPECT_EQ(right > left, c.rightLouder) << "x " << c.x << " left " << left << " right " << right;
  }
  EXPECT_EQ(static_cast<TDxSound*>(s)->lastPosition.x, -5.0f);

  pFrameMng->DeleteFrame(source, 1);  // the frame releases its link: the list must not keep it
  EXPECT_EQ(sounds.GetSoundCount(), 0);
  sounds.Update();
  // The camera is attached to the eye frame, so another one is made active before that frame is
  // deleted.
  pCameraMng->SetActiveCamera(saved);
  pFrameMng->DeleteFrame(eye, 1);
  pTimer->delta = savedDelta;
}

TEST(SoundManagers, BehindTheExportedPointers) {
  EXPECT_NE(dynamic_cast<TDxSoundManager*>(pSoundMng), nullptr);
  EXPECT_NE(dynamic_cast<TDxSoundDataManager*>(pSoundDataMng), nullptr);
  EXPECT_EQ(pSoundMng->state, TSoundManager::kRunning);
}

}  // namespace

namespace {

// The library's own manager keeps a playing sound until the program ends: its destructor then
// runs after the mixer's first use and must still find the mixer alive.
TEST(SoundManagers, LiveSoundsAtProgramEndShutDownCleanly) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  pt::UseManualAudio(true, 22050);
  auto* manager = static_cast<TDxSoundManager*>(pSoundMng);
  ASSERT_EQ(manager->Init(nullptr), 0);
  TSoundInfo info;
  TSoundData* data = pSoundDataMng->CreateSound("at-exit", info, 400);
  TSound* s = pSoundMng->CreateSound(data);
  s->Play(1);
  // The sound is neither stopped nor deleted after this, since the test is about a sound that is
  // still playing when the program ends.
  EXPECT_EQ(s->GetStatus(), ssPlaying);
  EXPECT_TRUE(log.Contains("DirectSound initialized."));
}

}  // namespace
