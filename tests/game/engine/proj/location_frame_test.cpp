// The game's frame with a location of its own: started headless in a generated game folder,
// a space creates a location with a background picture and an object with a hot spot; the
// presented frame shows the background, and a click on the hot spot reaches the space's
// callback as its event. The loading page is drawn and presented outside the frames. A choice
// sequence read from files at the start is played with the keyboard to a dialogue line whose
// subtitles show in the presented frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game_window_fixture.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/visualObject/aVisualObjectText.h"
#include "platform/kernel/path.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace {

constexpr int kSpace = 15;  // a space the game definition does not register
constexpr int kLocation = 150100;
constexpr int kObject = 155100;

// The space: notes every left release on an accessibility with its event.
class ClickSpace : public aZone {
public:
    int GameMouseLeftUp(void* object, void*, void* location, aEvent e) override {
        objects.push_back(object ? static_cast<aObject*>(object)->id : 0);
        events.push_back(e);
        locations.push_back(location ? static_cast<aLocation*>(location)->id : 0);
        return kEventHandled;
    }
    int GameMouseLeftDown(void*, void*, void*, aEvent) override { return kEventHandled; }
    int GameMouseLeftMove(void*, void*, void*, aEvent) override { return kEventHandled; }
    int GameLocationeEnter(aEvent e) override {
        entered.push_back(e.p1);
        return kEventHandled;
    }
    int GameLocationeExit(aEvent) override { return kEventHandled; }
    int GameFrameProcess(aEvent) override { return kEventHandled; }
    int GameSeduction(aEvent e) override {
        sequenceEvents.push_back({e.p1, e.p2, e.p3, e.p4});
        return kEventHandled;
    }
    std::vector<int> objects, locations, entered;
    std::vector<std::vector<int>> sequenceEvents;
    std::vector<aEvent> events;
};

class LocationFrame : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        if (HasFatalFailure()) return;
        pt::CapturePresentedFrames(true);
    }
    void TearDown() override {
        pt::CapturePresentedFrames(false);
        GameWindowTest::TearDown();
    }
    // A 24-bit top-down Targa picture of one colour.
    void Picture(const std::string& relative, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        const std::filesystem::path path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::vector<uint8_t> bytes(18, 0);
        bytes[2] = 2;
        bytes[12] = uint8_t(w), bytes[13] = uint8_t(w >> 8), bytes[14] = uint8_t(h), bytes[15] = uint8_t(h >> 8);
        bytes[16] = 24, bytes[17] = 0x20;
        for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {b, g, r});
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        platform::ClearPathCache();
    }
    uint32_t PixelAt(int x, int y) {
        std::vector<uint32_t> frame;
        int w = 0, h = 0;
        EXPECT_TRUE(pt::PresentedFrame(&frame, &w, &h));
        if (w <= 0 || h <= 0) return 0;
        return frame[size_t(y * h / 600) * size_t(w) + size_t(x * w / 800)] & 0xFFFFFFu;
    }
    // Makes space 15 the active space, with no location active.
    ClickSpace* EnterSpace() {
        auto* space = new ClickSpace;
        space->Init(kSpace, "hall", "S15", kLoadFromFiles, 1);
        app.core->GetZoneHandler()->zones.Add(space);
        app.core->GetZoneHandler()->SetZone(kSpace);
        app.core->GetLocationHandler()->SetAllInActive();
        return space;
    }
    bool Presented() { return pt::PresentedFrame(nullptr, nullptr, nullptr); }
    void ForgetPresented() {
        pt::CapturePresentedFrames(false);
        pt::CapturePresentedFrames(true);
    }
};

