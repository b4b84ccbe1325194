// The frame loop and the window procedure.
#include "game/engine/proj/ekglEngine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/engine/base/SoundAcceleration.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/proj/ekFrameShots.h"
#include "game/engine/proj/ekglApplication.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/file.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/path.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/time.h"
#include "platform/win/headless.h"
#include "platform/win/instance.h"
#include "platform/win/messagebox.h"
#include "platform/win/window.h"

EngineLoopState gEngineLoop;
DWORD gDisplayFlags = 0;
DWORD gEngineQuitAfterFrames = 0;

namespace {

constexpr const char* kWindowClass = "Brackwood 1.0";
constexpr DWORD kMinFrameMs = 10;

bool gHaveCounter = false;
LONGLONG gCounterFrequency = 0;

CEkglApplication* App() { return gEngineLoop.finished ? nullptr : gEngineLoop.application; }

// One frame: the application's update, the context reset it asked for, drawing, and the pacing
// to at least 10 ms.
void FrameStep() {
    CEkglApplication* app = App();
    if (!app) return;
    const DWORD now = EngineTimeMs();
    DWORD previous = gEngineLoop.previousTime;
    if (gEngineLoop.restartTiming) {
        gEngineLoop.restartTiming = 0;
        previous = now - 10;
    }
    // Stored before the update: a nested loop run from inside it (a wait, a fade) stores the
    // times of its own frames, and the frame after it then counts only the time since the last
    // of them, not the wait a second time.
    gEngineLoop.previousTime = now;
    app->FrameMove(gEngineLoop.frameNumber, previous, now - previous);
    if (App() && app->resetContext) {
        app->resetContext = 0;
        EngineDestroyContext();
        EngineCreateContext();
    }
    ekFrameShots::BeforeFrame(gEngineLoop.frameNumber);
    if (App()) app->Render(gRenderContext);
    ekFrameShots::AfterFrame(gEngineLoop.frameNumber);
    const DWORD spent = EngineTimeMs() - now;
    if (spent < kMinFrameMs) Sleep(kMinFrameMs - spent);
    ++gEngineLoop.frameNumber;
    if (gEngineQuitAfterFrames && gEngineLoop.frameNumber == gEngineQuitAfterFrames &&
        gEngineLoop.window)
        PostMessageA(gEngineLoop.window, WM_CLOSE, 0, 0);
}

// The sound device's acceleration level, set for the run and put back at every exit.
SoundAcceleration gAcceleration;
int gSavedAccelerationLevel = 0;
bool gAccelerationChanged = false;

void SaveStartupState() {
    gAcceleration.Open();
    gSavedAccelerationLevel = gAcceleration.GetLevel();
    gAcceleration.SetLevel(1);
    gAccelerationChanged = true;
}

void RestoreStartupChanges() {
    if (!gAccelerationChanged) return;
    gAccelerationChanged = false;
    gAcceleration.SetLevel(gSavedAccelerationLevel);
    gAcceleration.Close();
}

// The shared body of the nested loops.
void NestedLoop(bool timed, unsigned ms) {
    const DWORD start = GetTickCount();
    while (gEngineLoop.loopRunning == 1) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Leave the quit for the main loop and stop waiting.
                PostQuitMessage(static_cast<int>(msg.wParam));
                gEngineLoop.loopRunning = 0;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (!gEngineLoop.active) {
            WaitMessage();
        } else {
            FrameStep();
        }
        if (gEngineLoop.finished) gEngineLoop.loopRunning = 0;
        if (timed && static_cast<DWORD>(GetTickCount() - start) > ms) gEngineLoop.loopRunning = 0;
    }
}

// The configuration program lives beside the game program.
void RunConfigurationProgram() {
    char self[4096];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    if (n == 0 || n >= sizeof self) return;
    std::string path(self, n);
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    path = path.substr(0, slash + 1) + "config";
    HANDLE child = platform::StartProcess({path});
    if (!child) return;  // not started: the game goes on with the defaults
    WaitForSingleObject(child, INFINITE);
    CloseHandle(child);
}

}  // namespace

DWORD EngineTimeMs() {
    if (gHaveCounter) {
        LARGE_INTEGER c;
        QueryPerformanceCounter(&c);
        return static_cast<DWORD>(static_cast<uint64_t>(c.QuadPart) * 1000u /
                                  static_cast<uint64_t>(gCounterFrequency));
    }
    return timeGetTime();
}

void EngineInitTimer() {
    LARGE_INTEGER f;
    gHaveCounter = QueryPerformanceFrequency(&f) && f.QuadPart != 0;
    gCounterFrequency = gHaveCounter ? f.QuadPart : 0;
}

