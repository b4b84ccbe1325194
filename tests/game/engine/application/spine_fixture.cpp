/*
 * Runs a live application over a temporary game folder and records what its scripts are called
 * with. SetUp makes the window, fills the folder and then starts the application, publishing it
 * through globals that TearDown clears. A timer message goes from PumpMessages through the window
 * procedure to the event handler, while zone and chapter callbacks append to the shared
 * gScriptLog.
 */
#include "spine_fixture.h"

#include "game/engine/application/aGame.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/proj/ekglEngine.h"
#include "platform/testing.h"
#include "platform/win/window.h"

std::vector<std::string> gScriptLog;

int RecordingZone::Note(const char* slot, const aEvent& e) {
    gScriptLog.push_back(std::to_string(id) + ":" + slot + ":" + std::to_string(e.cause) + ":" +
                         std::to_string(e.p1));
    // The hook runs after the entry is logged and before answer_ is read, so it can still change
    // what this call returns.
    if (during) during(*this, e);
    return answer_;
}

int RecordingChapter::GameUserCall(aEvent e) {
    gScriptLog.push_back("chapter " + std::to_string(id) + ":" + std::to_string(e.p1));
    return 7;
}

namespace {

LRESULT MainWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    // Until SetUp has stored the event handler, timer messages fall through to the default
    // procedure.
    if (msg == WM_TIMER && gEventHandler) {
        gEventHandler->Trigger(kCauseTimer, static_cast<int>(w), 0, 0, 0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, w, l);
}

HWND MakeMainWindow() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainWindowProc;
    wc.lpszClassName = "SpineTestMain";
    RegisterClassExA(&wc);
    return CreateWindowExA(0, "SpineTestMain", "SpineTestMain", 0, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                           nullptr);
}

}  // namespace

bool SpineTest::AddBagHolder() {
    aObjectHandler* objects = app->GetObjectHandler();
    if (objects->AddObject(kBagObject, 0, "bag", "bag", 2) != 1) return false;
    objects->GetObjectPtr(kBagObject)->AddPresentation();
    return app->GetGame()->ObjPreAddBag(kBagObject, 0, 0, 0, -1);
}

void SpineTest::PumpMessages() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message != WM_QUIT) DispatchMessageA(&m);
}

void SpineTest::SetUp() {
    TempGameFolder::SetUp();
    platform::testing::ResetWindows();
    gScriptLog.clear();
    gEngineLoop.window = MakeMainWindow();
    ASSERT_NE(gEngineLoop.window, nullptr);
    FillFolder();
    // A fatal assertion inside a FillFolder override returns only from that override, so the
    // failure has to be checked here.
    if (HasFatalFailure()) return;
    app = new aApplication;
    gApplication = app;
    ASSERT_TRUE(app->Init(800, 600));
    gEventHandler = app->GetEventHandler();
}

void SpineTest::FillFolder() { WriteBytes("fl.ini", {'0', '\n'}); }

void SpineTest::TearDown() {
    delete app;
    gApplication = nullptr;
    gEventHandler = nullptr;
    gEngineLoop.window = nullptr;
    platform::testing::ResetWindows();
    TempGameFolder::TearDown();
}

RecordingZone* SpineTest::AddZone(int id, int answer, bool active) {
    auto* zone = new RecordingZone(answer);
    zone->Init(id, "zone", "ZZ", kLoadFromFiles, 1);
    aZoneHandler* zh = app->GetZoneHandler();
    // SetZone looks the id up among the registered zones, so the zone must be in the list first.
    zh->zones.Add(zone);
    if (active) zh->SetZone(id);
    return zone;
}
