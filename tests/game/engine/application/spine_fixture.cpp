#include "spine_fixture.h"

#include "game/engine/application/aGame.h"
#include "platform/testing.h"

std::vector<std::string> gScriptLog;

int RecordingZone::Note(const char* slot, const aEvent& e) {
    gScriptLog.push_back(std::to_string(id) + ":" + slot + ":" + std::to_string(e.cause) + ":" +
                         std::to_string(e.p1));
    if (during) during(*this, e);
    return answer_;
}

int RecordingChapter::GameUserCall(aEvent e) {
    gScriptLog.push_back("chapter " + std::to_string(id) + ":" + std::to_string(e.p1));
    return 7;
}

void SpineTest::SetUp() {
    TempGameFolder::SetUp();
    platform::testing::ResetWindows();
    gScriptLog.clear();
    WriteBytes("fl.ini", {'0', '\n'});
    app = new aApplication;
    gApplication = app;
    ASSERT_TRUE(app->Init(800, 600));
    gEventHandler = app->GetEventHandler();
}

void SpineTest::TearDown() {
    delete app;
    gApplication = nullptr;
    gEventHandler = nullptr;
    platform::testing::ResetWindows();
    TempGameFolder::TearDown();
}

RecordingZone* SpineTest::AddZone(int id, int answer, bool active) {
    auto* zone = new RecordingZone(answer);
    zone->Init(id, "zone", "ZZ", kLoadFromFiles, 1);
    aZoneHandler* zh = app->GetZoneHandler();
    zh->zones.Add(zone);
    if (active) zh->SetZone(id);
    return zone;
}
