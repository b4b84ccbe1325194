// Action sequences of the actors: built through the story's sequence operations, played and
// stopped as calls of the actor's queue operations (recorded here), and deleted with the zone
// that made them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aActorHandler.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace {

// Shared log of the recorded queue calls, oldest first. It is global so that Note can reach it
// from any override, and it outlives a test, so the fixture empties it before each one.
std::vector<std::string> gCalls;

// Builds one log entry, such as "Walk(5001,1.5,2,3)", and returns 1, so the code that made the
// call sees it succeed. Values go through a default stream: a float 2.0f appears as "2" and
// 0x31000071 as decimal 822083697, which is the form the expected strings need.
template <class... T>
int Note(const char* name, T... values) {
    std::ostringstream s;
    s << name << "(";
    // Empty for the first value and "," after it. The comma fold runs left to right, so the values
    // keep their order and no comma leads or trails.
    const char* sep = "";
    ((s << sep << values, sep = ","), ...);
    s << ")";
    gCalls.push_back(s.str());
    return 1;
}

// The queue operations an actor sequence uses; the sequence operations run for real.
class Queue : public aStoryBackend {
public:
    int ActorAddWalk(int a, float x, float y, float z) override { return Note("Walk", a, x, y, z); }
    int ActorAddRun(int a, float x, float y, float z) override { return Note("Run", a, x, y, z); }
    int ActorAddTurnTo(int a, float x, float y, float z) override { return Note("TurnTo", a, x, y, z); }
    int ActorAddTurn(int a, float angle) override { return Note("Turn", a, angle); }
    int ActorAddWait(int a, int ms) override { return Note("Wait", a, ms); }
    int ActorAddWalkBack(int a, int s, int v) override { return Note("WalkBack", a, s, v); }
    int ActorAddEvent(int a, int c, int v, int e) override { return Note("Event", a, c, v, e); }
    int ActorAddAnimation(int a, int ch, int s, int l) override { return Note("Animation", a, ch, s, l); }
    // The longer form is logged under the same name. Only the number of values tells an animation
    // that carries an event from one that does not.
    int ActorAddAnimation(int a, int ch, int s, int l, int c, int v, float e) override {
        return Note("Animation", a, ch, s, l, c, v, e);
    }
    int ActorAddAnimationStop(int a, int ch) override { return Note("Stop", a, ch); }
    int ActorReset(int a) override { return Note("Reset", a); }
    int ActorGo(int a) override { return Note("Go", a); }
};

// Installs the recording backend for each test, so that sequences built through the story are kept
// by the real actor handler while playing or stopping them ends up in gCalls.
class ActorSequenceTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        gCalls.clear();
        aStoryBackend::Install(&queue);
    }
    void TearDown() override {
        // Uninstalled before the base tear-down and before the queue member is destroyed, so no
        // pointer to a dead backend stays behind.
        aStoryBackend::Install(nullptr);
        SpineTest::TearDown();
    }
    Queue queue;
    aStoryApi story;
};

