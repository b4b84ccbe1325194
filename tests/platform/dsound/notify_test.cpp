// Position notifications: offsets signalled when the play cursor reaches them, on every lap and
// in order; stop events on Stop and at a one-shot end; and a streaming worker refilling quarters
// of a looping buffer from its notifications, as the game's streams do.
#include <vector>

#include "platform/dsound/sound_fixture.h"

namespace {

class NotifyTest : public SoundTest {
 protected:
  // A 16-bit stereo buffer of four quarters with the streaming layout of notifications: the end
  // of each quarter (the last one at the buffer's last byte) and the stop.
  void MakeStream(DWORD quarter, DWORD playFlags = DSBPLAY_LOOPING) {
    quarter_ = quarter;
    buffer_ = Make(Pcm(2, 16, kOutputRate), 4 * quarter);
    ASSERT_NE(buffer_, nullptr);
    for (HANDLE& e : marks_) e = Event();
    stop_ = Event();
    DSBPOSITIONNOTIFY at[5] = {{quarter, marks_[0]},         {2 * quarter, marks_[1]}, {3 * quarter, marks_[2]},
                               {4 * quarter - 1, marks_[3]}, {DSBPN_OFFSETSTOP, stop_}};
    Held<IDirectSoundNotify> notify;
    ASSERT_EQ(buffer_->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    ASSERT_EQ(notify->SetNotificationPositions(5, at), DS_OK);
    ASSERT_EQ(buffer_->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(buffer_->Play(0, 0, playFlags), DS_OK);
  }
  // Which marks are signalled now (consuming them), as a bit set.
  int Marks() {
    int bits = 0;
    for (int i = 0; i < 4; ++i)
      if (Signalled(marks_[i])) bits |= 1 << i;
    return bits;
  }

  DWORD quarter_ = 0;
  IDirectSoundBuffer* buffer_ = nullptr;
  HANDLE marks_[4] = {};
  HANDLE stop_ = nullptr;
};

TEST_F(NotifyTest, OffsetsFireWhenTheCursorReachesThemOnEveryLap) {
  MakeStream(400);  // 100 frames per quarter
  for (int lap = 0; lap < 3; ++lap) {
    for (int q = 0; q < 4; ++q) {
      SCOPED_TRACE(testing::Message() << "lap " << lap << " quarter " << q);
      platform::testing::StepAudio(99);
      EXPECT_EQ(Marks(), 0);
      platform::testing::StepAudio(1);  // the cursor reaches the end of the quarter
      EXPECT_EQ(Marks(), 1 << q);
      EXPECT_EQ(Cursor(buffer_), (q + 1) % 4 * quarter_);
    }
  }
  EXPECT_FALSE(Signalled(stop_));
  ASSERT_EQ(buffer_->Stop(), DS_OK);
  EXPECT_TRUE(Signalled(stop_));
  EXPECT_EQ(buffer_->Stop(), DS_OK);  // stopping a stopped buffer signals nothing
  EXPECT_FALSE(Signalled(stop_));
  EXPECT_EQ(Marks(), 0);
}

TEST_F(NotifyTest, OneStepOverSeveralOffsetsSignalsEachOnce) {
  MakeStream(400);
  platform::testing::StepAudio(250);  // past the first two quarters
  EXPECT_EQ(Marks(), 0b0011);
  platform::testing::StepAudio(300);  // across the wrap: quarters 3, 4 and 1 again
  EXPECT_EQ(Marks(), 0b1101);
}

TEST_F(NotifyTest, OneShotEndSignalsTheRemainingOffsetsThenStop) {
  MakeStream(400, 0);
  platform::testing::StepAudio(350);
  EXPECT_EQ(Marks(), 0b0111);
  EXPECT_FALSE(Signalled(stop_));
  platform::testing::StepAudio(100);  // the end: the last byte's mark, then the stop
  EXPECT_EQ(Marks(), 0b1000);
  EXPECT_TRUE(Signalled(stop_));
  EXPECT_EQ(Status(buffer_), 0u);
  EXPECT_EQ(buffer_->Stop(), DS_OK);
  EXPECT_FALSE(Signalled(stop_));
}

TEST_F(NotifyTest, PositionsAreCheckedAndFixedWhilePlaying) {
  MakeStream(400);
  Held<IDirectSoundNotify> notify;
  ASSERT_EQ(buffer_->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
  DSBPOSITIONNOTIFY one[1] = {{10, Event()}};
  EXPECT_EQ(notify->SetNotificationPositions(1, one), DSERR_INVALIDCALL);
  buffer_->Stop();
  EXPECT_TRUE(Signalled(stop_));
  DSBPOSITIONNOTIFY beyond[1] = {{1600, Event()}};
  EXPECT_EQ(notify->SetNotificationPositions(1, beyond), DSERR_INVALIDPARAM);
  DSBPOSITIONNOTIFY noEvent[1] = {{0, nullptr}};
  EXPECT_EQ(notify->SetNotificationPositions(1, noEvent), DSERR_INVALIDPARAM);
  EXPECT_EQ(notify->SetNotificationPositions(2, nullptr), DSERR_INVALIDPARAM);
  // Given out of order, they still fire in the order the cursor passes them.
  HANDLE late = Event(), early = Event();
  DSBPOSITIONNOTIFY unordered[2] = {{800, late}, {400, early}};
  ASSERT_EQ(notify->SetNotificationPositions(2, unordered), DS_OK);
  buffer_->Play(0, 0, DSBPLAY_LOOPING);
  platform::testing::StepAudio(150);
  EXPECT_TRUE(Signalled(early));
  EXPECT_FALSE(Signalled(late));
  ASSERT_EQ(buffer_->Stop(), DS_OK);
  EXPECT_FALSE(Signalled(stop_));  // the new positions replaced the stop entry
  ASSERT_EQ(notify->SetNotificationPositions(0, nullptr), DS_OK);

  IDirectSoundBuffer* plain = Make(Pcm(1, 8, 8000), 100, DSBCAPS_CTRLVOLUME);
  IDirectSoundNotify* none = reinterpret_cast<IDirectSoundNotify*>(1);
  EXPECT_EQ(plain->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
}

// A worker thread refills the quarter that has just played each time its mark fires; the output
// must be the worker's sample sequence without gaps or repeats.
struct Worker {
  IDirectSoundBuffer* buffer;
  HANDLE events[2];  // quarter mark, stop
  HANDLE refilled;
  DWORD quarter;
  int16_t next = 0;  // the next sample value written
  DWORD writeAt = 0;
  int refills = 0;

  void FillQuarter() {
    LPVOID p1 = nullptr, p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    if (buffer->Lock(writeAt, quarter, &p1, &n1, &p2, &n2, 0) != DS_OK) return;
    int16_t* s = static_cast<int16_t*>(p1);
    for (DWORD i = 0; i < n1 / 2; ++i) s[i] = next++;
    buffer->Unlock(p1, n1, p2, n2);
    writeAt = (writeAt + quarter) % (4 * quarter);
  }
  static DWORD Run(LPVOID self) {
    Worker* w = static_cast<Worker*>(self);
    for (;;) {
      DWORD r = WaitForMultipleObjects(2, w->events, FALSE, INFINITE);
      if (r != WAIT_OBJECT_0) break;
      w->FillQuarter();
      ++w->refills;
      SetEvent(w->refilled);
    }
    SetEvent(w->refilled);
    return 0;
  }
};

TEST_F(NotifyTest, StreamingWorkerRefillsQuartersWithoutGaps) {
  constexpr DWORD kQuarter = 1024;  // 256 frames of 16-bit stereo
  IDirectSoundBuffer* b = Make(Pcm(2, 16, kOutputRate), 4 * kQuarter);
  Worker w{b, {Event(), Event()}, Event(), kQuarter};
  for (int q = 0; q < 4; ++q) w.FillQuarter();  // the whole buffer before playing
  DSBPOSITIONNOTIFY at[5] = {{kQuarter, w.events[0]},         {2 * kQuarter, w.events[0]}, {3 * kQuarter, w.events[0]},
                             {4 * kQuarter - 1, w.events[0]}, {DSBPN_OFFSETSTOP, w.events[1]}};
  Held<IDirectSoundNotify> notify;
  ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
  ASSERT_EQ(notify->SetNotificationPositions(5, at), DS_OK);
  HANDLE thread = CreateThread(nullptr, 0, Worker::Run, &w, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  std::vector<int16_t> heard;
  for (int q = 0; q < 12; ++q) {
    std::vector<int16_t> out = Mix(kQuarter / 4);
    heard.insert(heard.end(), out.begin(), out.end());
    ASSERT_EQ(WaitForSingleObject(w.refilled, 5000), WAIT_OBJECT_0);
  }
  for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], static_cast<int16_t>(i)) << i;
  ASSERT_EQ(b->Stop(), DS_OK);  // the stop event ends the worker
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(w.refills, 12);
  CloseHandle(thread);
}

}  // namespace
