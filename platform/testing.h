// The platform layer's test interface: tests inject window messages, key states and mouse input,
// and read what the window procedures did. Nothing here is used by the game itself.
// The clock and Sleep hooks live in platform/kernel/time.h (same namespace).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/windef.h"

namespace platform::testing {

// ---- windows and messages (platform/win) ----

// Host input events, translated into window messages by the next PeekMessageA/WaitMessage
// exactly as real ones are. Keys go to the focused window.
bool PushKey(UINT virtualKey, bool down);
bool PushMouseMove(HWND hwnd, int clientX, int clientY);
bool PushMouseButton(HWND hwnd, int button /* 0 left, 1 right, 2 middle, 3 fourth */, bool down);
bool PushWindowClose(HWND hwnd);
bool PushFocus(HWND hwnd, bool gained);

// Key and button states as GetAsyncKeyState and the DirectInput devices see them, without
// messages (a key held "now").
bool SetKeyState(UINT virtualKey, bool down);
void SetMouseButtonState(int button, bool down);
// Relative mouse movement and wheel notches for the DirectInput mouse.
bool PushMouseMotion(int dx, int dy, int wheelNotches);

// Called whenever WaitMessage would block; it should inject something (a message, a clock
// step). Without a hook WaitMessage really waits.
void SetWaitHook(std::function<void()> hook);

// Every message that reaches a window procedure (with its result), and every DefWindowProcA
// call, recorded while logging is on. Turning logging on clears both lists.
struct ProcCall {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;
};
void LogProcCalls(bool on);
const std::vector<ProcCall>& ProcCalls();
const std::vector<ProcCall>& DefaultProcCalls();

int CursorShowCount();
bool CursorVisible();
bool AppActive();
size_t QueuedMessageCount();

// A window at (0, 0) of the size and style, of a class of its own (registered here, its
// procedure DefWindowProcA), shown when `show`; null when it cannot be made.
HWND MakePlainWindow(const char* className, const char* title, DWORD style, int width, int height, bool show);

// Destroys every window without messages and clears classes, queue, timers, quit request,
// cursor, capture and injected states: a fresh start for the next test.
void ResetWindows();

// ---- surfaces and presentation (platform/ddraw) ----

// Every DirectDraw surface becomes lost: IsLost, Lock, Blt, BltFast, GetDC and UpdateFrame answer
// DDERR_SURFACELOST until the surface's Restore or the DirectDraw object's RestoreAllSurfaces.
void LoseSurfaces();
// While refused, D3DXCreateContextEx cannot have the surface format (a D3DX_SF_ value).
void RefuseSurfaceFormat(DWORD d3dxFormat, bool refused);
void ClearRefusedSurfaceFormats();
// While on, every UpdateFrame keeps a copy of the frame as the window shows it.
void CapturePresentedFrames(bool on);
// The last captured frame: width x height pixels 0xFFRRGGBB, rows from the top; false if none.
bool PresentedFrame(std::vector<uint32_t>* pixels, int* width, int* height);

// ---- sound mixing (platform/dsound) ----

// While on, device objects open no audio output and the mixer runs only when a test pulls it, at
// `outputRate` frames per second. Turning it on closes a running output.
void UseManualAudio(bool on, DWORD outputRate = 44100);
// Mixes the next `frames` frames of every playing buffer, exactly as the audio device would pull
// them (play cursors advance, notifications fire): interleaved stereo 16-bit, left first.
void MixAudio(size_t frames, std::vector<int16_t>* samples);
// The same without keeping the output: lets mixed time pass.
void StepAudio(size_t frames);
// While refused, DirectSoundCreate fails with DSERR_NODRIVER (a machine without sound).
void RefuseSoundDevice(bool refused);

}  // namespace platform::testing
