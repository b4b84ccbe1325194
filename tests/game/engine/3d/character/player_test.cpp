/*
 * Tests animation playback, the puppeteer's bone table and the saving of character bodies.
 * Playback turns time into frames and reports its end through W3dEventSink, which the fixture
 * points at a list the tests inspect. The save tests write state to a memory stream, load it back
 * and compare behaviour as well as bytes. Shortened or altered data must be refused. The later
 * tests run an agent's command queue, where a sequence interrupted by a save has to finish as an
 * unbroken one does.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dAnimationPlayer.h"
#include "game/engine/3d/character/M3dPuppeteer.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/3d/xStream.h"
#include "game/engine/application/aEvent.h"
#include "tests/engine3d/engine_test_support.h"
#include "tests/game/engine/3d/head_animation.h"

namespace {

constexpr int32_t kIdle = 0x31000006;
constexpr int32_t kWave = 0x31000010;

// Events in the order they were raised. The sink is a plain function with no object of its own, so
// the list lives here and SetUp empties it.
std::vector<aEvent> gEnds;
void Sink(const aEvent& e) { gEnds.push_back(e); }

// The head animation turning about y, 0.1 radians a frame.
std::string Animation() {
    return loadertest::HeadAnimation([](int f) {
        TQuaternion q;
        q.FromAngleAxis(float(f) * 0.1f, TVector(0, 1, 0));
        return q;
    });
}

class Players : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::WriteFile(folder.File("wave.a3a"), Animation());
        // Both ids name the same file: kWave is what the tests play, and kIdle supplies the pose
        // the puppeteer table is built from.
        W3dSetTables({{kIdle, kW3dKindAnimation, "wave.a3a"}, {kWave, kW3dKindAnimation, "wave.a3a"}}, {});
        W3dEventSink = Sink;
        gEnds.clear();
    }
    void TearDown() override {
        // The sink and the source tables are global, so both are put back for whatever runs next.
        W3dEventSink = nullptr;
        W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
    }
    enginetest::TempFolder folder;
};

// Builds a record with a frame range, a speed, a play count and a direction. Its end event has
// cause 17 and the parameters 5001, 2 and 3, which the tests look for in gEnds.
M3dAnimationRecord Record(float first, float last, float speed, int plays, uint8_t backwards) {
    M3dAnimationRecord r;
    r.options[M3dAnimationRecord::kRange] = {1, {first, last, 0, 0}};
    r.options[M3dAnimationRecord::kSpeed] = {1, {speed, 0, 0, 0}};
    r.item[0] = plays;
    r.backwards = backwards;
    r.endEvent = aEvent(17, 5001, 2, 3);
    return r;
}

TEST_F(Players, PlaysARangeAndRaisesItsEndOnce) {
    // At 10 frames a second a step of 0.1 s advances one frame times the speed. The steps needed
    // are therefore (last - first) / speed x plays: 10 / 2 = 5 at double speed, and 4 x 3 = 12 for
    // three plays.
    struct Case {
        float first, last, speed;
        int plays;
        uint8_t backwards;
        int frames;  // of 0.1 s until the end event
    } cases[] = {{0, 10, 1, 1, 0, 10}, {2, 6, 1, 1, 0, 4}, {0, 10, 2, 1, 0, 5}, {0, 10, 1, 1, 1, 10}, {0, 4, 1, 3, 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        gEnds.clear();
        M3dAnimationPlayer p;
        p.SetSource(kWave);
        ASSERT_TRUE(p.Play(Record(c.first, c.last, c.speed, c.plays, c.backwards)));
        // Before any update the player already stands on its starting frame, which is the last one
        // when it runs backwards.
        EXPECT_EQ(p.Frame(), int(c.backwards ? c.last : c.first));
        // The extra 1e-4 s keeps rounding from leaving the sum just short of a frame and costing
        // one more step. The limit of 100 ends the loop if playback does not stop.
        int frames = 0;
        while (p.playing && frames < 100) p.Update(0.1f + 1e-4f), ++frames;
        EXPECT_EQ(frames, c.frames);
        // Three plays also give one event, at the end of the last play.
        ASSERT_EQ(gEnds.size(), 1u);
        EXPECT_EQ(gEnds[0].cause, 17);
        EXPECT_EQ(gEnds[0].p3, 3);
        p.Update(0.1f);
        EXPECT_EQ(gEnds.size(), 1u) << "raised once";
        int32_t state[5];
        p.GetState(state);
        EXPECT_EQ(state[0], kWave);
        // Playback rests on the frame it ran towards: the last one forwards, the first one
        // backwards.
        EXPECT_EQ(state[1], int(c.backwards ? c.first : c.last));
        EXPECT_EQ(state[3], 0);
    }
    M3dAnimationPlayer none;
    // This id is not in the table that SetUp installed, so Play() has nothing to load and returns
    // false.
    none.SetSource(0x31000011);
    EXPECT_FALSE(none.Play(Record(0, 1, 1, 1, 0))) << "no such source";
}

TEST_F(Players, SavedStateRoundTripsAndDamageFails) {
    M3dAnimationPlayer p;
    p.SetSource(kWave);
    M3dAnimationRecord r = Record(1, 9, 1.5f, -1, 0);
    r.bones.Create(2);
    r.bones.Data()[0] = 4, r.bones.Data()[1] = 9;
    r.hold = 1;
    p.Play(r);
    // 0.25 s at 10 frames a second and speed 1.5 is 3.75 frames, so the save is taken between two
    // whole frames.
    p.Update(0.25f);
    xMemoryStream out;
    ASSERT_TRUE(p.Write(out));
    M3dAnimationPlayer back;
    xMemoryStream in(out.bytes.data(), out.bytes.size());
    ASSERT_TRUE(back.Read(in));
    // Read() takes exactly the bytes Write() produced, so other data can follow in the same
    // stream.
    EXPECT_EQ(in.Left(), 0u);
    xMemoryStream again;
    ASSERT_TRUE(back.Write(again));
    // Comparing a second save covers every written field, including those not checked one by one
    // below.
    EXPECT_EQ(again.bytes, out.bytes);
    EXPECT_EQ(back.Frame(), p.Frame());
    EXPECT_EQ(back.boneMask.Data()[1], 9);
    EXPECT_EQ(back.endEvent.p1, 5001);
    // Cuts the save at every third byte, starting with an empty stream. The source 77 is a marker:
    // it survives only if Read() leaves the player alone until the whole state has been read.
    for (size_t cut = 0; cut < out.bytes.size(); cut += 3) {
        M3dAnimationPlayer q;
        q.SetSource(77);
        xMemoryStream part(out.bytes.data(), cut);
        EXPECT_FALSE(q.Read(part)) << cut;
        EXPECT_EQ(q.source, 77) << "a failed read changes nothing";
    }
}

TEST_F(Players, PuppeteerTableIsWrittenWhenMissingAndReadBackEqual) {
    const std::string file = folder.File("data/mover/puppeteer.bin");
    // The table is static, so it is emptied to make sure that what follows comes from Init().
    // Init() returns 2 when it builds and writes the table and 1 when it reads the file.
    M3dPuppeteer::bones.clear();
    EXPECT_EQ(M3dPuppeteer::Init(), 2) << "built and written";
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(M3dPuppeteer::bones.size(), 43u);
    const int head = M3dPuppeteer::Find("Head");
    EXPECT_EQ(head, 7);
    EXPECT_EQ(M3dPuppeteer::Find("Neck"), 3);
    // Frame 0 of the test animation is a turn by 0 radians, and the w of that quaternion is cos(0)
    // = 1.
    EXPECT_NEAR(M3dPuppeteer::bones[7].rest.w, 1.0f, 1e-4f) << "the idle's first frame";
    EXPECT_GE(M3dPuppeteer::Find("LegR2"), 0);
    const std::vector<M3dPuppetBone> built = M3dPuppeteer::bones;
    const std::string bytes = enginetest::ReadFile(file);
    // A header of 12 bytes and 43 records of 36 bytes make 1560 bytes.
    EXPECT_EQ(bytes.size(), 12u + 43u * 36u);

    M3dPuppeteer::bones.clear();
    EXPECT_EQ(M3dPuppeteer::Init(), 1) << "read";
    ASSERT_EQ(M3dPuppeteer::bones.size(), 43u);
    for (size_t i = 0; i < 43; ++i) {
        EXPECT_STREQ(M3dPuppeteer::bones[i].name, built[i].name);
        EXPECT_EQ(M3dPuppeteer::bones[i].parent, built[i].parent);
        // An unchanged quaternion gives exactly the same sum of products, so the comparison needs
        // no tolerance.
        EXPECT_EQ(M3dPuppeteer::bones[i].rest.Dot(built[i].rest), built[i].rest.Dot(built[i].rest));
    }
    EXPECT_EQ(M3dPuppeteer::Write(M3dPuppeteer::bones), std::vector<uint8_t>(bytes.begin(), bytes.end()));

    // 100 bytes hold the header and only part of the records. Init() must turn this down, build
    // the table again and replace the file with the same bytes as before.
    enginetest::WriteFile(file, bytes.substr(0, 100));
    EXPECT_EQ(M3dPuppeteer::Init(), 2) << "a damaged table is built again";
    EXPECT_EQ(enginetest::ReadFile(file), bytes);
    std::string error;
    std::vector<M3dPuppetBone> out;
    std::string bad = bytes;
    // Byte 8 belongs to the bone count in the header. Changing 43 to 42 leaves the size right but
    // the count wrong, and Read() names that as the error.
    bad[8] = 42;
    EXPECT_FALSE(M3dPuppeteer::Read(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), out, &error));
    EXPECT_EQ(error, "bone count is not 43");
}

}  // namespace

#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/character/M3dMoverLib.h"
#include "game/engine/3d/model/M3dModel.h"

namespace {

// A character of the 3D layer with its body: an agent's figure standing at (10, 20, 30) facing +z.
M3dCharacterBody* StandingFigure(int32_t id) {
    // Replaces the fixture's tables, leaving one animation and one character instance. TearDown
    // restores the defaults.
    W3dSetTables({{kWave, kW3dKindAnimation, "wave.a3a"}}, {{id, kW3dKindCharacter, kW3dSourceBase + 9, "hero"}});
    // The number given here becomes the mover's objectId, and the save carries it.
    M3dCharacterBody* body = M3dBodyOf(W3dGetCharacter(id), 5001);
    body->mover.kind = kMoverAgent;
    body->mover.SetPosition(10, 20, 30);
    body->mover.SetHeading(0);
    return body;
}

// Saves the 3D layer (into `saved`), empties it and loads the save back: the figure as a fresh
// game has it.
M3dCharacterBody* SavedAndLoaded(int32_t id, xMemoryStream& saved) {
    EXPECT_EQ(W3dSaveInstances(&saved), 1);
    // With the layer emptied, whatever the returned body holds must have come from the stream.
    // Callers copy the values they want to compare before they get here.
    W3dReset();
    EXPECT_EQ(W3dInstanceCount(), 0);
    xMemoryStream in(saved.bytes.data(), saved.bytes.size());
    EXPECT_EQ(W3dLoadInstances(&in), 1) << W3dLastError();
    return M3dBodyOf(W3dGetCharacter(id));
}

TEST_F(Players, CharacterBodiesAreSavedWithTheirInstances) {
    const int32_t hero = kW3dInstanceBase + 1;
    M3dCharacterBody* body = StandingFigure(hero);
    ASSERT_NE(body, nullptr);
    body->mover.SetHeading(45);
    body->mover.channels[1].SetSource(kWave);
    body->mover.PlayAnimation(1, Record(0, 10, 1, -1, 0));
    body->mover.layerWeights[1] = 0.25f;
    body->mover.Step(0.3f);
    xMemoryStream saved;
    M3dCharacterBody* back = SavedAndLoaded(hero, saved);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mover.objectId, 5001);
    EXPECT_EQ(back->mover.kind, kMoverAgent);
    EXPECT_EQ(back->mover.position[2], 30.0f);
    EXPECT_EQ(back->mover.heading, 45.0f);
    EXPECT_EQ(back->mover.channels[1].Frame(), 3) << "0.3 s at 10 frames a second";
    xMemoryStream again;
    ASSERT_EQ(W3dSaveInstances(&again), 1);
    // Equal bytes also cover the layer weight and the other saved fields that have no check of
    // their own.
    EXPECT_EQ(again.bytes, saved.bytes) << "byte for byte";

    // Each shortened save is loaded into an empty layer and must fail with an error that names the
    // loader.
    for (size_t cut = 8; cut < saved.bytes.size(); cut += 17) {
        W3dReset();
        std::vector<uint8_t> part(saved.bytes.begin(), saved.bytes.begin() + long(cut));
        xMemoryStream damaged(part.data(), part.size());
        EXPECT_EQ(W3dLoadInstances(&damaged), 0) << cut;
        EXPECT_NE(W3dLastError().find("W3dLoadInstances"), std::string::npos);
    }
}

// Steps the agent by 0.1 s until its queue is done and returns the number of steps, 0 if it was
// idle already. The cap of 600 steps is one minute of game time, so a result of 600 means it may
// not have finished.
int StepUntilIdle(M3dAgent& agent) {
    int frames = 0;
    while (agent.IsBusy() && frames < 600) agent.Step(0.1f), ++frames;
    return frames;
}

// Runs the sequence once without a break to learn its length and end position, then saves and
// loads it at three moments. Each interrupted run must take the same number of steps and end in
// the same place.
TEST_F(Players, ASaveInTheMiddleOfAQueuedWalkAndTurnEndsFacingTheTurnsHeading) {
    const int32_t hero = kW3dInstanceBase + 1;
    // A rule's sequence: walk 50 units along +z, wait a second, turn to heading 90, then the
    // marked step's actor event that carries the story on.
    const auto queue = [](M3dAgent& a) {
        a.AddWalk(10, 20, 80, 0);
        a.AddWait(1, 1.0f, 0, 0, 0);
        a.AddTurn(90);
        a.AddEvent(kCauseCommandDone, 0, 5001, 0x7010203, 0, 0, 0);
    };
    // Where it ends without a save.
    M3dCharacterBody* plain = StandingFigure(hero);
    queue(plain->agent);
    const int plainFrames = StepUntilIdle(plain->agent);
    ASSERT_LT(plainFrames, 600);
    // Copied because W3dReset() below empties the layer this body belongs to.
    const float end[3] = {plain->mover.position[0], plain->mover.position[1], plain->mover.position[2]};
    // A walk counts as arrived within kArriveDistance of its target, so the figure may stop a
    // little short of 80 or beyond it.
    EXPECT_NEAR(end[2], 80.0f, M3dMoverLib::tuning[M3dMoverLib::kArriveDistance] + 0.01f);
    EXPECT_NEAR(plain->mover.heading, 90.0f, 0.01f);
    ASSERT_EQ(gEnds.size(), 1u);
    W3dReset();

    // The command being carried out stays in the queue until it is done. While walking all 4 are
    // left, while waiting 3, and while turning 2: the turn and the event.
    struct Case {
        const char* moment;
        int command;  // the command at the head when the game is saved
        int frames;   // steps after that command began
        size_t left;  // commands still queued
    } cases[] = {{"walking", kCommandWalk, 10, 4}, {"waiting", kCommandWait, 4, 3}, {"turning", kCommandTurn, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        gEnds.clear();
        M3dCharacterBody* body = StandingFigure(hero);
        queue(body->agent);
        int frames = 0, into = 0;
        // Counts only the steps begun with the wanted command at the head. The waiting case thus
        // saves after 4 steps, with about 0.4 s of its one second gone.
        while (frames < 600 && (body->agent.GetCurrentCommand() != c.command || into < c.frames)) {
            into += body->agent.GetCurrentCommand() == c.command;
            body->agent.Step(0.1f), ++frames;
        }
        ASSERT_EQ(body->agent.GetCurrentCommand(), c.command);
        // Nothing has been raised before the save, so the one event found at the end must come
        // from the loaded queue.
        ASSERT_TRUE(gEnds.empty());
        const float heading = body->mover.heading;

        xMemoryStream saved;
        M3dCharacterBody* back = SavedAndLoaded(hero, saved);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->agent.queue.size(), c.left);
        EXPECT_EQ(back->agent.GetCurrentCommand(), c.command);
        EXPECT_EQ(back->mover.heading, heading);
        // Steps before and after the save add up to the unbroken run only if progress inside a
        // command is kept. A wait that began again after the load would take 4 steps more.
        EXPECT_EQ(frames + StepUntilIdle(back->agent), plainFrames) << "the sequence goes on where it was";
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back->mover.position[i], end[i], 1e-3f) << i;
        EXPECT_NEAR(back->mover.heading, 90.0f, 0.01f) << "faces the turn's heading";
        EXPECT_EQ(back->mover.state, kMoverIdle);
        ASSERT_EQ(gEnds.size(), 1u) << "the marked step's event after the load";
        EXPECT_EQ(gEnds[0].cause, kCauseCommandDone);
        EXPECT_EQ(gEnds[0].p2, 5001);
        EXPECT_EQ(gEnds[0].p3, 0x7010203);
        W3dReset();
    }
}

TEST_F(Players, ACharacterRecordWithoutTheRunningStateLoadsStandingWithNothingQueued) {
    const int32_t hero = kW3dInstanceBase + 1;
    M3dCharacterBody* body = StandingFigure(hero);
    body->mover.SetHeading(45);
    xMemoryStream saved;
    ASSERT_EQ(W3dSaveInstances(&saved), 1);
    // The running state of a standing figure: version, the move (58 bytes), an empty queue and
    // the seven agent words. Records written before it was kept end before it.
    constexpr size_t kRunning = 4 + 58 + 4 + 28;
    // Takes the last 94 bytes, 4 + 58 + 4 + 28, off the save to get a record without the running
    // state.
    std::vector<uint8_t> old(saved.bytes.begin(), saved.bytes.end() - long(kRunning));
    // The record's length sits at byte 12 and counts what follows byte 16. It is lowered by the
    // same 94 and written low byte first, so that the shortened record agrees with its own length.
    const int32_t length = int32_t(saved.bytes.size() - 16 - kRunning);
    for (int i = 0; i < 4; ++i) old[12 + size_t(i)] = uint8_t(uint32_t(length) >> (8 * i));

    // A figure walking when the old save is loaded over it stops and forgets its queue.
    body->agent.AddWalk(10, 20, 80, 1);
    body->agent.Step(0.1f);
    ASSERT_TRUE(body->mover.Busy());
    xMemoryStream in(old.data(), old.size());
    // There is no W3dReset() before this load, so the record lands on the figure that is still
    // walking.
    ASSERT_EQ(W3dLoadInstances(&in), 1) << W3dLastError();
    M3dCharacterBody* back = M3dBodyOf(W3dGetCharacter(hero));
    EXPECT_EQ(back->mover.heading, 45.0f);
    EXPECT_EQ(back->mover.position[2], 30.0f);
    EXPECT_FALSE(back->mover.Busy());
    EXPECT_EQ(back->agent.GetCurrentCommand(), 0);
    // No steps are needed, since neither the walk nor its queue outlived the load.
    EXPECT_EQ(StepUntilIdle(back->agent), 0);
    EXPECT_EQ(back->mover.position[2], 30.0f);
    xMemoryStream again;
    ASSERT_EQ(W3dSaveInstances(&again), 1);
    EXPECT_EQ(again.bytes, saved.bytes) << "saved again, the record has its running state";

    // A damaged running state fails the record.
    // Its version, the queue's count (more commands than follow) and the waiting direct move's
    // switch (a move that is not there).
    for (size_t at : {size_t(16) + size_t(length), saved.bytes.size() - 32, saved.bytes.size() - 4}) {
        // The running state begins at 16 + length with its version. The count is 32 bytes from the
        // end, 4 for itself and 28 for the agent words, and the last word starts 4 from the end.
        // Each round spoils one byte of a fresh copy, so a refusal can be traced to that field.
        std::vector<uint8_t> bad = saved.bytes;
        bad[at] = 0x7f;
        xMemoryStream damaged(bad.data(), bad.size());
        EXPECT_EQ(W3dLoadInstances(&damaged), 0) << at;
    }
}

}  // namespace