TEST_F(ActorSequenceTest, PlayingQueuesEachStepWithTheEventsOfItsMarkedSteps) {
    // The last argument of the steps below is the mark: 2 raises an event for the step, 1 does
    // not. Walking back takes no mark.
    ASSERT_EQ(story.ActorAddWeiSeq(5001, 3), 1);
    EXPECT_EQ(story.ActorSeqAddGoTo(5001, 3, 1.5f, 2, 3, kActorActionWalk, 2), 1);
    EXPECT_EQ(story.ActorSeqAddWait(5001, 3, 500, 1), 1);
    EXPECT_EQ(story.ActorSeqAddAnimation(5001, 3, 1, 0x31000071, 0, 2), 1);
    EXPECT_EQ(story.ActorSeqAddGoTo(5001, 3, 4, 5, 6, kActorActionRun, 1), 1);
    EXPECT_EQ(story.ActorSeqAddTurnTo(5001, 3, 7, 8, 9, 2), 1);
    EXPECT_EQ(story.ActorSeqAddTurn(5001, 3, -40.0f, 1), 1);
    // With animation 0 the play falls back to 822083590 (0x31000006). The next step names its own
    // and keeps it.
    EXPECT_EQ(story.ActorSeqAddWalkBack(5001, 3, 0, 20), 1);
    EXPECT_EQ(story.ActorSeqAddWalkBack(5001, 3, 0x31000062, 30), 1);
    EXPECT_EQ(story.ActorSeqAddAnimation(5001, 3, 0, 0x31000072, 1, 1), 1);
    EXPECT_EQ(story.ActorSeqAddGoTo(5001, 3, 0, 0, 0, kActorActionNone, 2), 1) << "kind 0 is kept and skipped";

    ASSERT_EQ(story.ActorSeqPlay(5001, 3), 1);
    // The sequence id sits above the low 16 bits of the event word. The step at index 2, an
    // animation of kind 6, therefore gives 196608 + 512 + 6 = 197126. Indexes count every added
    // step from 0, marked or not.
    const int seq = 3 << 16;
    // A marked move or turn is followed by its own Event call, while a marked animation carries
    // the event in its extra arguments. The skipped last step leaves neither a call nor an event,
    // although it is marked, and Go comes once, after all steps.
    const std::vector<std::string> expected = {
        "Walk(5001,1.5,2,3)",
        "Event(5001,15," + std::to_string(seq + 1) + ",0)",
        "Wait(5001,500)",
        "Animation(5001,1,822083697,0,15," + std::to_string(seq + 2 * 256 + 6) + ",0)",
        "Run(5001,4,5,6)",
        "TurnTo(5001,7,8,9)",
        "Event(5001,15," + std::to_string(seq + 4 * 256 + 4) + ",0)",
        "Turn(5001,-40)",
        "WalkBack(5001,822083590,20)",
        "WalkBack(5001,822083682,30)",
        "Animation(5001,0,822083698,1)",
        "Go(5001)",
    };
    EXPECT_EQ(gCalls, expected);
    // Without this the second play would be appended to the first and the comparison would fail.
    gCalls.clear();
    ASSERT_EQ(story.ActorSeqPlay(5001, 3), 1) << "playing leaves the sequence as it was";
    EXPECT_EQ(gCalls, expected);
}

TEST_F(ActorSequenceTest, TheEventWordPacksSequenceIndexAndKind) {
    EXPECT_EQ(aActorEventWord(3, 0, 1), 3 * 65536 + 1);
    EXPECT_EQ(aActorEventWord(3, 2, 6), 3 * 65536 + 2 * 256 + 6);
    // A large sequence id still fits a signed 32-bit int: 8203 * 65536 + 261 is 537592069.
    EXPECT_EQ(aActorEventWord(8203, 1, 5), 8203 * 65536 + 256 + 5);
}

TEST_F(ActorSequenceTest, AnUnknownKindIsReportedAndStillRaisesItsEvent) {
    ASSERT_EQ(story.ActorAddWeiSeq(5031, 8), 1);
    // Kind 7 is none of the known moves. Unlike kind 0 it reports an error, yet the play still
    // returns 1 and ends with Go.
    ASSERT_EQ(story.ActorSeqAddGoTo(5031, 8, 1, 2, 3, 7, 2), 1);
    ASSERT_EQ(story.ActorSeqPlay(5031, 8), 1);
    EXPECT_NE(std::string(aErr::LastText()).find("aActorItem::Play -> Unsupported action -> "), std::string::npos);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Event(5031,15," + std::to_string(8 * 65536 + 7) + ",0)", "Go(5031)"}));
}