TEST_F(LocationFrame, TheBackgroundIsPresentedAndAClickOnTheHotSpotReachesTheSpace) {
    EngineFrame();
    EngineFrame();  // the start events have run
    aApplication* core = app.core;
    ASSERT_NE(core, nullptr);
    Picture("DATA/S15/IMAGE/hall.tga", 800, 600, 0x20, 0xC0, 0x60);
    ClickSpace* space = EnterSpace();
    ASSERT_EQ(core->GetCollisionHandler()->AddCollisionSpace(kSpace, ""), 1);

    aGame* s = core->GetGame();
    ASSERT_EQ(s->AddLoc(kLocation, 1, 0, 0, 800, 600, 10), 1);
    ASSERT_EQ(s->LocSetBgr(kLocation, "hall", 8), 1);
    core->GetLocationHandler()->GetLocationPtr(kLocation)->GetBgr()->imageType = 2;
    ASSERT_EQ(s->AddObj(kObject, 0, "door", "", 0), 1);
    ASSERT_EQ(s->ObjAddAcc(kObject, kInputLeftUp, 100, 100, 200, 200, 1, 0, 11, 12, 5, kLocation, kLocation), 1);
    ASSERT_EQ(s->LocSetAct(kLocation), 1);
    for (int i = 0; i < 3; ++i) EngineFrame();
    EXPECT_EQ(PixelAt(400, 300), 0x20C060u) << std::hex << PixelAt(400, 300);

    // A click at (150, 150) of the design screen: press and release.
    const LPARAM at = LPARAM(150 | (150 << 16));
    POINT p{150, 150};
    ClientToScreen(hwnd, &p);
    SetCursorPos(p.x, p.y);
    EngineFrame();
    SendMessageA(hwnd, WM_LBUTTONDOWN, 0, at);
    SendMessageA(hwnd, WM_LBUTTONUP, 0, at);
    for (int i = 0; i < 3; ++i) EngineFrame();
    ASSERT_EQ(space->objects, std::vector<int>{kObject});
    EXPECT_EQ(space->locations, std::vector<int>{kLocation});
    EXPECT_EQ(space->events[0].cause, kInputLeftUp);
    EXPECT_EQ(space->events[0].p1, 150);
    EXPECT_EQ(space->events[0].p2, 150);
}

TEST_F(LocationFrame, TheLoadingPageIsDrawnAtOnceOnEveryTenthStepWhileNoFrameRuns) {
    for (int i = 0; i < 3; ++i) EngineFrame();  // the start and the first chapter have run
    aApplication* core = app.core;
    ASSERT_NE(core, nullptr);
    constexpr int kPage = 9602, kPageObject = 5018;
    ASSERT_NE(core->GetLocationHandler()->GetLocationPtr(kPage), nullptr) << "the global space's page";
    // The page belongs to the global space: its picture comes from that space's folder.
    Picture("DATA/GL/IMAGE/loading.tga", 800, 600, 0xC0, 0x40, 0x10);
    ClickSpace* space = EnterSpace();
    aGame* s = core->GetGame();
    ASSERT_EQ(s->LocSetBgr(kPage, "loading", 8), 1);
    core->GetLocationHandler()->GetLocationPtr(kPage)->GetBgr()->imageType = 2;
    const DWORD frames = gEngineLoop.frameNumber;
    ForgetPresented();

    // The page comes up as a location change: the space hears of its entry.
    s->LoaProSta();
    EXPECT_EQ(s->LocIsAct(kPage), 1);
    EXPECT_EQ(space->entered, std::vector<int>{kPage});
    aPresentation* bar = core->GetObjectHandler()->GetObjectPtr(kPageObject)->GetPresentation(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->shown);
    EXPECT_FALSE(Presented()) << "starting draws nothing";
    // The first counted step draws and presents the page; the next nine do not; the eleventh does.
    s->LoaProAddKin(0, 8);
    ASSERT_TRUE(Presented());
    EXPECT_EQ(PixelAt(400, 300), 0xC04010u) << std::hex << PixelAt(400, 300);
    for (int step = 2; step <= 11; ++step) {
        ForgetPresented();
        s->LoaProAddKin(0, 8);
        EXPECT_EQ(Presented(), step == 11) << step;
    }
    ForgetPresented();
    s->LoaProAdd(1.0f);  // the twelfth step
    EXPECT_FALSE(Presented());
    // The end draws the page once more, then takes it down.
    s->LoaProEnd();
    EXPECT_TRUE(Presented());
    EXPECT_EQ(s->LocIsAct(kPage), 0);
    EXPECT_FALSE(bar->shown);
    EXPECT_EQ(gEngineLoop.frameNumber, frames) << "the page is drawn outside the frames";
}

