// The dialogue player: subtitle timing on the subtitle object, the end event, mouth animation
// of the speakers, waiting lines, and the links to the sound layer and the preferences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aPreFer.h"
#include "game/engine/control/aDialog.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

namespace {

// Records the subtitle object's and the subtitle page's story calls.
class SubtitleStory : public aStoryBackend {
public:
    int ObjPreHid(int objectId) override { return Note("hide " + std::to_string(objectId)); }
    int ObjPreSho(int objectId, int presentation) override {
        return Note("show " + std::to_string(objectId) + "/" + std::to_string(presentation));
    }
    int ObjPreSetTxt(int objectId, int presentation, int visual, const char* text) override {
        return Note("text " + std::to_string(objectId) + "/" + std::to_string(presentation) + "/" +
                    std::to_string(visual) + " " + text);
    }
    int LocSetAct(int id) override { return Note("page on " + std::to_string(id)); }
    int LocSetDeAct(int id) override { return Note("page off " + std::to_string(id)); }
    // Every override answers 1 through here, so the player sees each story call succeed and the
    // log holds the calls in the order made.
    int Note(const std::string& s) {
        calls.push_back(s);
        return 1;
    }
    // Empties the log as it returns it, so each comparison covers only the calls since the
    // previous Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    std::vector<std::string> calls;
};

class DialogTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        aStoryBackend::Install(&story);
        player = app->GetDialogHandler();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture goes away.
        aStoryBackend::Install(nullptr);
        SpineTest::TearDown();
    }
    // A line started at tick `start`.
    aDialogItem* Add(int id, const std::string& dia, uint32_t start, const std::string* dan = nullptr, int forced = 0) {
        auto* item = new aDialogItem;
        EXPECT_EQ(item->InitFromData(id, dia, dan, forced), 1);
        EXPECT_EQ(player->AddDialog(item), 1);
        // Set after AddDialog so that the chosen tick stands, whatever the player stored; the
        // times in the tests then count from it and not from the real clock.
        item->startTick = start;
        return item;
    }
    // The sound-end events queued so far, as "id kind reason".
    std::vector<std::string> EndEvents() {
        // Reads the queue without removing anything, so the result grows through a test and later
        // checks still contain the earlier events.
        std::vector<std::string> out;
        aDynArray<aEvent>* q = Events()->queuePas;
        for (int i = 0; i < q->GetTop(); ++i) {
            const aEvent* e = q->Get(i);
            if (e->cause == 12)
                out.push_back(std::to_string(e->p1) + " " + std::to_string(e->p2) + " " + std::to_string(e->p3));
        }
        return out;
    }
    SubtitleStory story;
    aDialog* player = nullptr;
};

// The time of the last line is the end of the whole dialogue line and its text is never displayed.
// The '#' separates the upper from the lower subtitle row.
const std::string kThreeLines = "0 First line\r\n2000 Upper#Lower\r\n4000 Never shown\r\n";

// With the start at tick 1000, the updates stand for 0, 1500, 2001 and 4001 ms into the line:
// first subtitle, no change, second subtitle, past the end at 4000.
TEST_F(DialogTest, SubtitlesFollowTheLineTimesAndTheLineEndsWithItsEvent) {
    Add(700, kThreeLines, 1000);
    // The page is switched on by AddDialog itself, before any update.
    EXPECT_EQ(story.Take(), (std::vector<std::string>{"page on 9609"}));
    player->UpdateAt(1000);
    EXPECT_EQ(story.Take(), (std::vector<std::string>{"hide 5027", "text 5027/1/0 First line", "show 5027/1"}));
    player->UpdateAt(2500);  // the same line: nothing new
    EXPECT_TRUE(story.Take().empty());
    player->UpdateAt(3001);
    // Text in two rows uses both presentations, 1 for the lower row and 0 for the upper, where a
    // single row uses presentation 1 alone. The whole sequence is compared, so a changed order of
    // calls fails too.
    EXPECT_EQ(story.Take(), (std::vector<std::string>{"hide 5027", "show 5027/1", "text 5027/1/0 Lower",
                                                      "text 5027/0/0 Upper", "show 5027/0", "text 5027/1/0 Lower",
                                                      "show 5027/1"}));
    EXPECT_TRUE(EndEvents().empty());
    EXPECT_EQ(player->IsPlaying(700), 1);
    player->UpdateAt(5001);
    EXPECT_EQ(story.Take(), (std::vector<std::string>{"page off 9609", "hide 5027"}));
    EXPECT_EQ(EndEvents(), (std::vector<std::string>{"700 5 4097"}));
    EXPECT_EQ(player->IsAnyPlaying(), 0);
}

