// The frame-animation visual: its frame images, stepping by the world's clock, the caret that
// runs while the world is stopped, and its saved record.
#include <gtest/gtest.h>

#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/path.h"

namespace {

// Checks the frame animation from set-up through stepping to its saved record. Frames are numbered
// from 1 on the visual, while its control counts from 0, so currentFrame 2 goes with current 1.
// Make builds the visuals, Start and Update drive them with times given by the test, and LoadSave
// writes with mode 2 and reads with mode 1.
class AnimationVisualTest : public SpineTest {
protected:
    // Expects InitFrames to return 1 for a start frame from 1 to the frame count and 0 otherwise;
    // the visual is returned in both cases. EXPECT is used because ASSERT cannot leave a function
    // that returns a value.
    std::unique_ptr<aVisualObjectAni> Make(int id, int frames, int start) {
        auto a = std::make_unique<aVisualObjectAni>();
        EXPECT_EQ(a->Init(id, "door", 21, 2, 101, 40), 1);
        EXPECT_EQ(a->InitFrames(7, 8, 2, 4, frames, 10.0f, 4, start), start >= 1 && start <= frames ? 1 : 0);
        return a;
    }
};

TEST_F(AnimationVisualTest, FrameImagesAreNumberedAndPlaced) {
    auto a = Make(5, 4, 2);
    ASSERT_EQ(a->FrameCount(), 4);
    for (int i = 1; i <= 4; ++i) {
        aVisualObjectImage* f = a->GetFrame(i);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->frameNumber, i);
        EXPECT_EQ(f->imageType, 2);
        EXPECT_EQ(f->x, 7);
        EXPECT_EQ(f->y, 8);
        EXPECT_EQ(f->allocated, 0);  // loaded only when drawn
    }
    EXPECT_EQ(a->currentImage, a->GetFrame(2));
    EXPECT_EQ(a->GetControl()->ownerId, 5);
    // Moving the visual has to move its frame images as well, including those not current.
    a->SetPos(30, 40);
    EXPECT_EQ(a->GetFrame(3)->x, 30);
    EXPECT_EQ(a->y, 40);
    // A start frame outside the frames fails the set-up.
    Make(6, 3, 4);
}

TEST_F(AnimationVisualTest, StepsWhileTheWorldRunsTheCaretAlways) {
    auto door = Make(5, 4, 1);
    // The id alone makes this visual run while the world is paused; its frames are set up like the
    // door's.
    auto caret = Make(aVisualObjectAni::kAlwaysRunningId, 4, 1);
    door->Start(0);
    caret->Start(0);
    door->Update(0), caret->Update(0);
    EXPECT_TRUE(door->Update(150));
    EXPECT_EQ(door->currentFrame, 2);
    app->PauseWorld();
    // The time since the last step would be enough for another frame, so only the pause holds the
    // door back.
    EXPECT_FALSE(door->Update(300));
    EXPECT_EQ(door->currentFrame, 2);
    caret->Update(150);
    EXPECT_TRUE(caret->Update(300));
    EXPECT_EQ(caret->currentFrame, 3);
    app->ResumeWorld();
    // Stopped after the world resumes, so that the refusal below comes from Stop and not from the
    // pause.
    door->Stop();
    EXPECT_FALSE(door->Update(900));
}

TEST_F(AnimationVisualTest, SavedRecordIsBaseControlAndFrames) {
    auto a = Make(5, 4, 1);
    a->Start(0);
    a->Update(0);
    a->Update(150);
    {
        // The inner scope closes the file before its bytes are read.
        aFileIo f;
        ASSERT_TRUE(f.Open("ani.sav", GENERIC_WRITE));
        ASSERT_TRUE(a->LoadSave(&f, 2, 1000));
    }
    // Base 52 + name record (4 + "door" + 1) + control 120 + 8.
    EXPECT_EQ(ReadBytes("ani.sav").size(), size_t(52 + 4 + 5 + 120 + 8));
    auto b = Make(5, 4, 1);
    aFileIo f;
    ASSERT_TRUE(f.Open("ani.sav", GENERIC_READ));
    ASSERT_TRUE(b->LoadSave(&f, 1, 5000));
    EXPECT_EQ(b->currentFrame, 2);
    EXPECT_EQ(b->GetControl()->current, 1);
    // Times are saved relative to the clock: the last step was at 150 and the save at 1000, an age
    // of 850. Read at 5000, the step is set to 4150, so the animation continues where it was.
    EXPECT_EQ(b->GetControl()->lastStep, 5000u - (1000u - 150u));
    aVisualObjectAni none;
    EXPECT_FALSE(none.LoadSave(&f, 1, 0));  // no control
}

TEST_F(AnimationVisualTest, AControlRecordThatDoesNotFitTheFramesIsRefused) {
    auto a = Make(5, 4, 2);
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("ani.sav", GENERIC_WRITE));
        ASSERT_TRUE(a->LoadSave(&f, 2, 1000));
    }
    const std::vector<uint8_t> good = ReadBytes("ani.sav");
    // 52 + 4 + 5 = 61; the offsets in the cases count from there.
    constexpr size_t kControl = 52 + 4 + 5;  // after the base part and the name
    struct Case {
        const char* what;
        size_t offset;  // in the control record
        int32_t value;
    };
    // Five is a plausible count but not this visual's four, so the count must match exactly. Index
    // 4 is already past the last of four frames.
    const Case cases[] = {{"frames of another animation", 0, 5},
                          {"two billion frames", 0, 0x7fffffff},
                          {"no frames", 0, 0},
                          {"a current frame past the last", 28, 4},
                          {"a negative current frame", 28, -2000000000},
                          {"a first frame past the last", 8, 4}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Writes the value low byte first: 5 becomes 05 00 00 00. The cast to unsigned keeps the
        // shift well defined for negative values.
        for (int i = 0; i < 4; ++i) bytes[kControl + c.offset + i] = uint8_t(uint32_t(c.value) >> (8 * i));
        WriteBytes("bad.sav", bytes);
        platform::ClearPathCache();
        auto b = Make(5, 4, 2);
        aFileIo f;
        ASSERT_TRUE(f.Open("bad.sav", GENERIC_READ)) << c.what;
        EXPECT_FALSE(b->LoadSave(&f, 1, 5000)) << c.what;
        f.Close();
        EXPECT_EQ(b->GetControl()->frameCount, 4) << c.what;
        // The start frame 2 is index 1, so a partly applied record would show here.
        EXPECT_EQ(b->GetControl()->current, 1) << c.what << ": the control is left as it was";
    }
}

}  // namespace
