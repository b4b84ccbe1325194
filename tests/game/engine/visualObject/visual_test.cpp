/*
 * Tests how a visual finds its file from a name or a number, how its saved record is written and
 * read back, and how an image loads, frees, keeps and reports its picture. PlainVisual runs the
 * base class on its own, and the Image helper makes image visuals that are set up but not loaded.
 * A typical test writes a picture or a record into the fixture's folder, calls Alloc or LoadSave,
 * and then reads the visual's fields, the last error text or the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine3d/system/log.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/image/aImg.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/world_fixture.h"

namespace {

// A visual type that implements only what every type must.
class PlainVisual : public aVisualObject {
public:
    bool LoadSave(aFileIo* f, int mode, int tick) override { return aVisualObject::LoadSave(f, mode, tick); }
    int Alloc() override { return allocated = 1; }
    int Free() override { return allocated = 0, 1; }
    int Render(CeKGLDevice*) override { return 1; }
};

class VisualTest : public WorldTest {
protected:
    // Makes an image visual of zone 5 that is set up but not loaded; the caller sets imageType and
    // then calls Alloc. An empty name leaves the number to find the file. The Init result is
    // checked with EXPECT, so the visual is returned even when that check fails.
    std::unique_ptr<aVisualObjectImage> Image(const char* name, int number = 0, int flags = 4) {
        auto v = std::make_unique<aVisualObjectImage>();
        EXPECT_EQ(v->Init(number, name, 5, 2, 101, flags, 10), 1);
        return v;
    }
};

TEST_F(VisualTest, NameTakesPrecedenceOverNumberAndEachSetterDropsTheOther) {
    PlainVisual v;
    v.zone = 5, v.rootKind = 2, v.loadFrom = 101, v.type = kVisualImage;
    v.SetNumber(7);
    EXPECT_FALSE(v.HasName());
    EXPECT_EQ(v.GetFileName(), "door") << "the number goes through the space's name table";
    ASSERT_TRUE(v.SetName("window"));
    EXPECT_EQ(v.resourceNumber, 0);
    EXPECT_EQ(v.GetFileName(), "window");
    // Writing the field directly goes round SetNumber, which would drop the name; this way a name
    // and a number stand side by side.
    v.resourceNumber = 7;
    EXPECT_EQ(v.GetFileName(), "window") << "a name wins over a number";
    v.SetNumber(7);
    EXPECT_STREQ(v.GetNameText(), "");
    EXPECT_EQ(v.GetFileName(), "door");
}

TEST_F(VisualTest, FrameFilesAreNumberedInTheAnimationFolder) {
    PlainVisual v;
    v.zone = 5, v.rootKind = 2, v.loadFrom = 101;
    v.SetName("fire");
    // Frame 3 becomes the four digits 0003 after the name, and the 2 is the image type that gives
    // .tga. Only the tail of the path is compared, so the root before it may vary.
    const std::string frame = v.GetFrameName(3, 2);
    EXPECT_NE(frame.find("ANI\\fire\\fire.0003.tga"), std::string::npos) << frame;
    // An image visual that is frame 3 of an animation loads exactly that file.
    auto image = Image("fire");
    image->frameNumber = 3;
    image->imageType = 2;
    EXPECT_EQ(image->Alloc(), 0) << "no file yet";
    WriteTga("DATA/Z5/ANI/fire/fire.0003.tga", 4, 2, 1, 2, 3);
    EXPECT_EQ(image->Alloc(), 1);
    EXPECT_EQ(image->GetImage()->width, 4);
}

TEST_F(VisualTest, OperationsATypeLacksReportAndAnswerZero) {
    PlainVisual v;
    struct Case {
        const char* text;
        std::function<int()> call;
    } cases[] = {
        {"aVisualObject::GetImageType() -> Must not be here !!!", [&] { return v.GetImageType(); }},
        {"aVisualObject::SetText() -> Must not be here !!!", [&] { return v.SetText("x"); }},
        {"aVisualObject::GetTextWidth() -> Must not be here !!!", [&] { return v.GetTextWidth(); }},
        {"aVisualObject::GetTextHeight() -> Must not be here !!!", [&] { return v.GetTextHeight(); }},
        {"aVisualObject::Init() -> Must not be here !!!", [&] { return v.Init(5, 2, 101, 3); }},
        {"aVisualObject::SetPosition -> Must not be here !!!", [&] { return v.SetPosition({1, 2, 3, 0}), 0; }},
        {"aVisualObject::SetOri -> Must not be here !!!", [&] { return v.SetOri(1), 0; }},
        {"aVisualObject::SetScaleXYZ -> Must not be here !!!", [&] { return v.SetScaleXYZ(1, 1, 1), 0; }},
        {"aVisualObject::SetColor() -> Must not be here !!!", [&] { return v.SetColor(1, 2, 3), 0; }},
        {"aVisualObject::GetPosition -> Must not be here !!!", [&] {
             // Starts at 5, 5, 5 so that an untouched vector would give 15; the expected 0 shows
             // that the base clears it.
             TVector p{5, 5, 5, 0};
             v.GetPosition(&p);
             return int(p.x + p.y + p.z);
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), 0) << c.text;
        EXPECT_STREQ(aErr::LastText(), c.text);
    }
    // Input the type does not take is left to the next visual; location and sound events end.
    aEvent e(kInputLeftUp);
    EXPECT_EQ(v.OnMouseLeftUp(&e) + v.OnMouseLeftDown(&e) + v.OnMouseLeftDrag(&e) + v.OnMouseRightUp(&e) +
                  v.OnMouseRightDown(&e) + v.OnMouseRightDrag(&e) + v.OnMouseMove(&e) + v.OnKeyPress(&e),
              0);
    EXPECT_EQ(v.OnLocationEvent(&e), 1);
    EXPECT_EQ(v.OnSoundEnd(&e), 1);
    v.prepare = 1, v.shown = 0;
    EXPECT_EQ(v.Prepare(), 0);
    v.shown = 1;
    EXPECT_EQ(v.Prepare(), 1);
}

TEST_F(VisualTest, BaseRecordRoundTripsAndANamelessRecordKeepsTheName) {
    PlainVisual a;
    a.SetName("door");
    // The position and size values all differ, so two of them swapped between writing and reading
    // would show, and -12 checks that the sign survives.
    a.x = 11, a.y = -12, a.originX = 13, a.originY = 14, a.width = 15, a.height = 16, a.fixedSize = 1;
    a.keyFocus = 1, a.heading = 270, a.active = 0, a.shown = 0;
    ASSERT_TRUE(a.LoadSave(Open("a.sav", 2), 2, 0));
    file.Close();
    // The name adds 4 + 5 bytes after the fixed part; "door" with its closing zero makes the 5.
    EXPECT_EQ(ReadBytes("a.sav").size(), size_t(kVisualBaseRecordSize + 4 + 5));

    PlainVisual b;
    ASSERT_TRUE(b.LoadSave(Open("a.sav", 1), 1, 0));
    EXPECT_STREQ(b.GetNameText(), "door");
    EXPECT_EQ(b.resourceNumber, 0);
    EXPECT_EQ(std::vector<int>({b.x, b.y, b.originX, b.originY, b.width, b.height, b.fixedSize, b.keyFocus,
                                b.heading, b.active, b.shown}),
              std::vector<int>({11, -12, 13, 14, 15, 16, 1, 1, 270, 0, 0}));

    PlainVisual numbered;
    numbered.SetNumber(7);
    ASSERT_TRUE(numbered.LoadSave(Open("b.sav", 2), 2, 0));
    PlainVisual named;
    named.SetName("kept");
    // After this load the visual has both a name and a number, and by the rule tested above the
    // kept name decides the file.
    ASSERT_TRUE(named.LoadSave(Open("b.sav", 1), 1, 0));
    EXPECT_STREQ(named.GetNameText(), "kept");
    EXPECT_EQ(named.resourceNumber, 7);
}

TEST_F(VisualTest, CutRecordsFailToLoad) {
    PlainVisual a;
    a.SetName("door");
    ASSERT_TRUE(a.LoadSave(Open("a.sav", 2), 2, 0));
    file.Close();
    std::vector<uint8_t> bytes = ReadBytes("a.sav");
    // The cuts leave nothing, 20 bytes, the fixed part with no name data, and all but the last
    // byte. The last is the strictest: the fixed part is whole and only one byte is lacking, yet
    // the load must still fail.
    for (size_t cut : {size_t(0), size_t(20), size_t(kVisualBaseRecordSize), bytes.size() - 1}) {
        WriteBytes("cut.sav", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
        PlainVisual b;
        EXPECT_FALSE(b.LoadSave(Open("cut.sav", 1), 1, 0)) << cut;
    }
    PlainVisual b;
    EXPECT_FALSE(b.LoadSave(nullptr, 1, 0));
    EXPECT_STREQ(aErr::LastText(), "aVisualObject::LoadSave -> fp == NULL");
}

TEST_F(VisualTest, ImageSetUpAndLoading) {
    aVisualObjectImage refused;
    // A null name is refused even with a number given, while the empty name below is accepted and
    // leaves the number 7 to stand for door.
    EXPECT_EQ(refused.Init(7, nullptr, 5, 2, 101, 4, 10), 0);

    auto byNumber = Image("", 7);
    EXPECT_EQ(byNumber->type, kVisualImage);
    EXPECT_EQ(byNumber->fixedSize, 1);
    EXPECT_EQ(byNumber->prepare, 0);
    byNumber->imageType = 2;
    byNumber->width = 30, byNumber->height = 40;
    EXPECT_EQ(byNumber->Alloc(), 0) << "a missing file fails and is tried again";
    EXPECT_EQ(byNumber->allocated, 0);
    WriteTga("DATA/Z5/IMAGE/door.tga", 8, 6, 200, 100, 50);
    EXPECT_EQ(byNumber->Alloc(), 1);
    EXPECT_EQ(byNumber->allocated, 1);
    EXPECT_EQ(byNumber->width, 30) << "fixed size keeps the location's room";
    // With fixedSize off the next load takes the picture's own size, so 30 x 40 becomes 8 x 6.
    // Free comes first so that Alloc has a picture to load again.
    byNumber->fixedSize = 0;
    byNumber->Free();
    EXPECT_EQ(byNumber->GetImage(), nullptr);
    EXPECT_EQ(byNumber->Alloc(), 1);
    EXPECT_EQ(byNumber->width, 8);
    EXPECT_EQ(byNumber->height, 6);
    byNumber->shown = 0;
    byNumber->Free();
    EXPECT_EQ(byNumber->Alloc(), 0) << "hidden visuals load nothing";
}

TEST_F(VisualTest, APictureKeptAtFreeServesTheNextAllocOfItsFileUntilItChanges) {
    // The red of the picture's first pixel, wherever the channel order puts it.
    const auto shows = [](const aVisualObjectImage& v, int red) {
        const uint8_t* p = v.GetImage() ? v.GetImage()->pixels : nullptr;
        // Looking at three channels works because the pictures written below share no value: 200,
        // 100, 50, then 10, 20, 30, then 90, 80, 70.
        return p && (p[0] == red || p[1] == red || p[2] == red);
    };
    auto kept = Image("door");
    kept->imageType = 2;
    WriteTga("DATA/Z5/IMAGE/door.tga", 8, 6, 200, 100, 50);
    ASSERT_EQ(kept->Alloc(), 1);
    ASSERT_TRUE(shows(*kept, 200));
    kept->FreeKeepingPicture();
    EXPECT_EQ(kept->GetImage(), nullptr);
    EXPECT_EQ(kept->allocated, 0);
    // Another picture over the file: the kept one comes back, not decoded again.
    WriteTga("DATA/Z5/IMAGE/door.tga", 8, 6, 10, 20, 30);
    ASSERT_EQ(kept->Alloc(), 1);
    EXPECT_TRUE(shows(*kept, 200));
    // Once taken it is no longer kept, and a plain Free keeps nothing.
    kept->Free();
    // The file has held red 10 since the second write, so seeing 10 means it was decoded now.
    ASSERT_EQ(kept->Alloc(), 1);
    EXPECT_TRUE(shows(*kept, 10));
    // Pixels changed in memory are not the file's: such a picture is not kept.
    kept->SetChanged();
    kept->FreeKeepingPicture();
    WriteTga("DATA/Z5/IMAGE/door.tga", 8, 6, 90, 80, 70);
    ASSERT_EQ(kept->Alloc(), 1);
    EXPECT_TRUE(shows(*kept, 90));
    // The kept pictures are released through the class and not through one visual, so that none is
    // left for a later test.
    aVisualObjectImage::ReleaseKeptPictures();
}

TEST_F(VisualTest, APictureThatFailsIsToldToTheLogOnceARunThoughItIsTriedAtEveryDrawAndLoad) {
    auto missing = Image("", 7);
    missing->imageType = 2;
    TSysLog* log = static_cast<TSysLog*>(pLog);
    const std::string capture = Host("capture.log");
    ASSERT_EQ(log->stream.Open(capture.c_str(), smWrite), 0);
    const unsigned before = aErr::ReportCount();
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(missing->Alloc(), 0);
    // Every load frees the picture or makes it anew (the loading page's), with other lines of the
    // log between (a line repeated at once is folded by the log itself): still not told again.
    pLog->Add("a load begins");
    missing->Free();
    EXPECT_EQ(missing->Alloc(), 0);
    pLog->Add("another load begins");
    // A second visual of the same number must stay quiet too, so the memory of a told failure
    // cannot live in the visual object.
    auto again = Image("", 7);
    again->imageType = 2;
    EXPECT_EQ(again->Alloc(), 0);
    log->stream.Close();
    // Ten draws, one try after Free and one by the second visual make 12 calls of Alloc.
    EXPECT_GE(aErr::ReportCount() - before, 12u) << "each try still reports (observers see it)";
    std::ifstream in(capture);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t told = 0;
    for (size_t at = text.find("Load FAILED"); at != std::string::npos; at = text.find("Load FAILED", at + 1)) ++told;
    EXPECT_EQ(told, 1u) << text;
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 5) << text;
}

// A picture that cannot be loaded is one line of the log, naming its file and what is wrong with
// it, however many steps of the load failed under it.
TEST_F(VisualTest, AMissingOrDamagedPictureIsOneLineNamingTheFileAndTheFault) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: no file
        const char* fault;
    };
    // The damaged file has 30 bytes, enough for the 18-byte TGA header, so it fails on what the
    // header says. The short one has 8 bytes with a valid image type, so it ends inside the
    // header.
    const Case cases[] = {
        {"missing", {}, "missing"},
        {"damaged", std::vector<uint8_t>(30, 0xc9), "Wrong Type"},
        {"short", {0, 0, 2, 0, 0, 0, 0, 0}, "EOF"},
    };
    TSysLog* log = static_cast<TSysLog*>(pLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("DATA/Z5/IMAGE/") + c.name + ".tga";
        // Made for the missing case as well, so that the file is absent and not its folder.
        std::filesystem::create_directories(std::filesystem::path(Host(file)).parent_path());
        if (!c.bytes.empty()) WriteBytes(file, c.bytes);
        auto picture = Image(c.name);
        picture->imageType = 2;
        const std::string capture = Host(std::string("capture-") + c.name + ".log");
        ASSERT_EQ(log->stream.Open(capture.c_str(), smWrite), 0);
        EXPECT_EQ(picture->Alloc(), 0);
        log->stream.Close();
        std::ifstream in(capture);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find(c.fault), std::string::npos) << text;
    }
}

TEST_F(VisualTest, OnlyFullRedrawImagesAskTheLocationsForARedraw) {
    WriteTga("DATA/Z5/IMAGE/door.tga", 8, 6, 200, 100, 50);
    aLocationHandler* lh = app->GetLocationHandler();
    for (int flags : {8, 4}) {
        auto v = Image("door", 0, flags);
        v->imageType = 2;
        // Cleared before each step, because a request left from the step before would pass for a
        // new one.
        lh->redrawAll = 0;
        ASSERT_EQ(v->Alloc(), 1);
        EXPECT_EQ(lh->redrawAll, flags == 8 ? 1 : 0) << flags;
        lh->redrawAll = 0;
        v->blit->changed = 0;
        v->SetChanged();
        EXPECT_EQ(lh->redrawAll, flags == 8 ? 1 : 0) << flags;
        // Just one of the two is marked: flags 8 hands the change to the locations, flags 4 marks
        // the image's own blit.
        EXPECT_EQ(v->blit->changed, flags == 8 ? 0 : 1) << flags;
    }
}

TEST_F(VisualTest, ImageRecordReloadsUnloadedWithTheSavedBlitMode) {
    WriteTga("DATA/Z5/IMAGE/door.tga", 8, 6, 200, 100, 50);
    auto a = Image("door");
    a->imageType = 2;
    a->SetBlitMode(64, 2);
    ASSERT_TRUE(a->LoadSave(Open("i.sav", 2), 2, 0));
    file.Close();
    EXPECT_EQ(ReadBytes("i.sav").size(), size_t(kVisualBaseRecordSize + 4 + 5 + 8));
    auto b = Image("door");
    b->imageType = 2;
    // Loaded before the record is read, so that the test sees LoadSave drop a picture and not
    // merely find none.
    ASSERT_EQ(b->Alloc(), 1);
    ASSERT_TRUE(b->LoadSave(Open("i.sav", 1), 1, 0));
    EXPECT_EQ(b->allocated, 0);
    EXPECT_EQ(b->GetImage(), nullptr);
    EXPECT_EQ(b->blitSize, 64);
    EXPECT_EQ(b->blitMode, 2);
    EXPECT_EQ(b->Alloc(), 1);

    EXPECT_EQ(b->SetImage(nullptr), 0);
    EXPECT_EQ(b->SetImage(""), 0);
    // No file for window is written here, so SetImage only takes the name and drops the loaded
    // state; loading waits for Alloc.
    EXPECT_EQ(b->SetImage("window"), 1);
    EXPECT_STREQ(b->GetNameText(), "window");
    EXPECT_EQ(b->allocated, 0);
}

TEST_F(VisualTest, VisObjGetNeedsAnObjectWithAPresentationAndAVisual) {
    EXPECT_EQ(VisObjGet(5100), nullptr);
    EXPECT_STREQ(aErr::LastText(), "VisObjGet -> Object with that ID does not exsist -> 5100");
}

}  // namespace
