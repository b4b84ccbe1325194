// The cursor kinds, the cursor handler's list, selection, fall-back and saved words, and the
// story interface's cursor operations.
#include <gtest/gtest.h>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

namespace {

// A still-image cursor that loads later (no file needed).
bool AddImage(aCursorHandler& h, int id) { return h.Add(id, 0, "arrow.tga", kCursorImage, 0, 0, 0, 0, 3, 101); }

int CurrentId(const aCursorHandler& h) { return h.Current() ? h.Current()->GetId() : -1; }

// The steps run in order on one handler, so each expectation depends on the state left by the
// steps before it; moving or inserting a step changes the later ones.
TEST(CursorHandler, AddSetAndFallBack) {
    struct Step {
        const char* what;
        std::function<bool(aCursorHandler&)> act;
        bool result;
        int currentId;  // -1: no current cursor
    };
    // The first cursor added becomes current and later additions leave it so: 1 stays current
    // after 5 is added. An index of 40 makes Render fall back to cursor 1, although 5 was selected
    // before.
    const Step steps[] = {
        {"empty list draws nothing, true", [](aCursorHandler& h) { return h.Render(nullptr, 0, 0); }, true, -1},
        {"add 1", [](aCursorHandler& h) { return AddImage(h, 1); }, true, 1},
        {"add 5", [](aCursorHandler& h) { return AddImage(h, 5); }, true, 1},
        {"add 5 again", [](aCursorHandler& h) { return AddImage(h, 5); }, false, 1},
        {"unknown kind", [](aCursorHandler& h) { return h.Add(9, 0, "", 7, 0, 0, 0, 0, 3, 101); }, false, 1},
        {"system arrow", [](aCursorHandler& h) { return h.Add(2, 0, "", kCursorSystem, 1, 0, 0, 0, 3, 101); }, true, 1},
        {"set 5", [](aCursorHandler& h) { return h.Set(5); }, true, 5},
        {"set unknown keeps 5", [](aCursorHandler& h) { return h.Set(77); }, false, 5},
        {"index beyond the list", [](aCursorHandler& h) { h.current = 40; return h.Render(nullptr, 3, 3); }, true, 1},
        {"hidden draws nothing", [](aCursorHandler& h) { h.shown = 0; return h.Render(nullptr, 3, 3); }, false, 1},
    };
    aCursorHandler h;
    for (const Step& s : steps) {
        EXPECT_EQ(s.act(h), s.result) << s.what;
        EXPECT_EQ(CurrentId(h), s.currentId) << s.what;
    }
    // Ids 1, 5 and 2 remain; the second 5 and the unknown kind 9 left no entry.
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.Find(5)->GetType(), kCursorImage);
}

// The fall-back looks for id 1, not for the first entry: with only id 4 in the list, Render still
// returns true but leaves the index at 9, and Current() gives null.
TEST(CursorHandler, IndexBeyondTheListWithoutCursorOneDrawsNothing) {
    aCursorHandler h;
    ASSERT_TRUE(AddImage(h, 4));
    h.current = 9;
    EXPECT_TRUE(h.Render(nullptr, 0, 0));
    EXPECT_EQ(h.Current(), nullptr);
    EXPECT_EQ(h.current, 9);
}

TEST(CursorHandler, HotSpotOffsetsTheImage) {
    aCursorHandler h;
    ASSERT_TRUE(AddImage(h, 1));
    EXPECT_TRUE(h.SetOffset(1, 8, 8));
    EXPECT_FALSE(h.SetOffset(3, 1, 1));
    // Render places the visual at the given point minus the hot spot: 100 - 8 = 92 on both axes.
    h.Render(nullptr, 100, 100);
    // The cast holds only because AddImage registers the kind kCursorImage.
    auto* cursor = static_cast<aCursorImage*>(h.Find(1));
    EXPECT_EQ(cursor->visual->x, 92);
    EXPECT_EQ(cursor->visual->y, 92);
    EXPECT_EQ(cursor->visual->fixedSize, 1);
    EXPECT_EQ(cursor->visual->zone, 21);
    EXPECT_EQ(cursor->visual->layer, 65535);
}

class CursorStoryTest : public SpineTest {};

TEST_F(CursorStoryTest, ImageThatCannotLoadNowIsNotAdded) {
    aGame* game = app->GetGame();
    // With 1 as the fourth argument the image has to load at once, so the missing file makes the
    // call fail. The same id and file are accepted below with 0.
    EXPECT_EQ(game->CurAdd(1, "missing.tga", kCursorImage, 1, 3, 101), 0);
    EXPECT_EQ(app->GetCursorHandler()->Count(), 0);
    EXPECT_EQ(game->CurAdd(1, "missing.tga", kCursorImage, 0, 3, 101), 1);
    EXPECT_EQ(game->CurAdd(2, "anim", kCursorAnimation, 0, 3, 101), 0);
    EXPECT_STREQ(aErr::LastText(), "aStoryApi::CurAdd -> This is NOT function for ADD ANIMATED CURSOR");
    EXPECT_EQ(game->CurSetOff(1, 4, 5), 1);
    EXPECT_EQ(game->CurSetOff(9, 4, 5), 0);
    EXPECT_EQ(game->CurIsSho(), 1);
    game->CurSetSho(0);
    EXPECT_EQ(game->CurIsSho(), 0);
    // The shown word reads back as 0 or 1, so 7 comes back as 1.
    game->CurSetSho(7);
    EXPECT_EQ(game->CurIsSho(), 1);
}

TEST_F(CursorStoryTest, SavedWordsAreTheIndexAndTheShownWord) {
    aCursorHandler* h = app->GetCursorHandler();
    h->current = 3;
    h->shown = 0;
    {
        // The inner scope ends the writer's life before the file is read back and opened again.
        aFileIo f;
        ASSERT_TRUE(f.Open("cur.sav", GENERIC_WRITE));
        ASSERT_TRUE(h->LoadSave(&f, 2, 0));
    }
    // Two 32-bit words, low byte first: the index 3 as 3, 0, 0, 0, then the shown word 0. Changing
    // the order or width would break existing saves.
    EXPECT_EQ(ReadBytes("cur.sav"), (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0}));
    // Both words are changed first, so the checks below pass only if the load restores them.
    h->current = 0, h->shown = 1;
    aFileIo f;
    ASSERT_TRUE(f.Open("cur.sav", GENERIC_READ));
    ASSERT_TRUE(h->LoadSave(&f, 1, 0));
    EXPECT_EQ(h->current, 3);
    EXPECT_EQ(h->shown, 0);
    EXPECT_FALSE(h->LoadSave(&f, 1, 0));  // nothing left to read
}

}  // namespace
