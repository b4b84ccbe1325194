// Full-redraw pictures of a page, drawn by the whole frame on the software 3D device with the
// presented picture read back: a picture hidden (or moved) leaves its place to the background
// and to the pictures under it in the next frame, and only that place of the background is
// drawn again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "effect_stage.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/image/aImg.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

namespace {

using namespace effectstage;

constexpr int kLocation = 150100;
constexpr int kUnder = 155001, kOver = 155002;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;
constexpr uint32_t kHall = uint32_t(kBackground[0] << 16 | kBackground[1] << 8 | kBackground[2]);

class PagePicture : public TempGameFolder {
protected:
    void SetUp() override {
        TempGameFolder::SetUp();
        stage_ = std::make_unique<Stage>(dir_);
        const uint8_t red[3] = {0xFF, 0, 0}, green[3] = {0, 0xFF, 0};
        WriteTarga(dir_ / "DATA/S15/IMAGE/under.tga", 300, 225, red);
        WriteTarga(dir_ / "DATA/S15/IMAGE/over.tga", 200, 225, green);
        const float eye[4] = {0, 10, -40, 1};
        ASSERT_TRUE(stage_->Start("hall", eye));
        game_ = gApplication ? gApplication->GetGame() : nullptr;
        ASSERT_NE(game_, nullptr);
        // A red picture at (100, 75)-(400, 300) and a green one over its right part and
        // beyond, at (300, 150)-(500, 375); both full-redraw pictures (flag word 9). The
        // edges lie where the screen's clip coordinates are exact.
        const struct {
            int object;
            const char* file;
            int x, y, layer;
        } pictures[] = {{kUnder, "under.tga", 100, 75, 10}, {kOver, "over.tga", 300, 150, 20}};
        for (const auto& p : pictures) {
            ASSERT_EQ(game_->AddObj(p.object, 0), 1);
            ASSERT_EQ(game_->ObjAddPre(p.object), 1);
            ASSERT_EQ(game_->ObjPreAddImg(p.object, 0, p.file, 9, p.x, p.y, p.layer, kLocation, kLocation), 1);
            ASSERT_EQ(game_->ObjPreSho(p.object, 0), 1);
        }
        stage_->RunFrames(4);
    }
    void TearDown() override {
        stage_->Stop();
        stage_.reset();
        TempGameFolder::TearDown();
    }
    Frame Next() {
        stage_->RunFrames(1);
        return stage_->Presented();
    }
    std::unique_ptr<Stage> stage_;
    aGame* game_ = nullptr;
};

uint32_t At(const Frame& f, int x, int y) { return f[size_t(y) * kWidth + size_t(x)]; }

// The pixels of the frame that differ from what a function says.
template <class Want>
int Wrong(const Frame& f, Want want, std::string* first) {
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (At(f, x, y) != want(x, y) && wrong++ == 0 && first)
                *first = std::to_string(x) + ", " + std::to_string(y);
    return wrong;
}

uint32_t Red(int x, int y) { return x >= 100 && x < 400 && y >= 75 && y < 300 ? kRed : kHall; }
uint32_t Green(int x, int y) { return x >= 300 && x < 500 && y >= 150 && y < 375 ? kGreen : 0; }

TEST_F(PagePicture, AHiddenPictureLeavesItsPlaceToTheBackgroundAndThePictureUnderItInTheNextFrame) {
    const Frame before = stage_->Presented();
    ASSERT_EQ(before.size(), size_t(kWidth) * kHeight);
    std::string first;
    EXPECT_EQ(Wrong(before, [](int x, int y) { return Green(x, y) ? Green(x, y) : Red(x, y); }, &first), 0)
        << "both pictures shown; first wrong pixel at " << first;

    ASSERT_EQ(game_->ObjPreHid(kOver, 0), 1);
    const Frame after = Next();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(Wrong(after, Red, &first), 0) << "the green picture hidden; first wrong pixel at " << first;
    EXPECT_EQ(At(after, 350, 250), kRed) << "the red picture under it";
    EXPECT_EQ(At(after, 450, 350), kHall) << "the background beside the red picture";

    ASSERT_EQ(game_->ObjPreHid(kUnder, 0), 1);
    const Frame empty = Next();
    EXPECT_EQ(Wrong(empty, [](int, int) { return kHall; }, &first), 0) << "no picture; first wrong pixel at " << first;

    ASSERT_EQ(game_->ObjPreSho(kOver, 0), 1);
    stage_->RunFrames(2);
    EXPECT_EQ(Wrong(stage_->Presented(), [](int x, int y) { return Green(x, y) ? Green(x, y) : kHall; }, &first), 0)
        << "shown again; first wrong pixel at " << first;
}

TEST_F(PagePicture, AMovedPictureLeavesItsOldPlaceToTheBackground) {
    ASSERT_EQ(game_->ObjPreSetImgPos(kOver, 0, 550, 375), 1);
    aVisualObject* over = game_->GetVisObjPtr(kOver, 0, 0);
    ASSERT_NE(over, nullptr);
    // The move alone asks for no redraw: the image's change does, as the scripts call it.
    static_cast<aVisualObjectImage*>(over)->SetChanged();
    const Frame f = Next();
    ASSERT_EQ(f.size(), size_t(kWidth) * kHeight);
    std::string first;
    const auto moved = [](int x, int y) { return x >= 550 && x < 750 && y >= 375 ? kGreen : Red(x, y); };
    EXPECT_EQ(Wrong(f, moved, &first), 0) << "first wrong pixel at " << first;
}

TEST_F(PagePicture, OnlyTheHiddenPicturesPlaceOfTheBackgroundIsDrawnAgain) {
    // The background's picture turned white after it was drawn: what of it is drawn again
    // shows white.
    aImage* hall = stage_->location->GetBgr()->GetImage();
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(hall->pixels);
    for (int y = 0; y < hall->height; ++y)
        std::memset(static_cast<uint8_t*>(hall->pixels) + size_t(y) * size_t(hall->rowSize), 0xFF,
                    size_t(hall->width) * size_t(hall->bytesPerPixel));
    ASSERT_EQ(game_->ObjPreHid(kOver, 0), 1);
    const Frame f = Next();
    ASSERT_EQ(f.size(), size_t(kWidth) * kHeight);
    std::string first;
    // The hidden picture's place beside the red one shows the white background; a pixel's ring
    // round it may too; elsewhere the background stays as first drawn.
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool ring = x >= 299 && x < 501 && y >= 149 && y < 376 && !Green(x, y);
            const uint32_t want = Red(x, y) == kRed ? kRed : Green(x, y) ? 0xFFFFFFu : kHall;
            const uint32_t p = At(f, x, y);
            if (p != want && !(ring && p == 0xFFFFFFu) && wrong++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first;
}

}  // namespace
