// The game's application class: the video settings table, the input turned into events and the
// mouse-state events of a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game_window_fixture.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace {

class VideoSettingsTest : public TempGameFolder {
protected:
    void Settings(const std::string& lines) {
        const std::string text = "[Settings]\n" + lines;
        WriteBytes("video.cfg", std::vector<uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(VideoSettingsTest, SettingsTable) {
    struct Case {
        const char* line;
        int word;  // VideoQuality word, or -1 for the background flag, -2 for the back buffers
        int expected;
    };
    const Case cases[] = {
        {"", kVqShadows, 0},  // the default text "VOLSHADOWS" is no known level
        {"VIDEO SHADOWS=NOSHADOWS", kVqShadows, 0},
        {"VIDEO SHADOWS=LOWSHADOWS", kVqShadows, 1},
        {"VIDEO SHADOWS=SHADOWS", kVqShadows, 2},
        {"VIDEO SHADOWS=shadows", kVqShadows, 0},
        {"TEXTURE QUALITY=MEDIUM", kVqTexture, 1},
        {"TEXTURE QUALITY=LOW", kVqTexture, 0},
        {"", kVqTexture, 2},
        {"VIDEO PARTICLES=LOW", kVqParticles, 0},
        {"VIDEO PARTICLES=ULTRA", kVqParticles, 2},
        {"CHARACTER QUALITY=LOW", kVqCharacter, 0},
        {"CHARACTER QUALITY=MEDIUM", kVqCharacter, 1},
        {"CROWD QUALITY=MEDIUM", kVqCrowd, 1},
        {"", kVqCrowd, 2},
        {"EFFECTS ILUMINATION=0", kVqIllumination, 0},
        {"", kVqIllumination, 1},
        {"EFFECTS SKY=0", kVqSky, 0},
        {"EFFECTS WATER=3", kVqWater, 3},
        {"EFFECTS REFLECTION=0", kVqReflection, 0},
        {"", -1, 1},
        {"BACKGROUND=system", -1, 0},
        {"BACKGROUND=SYSTEM", -1, 1},
        {"", -2, 0},
        {"BACKBUFFERS=SINGLE", -2, 1},
    };
    for (const Case& c : cases) {
        Settings(std::string(c.line) + "\n");
        ReadVideoSettings();
        const int got = c.word == -1   ? ekdxDisplay::systemBackground
                        : c.word == -2 ? ekdxDisplay::singleBackBuffer
                                       : VideoQuality[c.word];
        EXPECT_EQ(got, c.expected) << "'" << c.line << "'";
    }
    EXPECT_EQ(VideoQuality[9], 0);
    for (int w = 10; w < kVqWords; ++w) EXPECT_EQ(VideoQuality[w], 1);
}

TEST_F(VideoSettingsTest, TextureQualitySetsTheTextureSizeRuleWithTheDeviceObjects) {
    const struct {
        const char* line;
        int setting;  // 1 a quarter, 2 half, 3 the full size
    } cases[] = {{"TEXTURE QUALITY=LOW", 1}, {"TEXTURE QUALITY=MEDIUM", 2}, {"TEXTURE QUALITY=HIGH", 3}, {"", 3}};
    for (const auto& c : cases) {
        Settings(std::string(c.line) + "\n");
        ReadVideoSettings();
        gTextureSizeSetting = 0;
        CEkglTavolier app;
        app.InitDeviceObjects(nullptr);
        EXPECT_EQ(gTextureSizeSetting, c.setting) << "'" << c.line << "'";
    }
    gTextureSizeSetting = 3;
}

TEST_F(VideoSettingsTest, AMissingOrDamagedFileIsReportedAndTheDefaultsAreUsed) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file
        const char* report;
    };
    const Case cases[] = {
        {"missing", "", "ReadVideoSettings -> the default settings are used: Cannot find file video.cfg"},
        {"no section", "garbage\n\x01\x02 WINDOW MODE=1\n",
         "ReadVideoSettings -> video.cfg has no [Settings] section: the default settings are used"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir_ / "video.cfg");
        if (!c.text.empty()) WriteBytes("video.cfg", std::vector<uint8_t>(c.text.begin(), c.text.end()));
        const unsigned before = aErr::ReportCount();
        ReadVideoSettings();
        EXPECT_GT(aErr::ReportCount(), before) << c.what;
        EXPECT_STREQ(aErr::LastText(), c.report) << c.what;
        EXPECT_EQ(VideoQuality[kVqTexture], 2) << c.what;
    }
    Settings("TEXTURE QUALITY=LOW\n");
    const unsigned before = aErr::ReportCount();
    ReadVideoSettings();
    EXPECT_EQ(aErr::ReportCount(), before) << "a good file reports nothing";
}

TEST_F(VideoSettingsTest, WindowModeAndPortDescription) {
    struct Case {
        const char* line;
        DWORD flags;
    };
    for (const Case& c : {Case{"WINDOW MODE=1", kDisplayWindowed}, Case{"WINDOW MODE=0", 0},
                          Case{"", 0}, Case{"WINDOW MODE=7", kDisplayWindowed}}) {
        Settings(std::string(c.line) + "\n");
        CEkglApplication* app = CreateApplication();
        EXPECT_EQ(gDisplayFlags, c.flags) << c.line;
        EXPECT_EQ(app->port.width, 800);
        EXPECT_EQ(app->port.height, 600);
        EXPECT_EQ(app->port.colour.b, 8);
        EXPECT_EQ(app->port.backgroundDepth, 1);
        EXPECT_STREQ(app->className, "Brackwood 1.0");
    }
    gDisplayFlags = 0;
}

// The game's application class over a real application object and window.
class TavolierTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(gEventHandler, nullptr);
    }
    std::vector<int> Causes(aDynArray<aEvent>* q) {
        std::vector<int> out;
        for (int i = 0; i < q->GetTop(); ++i) out.push_back(q->Get(i)->cause);
        return out;
    }
};

