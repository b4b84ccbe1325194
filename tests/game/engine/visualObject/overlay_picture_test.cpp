// Pictures over a location's 3D layer, drawn by the whole frame on the software 3D device with
// the presented picture read back. A picture without the full-redraw flag (flag word 1), a plain
// image or a one-frame animation, is blitted after the 3D layer and shows whole in every
// presented frame; a full-redraw one (9) is part of the background layer, so the 3D layer's
// box covers it. Hiding either gives its place back to the scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "effect_stage.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/visualObject/aVisualObject3D.h"

namespace {

using namespace effectstage;

constexpr int kLocation = 150100;
constexpr int kObject = 155101;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kHall = uint32_t(kBackground[0] << 16 | kBackground[1] << 8 | kBackground[2]);

uint32_t At(const Frame& f, int x, int y) { return f[size_t(y) * kWidth + size_t(x)]; }

struct Case {
    const char* name;
    bool animation;
    int flags;
    int layer;
    bool overScene;  // drawn over the 3D layer, else under it
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OverlayPicture : public TempGameFolder, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        TempGameFolder::SetUp();
        stage_ = std::make_unique<Stage>(dir_);
        const uint8_t blue[3] = {0, 0, 0xFF};
        WriteTarga(dir_ / "DATA/S15/IMAGE/icon.tga", 50, 75, blue);
        WriteTarga(dir_ / "DATA/S15/ANI/icon/icon.0001.tga", 50, 75, blue);
        const float eye[4] = {0, 3, -40, 1};
        ASSERT_TRUE(stage_->Start("hall", eye));
        game_ = gApplication ? gApplication->GetGame() : nullptr;
        ASSERT_NE(game_, nullptr);
        const Case& c = GetParam();
        ASSERT_EQ(game_->AddObj(kObject, 0), 1);
        ASSERT_EQ(game_->ObjAddPre(kObject), 1);
        const int added = c.animation ? game_->ObjPreAddAni(kObject, 0, 0, "icon", 2, 375, 225, c.layer, c.flags, 1,
                                                            10.0f, 4, 1, kLocation, kLocation)
                                      : game_->ObjPreAddImg(kObject, 0, "icon.tga", c.flags, 375, 225, c.layer,
                                                            kLocation, kLocation);
        ASSERT_EQ(added, 1);
        // The 3D layer: a box at the origin drawn in the passes of every frame.
        M3dModel* box = stage_->Prop();
        ASSERT_NE(box, nullptr);
        box->alwaysVisible = true;
        box->SetPosition(0, 0, 0);
        box->UpdateMatrix();
        box_.type = kVisual3D;
        box_.shown = 1;
        box_.flags &= ~kVisualFlagFullRedraw;
        box_.instance = box;
        box_.materialsMade = 1;
        stage_->location->AddVisual(&box_, 10);
        stage_->RunFrames(2);
    }
    void TearDown() override {
        // The location lets go of the box's visual, and the visual of the box, before the stage stops.
        if (stage_->location) {
            aDynArray<aVisualObject>& list = stage_->location->PlainList();
            for (int i = 0; i < list.GetTop(); ++i)
                if (list.Get(i) == &box_) list.RemoveAt(i--, 0);
        }
        box_.instance = nullptr;
        stage_->Stop();
        stage_.reset();
        TempGameFolder::TearDown();
    }
    std::unique_ptr<Stage> stage_;
    aVisualObject3DBase box_;
    aGame* game_ = nullptr;
};

// The picture's place, (375, 225)-(425, 300), over the 3D layer's box; the edges
// lie where the screen's clip coordinates are exact.
bool Inside(int x, int y) { return x >= 375 && x < 425 && y >= 225 && y < 300; }

// The pixels of the frame that differ from the scene without the picture, but inside the
// picture's place while it is shown: there the picture, or under the 3D layer the picture only
// where the scene shows the background.
int Wrong(const Frame& f, const Frame& scene, bool shown, bool overScene, std::string* first) {
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t under = At(scene, x, y);
            const bool picture = shown && Inside(x, y) && (overScene || under == kHall);
            const uint32_t want = picture ? kBlue : under;
            if (At(f, x, y) != want && wrong++ == 0) *first = std::to_string(x) + ", " + std::to_string(y);
        }
    return wrong;
}

TEST_P(OverlayPicture, ShowsInEveryPresentedFrameOnItsSideOfThe3DLayerAndLeavesItsPlaceWhenHidden) {
    const Frame scene = stage_->Presented();
    ASSERT_EQ(scene.size(), size_t(kWidth) * kHeight);
    // The box of the 3D layer lies under the picture's place.
    ASSERT_NE(At(scene, 400, 260), kHall) << "the 3D layer's box in the picture's place";
    ASSERT_EQ(At(scene, 400, 228), kHall) << "the background above the box in the picture's place";

    std::string first;
    ASSERT_EQ(game_->ObjPreSho(kObject, 0), 1);
    for (int frame = 1; frame <= 4; ++frame) {
        stage_->RunFrames(1);
        const Frame f = stage_->Presented();
        ASSERT_EQ(f.size(), scene.size());
        EXPECT_EQ(Wrong(f, scene, true, GetParam().overScene, &first), 0)
            << "frame " << frame << " after the show; first wrong pixel at " << first;
    }

    ASSERT_EQ(game_->ObjPreHid(kObject, 0), 1);
    stage_->RunFrames(2);
    EXPECT_EQ(Wrong(stage_->Presented(), scene, false, false, &first), 0) << "hidden; first wrong pixel at " << first;
}

INSTANTIATE_TEST_SUITE_P(Pictures, OverlayPicture,
                         ::testing::Values(Case{"ImageFlags1", false, 1, 65535, true},
                                           Case{"ImageFlags1Layer1", false, 1, 1, true},
                                           Case{"AnimationFlags1", true, 1, 65535, true},
                                           Case{"ImageFlags9", false, 9, 65535, false},
                                           Case{"AnimationFlags9", true, 9, 65535, false}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