// The files of a choice sequence: a display mode of two rows, and sequence 7700 whose node 1
// leads to node 2, whose one choice plays dialogue line 700 and ends the sequence after it.
const char* const kChoiceDisplay =
    "I 20 2 10 0 20 2\n"
    "HC 20 0 0 400 20\n"
    "T 20 255 255 255 -1 -1 -1 x\n"
    "OT 20 10 0\n"
    "AO 100 100\n";
const char* const kChoiceSequences =
    "OB 7700\n"
    "start 0 1 0\n"
    "t 20 1 0\n"
    "cm 1 2 0 Where_is_the_key?\n"
    "t 20 2 0\n"
    "cm 1 700 1 Tell_me_more\n";
// The line's subtitles: one text from the start, the line ending after two seconds.
const char* const kSubtitles = "0 It lies under the stone\r\n2000 end\r\n";

// A second of silence as a 16-bit mono wave file.
std::vector<uint8_t> SilentWave() {
    const uint32_t rate = 22050, bytes = rate * 2;
    std::vector<uint8_t> w;
    auto text = [&](const char* t) {
        for (int k = 0; k < 4; ++k) w.push_back(uint8_t(t[k]));
    };
    auto word = [&](uint32_t v, int n) {
        for (int k = 0; k < n; ++k) w.push_back(uint8_t(v >> (8 * k)));
    };
    text("RIFF"), word(36 + bytes, 4), text("WAVE"), text("fmt "), word(16, 4), word(1, 2), word(1, 2);
    word(rate, 4), word(rate * 2, 4), word(2, 2), word(16, 2), text("data"), word(bytes, 4);
    w.resize(w.size() + bytes, 0);
    return w;
}

// Pixels of the presented frame inside a rectangle of the design screen that stand out from the
// background colour (text drawn over it).
int MarkedPixels(int left, int top, int right, int bottom, uint32_t background) {
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    if (!pt::PresentedFrame(&frame, &w, &h) || w <= 0 || h <= 0) return -1;
    auto far = [](uint32_t a, uint32_t b, int shift) {
        return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 0x30;
    };
    int n = 0;
    for (int y = top * h / 600; y < bottom * h / 600; ++y)
        for (int x = left * w / 800; x < right * w / 800; ++x) {
            const uint32_t p = frame[size_t(y) * size_t(w) + size_t(x)];
            if (far(p, background, 0) || far(p, background, 8) || far(p, background, 16)) ++n;
        }
    return n;
}