TEST_F(TavolierTest, StartEventsThenMouseStateEventsOfEachFrame) {
    EXPECT_EQ(Causes(gEventHandler->queuePas), (std::vector<int>{kCausePrepareGame, kCauseStartGame}));
    POINT p{400, 300};
    ClientToScreen(hwnd, &p);
    SetCursorPos(p.x, p.y);
    EngineFrame();
    // Queued in frame 0, after the start events: handled in frame 1.
    EXPECT_EQ(Causes(gEventHandler->queueAct),
              (std::vector<int>{kCausePrepareGame, kCauseStartGame, kInputMouseFree}));
    const aEvent* free = gEventHandler->queueAct->Get(2);
    EXPECT_EQ(free->p1, 400) << "the position computed in that same frame";
    EXPECT_EQ(free->p2, 300);
    // Frame 1 runs the start, whose title wait runs frames of its own inside it.
    const DWORD before = gEngineLoop.frameNumber;
    EngineFrame();
    EXPECT_EQ(app.core->GetZoneHandler()->activeZoneId, kGlobalZoneId) << "the start events ran";
    EXPECT_GT(gEngineLoop.frameNumber - before, 50u) << "the title wait ran its frames";
    EXPECT_FALSE(EngineIsLoopRunning());
    // A frame queues the held buttons' events, and only them, for the next one.
    app.leftHeld = app.rightHeld = 1;
    EngineFrame();
    EXPECT_EQ(Causes(gEventHandler->queueAct), (std::vector<int>{kInputLeftHeld, kInputRightHeld}));
}

