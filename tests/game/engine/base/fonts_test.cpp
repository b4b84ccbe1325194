// GDI fonts, image-coded fonts, the font handler and the text record's measuring.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aFontHandler.h"
#include "game/engine/base/aFontImageCode.h"
#include "game/engine/base/aFontNormal.h"
#include "game/engine/base/aRenderedFont.h"
#include "game/engine/base/aText.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/path.h"
#include "platform/kernel/time.h"
#include "tests/platform/ddraw/surface_helpers.h"

namespace {

// ---- GDI fonts ----

TEST(GdiFont, DescriptionFromFlags) {
    struct Case { int weight, underline, italic, strike, charset; LONG wantWeight; BYTE u, i, s, cs; };
    // Weight 1 gives normal and 0, 2 and 7 give bold. The underline, italic and strike flags
    // switch on only for 1; 0 and 2 both mean off. A charset of -1 becomes 0, and others keep
    // their low byte, so 0x1EE is stored as 0xEE.
    const Case cases[] = {
        {1, 2, 2, 2, 1, FW_NORMAL, 0, 0, 0, 1},   // as the game registers its font
        {0, 1, 1, 1, -1, FW_BOLD, 1, 1, 1, 0},
        {2, 0, 1, 0, 238, FW_BOLD, 0, 1, 0, 238},
        {7, 1, 0, 2, 0x1EE, FW_BOLD, 1, 0, 0, 0xEE},
    };
    for (const Case& c : cases) {
        aFontNormal f;
        ASSERT_TRUE(f.Init(1000001, "Arial", 14, c.weight, c.underline, c.italic, c.strike, c.charset));
        EXPECT_EQ(f.id, 1000001);
        EXPECT_EQ(f.kind, 1);
        EXPECT_EQ(f.description.lfWeight, c.wantWeight);
        EXPECT_EQ(f.description.lfHeight, 14);
        EXPECT_EQ(f.description.lfUnderline, c.u);
        EXPECT_EQ(f.description.lfItalic, c.i);
        EXPECT_EQ(f.description.lfStrikeOut, c.s);
        EXPECT_EQ(f.description.lfCharSet, c.cs);
        EXPECT_EQ(f.description.lfWidth, 0);
        EXPECT_EQ(f.description.lfQuality, 0);
        EXPECT_TRUE(f.IsReady());
    }
}

TEST(GdiFont, LongFaceNameIsCutToTheField) {
    aFontNormal f;
    // 40 characters exceed the 32 of lfFaceName, so 31 are kept and the last place holds the
    // terminator.
    const std::string face(40, 'X');
    f.Init(5, face.c_str(), 14, 1, 2, 2, 2, 1);
    EXPECT_EQ(std::strlen(f.description.lfFaceName), size_t(LF_FACESIZE - 1));
}

// Compares three results for one text: the font's own measure, GDI's measure on a surface's device
// context, and the box of pixels really drawn there.
TEST(GdiFont, MeasureIsWhatIsDrawn) {
    aFontNormal f;
    ASSERT_TRUE(f.Init(1000001, "Arial", 14, 1, 2, 2, 2, 1));
    const char* text = "Hello, World";
    const aFontSize size = f.GetTextExtent(text);
    EXPECT_GT(size.width, 40);
    EXPECT_EQ(size.height, 14);  // a positive height is the cell height
    EXPECT_EQ(f.GetTextWidth(text), size.width);
    EXPECT_EQ(f.GetTextHeight(text), size.height);
    EXPECT_LT(f.GetTextWidth("Hell"), size.width);

    ddtest::Ref<IDirectDraw7> dd(ddtest::MakeDirectDraw());
    ASSERT_NE(dd.get(), nullptr);
    ddtest::Ref<IDirectDrawSurface7> s(ddtest::MakeSurface(dd.get(), 200, 40, ddraw::PixelFormat::X8R8G8B8));
    ASSERT_NE(s.get(), nullptr);
    // The surface starts black, so a pixel with colour after drawing is ink.
    ddtest::WriteRaw(s.get(), [](DWORD, DWORD) { return 0u; });
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    // The device context would otherwise measure and draw with its default font, and the
    // comparison would say nothing about this one.
    SelectObject(dc, f.handle);
    SIZE onSurface{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &onSurface));
    // In opaque mode GDI would fill the text's background box, white by default, and the scan
    // would count that box as ink.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    ASSERT_TRUE(TextOutA(dc, 10, 5, text, int(std::strlen(text))));
    // DirectDraw keeps the surface locked while its device context is out, so it is released
    // before the pixels are read.
    s->ReleaseDC(dc);
    EXPECT_EQ(onSurface.cx, size.width);
    EXPECT_EQ(onSurface.cy, size.height);
    const std::vector<uint32_t> px = ddtest::ReadRaw(s.get());
    // The limits start inside out, so the first ink pixel replaces them all; right stays -1 when
    // nothing was drawn, which the assertion after the loop catches.
    int left = 999, right = -1, top = 999, bottom = -1;
    // The mask drops the top byte, which carries no colour in X8R8G8B8.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (px[size_t(y * 200 + x)] & 0xFFFFFF) {
                left = std::min(left, x); right = std::max(right, x);
                top = std::min(top, y); bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    // The ink lies within the measured box and fills most of its width.
    EXPECT_GE(left, 10);
    // The box ends at column 10 + width - 1; one column of overhang beyond it is allowed.
    EXPECT_LT(right, 10 + size.width + 1);
    EXPECT_GT(right - left, size.width * 3 / 4);
    EXPECT_GE(top, 5);
    EXPECT_LT(bottom, 5 + size.height);
}