TEST_F(LocationFrame, ATwoNodeChoiceSequenceLeadsToADialogueLineWhoseSubtitlesArePresented) {
    // The global space reads the choice-sequence files when the game starts.
    WriteBytes("MCDcfg.ini", std::vector<uint8_t>(kChoiceDisplay, kChoiceDisplay + std::strlen(kChoiceDisplay)));
    WriteBytes("MCD0.ini", std::vector<uint8_t>(kChoiceSequences, kChoiceSequences + std::strlen(kChoiceSequences)));
    // The mixer runs only when pulled: the voice plays on until its subtitles end it.
    struct ManualAudio {
        ManualAudio() { pt::UseManualAudio(true); }
        ~ManualAudio() { pt::UseManualAudio(false); }
    } audio;
    for (int i = 0; i < 3; ++i) EngineFrame();
    aApplication* core = app.core;
    ASSERT_NE(core, nullptr);
    aGame* s = core->GetGame();
    Picture("DATA/S15/IMAGE/hall.tga", 800, 600, 0x10, 0x20, 0x30);
    ClickSpace* space = EnterSpace();
    ASSERT_EQ(core->GetCollisionHandler()->AddCollisionSpace(kSpace, ""), 1);
    ASSERT_EQ(s->AddLoc(kLocation, 1, 0, 0, 800, 600, 10), 1);
    ASSERT_EQ(s->LocSetBgr(kLocation, "hall", 8), 1);
    core->GetLocationHandler()->GetLocationPtr(kLocation)->GetBgr()->imageType = 2;
    // The space's locations take the global space's choice-sequence display.
    ASSERT_EQ(s->LocAddGloSed(kLocation, kLocation, 65555), 1);
    ASSERT_EQ(s->LocSetAct(kLocation), 1);
    // The global space made the subtitle object: two text lines on the subtitle page.
    ASSERT_EQ(s->AddObj(5027, 0), 0) << "the subtitle object exists";
    // The dialogue line: its voice file and its subtitles in the space's folders.
    core->config.sound[4][1] = 2;
    const std::string voice = s->GetName(1, "line01.wav", kSpace, 2, aGame::kFromFiles, aGame::kVoice, 1, 0, 0);
    ASSERT_FALSE(voice.empty());
    std::string local = voice;
    for (char& c : local)
        if (c == '\\') c = '/';
    const std::filesystem::path file = local.rfind(dir_.string(), 0) == 0 ? std::filesystem::path(local) : dir_ / local;
    std::filesystem::create_directories(file.parent_path());
    WriteBytes(std::filesystem::relative(file, dir_).string(), SilentWave());
    std::filesystem::create_directories(dir_ / "DATA/S15/DIA/ENG");
    WriteBytes("DATA/S15/DIA/ENG/line01.dia", std::vector<uint8_t>(kSubtitles, kSubtitles + std::strlen(kSubtitles)));
    platform::ClearPathCache();
    ASSERT_EQ(s->SouAdd(700, "line01", 5, 2, 2, 4), 1);

    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) EngineFrame();
    };
    auto press = [&](int vk) {
        SendMessageA(hwnd, WM_KEYDOWN, WPARAM(vk), 0x1C0001);
        SendMessageA(hwnd, WM_KEYUP, WPARAM(vk), 0xC01C0001);
        frames(6);
    };
    constexpr uint32_t kHall = 0x102030;
    auto panel = [&] { return MarkedPixels(100, 100, 500, 140, kHall); };
    auto subtitles = [&] { return MarkedPixels(0, 510, 800, 600, kHall); };
    auto panelPicture = [&] {  // the rows of the panel's first choice
        std::vector<uint32_t> frame;
        int w = 0, h = 0;
        EXPECT_TRUE(pt::PresentedFrame(&frame, &w, &h));
        return std::vector<uint32_t>(frame.begin() + 100 * h / 600 * w, frame.begin() + 140 * h / 600 * w);
    };
    frames(3);
    EXPECT_EQ(panel(), 0);
    EXPECT_EQ(subtitles(), 0);

    // Node 1 on screen: its choice's text is drawn in the panel.
    ASSERT_EQ(s->SedSta(7700), 1);
    frames(3);
    EXPECT_GT(panel(), 20);
    const std::vector<uint32_t> first = panelPicture();
    // Enter takes it: node 2 shows its own text.
    press(VK_RETURN);
    EXPECT_GT(panel(), 20);
    EXPECT_NE(panelPicture(), first);
    EXPECT_EQ(subtitles(), 0);
    // Enter again: the line plays, its subtitle is in the presented frame, the sequence waits.
    press(VK_RETURN);
    EXPECT_EQ(s->SedGetAct(), 7700);
    EXPECT_GT(subtitles(), 20);
    aPresentation* lower = core->GetObjectHandler()->GetObjectPtr(5027)->GetPresentation(1);
    ASSERT_TRUE(lower->shown);
    EXPECT_STREQ(static_cast<aVisualObjectText*>(lower->GetVisual(0))->GetText(), "It lies under the stone");
    // Two seconds later the line ends, and with it the sequence and its display.
    for (int i = 0; i < 300 && s->SedGetAct() != 0; ++i) EngineFrame();
    EXPECT_EQ(s->SedGetAct(), 0);
    frames(3);
    EXPECT_EQ(subtitles(), 0);
    EXPECT_EQ(panel(), 0);
    ASSERT_FALSE(space->sequenceEvents.empty());
    EXPECT_EQ(space->sequenceEvents.back(), (std::vector<int>{1, 7700, 0, 0})) << "the end of sequence 7700";
}

}  // namespace
