// Story operations that end a stretch of play: the death of the player character, which plays
// the death movie and puts the player back at the story point of the death code, and the end of
// the game, which plays the final movie, rolls the credits and closes the window.
#include "game/engine/storyApi/asaGameOver.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aMovieHandler.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/script/aGameDef.h"
#include "platform/win/window.h"

int (*aCreditsRunLoop)(unsigned milliseconds) = EngineRunLoopFor;

namespace {

constexpr int kGlobalSpace = 21;
constexpr int kStopReason = 1024;
constexpr int kCreditsPage = 9610;
constexpr int kCreditPageCount = 13;
constexpr int kCreditRuns = 60;
constexpr unsigned kCreditRunMs = 50;

struct ChapterCall {
    int chapter, code;
};

struct DeathCode {
    int code;
    ChapterCall calls[3];
    int count;
};

// Where play resumes after each death: the chapter calls that enter the space and set the story
// state.
constexpr DeathCode kDeaths[] = {
    {300, {{1, 3}, {2, 20310}}, 2},  {301, {{1, 3}, {2, 20311}}, 2},  {302, {{1, 3}, {2, 20320}}, 2},
    {303, {{1, 3}, {2, 20330}}, 2},  {500, {{1, 5}, {2, 10510}}, 2},
    {801, {{1, 8}, {3, 30801003}, {3, 30803003}}, 3},                 {1101, {{1, 11}, {1, 11102}}, 2},
};

void ResetEvents() {
    if (aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr) events->Reset();
}

}  // namespace

namespace asa {

int GameOver(int deathCode) {
    aStoryApi story;
    story.ObjPreSetPos(kPlayer, 0, 0, -90.0f, 0);
    story.SouStoAll(kStopReason);
    ResetEvents();
    story.SetZone(kGlobalSpace);
    ScreenFadeOut(0, 0, 0, 0.5f, 1);
    story.MoviePlay("DEAD_MOVIE", 0, 0.0f);
    story.ActorReset(kPlayer);
    story.ActorBlocked(kPlayer, 0);
    if (gApplication) gApplication->SequenceOn();
    story.ObjPreSetAsyKeyFocOn(kPlayer, 0);
    story.ActorStopAnimation(kPlayer);
    const DeathCode* death = nullptr;
    for (const DeathCode& d : kDeaths)
        if (d.code == deathCode) death = &d;
    if (death) {
        for (int i = 0; i < death->count; ++i) story.EpiUseCal(death->calls[i].chapter, death->calls[i].code);
    } else {
        // No story point for the code: the screen comes back rather than staying black.
        aErr::Log1(0, "aStoryApi::GameOver -> unknown death code -> ", deathCode);
    }
    ScreenFadeIn(0, 0, 0, 0.5f, 1);
    return 1;
}

int GameEnd(int) {
    aStoryApi story;
    ActionIconHide();
    aWaitEscapeUp();
    story.SetAutoCamerasOff();
    story.SetSpace(kGlobalSpace, 0);
    story.SouStoAll(kStopReason);
    story.TimStoAll();
    ResetEvents();
    story.MoviePlay("BRAC_DOVA", 0, 0.0f);
    story.LocSetAct(kCreditsPage);
    bool escaped = false;
    for (int page = 0; page < kCreditPageCount && !escaped; ++page) {
        story.CurSetSho(0);  // no game cursor over the credits
        story.ObjPreHid(kCreditPages);
        story.ObjPreSho(kCreditPages, page);
        for (int run = 0; run < kCreditRuns && !escaped; ++run) {
            aCreditsRunLoop(kCreditRunMs);
            escaped = aEscapeDown();
        }
    }
    story.LocSetDeAct(kCreditsPage);
    story.ObjPreHid(kCreditPages);
    // The application quits as when the window is closed.
    if (HWND window = EngineGetWindow()) PostMessageA(window, WM_NCDESTROY, 0, 0);
    return 1;
}

}  // namespace asa