// Before Init, with null text and after DeInit the size is (0, 0), so callers get a usable value
// and no failure to handle.
TEST(GdiFont, DeInitAndNullText) {
    aFontNormal f;
    EXPECT_FALSE(f.IsReady());
    EXPECT_EQ(f.GetTextExtent("abc").width, 0);  // no handle: reported, (0, 0)
    ASSERT_TRUE(f.Init(3, "Arial", 14, 1, 2, 2, 2, 1));
    const aFontSize none = f.GetTextExtent(nullptr);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    EXPECT_TRUE(f.DeInit());
    EXPECT_FALSE(f.IsReady());
    EXPECT_EQ(f.handle, nullptr);
    const aFontSize after = f.GetTextExtent("abc");
    EXPECT_EQ(after.width, 0);
    EXPECT_EQ(after.height, 0);
}

// ---- image-coded fonts ----

struct LineImage {
    // Each row has 800 words. For 24 rows that is 19200 words plus 1600 on each side, 22400 in
    // all. The image part starts as canary too, so call Clear before rendering or RightmostInk
    // counts the canary as ink.
    explicit LineImage(int rows) : rows(rows), words(size_t(800 * rows + 2 * kGuard), kCanary) {}
    static constexpr int kGuard = 1600;  // canary words before and after the image
    static constexpr uint32_t kCanary = 0xC0DEC0DEu;
    uint8_t* pixels() { return reinterpret_cast<uint8_t*>(words.data() + kGuard); }
    // Zeroes the image only; the guards must keep their canary for GuardsIntact to mean anything.
    void Clear() { std::fill(words.begin() + kGuard, words.end() - kGuard, 0u); }
    uint32_t At(int row, int col) const { return words[size_t(kGuard + row * 800 + col)]; }
    // Walks inwards from both ends at once and never looks at the image itself.
    bool GuardsIntact() const {
        for (int i = 0; i < kGuard; ++i)
            if (words[size_t(i)] != kCanary || words[words.size() - 1 - size_t(i)] != kCanary) return false;
        return true;
    }
    // Columns that any row of the image has written (non-zero).
    int RightmostInk() const {
        // Stays -1 for an image without ink, so the tests can tell that from ink in column 0.
        int right = -1;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 800; ++c)
                if (At(r, c)) right = std::max(right, c);
        return right;
    }
    int rows;
    std::vector<uint32_t> words;
};

