// The sound list: creation by id, play and restart, the poll's end events, dialogue lines and
// their subtitles, stops by id and kind with their reasons, kind volume factors, zone removal,
// and a machine without a sound device.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "game/engine/base/aPreFer.h"
#include "game/engine/base/aString.h"
#include "game/engine/sound/Noice.h"
#include "platform/testing.h"
#include "sound_fixtures.h"

using namespace soundtest;
namespace pt = platform::testing;

namespace {

using Event = std::tuple<int, int, int>;  // id, kind, reason
std::vector<Event> gEvents;
void Record(int id, int kind, int reason) { gEvents.emplace_back(id, kind, reason); }


// A dialogue player that has subtitles for every line whose name does not start with "x".
std::set<int> gLines;
NoiceDialogueLink FakeDialogue() {
    NoiceDialogueLink d;
    d.add = [](int id, const char* name, int, int) { return name[0] != 'x' && gLines.insert(id).second; };
    d.remove = [](int id) { return gLines.erase(id) > 0; };
    d.isPlaying = [](int id) { return gLines.count(id) > 0; };
    d.isAnyPlaying = [] { return !gLines.empty(); };
    return d;
}

class NoiceList_ : public ::testing::Test {
protected:
    void Open(bool device) {
        OpenSoundList(game, device, &Record);
        ASSERT_EQ(NoiceIsDevice(), device ? 1 : 0);
        NoiceDialogue() = FakeDialogue();
        gEvents.clear();
        gLines.clear();
        game.Write("e.wav", Wave16(1, 22050, std::vector<int16_t>(1000, 500)));
        game.Write("long.wav", Wave16(1, 22050, std::vector<int16_t>(20000, 500)));
        game.Write("line.wav", Wave16(1, 22050, std::vector<int16_t>(1000, 500)));
    }
    void TearDown() override {
        CloseSoundList();
        NoiceDialogue() = NoiceDialogueLink{};
    }
    GameFolder game;
};

TEST_F(NoiceList_, AddRefusesATakenId) {
    Open(true);
    EXPECT_EQ(NoiceAdd(1, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0), 1);
    NoiceIdSetVolume(1, 30);
    EXPECT_EQ(NoiceAdd(1, kNoiceBackgroundMusic, "long.wav", 1, kSoundWave, 1, 2), 0);
    CNoice* s = NoiceFind(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, kNoiceEffect);
    EXPECT_STREQ(s->fileName->Text(), "e.wav");
    EXPECT_EQ(s->volume, 30);
    EXPECT_NE(dynamic_cast<CNoiceD*>(s), nullptr);
    EXPECT_EQ(NoiceList().GetTop(), 1);
    EXPECT_EQ(NoiceFind(2), nullptr);
}

TEST_F(NoiceList_, PlayRestartPollAndStopReasons) {
    Open(true);
    NoiceAdd(1, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0);
    NoiceAdd(2, kNoiceAmbientMusic, "long.wav", 2, kSoundWave, 1, -4000);
    NoiceAdd(3, kNoiceEffect, "none.wav", 2, kSoundWave, 0, 0);
    NoiceIdPlay(1, 0, 0);
    NoiceIdPlay(2, 1, 0);
    NoiceIdPlay(3, 0, 0);
    EXPECT_EQ(NoiceIdIsPlaying(1), 1);
    EXPECT_EQ(NoiceKindIsPlaying(kNoiceAmbientMusic), 1);
    NoicePoll();  // the missing file ends at once
    EXPECT_EQ(gEvents, (std::vector<Event>{{3, kNoiceEffect, kNoiceEndedByItself}}));
    gEvents.clear();
    NoiceIdPlay(1, 0, 0);  // restarted while playing
    EXPECT_EQ(gEvents, (std::vector<Event>{{1, kNoiceEffect, kNoiceRestarted}}));
    gEvents.clear();
    pt::StepAudio(1200);
    NoicePoll();
    NoicePoll();
    EXPECT_EQ(gEvents, (std::vector<Event>{{1, kNoiceEffect, kNoiceEndedByItself}}));
    EXPECT_EQ(NoiceFind(1)->endWatch, 0);
    EXPECT_EQ(static_cast<CNoiceD*>(NoiceFind(1))->direct.buffer, nullptr);
    gEvents.clear();
    NoiceIdStop(1, 77);  // not playing: no event
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(NoiceFind(2)->endWatch, 1);  // the looping stream keeps playing without events
    NoiceIdStop(2, 77);
    EXPECT_EQ(gEvents, (std::vector<Event>{{2, kNoiceAmbientMusic, 77}}));
    EXPECT_EQ(NoiceIdIsPlaying(2), 0);
}

TEST_F(NoiceList_, DialogueLinesFollowTheirSubtitles) {
    Open(true);
    NoiceAdd(10, kNoiceDialogue, "line.wav", 2, kSoundWave, 0, 0);
    NoiceAdd(11, kNoiceDialogue, "line.wav", 2, kSoundWave, 1, -4000);
    NoiceAdd(12, kNoiceDialogue, "xline.wav", 2, kSoundWave, 0, 0);
    NoiceIdPlay(10, 0, 0);
    EXPECT_EQ(NoiceIdIsPlaying(10), 1);
    NoiceIdPlay(11, 0, 0);  // ends line 10 with one event
    EXPECT_EQ(gEvents, (std::vector<Event>{{10, kNoiceDialogue, kNoiceRestarted}}));
    EXPECT_EQ(NoiceIdIsPlaying(10), 0);
    EXPECT_EQ(NoiceFind(10)->IsPlaying(), 0);
    EXPECT_EQ(NoiceFind(11)->IsPlaying(), 1);
    gEvents.clear();
    pt::StepAudio(6000);
    NoicePoll();  // never an event for a dialogue line
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(NoiceIdIsPlaying(11), 1) << "a line plays while its subtitles run";
    NoiceIdPlay(12, 0, 0);  // no subtitles: line 11 ends, line 12 ends at once
    EXPECT_EQ(gEvents, (std::vector<Event>{{11, kNoiceDialogue, kNoiceRestarted}, {12, kNoiceDialogue, kNoiceRestarted}}));
    gEvents.clear();
    NoiceIdStop(11, 5);  // subtitles already ended: no event
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(NoiceList_, StopKindEndsTheFirstDialogueLineOnly) {
    Open(true);
    NoiceAdd(1, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0);
    NoiceAdd(2, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0);
    NoiceAdd(3, kNoiceDialogue, "line.wav", 2, kSoundWave, 0, 0);
    NoiceAdd(4, kNoiceDialogue, "line.wav", 2, kSoundWave, 0, 0);
    NoiceIdPlay(1, 1, 0);
    NoiceIdPlay(3, 0, 0);
    gLines.insert(4);  // a second line the player holds
    NoiceStopAll(9);
    EXPECT_EQ(gEvents, (std::vector<Event>{{1, kNoiceEffect, 9}, {3, kNoiceDialogue, 9}}));
    EXPECT_EQ(gLines, std::set<int>{4});
    gEvents.clear();
    NoiceStopKind(kNoiceDialogue, 6);
    EXPECT_EQ(gEvents, (std::vector<Event>{{4, kNoiceDialogue, 6}}));
}

TEST_F(NoiceList_, KindVolumeFactors) {
    Open(true);
    NoiceAdd(1, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0);
    NoiceAdd(2, kNoiceDialogue, "line.wav", 2, kSoundWave, 0, 0);
    NoiceAdd(3, kNoiceBackgroundMusic, "e.wav", 2, kSoundWave, 0, 0);
    NoiceIdPlay(1, 1, 0);
    NoiceSetKindVolume(kNoiceEffect, 150);
    EXPECT_EQ(NoiceFind(1)->factor, 100);
    NoiceSetOtherKindsVolume(kNoiceDialogue, 0);
    EXPECT_EQ(NoiceFind(1)->factor, 0);
    EXPECT_EQ(NoiceFind(3)->factor, 0);
    EXPECT_EQ(NoiceFind(2)->factor, 100);
    LONG v = 0;
    static_cast<CNoiceD*>(NoiceFind(1))->direct.buffer->GetVolume(&v);
    EXPECT_EQ(v, -10000);
    // The preference hooks reach the same operations.
    aPreFer::Targets().setKindVolume(40, kNoiceDialogue);
    EXPECT_EQ(NoiceFind(2)->factor, 40);
}

TEST_F(NoiceList_, RemoveZoneKeepsTheOthersInOrder) {
    Open(true);
    for (int id = 1; id <= 5; ++id) NoiceAdd(id, kNoiceEffect, "e.wav", 2, kSoundWave, id % 2, -4000);
    NoiceFind(2)->zone = 7;
    NoiceFind(4)->zone = 7;
    NoiceIdPlay(2, 1, 0);
    NoiceRemoveZone(9);
    EXPECT_EQ(NoiceList().GetTop(), 5);
    NoiceRemoveZone(7);
    ASSERT_EQ(NoiceList().GetTop(), 3);
    EXPECT_EQ(NoiceList().Get(0)->id, 1);
    EXPECT_EQ(NoiceList().Get(1)->id, 3);
    EXPECT_EQ(NoiceList().Get(2)->id, 5);
    EXPECT_TRUE(gEvents.empty());
}

// Sounds are found by id through every change of the list: after sounds are added behind the
// ones looked up, after a zone's sounds are removed (their ids gone, the others' places moved),
// after an id is taken again by a new sound, and after the whole list is cleared.
TEST_F(NoiceList_, SoundsAreFoundByIdThroughEveryChangeOfTheList) {
    Open(false);
    const auto add = [](int id, int zone) {
        ASSERT_EQ(NoiceAdd(id, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0), 1) << id;
        NoiceFind(id)->zone = zone;
    };
    const auto present = [](std::initializer_list<int> ids, std::initializer_list<int> gone) {
        for (int id : ids) {
            CNoice* s = NoiceFind(id);
            ASSERT_NE(s, nullptr) << id;
            EXPECT_EQ(s->id, id);
        }
        for (int id : gone) EXPECT_EQ(NoiceFind(id), nullptr) << id;
    };
    for (int id = 1; id <= 6; ++id) add(id, id % 2 ? 3 : 4);
    present({1, 2, 3, 4, 5, 6}, {0, 7});
    add(7, 4);
    present({7, 1, 6}, {8});
    NoiceRemoveZone(3);  // 1, 3, 5 go; 2, 4, 6 and 7 move to the front
    present({2, 4, 6, 7}, {1, 3, 5});
    add(3, 4);  // the id taken again, at a new place
    present({3, 2, 7}, {1, 5});
    EXPECT_EQ(NoiceAdd(7, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0), 0) << "a taken id is refused";
    NoiceClearList();
    present({}, {2, 3, 4, 6, 7});
    add(6, 1);
    present({6}, {2, 7});
}

// A list changed in place keeps its length: the sounds it holds then are the ones found, also
// the new ones looked for before (a miss) and those made where a removed one stood.
TEST_F(NoiceList_, SoundsAreFoundByIdAfterTheListIsChangedInPlace) {
    const auto made = [](int id) {
        CNoice* s = new CNoiceD;
        s->Init(id, kNoiceEffect, "e.wav", 2);
        return s;
    };
    const struct Case {
        const char* what;
        std::function<void(aDynArray<CNoice>&)> change;
        std::vector<int> present, gone;
    } cases[] = {
        {"one removed and a new one put in its place",
         [&](aDynArray<CNoice>& l) {
             l.RemoveAt(1, 1);
             l.InsertAt(made(30), 1);
         },
         {1, 30, 3}, {2}},
        {"the last removed and a new one added", [&](aDynArray<CNoice>& l) {
             l.RemoveAt(2, 1);
             l.Add(made(31));
         },
         {1, 2, 31}, {3}},
        {"a new one put first and the last removed", [&](aDynArray<CNoice>& l) {
             l.InsertAt(made(32), 0);
             l.RemoveAt(3, 1);
         },
         {32, 1, 2}, {3}},
    };
    Open(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoiceClearList();
        for (int id : {1, 2, 3}) ASSERT_EQ(NoiceAdd(id, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0), 1) << id;
        // Looked up before the change, each of them (hits and misses).
        for (int id : {1, 2, 3, 30, 31, 32}) NoiceFind(id);
        c.change(NoiceList());
        ASSERT_EQ(NoiceList().GetTop(), 3);
        for (int id : c.present) {
            CNoice* s = NoiceFind(id);
            ASSERT_NE(s, nullptr) << id;
            EXPECT_EQ(s->id, id);
        }
        for (int id : c.gone) EXPECT_EQ(NoiceFind(id), nullptr) << id;
    }
}

TEST_F(NoiceList_, WithoutADevice) {
    Open(false);
    EXPECT_EQ(NoiceAdd(1, kNoiceEffect, "e.wav", 2, kSoundWave, 0, 0), 1);
    NoiceAdd(2, kNoiceDialogue, "line.wav", 2, kSoundWave, 0, 0);
    NoiceIdPlay(1, 0, 0);
    EXPECT_EQ(gEvents, (std::vector<Event>{{1, kNoiceEffect, kNoiceRestarted}}));
    NoiceIdSetVolume(1, 10);
    EXPECT_EQ(NoiceFind(1)->volume, 100);
    EXPECT_EQ(NoiceIdIsPlaying(1), 0);
    NoiceIdPlay(2, 0, 0);
    EXPECT_EQ(NoiceKindIsPlaying(kNoiceDialogue), 1);
    EXPECT_EQ(NoiceIdIsPlaying(2), 1);
    EXPECT_EQ(NoiceCreateMovieStream("movie.mp3"), nullptr);
}

TEST_F(NoiceList_, MovieStreamIsOutsideTheList) {
    Open(true);
    std::unique_ptr<CNoiceS> s(NoiceCreateMovieStream("movie.mp3"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, kNoiceDialogue);
    EXPECT_EQ(s->formatCode, kSoundMp3);
    EXPECT_EQ(s->id, 0);
    EXPECT_EQ(NoiceList().GetTop(), 0);
}

}  // namespace

namespace {

std::string gLookFolder;
std::string InLookFolder(const std::string& name) { return gLookFolder + "/" + name; }

TEST(NoiceLookUp, FormatsAreTriedInTheirOrder) {
    struct Case {
        std::vector<const char*> present;
        const char* found;
        int code;
    } cases[] = {
        {{"s.wav", "s.wac", "s.was", "s.mp3"}, "s.mp3", kSoundMp3},
        {{"s.wav", "s.wac", "s.was"}, "s.was", kSoundWas},
        {{"s.wav", "s.wac"}, "s.wac", kSoundWac},
        {{"s.wav"}, "s.wav", kSoundWave},
        {{"t.mp3"}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        GameFolder game;
        gLookFolder = game.dir.string();
        for (const char* name : c.present) game.Write(name, Bytes{1});
        int code = -1;
        EXPECT_EQ(NoiceLookUpFile("s", &InLookFolder, &code), c.found);
        EXPECT_EQ(code, c.code);
    }
}

}  // namespace
