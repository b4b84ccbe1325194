// Story sounds: the file look-up order of both creating forms, the load settings of "fl.ini"
// for the kinds 1 to 5, duplicate ids, queued plays, location sounds; and the loading progress
// that the creating operations count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/sound/CNoice.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/storyApi/asaBase.h"

namespace {

class SoundStoryTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        NoiceClearList();
        AddZone(3, 0, true);  // folder "ZZ"
    }
    void TearDown() override {
        NoiceClearList();
        SpineTest::TearDown();
    }
    // Creates the file where the game looks for sound `name` of `kind` loaded from folder kind
    // `from` (1 disc, 2 installation) of the active space.
    void Make(const std::string& name, int kind, int from) {
        const std::string path = app->GetGame()->GetName(1, name.c_str(), 3, from, aGame::kFromFiles,
                                                          kind == 5 ? aGame::kVoice : aGame::kSound, 1, 0, 0);
        ASSERT_FALSE(path.empty());
        std::string local = path;
        for (char& c : local)
            if (c == '\\') c = '/';
        const std::filesystem::path file = local.rfind(dir_.string(), 0) == 0 ? std::filesystem::path(local) : dir_ / local;
        std::filesystem::create_directories(file.parent_path());
        WriteBytes(std::filesystem::relative(file, dir_).string(), {1, 2, 3});
    }
    CNoice* Sound(int id) { return NoiceFind(id); }
};

TEST_F(SoundStoryTest, FileLookUpOrderOfBothForms) {
    aGame* game = app->GetGame();
    app->config.sound[4][1] = 2;  // dialogue lines from the installation folder
    Make("line.wav", 5, 2);
    // The streamed form ignores the extension given and finds the ".wav".
    EXPECT_EQ(game->SouAdd(10, "line.mp3", 5, 1, 2, 4), 1);
    ASSERT_NE(Sound(10), nullptr);
    EXPECT_STREQ(Sound(10)->fileName->Text(), "line.wav");
    EXPECT_EQ(Sound(10)->formatCode, 0);
    // With both files the streamed form takes ".mp3", the static one ".wav".
    Make("line.mp3", 5, 2);
    EXPECT_EQ(game->SouAdd(11, "line", 5, 1, 2, 4), 1);
    EXPECT_STREQ(Sound(11)->fileName->Text(), "line.mp3");
    EXPECT_EQ(Sound(11)->formatCode, 3);
    EXPECT_EQ(game->SouAdd(12, "line.xyz", 5, 1), 1);
    EXPECT_STREQ(Sound(12)->fileName->Text(), "line.wav");
    // A second sound with an id already there is refused; the first stays.
    EXPECT_EQ(game->SouAdd(12, "line", 5, 1), 0);
    EXPECT_STREQ(Sound(12)->fileName->Text(), "line.wav");
    // Nothing of that name: 0, nothing made.
    EXPECT_EQ(game->SouAdd(13, "other", 5, 1, 2, 4), 0);
    EXPECT_EQ(Sound(13), nullptr);
    EXPECT_EQ(game->SouAdd(14, nullptr, 5, 1), 0);
}

