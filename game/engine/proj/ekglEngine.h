// Program entry, the game window and its procedure, the render context's creation, and the paced
// frame loop with the nested loops that story code runs while it waits. Everything runs on the
// one window thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

class CEkglApplication;
class CeKGLDevice;

// The engine loop state.
struct EngineLoopState {
    int loopRunning = 0;
    int loopsReady = 0;
    int loopExitCode = 0;
    int restartTiming = 0;
    CEkglApplication* application = nullptr;
    DWORD previousTime = 0;
    DWORD frameNumber = 0;
    int inputEnabled = 0;
    int active = 0;             // last WM_ACTIVATEAPP wParam
    int finished = 0;           // the window is gone and FinalCleanup ran: no more frames
    int mainDispatch = 0;       // 1 while the main loop hands a message to its window
    int closeRequested = 0;     // a close came inside a wait or a movie; the main loop closes
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
};
extern EngineLoopState gEngineLoop;

// Display flags: kDisplayWindowed when the game runs in a window.
inline constexpr DWORD kDisplayWindowed = 2;
extern DWORD gDisplayFlags;

// The program: single-instance check, configuration program, application, window, main loop.
// Returns the exit code.
int EngineMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

bool EngineCreateWindow(HINSTANCE instance, HINSTANCE previous, int showCommand);
LRESULT EngineWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The main message and frame loop; returns the WM_QUIT code.
int EngineMessageLoop();

bool EngineCreateContext();
void EngineDestroyContext();
CeKGLDevice* EngineResetContextIfRequested();
CeKGLDevice* EngineGetContext();

void EngineFrame();
int EngineRunLoop();
int EngineRunLoopFor(unsigned milliseconds);
void EngineStopLoop(int code);
bool EngineIsLoopRunning();
void EngineSetReady(uint8_t flag);
void EngineRestartTiming();

bool IsKeyDown(int virtualKey);
// Shows "Error <text> in <place>" in a "Critical Error" box, puts back what start-up changed
// and ends the program with exit code 1.
[[noreturn]] void RaiseError(const char* text, const char* place);
// Shows the text (host paths with '/') in a "Critical Error" box and on standard error, writes
// it to the log when asked, puts back what start-up changed and ends with exit code 1.
[[noreturn]] void EndWithCriticalError(const std::string& message, bool log = true);

const char* GetWindowClassName();
DWORD EngineTimeMs();
void EngineInitTimer();
HWND EngineGetWindow();
HINSTANCE EngineGetInstance();
CEkglApplication* EngineGetApplication();
// Installs the application object (CreateApplication does it at start-up).
void EngineSetApplication(CEkglApplication* application);
// Back to the state at program start (for tests).
void EngineResetState();

// Ends the main loop after that many frames by closing the window (0: never). Set from the
// environment variable BRACKWOOD_QUIT_AFTER_FRAMES at start-up.
extern DWORD gEngineQuitAfterFrames;
