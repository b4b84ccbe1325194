// Game over: the death movie and the chapter calls chosen by the death code; the end: the final
// movie and thirteen credit pages of 60 steps of 50 ms, Escape ending them at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/spine_fixture.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/storyApi/asaGameOver.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace {

namespace pt = platform::testing;

// Names and arguments of the recorded engine calls, in the order they were made. It sits outside
// the fixture because the recorder writes to it without knowing the test, so SetUp must empty it.
std::vector<std::string> gCalls;
// The milliseconds asked for by successive credit steps; its size is the number of steps run so
// far.
std::vector<unsigned> gRuns;

// Builds the text the tests compare against, such as "SetSpace(21,0)". The comma operator clears
// the flag after the first append, so the separator stands between arguments but not before the
// first.
std::string Call(const std::string& name, std::initializer_list<long long> args) {
    std::string s = name + "(";
    bool first = true;
    for (long long a : args) s += (first ? "" : ",") + std::to_string(a), first = false;
    return s + ")";
}

// Records the operations the two use; everything else goes to the real bodies.
class Recorder : public aStoryBackend {
public:
    // The coordinates are cut to whole numbers, so -90.0f is logged as -90 and the expected text
    // needs no decimals. The comma operator lets one return both log the call and answer 1.
    int ObjPreSetPos(int o, int p, float x, float y, float z) override {
        return gCalls.push_back(Call("ObjPreSetPos", {o, p, (long long)x, (long long)y, (long long)z})), 1;
    }
    int SouStoAll(int r) override { return gCalls.push_back(Call("SouStoAll", {r})), 1; }
    bool SetZone(int s) override { return gCalls.push_back(Call("SetZone", {s})), true; }
    bool SetSpace(int s, int a) override { return gCalls.push_back(Call("SetSpace", {s, a})), true; }
    // Logs the movie's name alone; the other two arguments are dropped, so no test here depends on
    // them.
    int MoviePlay(const char* n, int, float) override { return gCalls.push_back(std::string("MoviePlay ") + n), 1; }
    int ActorReset(int a) override { return gCalls.push_back(Call("ActorReset", {a})), 1; }
    int ActorBlocked(int a, int f) override { return gCalls.push_back(Call("ActorBlocked", {a, f})), 1; }
    int ObjPreSetAsyKeyFocOn(int o, int p) override { return gCalls.push_back(Call("ObjPreSetAsyKeyFocOn", {o, p})), 1; }
    int ActorStopAnimation(int a) override { return gCalls.push_back(Call("ActorStopAnimation", {a})), 1; }
    void EpiUseCal(int c, int code) override { gCalls.push_back(Call("EpiUseCal", {c, code})); }
    int SetAutoCamerasOff() override { return gCalls.push_back("SetAutoCamerasOff()"), 1; }
    bool TimStoAll() override { return gCalls.push_back("TimStoAll()"), true; }
    int LocSetAct(int l) override { return gCalls.push_back(Call("LocSetAct", {l})), 1; }
    int LocSetDeAct(int l) override { return gCalls.push_back(Call("LocSetDeAct", {l})), 1; }
    void CurSetSho(int f) override { gCalls.push_back(Call("CurSetSho", {f})); }
    int ObjPreHid(int o) override { return gCalls.push_back(Call("ObjPreHid", {o})), 1; }
    int ObjPreSho(int o, int p) override { return gCalls.push_back(Call("ObjPreSho", {o, p})), 1; }
};

class GameOverTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        gCalls.clear();
        gRuns.clear();
        aStoryBackend::Install(&recorder);
        aCreditsRunLoop = [](unsigned ms) {
            gRuns.push_back(ms);
            // The step is counted before the comparison, so a pressAt of 70 presses Escape inside
            // the 70th step. Zero means no key press.
            if (pressAt && gRuns.size() == size_t(pressAt)) pt::SetKeyState(VK_ESCAPE, true);
            return 0;
        };
    }
    // The backend, the run loop, the key state, the sleep hook and the fade are global and outlive
    // the fixture. They go back to their defaults here so the next test does not inherit them.
    void TearDown() override {
        aStoryBackend::Install(nullptr);
        aCreditsRunLoop = EngineRunLoopFor;
        pressAt = 0;
        pt::SetKeyState(VK_ESCAPE, false);
        pt::SetSleep(nullptr);
        gScreenFade = ScreenFadeState{};
        SpineTest::TearDown();
    }
    // Picks the logged calls that start with the prefix and keeps their order; rfind with position
    // 0 can match at the very start only.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : gCalls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    static inline int pressAt = 0;
    Recorder recorder;
};

}  // namespace