TEST_F(SoundStoryTest, LoadSettingsOfTheKindsComeFromTheInstallationFile) {
    aGame* game = app->GetGame();
    for (int kind = 1; kind <= 5; ++kind) {
        app->config.sound[kind - 1][0] = 100 + kind;  // chunk
        app->config.sound[kind - 1][1] = kind % 2 ? 1 : 2;  // source
        Make("k" + std::to_string(kind) + ".wav", kind, kind % 2 ? 1 : 2);
    }
    for (int kind = 1; kind <= 5; ++kind) {
        const std::string name = "k" + std::to_string(kind);
        // The script asks for folder 2 and chunk 9; the installation file decides.
        ASSERT_EQ(game->SouAdd(20 + kind, name.c_str(), kind, 2, 2, 9), 1) << kind;
        EXPECT_EQ(Sound(20 + kind)->location, kind % 2 ? 1 : 2) << kind;
        auto* stream = dynamic_cast<CNoiceS*>(Sound(20 + kind));
        ASSERT_NE(stream, nullptr) << kind;
        EXPECT_EQ(stream->chunk, 100 + kind) << kind;
    }
    // Another kind keeps the script's values.
    Make("k7.wav", 7, 2);
    ASSERT_EQ(game->SouAdd(30, "k7", 7, 2, 2, 9), 1);
    EXPECT_EQ(dynamic_cast<CNoiceS*>(Sound(30))->chunk, 9);
    // Storage 1 makes a static sound.
    ASSERT_EQ(game->SouAdd(31, "k7", 7, 2, 1, 9), 1);
    EXPECT_EQ(dynamic_cast<CNoiceS*>(Sound(31)), nullptr);
}

TEST_F(SoundStoryTest, PlaysAreQueuedForTheNextDispatch) {
    aGame* game = app->GetGame();
    Events()->queuePas->DeleteAll();
    EXPECT_EQ(game->SouPla(7, 1), 1);
    EXPECT_EQ(game->SouPlaSub(8, 0), 1);
    aDynArray<aEvent>* q = Events()->queuePas;
    ASSERT_EQ(q->GetTop(), 2);
    EXPECT_EQ(q->Get(0)->cause, kCauseSoundPlay);
    EXPECT_EQ(q->Get(0)->p1, 7);
    EXPECT_EQ(q->Get(0)->p2, 1);
    EXPECT_EQ(q->Get(0)->p3, 0);
    EXPECT_EQ(q->Get(1)->p3, 1);  // forced subtitles
    // Location sounds only with action 2, and only for a location that exists.
    EXPECT_EQ(game->AddSouLoc(4444, 7, 2, 80, 0, 0, 0, 0), 1);
    EXPECT_EQ(game->SetSouLoc(4444, 7, 2, 80, 0, 0, 0, 0), 0);
    EXPECT_EQ(game->SetSouLoc(4444, 7, 3, 80, 0, 0, 0, 0), 1);
    EXPECT_EQ(game->StopSouLoc(4444, 7, 2, 1, 2000), 0);
}

TEST_F(SoundStoryTest, LoadingProgressCountsByKindAndSpace) {
    aGame* game = app->GetGame();
    asaBase::LoadingProgress& l = asaBase::Loading();
    game->LoaProSta();
    EXPECT_EQ(l.active, 1);
    l.redraws = 0;
    struct Case {
        int kind, space;
        bool counted;
    };
    const Case cases[] = {{6, 9, false}, {6, 0, false}, {1, 2, false}, {7, 1, false}, {6, 1, true}, {3, 8, true}};
    for (const Case& c : cases) {
        const int before = l.counter;
        const float progress = l.progress;
        game->LoaProAddKin(c.kind, c.space);
        EXPECT_EQ(l.counter, before + (c.counted ? 1 : 0)) << c.kind << " " << c.space;
        if (c.counted) {
            EXPECT_FLOAT_EQ(l.progress - progress,
                            asaBase::LoadingCost(c.kind) / float(asaBase::LoadingCount(c.space, c.kind)));
        }
    }
    // The 1st, 11th, 21st ... counted addition redraws the page.
    EXPECT_EQ(l.redraws, 1);
    for (int i = 0; i < 19; ++i) game->LoaProAddKin(0, 8);
    EXPECT_EQ(l.counter, 21);
    EXPECT_EQ(l.redraws, 3);
    game->LoaProEnd();
    EXPECT_EQ(l.active, 0);
    EXPECT_EQ(l.progress, 0.0f);
    EXPECT_EQ(l.redraws, 4);
    // Not counted while the page is not up.
    game->LoaProAddKin(6, 1);
    EXPECT_EQ(l.counter, 0);
    EXPECT_EQ(game->GetRandom(1), 0);
}

}  // namespace
