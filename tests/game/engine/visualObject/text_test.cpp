// The text visual (GDI text on the back surface) and the text image visual (a line rendered
// with an image-coded font).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/base/aFontHandler.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/aVisualObjectText.h"
#include "game/engine/visualObject/aVisualObjectTextImage.h"
#include "game/engine/image/aImg.h"
#include "game/engine/visualObject/text_driver.h"

namespace {

// The device-call record goes in after the spine is up and comes out before it goes down, so a
// test starts with an empty record. The driver behind it is one static object for the whole
// program: its port size and its counters carry over from test to test, so a test must put a
// changed size back and compare counters rather than expect fixed values.
class TextVisualTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        // Called for its side effect: the first call registers the driver, and that comes before
        // the device is made below.
        TheTextDriver();
        context = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc{});
        DcRecord::Install();
    }
    void TearDown() override {
        DcRecord::Remove();
        context.reset();
        SpineTest::TearDown();
    }
    // The text is measured inside SetText, with whatever font is set at that moment. A visual from
    // here has no font yet, so a test that needs a measured width sets a font and then calls
    // SetText again.
    std::unique_ptr<aVisualObjectText> Text(int x, int y, const char* text) {
        auto v = std::make_unique<aVisualObjectText>();
        EXPECT_EQ(v->Init(0, 2, 101, 10), 1);
        v->x = x, v->y = y;
        v->SetText(text);
        return v;
    }
    std::unique_ptr<CeKGLDevice> context;
};

// The design screen is 800 x 600: x becomes x * width / 800 and y becomes y * height / 600, cut to
// whole pixels. On 1024 x 768, 400 gives 400 * 1024 / 800 = 512 and 300 gives 384. The origin is
// added as well: 10 + 5 = 15 and 20 + 5 = 25 at scale one.
TEST_F(TextVisualTest, PositionIsScaledFromTheDesignScreenToTheSurface) {
    struct Case {
        int surfaceWidth, surfaceHeight, x, y, originX, originY;
        const char* call;
    };
    const Case cases[] = {
        {1024, 768, 400, 300, 0, 0, "text 512,384 Hi"},
        {800, 600, 10, 20, 5, 5, "text 15,25 Hi"},
        {640, 480, 400, 300, 0, 0, "text 320,240 Hi"},
        {1024, 768, 1, 1, 0, 0, "text 1,1 Hi"},  // 1.28 truncated
    };
    for (const Case& c : cases) {
        TheTextDriver().width = c.surfaceWidth, TheTextDriver().height = c.surfaceHeight;
        auto v = Text(c.x, c.y, "Hi");
        v->originX = c.originX, v->originY = c.originY;
        DcRecord::Calls().clear();
        EXPECT_EQ(v->Render(context.get()), 1);
        ASSERT_FALSE(DcRecord::Calls().empty());
        EXPECT_EQ(DcRecord::Calls().back(), c.call);
    }
    TheTextDriver().width = 1024, TheTextDriver().height = 768;
    // The counters run over the whole program, so it is their equality that matters: a device
    // context taken and not given back would leave them apart.
    EXPECT_EQ(TheTextDriver().contexts, TheTextDriver().released);
}