TEST_F(DialogTest, SubtitlesOffStillEndOnTimeForcedOnesShow) {
    // Has to come before Add, since that is where the page would be switched on.
    player->subtitlesOn = 0;
    Add(5, kThreeLines, 0);
    EXPECT_TRUE(story.Take().empty());  // no page
    player->UpdateAt(100);
    EXPECT_TRUE(story.Take().empty());
    player->UpdateAt(4001);
    EXPECT_EQ(EndEvents(), (std::vector<std::string>{"5 5 4097"}));
    // Drops whatever the end of the first line logged, so that the forced line is compared alone.
    story.Take();
    Add(6, kThreeLines, 0, nullptr, 1);  // forced
    player->UpdateAt(10);
    EXPECT_EQ(story.Take(), (std::vector<std::string>{"page on 9609", "hide 5027", "text 5027/1/0 First line",
                                                      "show 5027/1"}));
}

// In a file of one line that line is also the end mark, here at 0, so the update at tick 0 already
// finishes it. The line with id 0 ends as well, at 50 past its mark of 10, but the event count
// stays at the 1 left by id 9.
TEST_F(DialogTest, AFileOfOneLineEndsAtTheFirstUpdateAMovieLineRaisesNoEvent) {
    Add(9, "0 Only\n", 0);
    player->UpdateAt(0);
    EXPECT_EQ(EndEvents(), (std::vector<std::string>{"9 5 4097"}));
    Add(0, "0 a\n10 b\n", 0);
    player->UpdateAt(50);
    EXPECT_EQ(EndEvents().size(), 1u);
    EXPECT_EQ(player->IsAnyPlaying(), 0);
}

TEST_F(DialogTest, ASecondLineWaitsAndKeepsThePage) {
    Add(1, "0 One\n1000 end\n", 0);
    Add(2, "0 Two a\n500 Two b\n3000 end\n", 200);
    story.Take();
    player->UpdateAt(100);
    EXPECT_EQ(story.Take(), (std::vector<std::string>{"hide 5027", "text 5027/1/0 One", "show 5027/1"}));
    // The first ends; the page stays, and the waiting line shows at once with its own clock.
    player->UpdateAt(1001);
    EXPECT_TRUE(story.Take().empty());
    player->UpdateAt(1002);
    EXPECT_EQ(story.Take(), (std::vector<std::string>{"hide 5027", "text 5027/1/0 Two b", "show 5027/1"}));
    EXPECT_EQ(EndEvents(), (std::vector<std::string>{"1 5 4097"}));
}

