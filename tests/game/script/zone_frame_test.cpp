// The shared frame of the space scripts: fall-back to the global space, event texts, name
// tables and the key trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_world.h"
#include "game/engine/base/aErr.h"
#include "game/script/aZoneScript.h"
#include "zone_driver.h"

namespace {

// Both test zones append here, so the order of entries shows which zone was called first. It
// outlives a single test, hence the clearing in SetUp. The leftUp entries differ in form: they
// hold the object id and no text.
std::vector<std::string> gSeen;  // "<zone>:<slot>:<p1>:<text>" for every call a test zone got

// A space that handles timer 7 (answer 500001) and returns early on timer 8; the rest falls to
// the shared bodies.
class ToyZone : public aZoneScript {
public:
    int GameTimer(aEvent e) override {
        gSeen.push_back("toy:timer:" + std::to_string(e.p1) + ":" + e.text.Text());
        if (e.p1 == 7) return kEventHandled;
        if (e.p1 == 8) return 1;  // an early exit that still leaves the text to the global space
        // Only this path goes through the shared body; the two returns above leave without calling
        // it, which lets the text test cover both kinds of exit.
        return PassOnEvent(e);
    }
    int GameCollider(aEvent e) override {
        gSeen.push_back("toy:collider:" + std::to_string(e.p2) + ":" + e.text.Text());
        return e.p2 == 110042 ? kEventHandled : 0;
    }
};

// The global space as the fall-back: records what reaches it.
class RecordingGlobal : public aZoneScript {
public:
    int GameTimer(aEvent e) override { return Note("timer", e); }
    int GameCollider(aEvent e) override { return Note("collider", e); }
    int GameSoundEnd(aEvent e) override { return Note("soundEnd", e); }
    int GameBag(aEvent e) override { return Note("bag", e); }
    int GameMouseLeftUp(void* o, void*, void*, aEvent e) override {
        gSeen.push_back("global:leftUp:" + std::to_string(FirstWord(o)));
        return PassOnEvent(e);
    }
    int GameFrameProcess(aEvent e) override { return Note("frame", e); }

private:
    int Note(const char* slot, const aEvent& e) {
        // Writes p1 whatever the slot. For a collider event that is the location, while ToyZone
        // writes the collider id from p2.
        gSeen.push_back(std::string("global:") + slot + ":" + std::to_string(e.p1) + ":" + e.text.Text());
        return 0;
    }
};

class ZoneFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSeen.clear();
        driver.Boot(2);
        // Drops whatever the zones recorded during Boot, so a test sees only the events it sends
        // itself.
        gSeen.clear();
    }
    // Declared before the driver, so the fake world exists when the zones are made and is
    // destroyed after them.
    FakeWorld world;
    ZoneDriver driver{new RecordingGlobal, new ToyZone};
};

TEST_F(ZoneFrameTest, AnEventGoesOnToTheGlobalSpaceUnlessTheSpaceAnswersHandled) {
    struct Case {
        const char* what;
        // Fits the driver calls that take a single int. Default arguments don't apply through a
        // member pointer, so calls with more parameters are tested after the loop.
        int (ZoneDriver::*inject)(int);
        int value;
        int answer;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"handled timer", &ZoneDriver::timer, 7, kEventHandled, {"toy:timer:7:"}},
        {"early exit", &ZoneDriver::timer, 8, 1, {"toy:timer:8:", "global:timer:8:"}},
        {"shared body", &ZoneDriver::timer, 9, 0, {"toy:timer:9:", "global:timer:9:"}},
        {"unfilled slot", &ZoneDriver::bag, 5037, 0, {"global:bag:5037:"}},
        {"frame", &ZoneDriver::frame, 3, 0, {"global:frame:3:"}},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        EXPECT_EQ((driver.*c.inject)(c.value), c.answer) << c.what;
        EXPECT_EQ(gSeen, c.seen) << c.what;
    }
    gSeen.clear();
    EXPECT_EQ(driver.collider(110042, kColliderEnter), kEventHandled);
    EXPECT_EQ(driver.collider(110041, kColliderEnter), 0);
    // The handled collider 110042 leaves one entry. 110041 leaves two, and the global one ends in
    // 0 because it shows the default location, not the collider.
    EXPECT_EQ(gSeen, (std::vector<std::string>{"toy:collider:110042:", "toy:collider:110041:",
                                               "global:collider:0:"}));
    gSeen.clear();
    EXPECT_EQ(driver.leftUp(25011, 3), 0);
    EXPECT_EQ(gSeen, std::vector<std::string>{"global:leftUp:25011"});
}

