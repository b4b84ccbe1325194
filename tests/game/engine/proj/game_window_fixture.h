// The game's own application class started in a window of its own, in a fresh game folder, with
// the manual clock (a sleep advances it) and the display registered; everything is put back after
// the test.
#pragma once

#include <gtest/gtest.h>

#include "game/engine/base/base_fixture.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

class GameWindowTest : public TempGameFolder {
protected:
    void SetUp() override {
        namespace pt = platform::testing;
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
    }
    void TearDown() override {
        namespace pt = platform::testing;
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        EngineResetState();
        ekdxDisplay::Shutdown();
        pt::ResetWindows();
        pt::SetSleep(nullptr);
        pt::UseManualClock(false);
        TempGameFolder::TearDown();
    }

    CEkglTavolier app;
    HWND hwnd = nullptr;
};