const char* GetWindowClassName() { return kWindowClass; }
HWND EngineGetWindow() { return gEngineLoop.window; }
HINSTANCE EngineGetInstance() { return gEngineLoop.instance; }
CEkglApplication* EngineGetApplication() { return gEngineLoop.application; }
void EngineSetApplication(CEkglApplication* application) { gEngineLoop.application = application; }
CeKGLDevice* EngineGetContext() { return gRenderContext; }

void EngineResetState() {
    EngineDestroyContext();
    gEngineLoop = EngineLoopState{};
    gDisplayFlags = 0;
    gEngineQuitAfterFrames = 0;
    EngineInitTimer();
}

bool EngineCreateContext() {
    CEkglApplication* app = App();
    if (!app) return false;
    return CreateRenderContext(app);
}

void EngineDestroyContext() { DestroyRenderContext(gEngineLoop.application); }

CeKGLDevice* EngineResetContextIfRequested() {
    CEkglApplication* app = App();
    if (app && app->resetContext) {
        app->resetContext = 0;
        EngineDestroyContext();
        EngineCreateContext();
    }
    return gRenderContext;
}

void EngineFrame() { FrameStep(); }

int EngineRunLoop() {
    if (!gEngineLoop.loopsReady || gEngineLoop.loopRunning || !App()) return -1;
    gEngineLoop.loopRunning = 1;
    NestedLoop(false, 0);
    return gEngineLoop.loopExitCode;
}

int EngineRunLoopFor(unsigned milliseconds) {
    if (!gEngineLoop.loopsReady || gEngineLoop.loopRunning || !App()) return -1;
    gEngineLoop.loopRunning = 1;
    NestedLoop(true, milliseconds);
    return 0;
}

void EngineStopLoop(int code) {
    gEngineLoop.loopRunning = 0;
    gEngineLoop.loopExitCode = code;
}

bool EngineIsLoopRunning() { return gEngineLoop.loopRunning != 0; }
void EngineSetReady(uint8_t flag) { gEngineLoop.loopsReady = flag; }
void EngineRestartTiming() { gEngineLoop.restartTiming = 1; }

bool IsKeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

void RaiseError(const char* text, const char* place) {
    char message[512];
    // The file whose fault stopped the start, when there is one, is named in the box itself.
    const char* fault = aErr::FileFault();
    std::snprintf(message, sizeof message, "Error <%s> in <%s>%s%s", text ? text : "",
                  place ? place : "", fault[0] ? "\n\n" : "", fault);
    EndWithCriticalError(message);
}

void EndWithCriticalError(const std::string& message, bool log) {
    // Host paths are shown with '/', also where the game built them with '\\'.
    const std::string text = aShownPath(message);
    if (log) aErr::Log1(0, "Critical Error: ", text.c_str());
    // Headless the box itself is written to standard error; on a desktop the text goes there too.
    if (platform::HaveDisplay()) std::fprintf(stderr, "Critical Error: %s\n", text.c_str());
    std::fflush(stderr);
    MessageBoxA(nullptr, text.c_str(), "Critical Error", MB_OK | MB_ICONWARNING);
    RestoreStartupChanges();
    std::fflush(nullptr);
    std::_Exit(1);
}

bool EngineCreateWindow(HINSTANCE instance, HINSTANCE previous, int showCommand) {
    CEkglApplication* app = App();
    if (!app) return false;
    if (app->port.width == -1 || app->port.height == -1) {
        app->port.width = 512;
        app->port.height = 384;
    }
    ekdxDisplay::SetRequestedSize(app->port.width, app->port.height);
    gEngineLoop.instance = instance;
    if (!previous) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = EngineWndProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kWindowClass;
        if (!RegisterClassExA(&wc)) return false;
    }
    HWND hwnd = ekdxDisplay::CreateGameWindow();
    if (!hwnd) return false;
    gEngineLoop.window = hwnd;
    ShowWindow(hwnd, showCommand);
    UpdateWindow(hwnd);
    app->OneTimeSceneInit();
    gEngineLoop.inputEnabled = 1;
    EngineCreateContext();
    ShowCursor(app->hideCursor ? FALSE : TRUE);
    gEngineLoop.previousTime = EngineTimeMs();
    return true;
}