TEST_F(DialogTest, MouthAnimationSwitchesTheSpeakers) {
    // Registers an object with one presentation holding one visual, which is what presentation 0
    // in the ".dan" text refers to. The visual is returned so that its talking flag can be
    // watched.
    auto speaker = [&](int id) {
        auto* object = new aObject;
        object->id = id;
        auto* pres = new aPresentation;
        auto* visual = new aVisualObjectBejba;
        pres->visuals.Add(visual);
        object->presentations.Add(pres);
        app->GetObjectHandler()->objects.Add(object);
        return visual;
    };
    aVisualObjectBejba* hero = speaker(5001);
    aVisualObjectBejba* friendly = speaker(5002);
    // Speakers 1 and 2, and a speaker whose object does not exist; keys until the input ends.
    const std::string dan = "3\n1 5001 0\n2 5002 0\n3 5999 0\n0 999 1\n1000 1999 2\n2000 2500 3\n";
    player->subtitlesOn = 0;  // mouth animation runs whatever the subtitles
    aDialogItem* item = Add(4, "0 a\n3000 end\n", 0, &dan);
    ASSERT_EQ(item->hasMouth, 1);
    ASSERT_EQ(item->levels.size(), 3u);
    // The speaker without an object keeps its entry with a null visual, so key level 3 still finds
    // its level and simply makes nobody talk.
    EXPECT_EQ(item->levels[2].visual, nullptr);
    struct Step {
        uint32_t now;
        int hero, friendly;
    };
    // Tick 10 falls in the key 0 to 999 of the first speaker, 1500 in 1000 to 1999 of the second,
    // 2200 in the key of the missing speaker, and 2700 after the last key.
    const Step steps[] = {{10, 1, 0}, {1500, 0, 1}, {2200, 0, 0}, {2700, 0, 0}};
    for (const Step& s : steps) {
        player->UpdateAt(s.now);
        EXPECT_EQ(hero->talking, s.hero) << s.now;
        EXPECT_EQ(friendly->talking, s.friendly) << s.now;
    }
    // Goes back in time from 2700: the talking speaker follows from the tick passed in, not from
    // steady progress through the keys. It also leaves a speaker on, without which the check after
    // RemoveDialog would prove nothing.
    player->UpdateAt(500);
    EXPECT_EQ(hero->talking, 1);
    player->RemoveDialog(4);  // removing switches every speaker off
    EXPECT_EQ(hero->talking, 0);
    // A damaged ".dan" leaves the line without mouth animation; a damaged ".dia" fails it.
    const std::string bad = "2\n1 5001";
    aDialogItem other;
    EXPECT_EQ(other.InitFromData(8, "0 a\n10 b\n", &bad, 0), 1);
    EXPECT_EQ(other.hasMouth, 0);
    EXPECT_EQ(other.InitFromData(8, "0 a\n\n10 b\n", nullptr, 0), 0);
}

TEST_F(DialogTest, SoundLayerAndPreferencesReachThePlayer) {
    // The sound layer creates a line from its voice file's name: a missing subtitle file fails.
    ASSERT_NE(NoiceDialogue().add, nullptr);
    // The id is 3 and the name is that of the voice file; the subtitle file is looked up under the
    // same stem with ".dia".
    EXPECT_FALSE(NoiceDialogue().add(3, "line01.mp3", 1, 0));
    EXPECT_FALSE(NoiceDialogue().isAnyPlaying());
    // Found in DATA\<space folder>\DIA\ENG with the voice file's stem.
    AddZone(1, 0, true);
    std::filesystem::create_directories(dir_ / "DATA" / "ZZ" / "DIA" / "ENG");
    const std::string dia = "0 Hello\n100 end\n";
    WriteBytes("DATA/ZZ/DIA/ENG/line01.dia", std::vector<uint8_t>(dia.begin(), dia.end()));
    EXPECT_TRUE(NoiceDialogue().add(3, "line01.mp3", 1, 0));
    EXPECT_TRUE(NoiceDialogue().isPlaying(3));
    EXPECT_TRUE(NoiceDialogue().remove(3));
    // The first removal took the line out, so a second one for the same id finds nothing and
    // reports false.
    EXPECT_FALSE(NoiceDialogue().remove(3));
    // The subtitle preference switches the player.
    aPreFer prefs;
    prefs.words[2] = 0;
    prefs.Apply();
    EXPECT_EQ(player->subtitlesOn, 0);
    // A word of 5 arrives in the player as 1, so the value is turned into a flag and not copied.
    prefs.words[2] = 5;
    prefs.Apply();
    EXPECT_EQ(player->subtitlesOn, 1);
    EXPECT_EQ(player->SetFont(1000005), 1);
    EXPECT_EQ(player->imageFont, 1);
    // The second font id clears the flag again, so the latest call decides.
    player->SetFont(1000001);
    EXPECT_EQ(player->imageFont, 0);
}

}  // namespace