TEST(ImageFont, MeasuresByTheAdvances) {
    struct Case { int32_t id, lineHeight, spacing; const char* text; int32_t width, height; };
    // Width is the sum of each character's advance plus the spacing. In set 1000005 an A advances
    // 9 pixels, so "AA" gives 2 * (9 - 1) = 16. In set 1000007 only the A of "Abc" has an advance,
    // 12, but all three characters take the spacing: 12 + 3 * 2 = 18.
    const Case cases[] = {
        {1000005, 24, -1, "AA", 16, 24},
        {1000005, 24, -1, "", 0, 24},
        {1000005, 24, -1, "\xA0", 0, 24},      // advance 1, spacing -1
        {1000006, 33, 0, "Abc", 19, 33},       // small letters have no glyph there
        {1000007, 21, 0, "Abc", 12, 21},
        {1000007, 21, 2, "Abc", 18, 21},       // the spacing counts for every character
        {1000006, 33, 0, "\xC1\xDF", 35, 33},  // codes above 127 with their own glyphs
        {1000008, 33, 0, "Abc", 0, 0},         // no glyph set of that id
    };
    for (const Case& c : cases) {
        aFontImageCode f;
        ASSERT_TRUE(f.Init(c.id, c.lineHeight, c.spacing));
        EXPECT_EQ(f.kind, 2);
        const aFontSize s = f.GetTextExtent(c.text);
        EXPECT_EQ(s.width, c.width) << c.id << " '" << c.text << "'";
        EXPECT_EQ(s.height, c.height) << c.id << " '" << c.text << "'";
        // Null text has no height either, while an empty text keeps the line height.
        EXPECT_EQ(f.GetTextExtent(nullptr).width, 0);
        EXPECT_EQ(f.GetTextExtent(nullptr).height, 0);
    }
}

TEST(ImageFont, RendersGlyphAfterGlyphAndStopsAt750) {
    aFontImageCode f;
    f.Init(1000005, 24, -1);
    LineImage img(24), ref(24);
    img.Clear();
    ref.Clear();
    ASSERT_TRUE(f.RenderImage("AA", img.pixels()));
    // The second A starts on the first one's last column.
    aRenderedFont::Glyph1000005(ref.pixels(), 3200, 'A');
    // The pen moved 9 - 1 = 8 pixels of 4 bytes each; 3200 is the row pitch, 800 * 4 bytes.
    aRenderedFont::Glyph1000005(ref.pixels() + 4 * 8, 3200, 'A');
    // Compares the guards along with the image, so a stray write fails here too.
    EXPECT_EQ(img.words, ref.words);

    // A long text stops once the pen reaches column 750; measuring still counts it whole.
    aFontImageCode w;
    w.Init(1000006, 33, 0);
    const std::string text(40, 'W');  // 25 pixels each
    LineImage line(33);
    line.Clear();
    ASSERT_TRUE(w.RenderImage(text.c_str(), line.pixels()));
    EXPECT_EQ(w.GetTextWidth(text.c_str()), 1000);
    // Glyphs start at columns 0, 25 and so on up to 725. After the 30th the pen stands at 750 and
    // drawing stops, so the last ink is in column 749, although the text measures 1000.
    EXPECT_EQ(line.RightmostInk(), 30 * 25 - 1);
    EXPECT_TRUE(line.GuardsIntact());

    // A text that is not cut ends where its measured width ends.
    LineImage shortLine(33);
    shortLine.Clear();
    ASSERT_TRUE(w.RenderImage("WAR", shortLine.pixels()));
    // The column counts from 0, hence the + 1. The match relies on this set's glyphs inking their
    // last column.
    EXPECT_EQ(shortLine.RightmostInk() + 1, w.GetTextWidth("WAR"));
}

TEST(ImageFont, RefusesMissingTextOrPixelsAndIgnoresUnknownSets) {
    aFontImageCode f;
    f.Init(1000006, 33, 0);
    LineImage img(33);
    img.Clear();
    EXPECT_FALSE(f.RenderImage(nullptr, img.pixels()));
    EXPECT_FALSE(f.RenderImage("A", nullptr));
    // An empty text, like an unknown set below, counts as success with nothing drawn; only null
    // arguments are refused.
    EXPECT_TRUE(f.RenderImage("", img.pixels()));
    EXPECT_EQ(img.RightmostInk(), -1);
    aFontImageCode unknown;
    unknown.Init(42, 33, 0);
    EXPECT_TRUE(unknown.RenderImage("ABC", img.pixels()));
    EXPECT_EQ(img.RightmostInk(), -1);
    EXPECT_TRUE(f.DeInit());
    EXPECT_FALSE(f.IsReady());
    EXPECT_EQ(f.lineHeight, 0);
    EXPECT_EQ(f.spacing, 0);
}