TEST_F(ZoneFrameTest, TheEventTextIsReleasedOnceOnEveryPath) {
    aEvent queued(kCauseTimer, 7);
    queued.text.Assign("held by the queue");
    // The queued event is the one holder at this point. The slots take aEvent by value, so each
    // call works on copies, and the count must be back to 1 once they are gone.
    ASSERT_EQ(queued.text.RefCount(), 1);
    for (int timerId : {7, 8, 9}) {
        queued.p1 = timerId;
        driver.Send(&aZone::GameTimer, queued);
        EXPECT_EQ(queued.text.RefCount(), 1) << "timer " << timerId;
    }
    aEvent sound(kCauseSoundEnd, 444, 3, 4097);
    sound.text.Assign("line");
    driver.Send(&aZone::GameSoundEnd, sound);  // the shared body, then the global space
    // Neither test zone overrides GameWidget, so this adds nothing to gSeen and the soundEnd entry
    // stays the last one.
    driver.Send(&aZone::GameWidget, sound);    // shared bodies in both spaces
    EXPECT_EQ(sound.text.RefCount(), 1);
    // Every holder saw the text intact while the queue still held it.
    EXPECT_EQ(gSeen.front(), "toy:timer:7:held by the queue");
    EXPECT_EQ(gSeen.back(), "global:soundEnd:444:line");
}

// A space whose image and model tables have nine rows, the first and last empty.
class NineRowZone : public aZoneScript {
protected:
    const aZoneNameTable& ImageNames() const override { return table; }
    // The row is the id less 90000 for space 9: 90001 reads row 1 and 90007 reads row 7. 90008 is
    // the empty last row, while 90009 and 89999 fall outside the table; both kinds must give an
    // empty name.
    static inline const char rows[9][64] = {"", "a09s00c01.eki", "a09s00c02.eki", "", "", "",
                                            "", "a09s01c07.eki", ""};
    static inline const aZoneNameTable table{rows, 9};
};

TEST(ZoneNames, GettersAnswerTheirRowAndAnEmptyNameOutsideTheTable) {
    ToyZone two;
    two.Init(2, "ESTATE", "02", kLoadFromArchive, 1);
    NineRowZone nine;
    nine.Init(9, "PRODOFFICE", "09", kLoadFromArchive, 1);
    struct Case {
        aZone* zone;
        int id;
        const char* name;
    };
    // ToyZone supplies no tables, so even ids within its own range, such as 20001, give an empty
    // name. The negative and the largest int check that extreme ids are answered the same way.
    const Case cases[] = {
        {&two, 20000, ""}, {&two, 20001, ""}, {&two, 20002, ""}, {&two, 19999, ""},
        {&two, -5, ""},    {&two, 2147483647, ""},
        {&nine, 90001, "a09s00c01.eki"}, {&nine, 90007, "a09s01c07.eki"}, {&nine, 90008, ""},
        {&nine, 90009, ""}, {&nine, 89999, ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.zone->GetImageName(c.id), c.name) << c.id;
        // Neither zone overrides the tables behind these three getters, so they stay empty even
        // for 90001, which has an image name.
        EXPECT_STREQ(c.zone->Get3DName(c.id), "") << c.id;
        EXPECT_STREQ(c.zone->GetSoundName(c.id), "") << c.id;
        EXPECT_STREQ(c.zone->GetAniName(c.id), "") << c.id;
    }
}

TEST(ZoneSharedBodies, TheKeyTraceNamesKeyLocationObjectAndHotSpot) {
    ToyZone zone;
    // Plain ints are enough for the three pointers here, as the trace prints just the number each
    // one leads to.
    int object = 25011, index = 3, location = 20001;
    aEvent e(kCauseLocationInput, 10, 20, 65, 1, 2);
    e.text.Assign("k");
    EXPECT_EQ(zone.GameKeyPress(&object, &index, &location, e), 0);
    // 65 and 1 are the event's third and fourth values; the position 10, 20 and the final 2 don't
    // appear in the trace.
    EXPECT_STREQ(aErr::LastText(), "KEY: 65 1 LOC: 20001 OBJ: 25011 3\n");
    EXPECT_EQ(e.text.RefCount(), 1);
    EXPECT_EQ(zone.GameAfterLoad(), 0);
    EXPECT_EQ(zone.GameBeforeLoad(), 0);
    EXPECT_EQ(zone.AddLocations(), 0);
}

TEST(ZoneSharedBodies, ActorStepValuesDecodeIntoSequenceStepAndKind) {
    // The same packing as ZoneDriver::actorStep. 65602305 divided by 65536 gives 1001 with 769
    // left over, and 769 is 3 times 256 plus 1.
    const aActorStep s = DecodeActorStep(1 + 256 * 3 + 65536 * 1001);
    EXPECT_EQ(s.sequence, 1001);
    EXPECT_EQ(s.step, 3);
    EXPECT_EQ(s.kind, 1);
    // 4097 is also the code ZoneDriver::soundEnd sends by default, so a test that names no code
    // reports a sound that ended by itself.
    EXPECT_TRUE(SoundEndedByItself(4097));
    EXPECT_TRUE(SoundEndedByItself(4608));
    EXPECT_FALSE(SoundEndedByItself(32));
    EXPECT_FALSE(SoundEndedByItself(1024));
}

}  // namespace