// A colour is packed as r + g * 256 + b * 65536, so 48, 32, 16 gives 48 + 8192 + 1048576 =
// 1056816. Only three times -1 means a transparent background, and then no background colour is
// set. The lists are compared whole, so the order of mode, background and text colour counts too.
TEST_F(TextVisualTest, BackgroundColours) {
    struct Case {
        int r, g, b;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {-1, -1, -1, {"mode transparent", "colour 1056816"}},
        {10, 20, 30, {"mode opaque", "back " + std::to_string(10 + 20 * 256 + 30 * 65536), "colour 1056816"}},
        {-1, 0, 0, {"mode opaque", "back 255", "colour 1056816"}},  // one -1 is its low byte
    };
    for (const Case& c : cases) {
        auto v = Text(0, 0, "x");
        v->SetColor(48, 32, 16);  // 1056816
        v->SetBkColor(c.r, c.g, c.b);
        DcRecord::Calls().clear();
        v->Render(context.get());
        std::vector<std::string> calls = DcRecord::Calls();
        calls.pop_back();  // the text itself
        EXPECT_EQ(calls, c.calls) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(TextVisualTest, FontsAndMeasuring) {
    aFontHandler* fonts = app->GetFontHandler();
    ASSERT_TRUE(fonts->Add(1000001, "Arial", 14, 1, 0, 0, 0, -1));
    ASSERT_TRUE(fonts->Add(1000002, "Arial", 40, 1, 0, 0, 0, -1));
    auto v = Text(0, 0, "");
    v->SetFont(1000001);
    v->SetText("Hello world");
    // This width belongs to the first font and is the yardstick for both later comparisons.
    const int small = v->GetTextWidth();
    EXPECT_GT(small, 0);
    v->SetFont(1000002);
    EXPECT_EQ(v->GetTextWidth(), small);  // not measured again until the next SetText
    v->SetText("Hello world");
    EXPECT_GT(v->GetTextWidth(), small);
    DcRecord::Calls().clear();
    v->Render(context.get());
    // One selection per drawing: the former font is not selected again through the recorded call.
    EXPECT_EQ(std::count(DcRecord::Calls().begin(), DcRecord::Calls().end(), "font"), 1);
    // An unknown font draws with the surface's own font.
    v->SetFont(1000099);
    DcRecord::Calls().clear();
    v->Render(context.get());
    EXPECT_EQ(std::count(DcRecord::Calls().begin(), DcRecord::Calls().end(), "font"), 0);
    EXPECT_EQ(DcRecord::Calls().back(), "text 0,0 Hello world");
    // Hidden or inactive: nothing drawn.
    v->shown = 0;
    DcRecord::Calls().clear();
    EXPECT_EQ(v->Render(context.get()), 0);
    // Shown again first, so that the next zero comes from SetInactive alone. The record is not
    // cleared in between, and the check for emptiness covers both drawings.
    v->shown = 1;
    v->SetInactive();
    EXPECT_EQ(v->Render(context.get()), 0);
    EXPECT_TRUE(DcRecord::Calls().empty());
    // A text visual saves nothing.
    EXPECT_TRUE(v->LoadSave(nullptr, 2, 0));
}

TEST_F(TextVisualTest, TextImageNumbersAndRendering) {
    aVisualObjectTextImage t;
    ASSERT_EQ(t.Init(21, 2, 101, 10), 1);
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // At most six decimals are written, so asking for 7 gives the same as 6. With none, 2.5
    // becomes 2 and not 3, and no point is left behind.
    const Case cases[] = {{2.5f, 1, "2.5"}, {2.5f, 3, "2.500"}, {2.5f, 7, "2.500000"}, {2.5f, 0, "2"}, {-1.25f, 2, "-1.25"}};
    for (const Case& c : cases) {
        t.SetFloat(c.value, c.decimals);
        EXPECT_STREQ(t.GetText(), c.text) << c.decimals;
    }
    aFontHandler* fonts = app->GetFontHandler();
    ASSERT_TRUE(fonts->Add(1000001, "Arial", 14, 1, 0, 0, 0, -1));
    ASSERT_TRUE(fonts->AddImageFont(1000005, 24, -1));
    // A GDI font cannot render a text image: nothing is drawn, and nothing breaks.
    t.SetFont(1000001);
    t.SetText("Score");
    // Read just before the drawing because earlier tests have already raised the counter.
    const int draws = TheTextDriver().draws;
    EXPECT_EQ(t.Render(context.get()), 1);
    EXPECT_EQ(TheTextDriver().draws, draws);
    EXPECT_TRUE(!t.Picture() || !t.Picture()->GetImage());
    // The image font renders an 800 x line-height image; a new text frees it at once.
    t.SetFont(1000005);
    // The picture is made by Render, from the text and font set by then. Its height of 24 is the
    // one given to AddImageFont.
    t.Render(context.get());
    ASSERT_TRUE(t.Picture() && t.Picture()->GetImage());
    EXPECT_EQ(t.Picture()->GetImage()->width, 800);
    EXPECT_EQ(t.Picture()->GetImage()->height, 24);
    EXPECT_GT(t.GetTextWidth(), 0);
    t.SetText("Other");
    // The picture object itself stays and only its image goes, which is why Picture() can still be
    // called through here.
    EXPECT_EQ(t.Picture()->GetImage(), nullptr);
    EXPECT_EQ(t.allocated, 0);
}

TEST_F(TextVisualTest, TextImageSavedRecord) {
    aVisualObjectTextImage t;
    t.Init(21, 2, 101, 10);
    t.SetFont(1000006);
    t.SetText("Saved text");
    t.x = 12;
    {
        // The block ends the writing file object before the same name is opened for reading. The
        // second argument of LoadSave picks the direction: 2 writes, 1 reads.
        aFileIo f;
        ASSERT_TRUE(f.Open("ti.sav", GENERIC_WRITE));
        ASSERT_TRUE(t.LoadSave(&f, 2, 0));
    }
    aVisualObjectTextImage u;
    u.Init(21, 2, 101, 10);
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("ti.sav", GENERIC_READ));
        ASSERT_TRUE(u.LoadSave(&f, 1, 0));
    }
    EXPECT_STREQ(u.GetText(), "Saved text");
    EXPECT_EQ(u.fontId, 1000006);
    EXPECT_EQ(u.x, 12);
    // Cut short: the read fails.
    std::vector<uint8_t> bytes = ReadBytes("ti.sav");
    // One missing byte is enough, so the record is read to its very end and a short last read is
    // reported.
    bytes.pop_back();
    WriteBytes("short.sav", bytes);
    aFileIo f;
    ASSERT_TRUE(f.Open("short.sav", GENERIC_READ));
    EXPECT_FALSE(u.LoadSave(&f, 1, 0));
}

}  // namespace
