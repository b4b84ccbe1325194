// A location smaller than the screen, drawn by the whole frame on the software 3D device with
// the presented picture read back: its background and its 2D images land inside its rectangle
// only, also when an effect drawn between them re-applies the viewport (and puts it back).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <sstream>

#include "effect_stage.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/proj/ekglEngine.h"

namespace {

using namespace effectstage;

constexpr int kLeft = 200, kTop = 150, kRight = 600, kBottom = 450;  // the location's rectangle
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;
constexpr uint32_t kHall = uint32_t(kBackground[0] << 16 | kBackground[1] << 8 | kBackground[2]);

using Maker = std::function<std::unique_ptr<aVisObjFXParams>()>;

class LocationArea : public TempGameFolder {
protected:
    void SetUp() override {
        TempGameFolder::SetUp();
        stage_ = std::make_unique<Stage>(dir_);
        const uint8_t red[3] = {0xFF, 0, 0}, green[3] = {0, 0xFF, 0};
        WriteTarga(dir_ / "DATA/S15/IMAGE/left.tga", 300, 600, red);
        WriteTarga(dir_ / "DATA/S15/IMAGE/corner.tga", 300, 300, green);
    }
    void TearDown() override {
        stage_.reset();
        TempGameFolder::TearDown();
    }

    // The location at its rectangle with a red image drawn before the effects (layer 0) and a
    // green one drawn after them (a layer above theirs), the effect from `make` between them.
    // With `blit` the location's own coordinates start at its rectangle's corner, and the
    // images are placed there so that the screen shows the same. Without `images` only the
    // effect is drawn; with `fullScreen` the location covers the screen.
    Frame Draw(const Maker& make, bool blit, bool images = true, bool fullScreen = false) {
        const int dx = blit ? kLeft : 0, dy = blit ? kTop : 0;
        const float eye[4] = {0, 10, -40, 1};
        const int area[4] = {kLeft, kTop, kRight - kLeft, kBottom - kTop};
        if (!stage_->Start("hall", eye, fullScreen ? nullptr : area)) {
            ADD_FAILURE() << "the game did not start";
            return {};
        }
        stage_->location->blitFlag = blit ? 1 : 0;
        aGame* game = gApplication ? gApplication->GetGame() : nullptr;
        if (!game) {
            ADD_FAILURE() << "no game";
            return {};
        }
        constexpr int kLocation = 150100;
        if (make) stage_->Add(make());
        struct Picture {
            int object;
            const char* file;
            int x, y, layer;
        } const pictures[] = {{155001, "left.tga", 100 - dx, -dy, 0}, {155002, "corner.tga", 400 - dx, 300 - dy, 1000}};
        for (const Picture& p : pictures) {
            if (!images) break;
            EXPECT_EQ(game->AddObj(p.object, 0), 1);
            EXPECT_EQ(game->ObjAddPre(p.object), 1);
            EXPECT_EQ(game->ObjPreAddImg(p.object, 0, p.file, 1, p.x, p.y, p.layer, kLocation, kLocation), 1) << p.file;
            EXPECT_EQ(game->ObjPreSho(p.object, 0), 1);
        }
        stage_->RunFrames(4);
        Frame f = stage_->Presented();
        stage_->Stop();
        return f;
    }

    // The location at `area` (x, y, width, height) with one red picture of w x h at (px, py)
    // of the screen; the frame presented.
    Frame DrawPicture(const int area[4], int px, int py, int w, int h) {
        const std::string file = "red" + std::to_string(w) + "x" + std::to_string(h) + ".tga";
        const uint8_t red[3] = {0xFF, 0, 0};
        WriteTarga(dir_ / "DATA/S15/IMAGE" / file, w, h, red);
        const float eye[4] = {0, 10, -40, 1};
        if (!stage_->Start("hall", eye, area)) {
            ADD_FAILURE() << "the game did not start";
            return {};
        }
        aGame* game = gApplication ? gApplication->GetGame() : nullptr;
        if (!game) {
            ADD_FAILURE() << "no game";
            return {};
        }
        constexpr int kLocation = 150100, kObject = 155003;
        EXPECT_EQ(game->AddObj(kObject, 0), 1);
        EXPECT_EQ(game->ObjAddPre(kObject), 1);
        EXPECT_EQ(game->ObjPreAddImg(kObject, 0, file.c_str(), 1, px, py, 0, kLocation, kLocation), 1) << file;
        EXPECT_EQ(game->ObjPreSho(kObject, 0), 1);
        stage_->RunFrames(4);
        Frame f = stage_->Presented();
        stage_->Stop();
        return f;
    }

private:
    std::unique_ptr<Stage> stage_;
};

// What the screen shows at a pixel: black outside the location; inside it the red image over
// x 100..400, the green one over x 400..700 and y 300..600, else the background.
uint32_t Expected(int x, int y) {
    if (x < kLeft || x >= kRight || y < kTop || y >= kBottom) return 0;
    if (x >= 400 && y >= 300) return kGreen;
    if (x >= 100 && x < 400) return kRed;
    return kHall;
}

}  // namespace

