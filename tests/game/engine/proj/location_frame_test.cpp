// The game's frame with a location of its own: started headless in a generated game folder,
// a space creates a location with a background picture and an object with a hot spot; the
// presented frame shows the background, and a click on the hot spot reaches the space's
// callback as its event. The loading page is drawn and presented outside the frames.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "game/engine/videodevice/ekdxDisplay.h"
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
    std::vector<int> objects, locations, entered;
    std::vector<aEvent> events;
};

class LocationFrame : public TempGameFolder {
protected:
    void SetUp() override {
        TempGameFolder::SetUp();
        pt::ResetWindows();
        pt::UseManualClock(true, 1000);
        pt::SetSleep([](DWORD ms) { pt::AdvanceClock(ms); });
        EngineResetState();
        WriteBytes("fl.ini", {'0', '\n'});
        gDisplayFlags = kDisplayWindowed;
        DescribeGamePort(app.port);  // as CreateApplication sets it
        EngineSetApplication(&app);
        ekdxDisplay::Register();
        ASSERT_TRUE(EngineCreateWindow(nullptr, nullptr, SW_SHOW));
        hwnd = EngineGetWindow();
        pt::CapturePresentedFrames(true);
    }
    void TearDown() override {
        pt::CapturePresentedFrames(false);
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        EngineResetState();
        ekdxDisplay::Shutdown();
        pt::ResetWindows();
        pt::SetSleep(nullptr);
        pt::UseManualClock(false);
        TempGameFolder::TearDown();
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
    CEkglTavolier app;
    HWND hwnd = nullptr;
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

}  // namespace