TEST_F(ActorSequenceTest, StoppingResetsTheActorAndStopsOnlyTheChannelsOfItsAnimations) {
    // The sequence is stopped without having been played: the channels come from its stored steps,
    // in step order. The walk adds no call of its own, since Reset covers the whole actor, and the
    // marks raise no events.
    ASSERT_EQ(story.ActorAddWeiSeq(5001, 9), 1);
    story.ActorSeqAddAnimation(5001, 9, 2, 0x31000071, 1, 2);
    story.ActorSeqAddGoTo(5001, 9, 1, 1, 1, kActorActionWalk, 2);
    story.ActorSeqAddAnimation(5001, 9, 0, 0x31000072, 0, 1);
    ASSERT_EQ(story.ActorSeqStop(5001, 9), 1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Reset(5001)", "Stop(5001,2)", "Stop(5001,0)", "Go(5001)"}));
}

TEST_F(ActorSequenceTest, SequencesAreUniquePerActorAndMissingOnesFail) {
    ASSERT_EQ(story.ActorAddWeiSeq(5001, 1), 1);
    EXPECT_EQ(story.ActorAddWeiSeq(5001, 1), 0);
    EXPECT_NE(std::string(aErr::LastText()).find("Sequence alredy exist"), std::string::npos);
    EXPECT_EQ(story.ActorAddWeiSeq(5028, 1), 1) << "another actor's sequence 1";
    aActorHandler* h = app->GetActorHandler();
    EXPECT_EQ(h->AddItem(5001, 1), 0) << "the handler refuses the pair too";
    // One item for each actor; the refused additions left nothing behind.
    EXPECT_EQ(h->GetCount(), 2);
    // The braced list is evaluated left to right before the loop body runs, so ActorSeqStop is the
    // last operation to fail and its message is the one checked afterwards.
    for (auto [op, result] : std::initializer_list<std::pair<const char*, int>>{
             {"ActorSeqAddGoTo", story.ActorSeqAddGoTo(5001, 2, 0, 0, 0, 1, 1)},
             {"ActorSeqAddTurnTo", story.ActorSeqAddTurnTo(5001, 2, 0, 0, 0, 1)},
             {"ActorSeqAddTurn", story.ActorSeqAddTurn(5001, 2, 0, 1)},
             {"ActorSeqAddWait", story.ActorSeqAddWait(5001, 2, 0, 1)},
             {"ActorSeqAddAnimation", story.ActorSeqAddAnimation(5001, 2, 0, 0, 0, 1)},
             {"ActorSeqAddWalkBack", story.ActorSeqAddWalkBack(5001, 2, 0, 0)},
             {"ActorSeqPlay", story.ActorSeqPlay(5001, 2)},
             {"ActorSeqStop", story.ActorSeqStop(5001, 2)}}) {
        EXPECT_EQ(result, 0) << op;
    }
    EXPECT_NE(std::string(aErr::LastText()).find("aStoryApi::ActorSeqStop -> Sequence does not exist -> "),
              std::string::npos);
    EXPECT_TRUE(gCalls.empty()) << "nothing queued for a missing sequence";
}

TEST_F(ActorSequenceTest, TearingDownAZoneDeletesOnlyTheSequencesItMade) {
    aActorHandler* h = app->GetActorHandler();
    // A new sequence takes the zone that is active when it is made, so setting the id directly is
    // enough to choose its owner.
    app->GetZoneHandler()->activeZoneId = 3;
    ASSERT_EQ(story.ActorAddWeiSeq(5001, 3010), 1);
    story.ActorSeqAddWait(5001, 3010, 10, 1);
    ASSERT_EQ(story.ActorAddWeiSeq(5031, 3011), 1);
    app->GetZoneHandler()->activeZoneId = 4;
    // The same actor as in zone 3, which shows that the removal goes by zone and not by actor.
    ASSERT_EQ(story.ActorAddWeiSeq(5001, 4010), 1);
    EXPECT_EQ(h->GetItem(5001, 3010)->zone, 3);
    EXPECT_EQ(h->RemoveZoneItems(3), 1);
    EXPECT_EQ(h->GetItem(5001, 3010), nullptr);
    EXPECT_EQ(h->GetItem(5031, 3011), nullptr);
    ASSERT_NE(h->GetItem(5001, 4010), nullptr);
    EXPECT_EQ(h->GetCount(), 1);
    EXPECT_EQ(story.ActorAddWeiSeq(5001, 3010), 1) << "the pair can be made again";
}

}  // namespace