TEST(ImageFont, WritesStayInsideTheLineImage) {
    // A pen moved left of column 0 by negative spacing, and a line image shorter than the glyph
    // set's rows: glyphs are clipped to the image, the words around it keep their canary.
    struct Case { int32_t id, lineHeight, spacing; const char* text; };
    // Codes 1 to 3 have no advance in set 1000005, so spacing alone moves the pen: to -3 before
    // the A in the first case, to -10 before the W in the second. The last two images have 10 and
    // 5 rows for sets of 33 and 21. The first literal is split because "\x03A" would be read as
    // one hex escape.
    const Case cases[] = {
        {1000005, 24, -1, "\x01\x02\x03" "A"},
        {1000005, 24, -5, "\x01\x01WW"},
        {1000006, 10, 0, "AQ"},
        {1000007, 5, -3, "\x01JJ"},
    };
    for (const Case& c : cases) {
        aFontImageCode f;
        f.Init(c.id, c.lineHeight, c.spacing);
        LineImage img(c.lineHeight);
        img.Clear();
        ASSERT_TRUE(f.RenderImage(c.text, img.pixels()));
        EXPECT_TRUE(img.GuardsIntact()) << c.id << " " << c.lineHeight;
        // Intact guards alone would also pass if nothing were drawn, so some ink has to remain
        // after clipping.
        EXPECT_GE(img.RightmostInk(), 0) << c.id;
    }
}

// ---- the font handler ----

struct SleepLog {
    // Static because the sleep hook is a plain function without an object to write to; the log
    // therefore outlives each test and has to be cleared.
    static inline std::vector<DWORD> calls;
    static void Record(DWORD ms) { calls.push_back(ms); }
};

class FontHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SleepLog::calls.clear();
        // The hook replaces real waiting, so the tests run at once and can check the requested
        // times.
        platform::testing::SetSleep(SleepLog::Record);
    }
    void TearDown() override { platform::testing::SetSleep(nullptr); }
};

TEST_F(FontHandlerTest, RegistersAndFindsFontsById) {
    aFontHandler h;
    EXPECT_EQ(h.Init(), 1);
    ASSERT_TRUE(h.Add(1000001, "Arial", 14, 1, 2, 2, 2, 1));
    ASSERT_TRUE(h.AddImageFont(1000006, 33, 0));
    ASSERT_TRUE(h.AddImageFont(1000007, 21, 0));
    ASSERT_TRUE(h.AddImageFont(1000005, 24, -1));
    // Duplicates fail whatever the kinds; the first font stays.
    EXPECT_FALSE(h.AddImageFont(1000001, 24, 0));
    EXPECT_FALSE(h.Add(1000006, "Arial", 14, 1, 2, 2, 2, 1));
    EXPECT_EQ(h.fonts->GetTop(), 4);
    EXPECT_EQ(h.GetFontPtr(1000001)->kind, 1);
    EXPECT_EQ(h.GetFontPtr(1000006)->kind, 2);
    // Indexes count from 0, so 3 is the fourth font added.
    EXPECT_EQ(h.fonts->Get(3)->id, 1000005);  // kept in the order of adding
    EXPECT_EQ(h.GetFontPtr(99), nullptr);

    EXPECT_NE(h.GetFontHandler(1000001), nullptr);
    EXPECT_EQ(h.GetFontHandler(1000006), nullptr);  // not a GDI font
    EXPECT_EQ(h.GetFontHandler(99), nullptr);

    const aFontSize gdi = h.GetTextSize(1000001, "Hello");
    EXPECT_GT(gdi.width, 0);
    EXPECT_EQ(gdi.height, 14);
    const aFontSize image = h.GetTextSize(1000005, "AA");
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 24);
    const aFontSize missing = h.GetTextSize(99, "Hello");
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);

    LineImage img(33);
    img.Clear();
    EXPECT_FALSE(h.RenderImage(1000001, "A", img.pixels()));  // a GDI font draws nothing here
    EXPECT_FALSE(h.RenderImage(99, "A", img.pixels()));
    EXPECT_EQ(img.RightmostInk(), -1);
    EXPECT_TRUE(h.RenderImage(1000006, "A", img.pixels()));
    // The A of this set is 19 pixels wide, so its last column is 18. The same image was still
    // empty after the two refused calls.
    EXPECT_EQ(img.RightmostInk(), 18);
    EXPECT_TRUE(SleepLog::calls.empty());
}

