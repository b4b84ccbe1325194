// Message manager: delivery order, receivers taken out, messages queued during delivery, release.
#include "engine3d/script/messages/messagesbase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Follows messages from Dispatch through the global pMessageMng to the registered handles.
// Dispatch queues a message, and Update passes the queue to each Recorder, which notes its name
// and the text here. Update then releases the messages, which the destroyed counter makes visible.
// Both variables are shared by the tests, so the fixture clears them before each one.
std::vector<std::string> deliveries;
int destroyed = 0;

class Note : public TMessage {
 public:
  explicit Note(std::string t) : text(std::move(t)) {}
  ~Note() override { ++destroyed; }
  std::string text;
};

class Recorder : public TMessageHandle {
 public:
  explicit Recorder(std::string n) : name(std::move(n)) {}
  void Receive(TMessage* m) override {
    auto* note = static_cast<Note*>(m);
    // The suffix marks a message that this handle sent itself, so the expected lists also check
    // the sender.
    deliveries.push_back(name + ":" + note->text + (m->sender == this ? "(own)" : ""));
    if (echo && note->text == "m1") {
      // Cleared before dispatching, so one recorder sends the extra message once.
      echo = false;
      Dispatch(new Note("m4"));
    }
  }
  std::string name;
  bool echo = false;
};

struct MessageFixture : ::testing::Test {
  void SetUp() override {
    deliveries.clear();
    destroyed = 0;
  }
  void TearDown() override {
    pMessageMng->Update();  // nothing stays queued for the next test
    // The recorders are locals of the test body and already destroyed here, so a zero count shows
    // that their destructors took them off the list.
    EXPECT_EQ(pMessageMng->handles.count, 0);
  }
};

TEST_F(MessageFixture, AnEmptyQueueCallsNoHandle) {
  Recorder a("a");
  pMessageMng->AddMessageHandle(&a);
  pMessageMng->Update();
  EXPECT_TRUE(deliveries.empty());
}

TEST_F(MessageFixture, EveryHandleGetsEveryMessageHandleByHandle) {
  Recorder a("a"), b("b");
  pMessageMng->AddMessageHandle(&a);
  pMessageMng->AddMessageHandle(&b);
  a.Dispatch(new Note("m1"));
  b.Dispatch(new Note("m2"));
  pMessageMng->Dispatch(nullptr, &a);  // ignored
  a.Dispatch(new Note("m3"));
  EXPECT_EQ(pMessageMng->queue.count, 3);
  pMessageMng->Update();
  // Handles form the outer loop: a receives the whole queue in order before b receives its first
  // message.
  EXPECT_EQ(deliveries, (std::vector<std::string>{"a:m1(own)", "a:m2", "a:m3(own)", "b:m1", "b:m2(own)", "b:m3"}));
  EXPECT_EQ(pMessageMng->queue.count, 0);
  EXPECT_EQ(destroyed, 3);
  deliveries.clear();
  pMessageMng->Update();
  EXPECT_TRUE(deliveries.empty());
}

TEST_F(MessageFixture, TakingOutAHandleMovesTheLastIntoItsPlace) {
  Recorder a("a"), b("b"), c("c");
  for (Recorder* r : {&a, &b, &c}) pMessageMng->AddMessageHandle(r);
  // From a, b, c the first is removed and the last fills the gap, giving c, b. The order of
  // delivery changes with it.
  pMessageMng->DeleteMessageHandle(&a);
  Recorder stranger("x");
  pMessageMng->DeleteMessageHandle(&stranger);
  ASSERT_EQ(pMessageMng->handles.count, 2);
  EXPECT_EQ(pMessageMng->handles[0], &c);
  EXPECT_EQ(pMessageMng->handles[1], &b);
}

TEST_F(MessageFixture, AMessageQueuedDuringDeliveryReachesTheSenderAndLaterHandles) {
  Recorder a("a"), b("b"), c("c");
  b.echo = true;
  for (Recorder* r : {&a, &b, &c}) pMessageMng->AddMessageHandle(r);
  a.Dispatch(new Note("m1"));
  pMessageMng->Update();
  // The queue grows while b is being served, so b still gets m4, and so does c. The recorder a was
  // finished before and misses it.
  EXPECT_EQ(deliveries, (std::vector<std::string>{"a:m1(own)", "b:m1", "b:m4(own)", "c:m1", "c:m4"}));
  EXPECT_EQ(destroyed, 2);
}

TEST_F(MessageFixture, ReleaseKeepsSharedAndForeignMessages) {
  Recorder a("a");
  pMessageMng->AddMessageHandle(&a);
  Note* shared = new Note("shared");
  // Adds one reference. Update gives it back and the count falls to 0, but the message is not
  // deleted, so the test has to do that itself.
  __instance__(shared);
  Note onStack("stack");
  a.Dispatch(shared);
  a.Dispatch(&onStack);
  a.Dispatch(new Note("owned"));
  pMessageMng->Update();
  EXPECT_EQ(destroyed, 1);  // only the sole-owner message
  EXPECT_EQ(__getinstancecount__(shared), 0);
  EXPECT_EQ(shared->text, "shared");
  delete shared;
}

TEST_F(MessageFixture, ADestroyedHandleLeavesTheList) {
  Recorder a("a");
  {
    Recorder gone("gone");
    pMessageMng->AddMessageHandle(&gone);
    pMessageMng->AddMessageHandle(&a);
    // Registered twice on purpose: the destructor has to remove both entries, not just the first
    // it finds.
    pMessageMng->AddMessageHandle(&gone);
  }
  ASSERT_EQ(pMessageMng->handles.count, 1);
  a.Dispatch(new Note("m1"));
  pMessageMng->Update();
  EXPECT_EQ(deliveries, (std::vector<std::string>{"a:m1(own)"}));
}

}  // namespace
