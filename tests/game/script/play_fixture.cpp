#include "play_fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <atomic>
#include <chrono>

#include "game/engine/3d/W3d.h"
#include "game/engine/application/aZone.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "kit.h"
#include "platform/kernel/time.h"

namespace {

constexpr int kPlayerObject = 5001;

bool EndsWith(const std::string& line, const std::string& tail) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), std::string::npos, tail) == 0;
}

// The clock runs, and a sleep moves it on by the time asked at once: a busy wait on the tick
// count (space 9's entry waits 2 s) costs no real time.
std::atomic<int64_t> gSleptNs{0};
int64_t RunningClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() + gSleptNs.load();
}
void SkipSleep(DWORD milliseconds) { gSleptNs += int64_t(milliseconds) * 1000000; }

// Closes the engine log, so that the next line written opens it in the current folder.
void ReopenLog(TSysLog* log) {
    std::lock_guard<std::mutex> hold(log->lock);
    if (log->stream.Opened()) log->stream.Close();
    log->openTried = 0;
}

// What drawing the visual would load: a picture, or every frame of an animation.
void LoadPictures(aVisualObject* v) {
    if (!v->shown || !v->IsActive()) return;
    if (v->type == kVisualImage) {
        v->Alloc();
    } else if (v->type == kVisualAnimation) {
        auto* animation = static_cast<aVisualObjectAni*>(v);
        for (int f = 1; f <= animation->FrameCount(); ++f) {
            aVisualObjectImage* frame = animation->GetFrame(f);
            if (frame && !frame->allocated && frame->Alloc()) frame->Free();
        }
    }
}

}  // namespace

void PlayTest::FillFolder() {
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(dir_, kit::Generate(kit::AllSpaces()), false, &error)) << error;
}

void PlayTest::SetUp() {
    gSleptNs = 0;
    platform::testing::SetClock(RunningClock);
    platform::testing::SetSleep(SkipSleep);
    RealZoneTest::SetUp();
    if (HasFatalFailure()) return;
    // The engine log is opened on the first line written in the process: it is moved into
    // this folder so that it holds this run alone.
    log_ = dynamic_cast<TSysLog*>(pLog);
    ASSERT_NE(log_, nullptr);
    ReopenLog(log_);
    WatchReports();
}

void PlayTest::TearDown() {
    RealZoneTest::TearDown();
    // The scene outlives the application as at the game's exit, which releases it after the
    // application: the collision model the frames loaded, the models, their frames and the frame
    // links. Left in place, the next test's space would find the collision model there and never
    // load its own.
    ReleaseSceneResources();
    // The sound list outlives the application (the game has one): the next test starts empty.
    NoiceClearList();
    if (log_) ReopenLog(log_);
    platform::testing::SetSleep(nullptr);
    platform::testing::SetClock(nullptr);
}

void PlayTest::Send(const aEvent& e) {
    Events()->TriggerActive(e);
    Events()->DispatchLoop();
}

void PlayTest::StartInSpace(int space) {
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    Frames(1);
    ASSERT_TRUE(story.SetEpizode(1, 0));
    Events()->DispatchLoop();
    story.EpiUseCal(1, space);
    Events()->DispatchLoop();
    ASSERT_EQ(app->GetZoneHandler()->activeZoneId, space);
}

void PlayTest::Frames(int count) {
    aZoneHandler* zones = app->GetZoneHandler();
    for (int i = 0; i < count; ++i) {
        PumpMessages();
        Events()->DispatchLoop();
        // As the frame update: a load the dispatch asked for, and the game menu again when it fails.
        if (app->RunPendingLoad() == 0) app->GetGame()->SedSta(1000);
        if (aZone* zone = zones->GetActiveZone()) {
            ++frame_;
            const aEvent frame(kCauseFrame, frame_, frame_ - 1, 33);
            if (zone->GameFrameProcess(frame) != kEventHandled)
                if (aZone* global = zones->GetZonePtr(kGlobalZoneId)) global->GameFrameProcess(frame);
        }
        if (app->IsWorldRunning()) {
            if (app->GetBehaviorHandler()) app->GetBehaviorHandler()->Update();
            aLocation* main = Locations()->GetActiveMainLocation();
            if (!main || main->puzzle == 0) W3dUpdate(33);
            if (app->GetAgentHandler()) app->GetAgentHandler()->Update();
            if (app->GetCameraHandler()) app->GetCameraHandler()->Update();
        }
        for (int k = 0; k < Locations()->active.GetTop(); ++k) {
            aLocation* l = Locations()->active.Get(k);
            l->LoadBackgroundImage();
            for (aDynArray<aVisualObject>* list : {&l->FlaggedList(), &l->PlainList()})
                for (int j = 0; j < list->GetTop(); ++j) LoadPictures(list->Get(j));
        }
    }
}

void PlayTest::Click(int object, int index) {
    RealZoneTest::Click(object, index);
    Events()->DispatchLoop();
}

void PlayTest::Stand(int collider, int frames) {
    constexpr int kCollisionSpace = 2;
    for (int i = 0; i < frames; ++i) {
        Events()->Trigger(aEvent(kCauseCollision, ActiveView(), collider, kPlayerObject, 0, 0, 0, kCollisionSpace));
        Events()->DispatchLoop();
    }
    Events()->DispatchLoop();
}

void PlayTest::Action(int collider) { Send(aEvent(kCauseActionButton, ActiveView(), collider, kPlayerObject)); }

void PlayTest::StepOf(int sequence) {
    Send(aEvent(kCauseActor, ActiveView(), kPlayerObject, (sequence << 16) | (3 << 8) | 1));
}

std::string PlayTest::Log() {
    std::ifstream in(dir_ / "morv.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PlayTest::ExpectCleanRun(const std::vector<std::string>& allowed) {
    auto isAllowed = [&](const std::string& line) {
        for (const std::string& tail : allowed)
            if (EndsWith(line, tail)) return true;
        return false;
    };
    // Lines that only tell what happened (a choice shown for a while, as the bag shows a
    // fresh object).
    auto told = [](const std::string& line) {
        for (const char* note : {"chapter started", "-> story code ->", "Start -> open file:", "JustShowTimer ON"})
            if (line.find(note) != std::string::npos) return true;
        return false;
    };
    const std::string log = Log();
    ASSERT_NE(log.find("chapter started -> 1"), std::string::npos) << "the run wrote to the folder's log";
    size_t from = 0;
    while (from < log.size()) {
        size_t to = log.find('\n', from);
        if (to == std::string::npos) to = log.size();
        const std::string line = log.substr(from, to - from);
        from = to + 1;
        if (isAllowed(line)) continue;
        for (const char* missing : {"cannot be opened", "Unable to open", "does not exist", "Can not open",
                                    "ART Open FAILED", "File does not exist", "not found"})
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
    }
    // Every report of the error reporter is in the log as well; none is a refusal.
    for (const std::string& r : Reports())
        if (!isAllowed(r) && !told(r)) ADD_FAILURE() << r;
}