TEST_F(GameOverTest, TheDeathCodeChoosesTheChapterCalls) {
    // In the rows that expect calls, the first one carries the death code divided by 100: 1101
    // gives EpiUseCal(1,11). Code 999 stands for an unknown one and expects no chapter call.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {300, {"EpiUseCal(1,3)", "EpiUseCal(2,20310)"}},
        {301, {"EpiUseCal(1,3)", "EpiUseCal(2,20311)"}},
        {302, {"EpiUseCal(1,3)", "EpiUseCal(2,20320)"}},
        {303, {"EpiUseCal(1,3)", "EpiUseCal(2,20330)"}},
        {500, {"EpiUseCal(1,5)", "EpiUseCal(2,10510)"}},
        {801, {"EpiUseCal(1,8)", "EpiUseCal(3,30801003)", "EpiUseCal(3,30803003)"}},
        {1101, {"EpiUseCal(1,11)", "EpiUseCal(1,11102)"}},
        {999, {}},
    };
    for (const auto& [code, calls] : cases) {
        // The cases share one test, so the log and the fade are reset for each; otherwise a fade
        // left by the previous code would satisfy the checks below.
        gCalls.clear();
        gScreenFade = ScreenFadeState{};
        EXPECT_EQ(aStoryApi().GameOver(code), 1);
        EXPECT_EQ(Only("EpiUseCal"), calls) << code;
        EXPECT_EQ(Only("MoviePlay"), std::vector<std::string>{"MoviePlay DEAD_MOVIE"}) << code;
        EXPECT_EQ(gScreenFade.active, 1) << code;
        EXPECT_LT(gScreenFade.rate, 0.0f) << "the screen fades back in, also for an unknown code " << code;
    }
}

TEST_F(GameOverTest, TheDeathPutsThePlayerBackUnderControl) {
    // Starts at 0 so that the 1 read at the end must come from GameOver.
    app->sequenceRunning = 0;
    aStoryApi().GameOver(500);
    const std::vector<std::string> expected = {
        "ObjPreSetPos(5001,0,0,-90,0)", "SouStoAll(1024)", "SetZone(21)", "MoviePlay DEAD_MOVIE",
        "ActorReset(5001)", "ActorBlocked(5001,0)", "ObjPreSetAsyKeyFocOn(5001,0)", "ActorStopAnimation(5001)",
        "EpiUseCal(1,5)", "EpiUseCal(2,10510)"};
    // Compares the whole log, which fixes the order and also rules out further recorded calls. The
    // control calls have to follow the movie.
    EXPECT_EQ(gCalls, expected);
    EXPECT_EQ(app->sequenceRunning, 1);
}

TEST_F(GameOverTest, TheCreditsShowThirteenPagesOfSixtyStepsThenTheWindowCloses) {
    EXPECT_EQ(aStoryApi().GameEnd(0), 1);
    EXPECT_EQ(gRuns.size(), 13u * 60u);
    EXPECT_TRUE(std::all_of(gRuns.begin(), gRuns.end(), [](unsigned ms) { return ms == 50; }));
    std::vector<std::string> pages;
    // Page i is presentation i of object 5185, so the list runs from 0 to 12.
    for (int i = 0; i < 13; ++i) pages.push_back(Call("ObjPreSho", {5185, i}));
    EXPECT_EQ(Only("ObjPreSho"), pages);
    const std::vector<std::string> start = {"ObjPreHid(5013)", "SetAutoCamerasOff()", "SetSpace(21,0)", "SouStoAll(1024)", "TimStoAll()",
                                            "MoviePlay BRAC_DOVA", "LocSetAct(9610)", "CurSetSho(0)", "ObjPreHid(5185)",
                                            "ObjPreSho(5185,0)"};
    // Compares just the first ten entries, up to the first page; the later pages were checked
    // above.
    EXPECT_EQ(std::vector<std::string>(gCalls.begin(), gCalls.begin() + long(start.size())), start);
    const std::vector<std::string> end = {"LocSetDeAct(9610)", "ObjPreHid(5185)"};
    EXPECT_EQ(std::vector<std::string>(gCalls.end() - 2, gCalls.end()), end);
}

TEST_F(GameOverTest, EscapeDuringTheCreditsEndsThemAtOnce) {
    // 60 steps for the first page plus 10 of the second.
    pressAt = 70;  // in the tenth step of the second page
    aStoryApi().GameEnd(0);
    EXPECT_EQ(gRuns.size(), 70u);
    EXPECT_EQ(Only("ObjPreSho").size(), 2u);
    // Breaking off still runs the closing calls, so the page object does not stay on the screen.
    EXPECT_EQ(gCalls.back(), "ObjPreHid(5185)");
}

TEST_F(GameOverTest, EscapeHeldAtTheStartSkipsNeitherTheMovieNorTheCredits) {
    pt::SetKeyState(VK_ESCAPE, true);
    // Static because the sleep hook captures nothing; set to zero separately since a repeated run
    // would keep the old count.
    static int sleeps;
    sleeps = 0;
    // Releases Escape during the third sleep, which lets the wait for the key come to an end.
    pt::SetSleep([](DWORD) {
        if (++sleeps == 3) pt::SetKeyState(VK_ESCAPE, false);
    });
    aStoryApi().GameEnd(0);
    EXPECT_GE(sleeps, 3) << "waited for the key to come up first";
    EXPECT_EQ(Only("MoviePlay").size(), 1u);
    // The full 780 steps show that the key held at the start was not taken as a request to skip.
    EXPECT_EQ(gRuns.size(), 13u * 60u);
}