// An empty list of installed files is a success and causes no wait, also when the handler is
// destroyed with a font in it. A missing list is reported as false.
TEST_F(FontHandlerTest, WithoutInstalledFilesNothingIsRemoved) {
    {
        aFontHandler h;
        EXPECT_TRUE(h.RemoveAllResources());
        h.AddImageFont(1000005, 24, -1);
    }
    EXPECT_TRUE(SleepLog::calls.empty());
    aFontHandler broken;
    delete broken.resources;
    // Without this the handler's destructor would meet a dangling pointer.
    broken.resources = nullptr;
    EXPECT_FALSE(broken.RemoveAllResources());
}

TEST_F(FontHandlerTest, InstalledFilesAreRemovedAtTheEnd) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("bw_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const char* candidates[] = {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    bool copied = false;
    // Takes the first candidate that exists and stores it under the one name the rest of the test
    // uses; the test fails if neither is installed.
    for (const char* c : candidates)
        if (!copied && fs::exists(c)) copied = fs::copy_file(c, dir / "arial.ttf", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(copied);
    {
        // This file exists but holds no font, so its refusal is a different case from the absent
        // one.
        std::FILE* junk = std::fopen((dir / "junk.ttf").string().c_str(), "wb");
        ASSERT_NE(junk, nullptr);
        std::fputs("not a font", junk);
        std::fclose(junk);
    }
    platform::SetGameFolder(dir.string());
    {
        // The inner scope makes the handler's destructor run while the game folder and its files
        // are still there.
        aFontHandler h;
        ASSERT_TRUE(h.AddResource("arial.ttf"));
        EXPECT_FALSE(h.AddResource("junk.ttf"));    // refused: not kept
        EXPECT_FALSE(h.AddResource("absent.ttf"));
        ASSERT_TRUE(h.AddResource("arial.ttf"));    // twice: held twice
        EXPECT_EQ(h.resources->GetTop(), 2);
        EXPECT_STREQ(h.resources->Get(1)->Text(), "arial.ttf");
        // Four attempts leave two waits, matching the two entries kept.
        EXPECT_EQ(SleepLog::calls, (std::vector<DWORD>{100, 100}));
        // Emptied so that the check after the scope sees only the waits of the removal.
        SleepLog::calls.clear();
    }
    // Destruction removed both files, 100 ms before and after each.
    EXPECT_EQ(SleepLog::calls, (std::vector<DWORD>{100, 100, 100, 100}));
    platform::SetGameFolder("");
    fs::remove_all(dir);
}

// ---- the text record measures through the application's handler ----

TEST_F(FontHandlerTest, TextRecordMeasuresRealText) {
    aApplication app;
    app.fontHandler = new aFontHandler;
    ASSERT_TRUE(app.fontHandler->Add(1000001, "Arial", 14, 1, 2, 2, 2, 1));
    ASSERT_TRUE(app.fontHandler->AddImageFont(1000005, 24, -1));
    // The text record reaches the fonts through this global. The assertions that can leave the
    // test early come before the switch, so the old pointer is always put back and never left on a
    // local object.
    aApplication* previous = gApplication;
    gApplication = &app;
    aText t;
    // SetText measures with the font id set at that moment, so SetValue has to come first.
    t.SetValue(1000005);
    EXPECT_TRUE(t.SetText("AA"));
    EXPECT_EQ(t.width, 16);
    EXPECT_EQ(t.height, 24);
    t.SetValue(1000001);
    EXPECT_TRUE(t.SetText("Hello"));
    EXPECT_EQ(t.width, app.fontHandler->GetTextSize(1000001, "Hello").width);
    EXPECT_GT(t.width, 20);
    EXPECT_EQ(t.height, 14);
    t.SetValue(5);
    // An id that is not registered does not make SetText fail; the width from the previous font is
    // replaced by 0.
    EXPECT_TRUE(t.SetText("Hello"));
    EXPECT_EQ(t.width, 0);
    gApplication = previous;
}

}  // namespace
