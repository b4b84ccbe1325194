// The story spaces 2 to 11 entered headless on the game's own handlers in a complete generated
// game folder: the first chapter loads every space from the folder and enters the manor, then
// its user calls take the player into each space the way the story does, and some frames run
// there. Each entry must show its location with its objects and read its camera file; then every
// view and page is shown once; and the whole run must leave the engine log without a missing
// file or a refused story call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/control/autoCamera.h"
#include "play_fixture.h"

namespace {

struct Entry {
    std::vector<int> codes;   // chapter 1's user calls, in order
    int space;                // the active space after them
    int view;                 // the location shown; 0 where the automatic cameras choose it
    std::vector<int> objects; // shown in that location (or, without one, made by the space)
};

// In the order of the story: the manor's front door, the estate's grill door, the motel, the
// sets and their telephone, the restaurant, the sound stage, the house, the production office,
// the church, and the entries that leave the view to the automatic cameras.
const Entry kEntries[] = {
    {{21}, 2, 20002, {25002, 25010, 25012}},
    {{11}, 11, 0, {110001, 115007, 115018}},
    {{3}, 3, 0, {35007, 35009}},
    {{41}, 4, 40025, {45015, 45016, 45020}},
    {{7}, 7, 79601, {}},
    {{4, 10402}, 4, 40012, {45015, 45019, 45021}},
    {{5}, 5, 50009, {55004}},
    {{51}, 5, 50010, {55004}},
    {{6}, 6, 0, {65011}},
    {{61}, 6, 0, {65011}},
    {{8}, 8, 0, {85004, 85007}},
    {{9}, 9, 90001, {95004}},
    {{10, 11002}, 10, 100001, {105018}},
    {{2}, 2, 0, {25007, 25008}},
    {{4}, 4, 0, {45014}},
    {{10}, 10, 0, {105017, 105018}},
};

class SpacesPlayTest : public PlayTest {
protected:
    // One of the object's shown visuals is in the location.
    bool ShownIn(int object, int location) {
        aObject* o = Objects()->GetObjectPtr(object);
        aLocation* l = Locations()->GetLocationPtr(location);
        if (!o || !l) return false;
        for (int p = 0; p < o->GetPresentationCount(); ++p)
            for (int v = 0; v < o->GetPresentation(p)->GetVisualCount(); ++v) {
                aVisualObject* visual = o->GetPresentation(p)->GetVisual(v);
                if (visual->shown && l->IsVisObjObLoc(visual)) return true;
            }
        return false;
    }
};

TEST_F(SpacesPlayTest, ChapterOneEntersEverySpaceThenEveryLocationIsShownWithACleanLog) {
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    ASSERT_TRUE(story.SetEpizode(1, 0));
    Frames(3);
    ASSERT_EQ(app->GetZoneHandler()->activeZoneId, 1);
    ASSERT_EQ(ActiveView(), 10101);

    const autoCamera* cameras = app->GetCameraHandler();
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE("chapter 1, code " + std::to_string(entry.codes.back()));
        for (int code : entry.codes) story.EpiUseCal(1, code);
        Frames(10);
        EXPECT_EQ(app->GetZoneHandler()->activeZoneId, entry.space);
        if (entry.view) {
            EXPECT_EQ(ActiveView(), entry.view);
        }
        for (int object : entry.objects) {
            if (entry.view) {
                EXPECT_TRUE(ShownIn(object, entry.view)) << object;
            } else {
                EXPECT_NE(Objects()->GetObjectPtr(object), nullptr) << object;
            }
        }
        // The game reads a camera file without a word when it opens: the entries show it did.
        if (!cameras->fileName.empty()) {
            EXPECT_FALSE(cameras->entries.empty()) << cameras->fileName;
        }
    }

    // Then every view and page of every space, shown alone for a frame, finds its pictures.
    int shown = 0;
    for (int i = 0; i < Locations()->GetLocationCount(); ++i) {
        aLocation* l = Locations()->GetLocationByIndex(i);
        if (!l || l->type != 1 || l->zone < 1 || l->zone > 11) continue;
        Show(l->id);
        Frames(1);
        ++shown;
    }
    EXPECT_GT(shown, 600);

    // Left out besides what the chapter's set-up refuses by design: the automatic camera's note
    // that none of its cameras sees the player (the kit's camera files hold one placeholder
    // camera that belongs to no location).
    std::vector<std::string> allowed = ChapterOneRefusals();
    allowed.push_back("No visibility camera see's charater nresult==0 ------ ");
    ExpectCleanRun(allowed);
}

}  // namespace