TEST_F(TavolierTest, InputMessagesBecomeEventsWithPositionAndModifiers) {
    app.cursorX = 10;
    app.cursorY = 20;
    pt::SetKeyState(VK_LSHIFT, true);
    pt::SetKeyState(VK_RMENU, true);
    SendMessageA(hwnd, WM_KEYDOWN, 'Q', 0x100001);
    SendMessageA(hwnd, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(hwnd, WM_TIMER, 77, 0);
    aDynArray<aEvent>* q = gEventHandler->queuePas;
    ASSERT_EQ(q->GetTop(), 5);
    const aEvent* key = q->Get(2);
    EXPECT_EQ(key->cause, kInputKey);
    EXPECT_EQ(key->p1, 10);
    EXPECT_EQ(key->p2, 20);
    EXPECT_EQ(key->p3, 'Q');
    EXPECT_EQ(key->p4, 1 | 4);
    EXPECT_EQ(key->p5, 2);
    EXPECT_EQ(key->p6, 0x10);
    EXPECT_EQ(q->Get(3)->cause, kInputLeftDown);
    EXPECT_EQ(GetCapture(), hwnd);
    EXPECT_EQ(q->Get(4)->cause, kCauseTimer);
    EXPECT_EQ(q->Get(4)->p1, 77);
}

// The running choice sequence, kept by the story calls the right button makes.
class SequenceStory : public aStoryBackend {
public:
    int SedGetAct() override { return sequence; }
    int SedSta(int id) override {
        started.push_back(id);
        if (id == empty) return 1;  // shown and ended at once: nothing to offer
        return sequence = id, 1;
    }
    int SedSto() override { return sequence = 0, 1; }
    int sequence = 0;
    int empty = 0;
    std::vector<int> started;
};

TEST_F(TavolierTest, RightButtonTogglesTheChoiceSequence) {
    ASSERT_NE(app.core->GetGame(), nullptr);
    SequenceStory story;
    aStoryBackend::Install(&story);
    struct Case {
        int running;
        bool nested;
        int after;
    };
    for (const Case& c : {Case{0, false, 1300}, Case{1300, false, 0}, Case{1000, false, 0},
                          Case{1500, false, 0}, Case{1100, false, 1100}, Case{0, true, 0}}) {
        story.sequence = c.running;
        gEngineLoop.loopRunning = c.nested ? 1 : 0;
        app.OnMouseRightUp();
        EXPECT_EQ(story.sequence, c.after) << c.running << (c.nested ? " nested" : "");
    }
    gEngineLoop.loopRunning = 0;
    // With an empty bag the inventory ends at once and the game menu opens in its place.
    story.sequence = 0;
    story.empty = 1300;
    story.started.clear();
    app.OnMouseRightUp();
    EXPECT_EQ(story.started, (std::vector<int>{1300, 1000}));
    EXPECT_EQ(story.sequence, 1000);
    aStoryBackend::Install(nullptr);
}

// A space that notes its frame callbacks and answers as told.
class FrameZone : public aZone {
public:
    explicit FrameZone(int answer) : answer_(answer) {}
    int GameFrameProcess(aEvent e) override {
        seen.push_back(e);
        return answer_;
    }
    int GameTimer(aEvent e) override {
        timers.push_back(e.p1);
        return kEventHandled;
    }
    int answer_;
    std::vector<aEvent> seen;
    std::vector<int> timers;
};

TEST_F(TavolierTest, TheZoneFrameCallbackRunsAfterTheDispatchWithItsFallBack) {
    EngineFrame();
    EngineFrame();  // the start events have registered the spaces
    EngineFrame();  // the first chapter's location changes restart the timing of this frame
    aZoneHandler* zh = app.core->GetZoneHandler();
    for (int answer : {kEventHandled, 0}) {
        zh->zones.DeleteAll();
        auto* global = new FrameZone(0);
        global->Init(kGlobalZoneId, "GL", "GL", kLoadFromFiles, 2);
        auto* space = new FrameZone(answer);
        space->Init(3, "03", "03", kLoadFromFiles, 1);
        zh->zones.Add(global);
        zh->zones.Add(space);
        zh->SetZone(3);
        // A tick queued now is dispatched in this frame, before the frame callback.
        gEventHandler->TriggerActive(aEvent(kCauseTimer, 5));
        pt::AdvanceClock(3);
        EngineFrame();
        ASSERT_EQ(space->seen.size(), 1u);
        const aEvent& e = space->seen[0];
        EXPECT_EQ(e.cause, kCauseFrame);
        EXPECT_EQ(static_cast<DWORD>(e.p1), gEngineLoop.frameNumber - 1);
        EXPECT_EQ(e.p3, 13) << "10 ms of the paced previous frame and 3 ms since";
        EXPECT_EQ(space->timers, std::vector<int>{5});
        EXPECT_EQ(global->seen.size(), answer == kEventHandled ? 0u : 1u) << answer;
    }
}

// A space for the waits: counts its frames and timer ticks, and can act from inside a frame.
class WaitingZone : public FrameZone {
public:
    WaitingZone() : FrameZone(kEventHandled) {}
    int GameFrameProcess(aEvent e) override {
        FrameZone::GameFrameProcess(e);
        if (duringFrame) duringFrame();
        return kEventHandled;
    }
    std::function<void()> duringFrame;
};

class WaitTest : public TavolierTest {
protected:
    void SetUp() override {
        TavolierTest::SetUp();
        EngineFrame();
        EngineFrame();  // the start events (and the title's own wait) have run
        aZoneHandler* zh = app.core->GetZoneHandler();
        zh->zones.DeleteAll();
        auto* global = new FrameZone(0);
        global->Init(kGlobalZoneId, "GL", "GL", kLoadFromFiles, 2);
        space = new WaitingZone;
        space->Init(3, "03", "03", kLoadFromFiles, 1);
        zh->zones.Add(global);
        zh->zones.Add(space);
        zh->SetZone(3);
        game = app.core->GetGame();
    }
    WaitingZone* space = nullptr;
    aGame* game = nullptr;
};

TEST_F(WaitTest, FramesAndTimersGoOnUntilTheTimeHasPassed) {
    ASSERT_TRUE(game->TimSta(7, 100));
    const DWORD start = GetTickCount();
    const DWORD frameBefore = gEngineLoop.frameNumber;
    EXPECT_EQ(game->Wait(500), 1);
    EXPECT_FALSE(EngineIsLoopRunning());
    const DWORD waited = GetTickCount() - start;
    EXPECT_GT(waited, 500u);
    EXPECT_LT(waited, 600u);
    // 10 ms frames on the manual clock: about fifty of them, each reaching the space.
    EXPECT_GE(space->seen.size(), 45u);
    EXPECT_EQ(gEngineLoop.frameNumber - frameBefore, space->seen.size());
    EXPECT_GE(space->timers.size(), 4u) << "the pump delivers the ticks inside the wait";
    for (int id : space->timers) EXPECT_EQ(id, 7);
    EXPECT_EQ(game->TimGetNumOfExe(7), int(space->timers.size()));
    // The frame after the wait counts the time since the wait's last frame, not the wait.
    space->seen.clear();
    pt::AdvanceClock(4);
    EngineFrame();
    ASSERT_EQ(space->seen.size(), 1u);
    EXPECT_LT(space->seen[0].p3, 30);
}

TEST_F(WaitTest, WaitBreakEndsTheWaitAndANestedWaitReturnsAtOnce) {
    int inner = -1;
    size_t framesAtInner = 0, framesAfterInner = 0;
    space->duringFrame = [&] {
        if (space->seen.size() == 3) {
            framesAtInner = space->seen.size();
            inner = game->Wait(1000);  // a wait already runs: nothing happens
            framesAfterInner = space->seen.size();
        }
        if (space->seen.size() == 5) {
            EXPECT_EQ(game->WaitBreak(), 1);
        }
    };
    const DWORD start = GetTickCount();
    EXPECT_EQ(game->Wait(10000), 1);
    EXPECT_EQ(space->seen.size(), 5u) << "the break ends the loop at its next turn";
    EXPECT_LT(GetTickCount() - start, 200u);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(framesAfterInner, framesAtInner);
    EXPECT_FALSE(EngineIsLoopRunning());
    // Without a running loop the break changes nothing and the next wait runs.
    space->duringFrame = nullptr;
    EXPECT_EQ(game->WaitBreak(), 1);
    space->seen.clear();
    EXPECT_EQ(game->Wait(50), 1);
    EXPECT_GE(space->seen.size(), 4u);
}

TEST_F(WaitTest, ClosingTheWindowInsideAWaitLeavesTheGameToTheCodeThatWaits) {
    space->duringFrame = [&] {
        if (space->seen.size() == 2) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(game->Wait(10000), 1);
    EXPECT_LT(space->seen.size(), 10u) << "the close ends the wait";
    // The story code after its wait still has its game.
    ASSERT_EQ(gApplication, app.core);
    ASSERT_NE(app.core, nullptr);
    EXPECT_EQ(app.core->GetGame(), game);
    EXPECT_TRUE(IsWindow(hwnd));
    space->duringFrame = nullptr;
    // Back in the main loop, the close takes effect.
    EXPECT_EQ(EngineMessageLoop(), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(app.core, nullptr);
}

TEST_F(TavolierTest, FadeOutWithWaitReturnsWhenTheScreenIsCovered) {
    // The start events run first (the story's start plays the trailer, whose end closes any
    // nested loop that runs), so that the fade's own loop is the only one.
    EngineFrame();
    EngineFrame();
    ScreenFadeOut(0, 0, 0, 0.05f, 1);
    EXPECT_TRUE(gScreenFade.active);
    EXPECT_FLOAT_EQ(gScreenFade.alpha, 1.0f);
    ScreenFadeIn(0, 0, 0, 0, 0);
    EXPECT_FALSE(gScreenFade.active) << "seconds 0 switches a covering fade off";
}

TEST_F(TavolierTest, ClosingTheWindowReleasesTheApplicationObject) {
    aLocation* const stale = reinterpret_cast<aLocation*>(&app);  // never read, only compared
    gCurrentMainLocation = stale;
    ReleaseSceneResources();  // a chapter switch forgets the drawn location
    EXPECT_EQ(gCurrentMainLocation, nullptr);
    gCurrentMainLocation = stale;
    DestroyWindow(hwnd);
    EXPECT_EQ(gCurrentMainLocation, nullptr);
    EXPECT_EQ(gApplication, nullptr);
    EXPECT_EQ(gEventHandler, nullptr);
    EXPECT_EQ(app.core, nullptr);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EngineFrame();  // nothing runs on the released application
}

}  // namespace