LRESULT EngineWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CEkglApplication* app = App();
    const bool input = gEngineLoop.inputEnabled && app;
    switch (msg) {
        case WM_ACTIVATEAPP:
            gEngineLoop.active = static_cast<int>(wParam);
            if (wParam) {
                ShowCursor(app && app->hideCursor ? FALSE : TRUE);
                if (!(gDisplayFlags & kDisplayWindowed) && app) app->resetContext = 1;
            } else {
                ShowCursor(TRUE);
            }
            break;
        case WM_SETCURSOR:
            if (LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT && gEngineLoop.active) {
                SetCursor(nullptr);
                return TRUE;
            }
            break;
        case WM_CLOSE:
            // Closing destroys the game: inside a nested loop or a movie, the code that waits
            // would go on with it gone, so the close waits for the main loop.
            if (!gEngineLoop.mainDispatch) {
                gEngineLoop.closeRequested = 1;
                gEngineLoop.loopRunning = 0;
                return 0;
            }
            break;
        case WM_NCDESTROY:
            EngineDestroyContext();
            gEngineLoop.inputEnabled = 0;
            if (app) app->FinalCleanup();
            // No frame runs on what FinalCleanup released; a waiting nested loop ends.
            gEngineLoop.finished = 1;
            gEngineLoop.loopRunning = 0;
            gEngineLoop.window = nullptr;
            PostQuitMessage(0);
            break;
        case WM_KEYDOWN:
            if (input) app->OnKeyDown(static_cast<unsigned>(wParam), (lParam >> 16) & 0xFF);
            break;
        case WM_KEYUP:
            if (input) app->OnKeyUp(static_cast<unsigned>(wParam), (lParam >> 16) & 0xFF);
            break;
        case WM_CHAR:
            if (input) app->OnChar(static_cast<unsigned>(wParam));
            break;
        case WM_TIMER:
            if (input) app->OnTimer(static_cast<unsigned>(wParam));
            break;
        case WM_MOUSEMOVE:
            if (input)
                app->OnMouseMove(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam))),
                                 static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lParam))));
            break;
        case WM_LBUTTONDOWN:
            if (input) app->OnMouseLeftDown();
            break;
        case WM_LBUTTONUP:
            if (input) app->OnMouseLeftUp();
            break;
        case WM_RBUTTONDOWN:
            if (input) app->OnMouseRightDown();
            break;
        case WM_RBUTTONUP:
            if (input) app->OnMouseRightUp();
            break;
        default:
            break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int EngineMessageLoop() {
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            gEngineLoop.mainDispatch = 1;
            DispatchMessageA(&msg);
            gEngineLoop.mainDispatch = 0;
        } else if (gEngineLoop.closeRequested && gEngineLoop.window) {
            // A close asked for inside a wait or a movie takes effect here, where nothing of
            // the game is running any more.
            gEngineLoop.closeRequested = 0;
            PostMessageA(gEngineLoop.window, WM_CLOSE, 0, 0);
        } else if (!gEngineLoop.active) {
            WaitMessage();
        } else {
            FrameStep();
        }
    }
}

int EngineMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
    EngineInitTimer();
    if (const auto n = platform::EnvironmentNumber("BRACKWOOD_QUIT_AFTER_FRAMES", 1, UINT32_MAX))
        gEngineQuitAfterFrames = static_cast<DWORD>(*n);
    // Only a folder with the installation file is a game folder.
    FILE* installationFile = fopen_win("fl.ini", "rt");
    const int installationFault = installationFile ? 0 : errno;
    if (installationFile) std::fclose(installationFile);
    // A second copy ends at once, touching none of the running copy's files: one copy for the
    // user, and one for a game folder.
    if (!AcquireInstanceLock(kWindowClass) || (installationFault == 0 && !AcquireFolderInstanceLock())) {
        std::fprintf(stderr, "Brackwood is already running.\n");
        // Leave without the libraries' teardown, whose reports would open the log file that
        // the running copy is writing.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    // A folder without the installation file is not a game folder: the game ends before
    // anything (the log, the configuration, caches) is written into it.
    if (installationFault != 0) {
        EndWithCriticalError(std::string(aErr::FileFaultText("fl.ini", installationFault)) +
                                 ".\nThe game runs in its game folder, which holds fl.ini and the DATA folder."
                                 "\nFolder searched: " + platform::GameFolder(),
                             false);
    }
    aErr::SetCriticalHandler([](const char* text) { EndWithCriticalError(text); });
    // Only one copy runs (the lock above), so temporary files of a save or of the settings
    // found now were left by one that stopped while writing.
    RemoveLeftoverTempFiles("DATA\\SAVE", "vsv");
    RemoveLeftoverTempFiles(".", "pre");
    ekFrameShots::Configure();
    SaveStartupState();
    FILE* settings = fopen_win("video.cfg", "rb");
    if (settings) std::fclose(settings);
    if (!settings || (commandLine && commandLine[0] == 'c')) RunConfigurationProgram();
    // Floating-point exceptions are masked on this host already.
    EngineSetApplication(CreateApplication());
    int code = 0;
    if (ekdxDisplay::Register()) {
        if (EngineCreateWindow(instance, previous, showCommand)) {
            code = EngineMessageLoop();
        }
        gEngineLoop.inputEnabled = 0;
        ekdxDisplay::Shutdown();
    }
    RestoreStartupChanges();
    ReleaseInstanceLock();
    return code;
}