TEST_F(LocationArea, BackgroundAndImagesLandInsideTheLocationAlsoAfterAnEffectReappliesTheViewport) {
    struct Case {
        const char* what;
        Maker make;
        bool blit;
    };
    const Case cases[] = {
        {"no effect", nullptr, false},
        {"flame particles between the images", Flame, false},
        {"fog between the images", Fog, false},
        {"own coordinates from the rectangle's corner", nullptr, true},
        {"own coordinates from the rectangle's corner, flame between", Flame, true},
    };
    for (const Case& c : cases) {
        const Frame f = Draw(c.make, c.blit);
        ASSERT_EQ(f.size(), size_t(kWidth) * kHeight) << c.what;
        int outside = 0, firstX = -1, firstY = -1, wrongLast = 0, wrongBefore = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = f[size_t(y) * kWidth + size_t(x)], want = Expected(x, y);
                if (want == 0) {
                    if (p != 0 && outside++ == 0) firstX = x, firstY = y;
                } else if (p != want) {
                    ++(want == kGreen ? wrongLast : wrongBefore);
                }
            }
        EXPECT_EQ(outside, 0) << c.what << ": first drawn outside at " << firstX << ", " << firstY;
        EXPECT_EQ(wrongLast, 0) << c.what << ": the image drawn after the effect";
        // An effect may cover what was drawn before it, inside the location.
        if (!c.make) {
            EXPECT_EQ(wrongBefore, 0) << c.what;
        }
    }
}

TEST_F(LocationArea, AnEffectInTheLocationShowsThereWhatItShowsOnTheFullScreen) {
    // The effects draw in clip coordinates over the whole port: through a smaller location the
    // same pixels appear inside its rectangle, and none outside.
    const struct {
        const char* what;
        Maker make;
    } cases[] = {{"flame particles", Flame}, {"fog", Fog}};
    for (const auto& c : cases) {
        const Frame full = Draw(c.make, false, false, true);
        const Frame part = Draw(c.make, false, false, false);
        ASSERT_EQ(full.size(), size_t(kWidth) * kHeight) << c.what;
        ASSERT_EQ(part.size(), full.size()) << c.what;
        int lit = 0, differ = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = size_t(y) * kWidth + size_t(x);
                if (Expected(x, y) == 0) {
                    outside += part[i] != 0;
                    continue;
                }
                lit += full[i] != kHall;
                differ += part[i] != full[i];
            }
        EXPECT_GT(lit, 500) << c.what << ": the effect shows inside the rectangle";
        EXPECT_EQ(differ, 0) << c.what;
        EXPECT_EQ(outside, 0) << c.what;
    }
}

// A location and a picture (cut into tiles of 256 pixels) placed at whole pixels land exactly
// there: the port area clips at the location's own rows and columns, and every tile, the first
// and last rows and columns included, covers exactly its part of the picture (a top at 350 of
// 600 no longer starts on row 349, a bottom at 500 no longer loses row 499).
TEST_F(LocationArea, ALocationAndATiledPictureAtWholePixelsLandExactlyThere) {
    struct Case {
        int area[4];          // the location: x, y, width, height
        int x, y, w, h;       // the picture on the screen
    } const cases[] = {
        {{200, 350, 400, 150}, 200, 350, 400, 150},  // the picture fills the location
        {{0, 0, 800, 600}, 121, 350, 520, 150},
        {{13, 299, 700, 201}, 13, 299, 600, 201},
        {{637, 71, 163, 529}, 637, 71, 163, 529},
        {{1, 1, 799, 599}, 350, 451, 313, 149},
        {{100, 100, 600, 400}, 50, 50, 700, 500},     // the location cuts the picture
        {{100, 200, 399, 305}, 100, 200, 399, 305},   // right at 499, bottom at 505
        {{9, 20, 80, 43}, 9, 20, 80, 43},
        {{0, 0, 800, 600}, 212, 117, 262, 389},
        {{0, 0, 800, 600}, 1, 9, 420, 496},
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        what << "location " << c.area[0] << "," << c.area[1] << " " << c.area[2] << "x" << c.area[3] << ", picture "
             << c.x << "," << c.y << " " << c.w << "x" << c.h;
        SCOPED_TRACE(what.str());
        const Frame f = DrawPicture(c.area, c.x, c.y, c.w, c.h);
        ASSERT_EQ(f.size(), size_t(kWidth) * kHeight);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inLocation = x >= c.area[0] && x < c.area[0] + c.area[2] && y >= c.area[1] &&
                                        y < c.area[1] + c.area[3];
                const bool inPicture = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const uint32_t want = !inLocation ? 0 : inPicture ? kRed : kHall;
                const uint32_t got = f[size_t(y) * kWidth + size_t(x)];
                if (got != want && wrong++ < 8) ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << got;
            }
        EXPECT_EQ(wrong, 0);
    }
}
