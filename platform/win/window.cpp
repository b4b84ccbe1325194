// Windows and the message queue over SDL2. SDL events become window messages when the queue is
// pumped (PeekMessageA, WaitMessage, GetAsyncKeyState); sent messages (activation, the cursor
// query) reach the window procedure at once, posted ones wait in the queue.
#include "platform/win/window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/input_state.h"
#include "platform/win/headless.h"
#include "platform/win/input_channel.h"
#include "platform/win/keys.h"
#include "platform/win/menu.h"
#include "platform/win/window_internal.h"


struct HCURSOR__ {
  int id;
};

namespace {

// CreateWindowExA copies these fields into the window, so a window doesn't point back at its class
// entry.
struct WindowClass {
  std::string name;
  WNDPROC proc;
  UINT style;
  HCURSOR cursor;
  HICON icon;
};

// A timer is known by the pair (hwnd, id). The due time is a tick count that may wrap; compare it
// through TimerDue and not with a plain less-than.
struct Timer {
  HWND hwnd;
  uintptr_t id;
  DWORD interval;
  DWORD due;
  TIMERPROC proc;
};

// The one cursor that LoadCursorA hands out. A cursor has no picture of its own here: what counts
// is whether the current one is null.
HCURSOR__ gArrow{1};

// Everything the window layer remembers, reached through S(). The lock covers the queue alone; the
// other fields are read and written without one.
struct State {
  std::vector<WindowClass> classes;
  // The windows that exist, controls added by AddWindow included. Being in this list is what makes
  // a handle live.
  std::vector<HWND> windows;
  std::mutex queueLock;
  // Holds posted messages. WM_QUIT and WM_TIMER are not stored here by PostQuitMessage and
  // SetTimer: PeekMessageA makes them up from quitPending and timers when the queue has no match.
  std::deque<MSG> queue;
  bool quitPending = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  uintptr_t nextThreadTimerId = 0x1000;
  bool appActive = false;
  HWND focus = nullptr;
  int cursorCount = 0;
  HCURSOR cursor = &gArrow;
  HWND capture = nullptr;
  // The pointer position in screen terms, meaning the window's stored origin plus the client
  // point. Mouse events and SetCursorPos change it, and each posted message carries a copy.
  POINT cursorScreen{0, 0};
  std::vector<bool> injected;   // per key-table row, set by tests
  std::vector<bool> eventDown;  // per key-table row, from translated key events
  // Motion adds up here until WinTakeMouseMotion collects it and sets it back to zero.
  LONG mouseDx = 0, mouseDy = 0, mouseDz = 0;
  bool buttons[4] = {false, false, false, false};
  std::function<void()> waitHook;
  bool logging = false;
  // WaitMessage compares this count before and after pumping to notice that a window procedure ran
  // although nothing was queued.
  unsigned sentCount = 0;  // messages that reached a window procedure at once (sent)
  std::vector<platform::testing::ProcCall> procLog;
  std::vector<platform::testing::ProcCall> defLog;
  bool videoStarted = false;
};

State& S() {
  static State s;
  return s;
}

// The pointer must point into the table KeyTable returns, since the row is the distance from its
// start. Null gives -1.
int RowIndex(const KeyCode* k) {
  int n = 0;
  const KeyCode* table = KeyTable(&n);
  return k ? static_cast<int>(k - table) : -1;
}

void EnsureRows() {
  int n = 0;
  KeyTable(&n);
  State& s = S();
  // The key states are resized, and thereby cleared, only when the row count differs, so calling
  // this at every pump doesn't lose held keys.
  if (static_cast<int>(s.injected.size()) != n) {
    s.injected.assign(n, false);
    s.eventDown.assign(n, false);
  }
}

// Compares the handle with the list and doesn't dereference it, so a handle to a destroyed window
// can be passed. Other functions call this before they touch the window's fields.
bool IsLive(HWND hwnd) {
  if (!hwnd) return false;
  const auto& w = S().windows;
  return std::find(w.begin(), w.end(), hwnd) != w.end();
}

HWND FromSdlId(Uint32 id) {
  for (HWND w : S().windows)
    if (w->sdl && SDL_GetWindowID(w->sdl) == id) return w;
  return nullptr;
}

// Falls back from the SDL window to the focus window and then to the first one in the list. SDL
// gives no window the id 0, so TargetWindow(0) asks for the fallback directly.
HWND TargetWindow(Uint32 sdlId) {
  HWND w = FromSdlId(sdlId);
  if (w) return w;
  if (IsLive(S().focus)) return S().focus;
  return S().windows.empty() ? nullptr : S().windows.front();
}

// A window that is gone or has no procedure answers 0 and isn't counted. The procedure may destroy
// the window, so only the handle's value is used after the call. Nested calls are logged before
// the call that made them.
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (!IsLive(hwnd) || !hwnd->proc) return 0;
  ++S().sentCount;
  LRESULT r = hwnd->proc(hwnd, msg, w, l);
  if (S().logging) S().procLog.push_back({hwnd, msg, w, l, r});
  return r;
}

bool RowHeldByEvents(UINT vk);

// Messages made from host input carry the modifier keys held at that moment.
DWORD HeldModifiers() {
  // Bit 1 is Shift, 2 Control and 4 Alt; TranslateMessage reads the same bits back from the
  // message.
  return (RowHeldByEvents(VK_SHIFT) ? 1u : 0u) | (RowHeldByEvents(VK_CONTROL) ? 2u : 0u) |
         (RowHeldByEvents(VK_MENU) ? 4u : 0u);
}

void Post(HWND hwnd, UINT msg, WPARAM w, LPARAM l, DWORD keys = 0) {
  State& s = S();
  // Time and cursor position are stamped when the message is posted, not when it is taken.
  // Messages not made from host input carry no modifiers.
  MSG m{hwnd, msg, w, l, GetTickCount(), s.cursorScreen, keys};
  std::lock_guard<std::mutex> lock(s.queueLock);
  s.queue.push_back(m);
}

void UpdateCursorVisibility() {
  State& s = S();
  // Before video starts only the count and the cursor are kept; WinEnsureVideo calls this again to
  // apply them.
  if (!s.videoStarted) return;
  SDL_ShowCursor(s.cursorCount >= 0 && s.cursor ? SDL_ENABLE : SDL_DISABLE);
}

void SetAppActive(bool active) {
  State& s = S();
  // A repeated activation sends nothing, so ShowWindow followed by SDL's own focus event gives one
  // WM_ACTIVATEAPP per window. The flag changes before the calls, so a procedure already sees the
  // new state.
  if (s.appActive == active) return;
  s.appActive = active;
  std::vector<HWND> all = s.windows;
  for (HWND w : all)
    if (!w->parent) CallProc(w, WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

// Where the client area lies inside the SDL window, in SDL window pixels.
void PresentRect(HWND hwnd, int* px, int* py, int* pw, int* ph) {
  int ww = hwnd->width, wh = hwnd->height;
  if (hwnd->sdl) SDL_GetWindowSize(hwnd->sdl, &ww, &wh);
  // A missing size on either side would make the scale zero or divide by zero; the client size is
  // used unscaled instead.
  if (ww <= 0 || wh <= 0 || hwnd->width <= 0 || hwnd->height <= 0) {
    *px = *py = 0;
    *pw = hwnd->width;
    *ph = hwnd->height;
    return;
  }
  if (ww == hwnd->width && wh == hwnd->height) {
    *px = *py = 0;
    *pw = ww;
    *ph = wh;
    return;
  }
  // The smaller ratio keeps the picture's shape and the rest becomes bars. For 640x480 in a
  // 1920x1080 window the ratios are 3 and 2.25, so the picture is 1440x1080 with a bar of 240 at
  // each side.
  double scale = std::min(static_cast<double>(ww) / hwnd->width,
                          static_cast<double>(wh) / hwnd->height);
  *pw = static_cast<int>(hwnd->width * scale);
  *ph = static_cast<int>(hwnd->height * scale);
  *px = (ww - *pw) / 2;
  *py = (wh - *ph) / 2;
}

// Undoes the scaling of PresentRect. With 640x480 shown in 1920x1080, x = 960 becomes (960 - 240)
// * 640 / 1440 = 320. A point on a bar can come out negative or past the client size, so callers
// that care must test it. The 64-bit product avoids overflow.
POINT SdlToClient(HWND hwnd, int sx, int sy) {
  int px, py, pw, ph;
  PresentRect(hwnd, &px, &py, &pw, &ph);
  if (pw <= 0 || ph <= 0) return POINT{sx, sy};
  return POINT{static_cast<LONG>((sx - px) * static_cast<int64_t>(hwnd->width) / pw),
               static_cast<LONG>((sy - py) * static_cast<int64_t>(hwnd->height) / ph)};
}

// The opposite of SdlToClient: in the same example 320 becomes 240 + 320 * 1440 / 640 = 960. Both
// divisions drop fractions, so a round trip may be a pixel off.
POINT ClientToSdl(HWND hwnd, int cx, int cy) {
  int px, py, pw, ph;
  PresentRect(hwnd, &px, &py, &pw, &ph);
  if (hwnd->width <= 0 || hwnd->height <= 0) return POINT{cx, cy};
  return POINT{static_cast<LONG>(px + cx * static_cast<int64_t>(pw) / hwnd->width),
               static_cast<LONG>(py + cy * static_cast<int64_t>(ph) / hwnd->height)};
}

// Several rows can share one virtual key, and any of them being held counts. Only translated
// events and test states are asked, so the answer fits the event being translated and not the
// keyboard's state at this instant.
bool RowHeldByEvents(UINT vk) {
  State& s = S();
  int n = 0;
  const KeyCode* table = KeyTable(&n);
  for (int i = 0; i < n; ++i)
    if (table[i].vk == vk && (s.eventDown[i] || s.injected[i])) return true;
  return false;
}

WPARAM MouseKeyFlags() {
  State& s = S();
  WPARAM f = 0;
  if (s.buttons[0]) f |= MK_LBUTTON;
  if (s.buttons[1]) f |= MK_RBUTTON;
  if (s.buttons[2]) f |= MK_MBUTTON;
  if (RowHeldByEvents(VK_SHIFT)) f |= MK_SHIFT;
  if (RowHeldByEvents(VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

// Passing through SHORT and WORD keeps negative coordinates: x = -5 is stored as 0xFFFB in the low
// word, and a reader that takes it as signed gets -5 back. y goes in the high word.
LPARAM PointParam(POINT p) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(p.x)),
                                      static_cast<WORD>(static_cast<SHORT>(p.y))));
}

void TranslateKey(const SDL_KeyboardEvent& e) {
  State& s = S();
  const KeyCode* key = KeyFromHostKey(e.keysym.scancode);
  if (!key) return;
  int row = RowIndex(key);
  bool down = e.type == SDL_KEYDOWN;
  // The Alt test counts this key as held, so that releasing Alt is a system key too.
  bool alt = RowHeldByEvents(VK_MENU) || key->vk == VK_MENU;
  // The old state has to be read before the next line replaces it, as it tells a first press from
  // a repeat. The new state is stored before the modifiers are read, so a pressed Shift counts as
  // held in its own message.
  bool wasDown = s.eventDown[row];
  s.eventDown[row] = down;
  bool ctrl = RowHeldByEvents(VK_CONTROL);
  // As on Windows: F10, Alt and keys pressed with Alt (without Control) are system keys.
  bool system = key->vk == VK_F10 || (alt && !ctrl);
  // The Windows key layout: repeat count 1 in the low word, scan code from bit 16, extended key in
  // bit 24, Alt in bit 29, previous state in bit 30, release in bit 31. For scan code 0x1E a first
  // press gives 0x001E0001 and a release 0xC01E0001.
  uint32_t lp = 1u | (static_cast<uint32_t>(key->scan) << 16);
  if (key->extended) lp |= 1u << 24;
  if (alt) lp |= 1u << 29;
  // A release always reports the key as down before; a press does so only when it repeats.
  if (down ? (wasDown || e.repeat) : true) lp |= 1u << 30;
  if (!down) lp |= 1u << 31;
  UINT msg = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  HWND target = TargetWindow(e.windowID);
  if (target)
    Post(target, msg, key->vk, static_cast<LPARAM>(static_cast<int32_t>(lp)), HeldModifiers());
}

void TranslateMotion(const SDL_MouseMotionEvent& e) {
  State& s = S();
  // Relative motion is added up even when no window can take the message.
  s.mouseDx += e.xrel;
  s.mouseDy += e.yrel;
  HWND target = TargetWindow(e.windowID);
  if (!target) return;
  POINT c = SdlToClient(target, e.x, e.y);
  // Set before the calls below, because Post copies this position into the message and the window
  // procedure may ask for it.
  s.cursorScreen = POINT{c.x + target->x, c.y + target->y};
  // WM_SETCURSOR is sent at once, ahead of the queued WM_MOUSEMOVE, and only for points inside the
  // client area, so the bars around a scaled picture don't change the cursor.
  if (c.x >= 0 && c.y >= 0 && c.x < target->width && c.y < target->height)
    CallProc(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
             static_cast<LPARAM>(MAKELONG(HTCLIENT, static_cast<WORD>(WM_MOUSEMOVE))));
  Post(target, WM_MOUSEMOVE, MouseKeyFlags(), PointParam(c), HeldModifiers());
}

void TranslateButton(const SDL_MouseButtonEvent& e) {
  State& s = S();
  int index = e.button == SDL_BUTTON_LEFT    ? 0
              : e.button == SDL_BUTTON_RIGHT ? 1
              : e.button == SDL_BUTTON_MIDDLE ? 2
              : e.button == SDL_BUTTON_X1     ? 3
                                              : -1;
  if (index < 0) return;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  s.buttons[index] = down;
  // The fourth button has a state that WinMouseButtonDown reports but posts no message.
  if (index == 3) return;
  HWND target = TargetWindow(e.windowID);
  if (!target) return;
  POINT c = SdlToClient(target, e.x, e.y);
  s.cursorScreen = POINT{c.x + target->x, c.y + target->y};
  static const UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static const UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  Post(target, down ? kDown[index] : kUp[index], MouseKeyFlags(), PointParam(c), HeldModifiers());
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  // Unlike keys and mouse events, a window event for an unknown SDL window is dropped; the focus
  // fallback would close or move the wrong window.
  HWND target = FromSdlId(e.windowID);
  if (!target) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Post(target, WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // The focus is set first so that GetActiveWindow already answers with this window inside
      // WM_ACTIVATEAPP.
      S().focus = target;
      SetAppActive(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The focus field stays as it is: GetActiveWindow gives null through the inactive flag,
      // while TargetWindow can still fall back to this window.
      SetAppActive(false);
      break;
    case SDL_WINDOWEVENT_MOVED:
      // A full-screen window keeps its stored position, which SetWindowLongA uses when the window
      // leaves full screen.
      if (!target->fullScreen) {
        target->x = e.data1;
        target->y = e.data2;
      }
      break;
    default:
      break;
  }
}

// The signed difference works across the wrap of the tick count. With due = 5 and now = 0xFFFFFFFB
// it is -10, not yet due; a plain comparison would fire at once.
bool TimerDue(const Timer& t, DWORD now) { return static_cast<int32_t>(now - t.due) >= 0; }

bool AnythingWaiting() {
  State& s = S();
  {
    // The lock ends with this block, before the timers are looked at.
    std::lock_guard<std::mutex> lock(s.queueLock);
    if (!s.queue.empty()) return true;
  }
  if (s.quitPending) return true;
  DWORD now = GetTickCount();
  for (const Timer& t : s.timers)
    if (TimerDue(t, now)) return true;
  return false;
}

// A null window matches messages of any window, and a range of 0 to 0 matches any message;
// otherwise both ends are included.
bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd && m.hwnd != hwnd) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

// The character a key types on a US keyboard, or 0 when it types none.
WPARAM CharFor(UINT vk, bool shift, bool ctrl, bool caps) {
  if (vk >= 'A' && vk <= 'Z') {
    // Control with a letter gives the control codes 1 to 26, so Control+C gives 3. Without it,
    // Shift and Caps Lock cancel each other out.
    if (ctrl) return vk - 'A' + 1;
    return (shift != caps) ? vk : vk - 'A' + 'a';
  }
  if (ctrl) return 0;
  // The string is indexed by the digit: Shift with '2' picks index 2, which is '@'.
  if (vk >= '0' && vk <= '9') return shift ? static_cast<WPARAM>(")!@#$%^&*("[vk - '0']) : vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
  struct Pair {
    UINT vk;
    char plain, shifted;
  };
  static const Pair kPairs[] = {
      {VK_SPACE, ' ', ' '},      {VK_RETURN, '\r', '\r'},   {VK_BACK, '\b', '\b'},
      {VK_TAB, '\t', '\t'},      {VK_ESCAPE, 27, 27},       {VK_OEM_MINUS, '-', '_'},
      {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},  {VK_OEM_PERIOD, '.', '>'},
      {VK_OEM_2, '/', '?'},      {VK_OEM_1, ';', ':'},      {VK_OEM_7, '\'', '"'},
      {VK_OEM_3, '`', '~'},      {VK_OEM_4, '[', '{'},      {VK_OEM_6, ']', '}'},
      {VK_OEM_5, '\\', '|'},     {VK_MULTIPLY, '*', '*'},   {VK_ADD, '+', '+'},
      {VK_SUBTRACT, '-', '-'},   {VK_DECIMAL, '.', '.'},    {VK_DIVIDE, '/', '/'},
  };
  for (const Pair& p : kPairs)
    if (p.vk == vk) return static_cast<unsigned char>(shift ? p.shifted : p.plain);
  return 0;
}

// The whole of the first display, where a full-screen window goes: made as large as the screen
// and borderless at its corner, it covers the screen even where no window manager carries out
// the full-screen request.
SDL_Rect DesktopArea() {
  SDL_Rect r{0, 0, 800, 600};
  if (SDL_GetDisplayBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) r = SDL_Rect{0, 0, 800, 600};
  return r;
}

// Frees the window without sending it anything. It doesn't take the handle out of the window list,
// so the caller must do that: DestroyWindow just before, ResetWindows just after. The menu bar
// goes with the window.
void DestroySilently(HWND hwnd) {
  if (hwnd->sdl) SDL_DestroyWindow(hwnd->sdl);
  if (hwnd->menu) DestroyMenu(hwnd->menu);
  delete hwnd;
}

}  // namespace

static void TranslateWaitingEvents();

bool WinEnsureVideo() {
  State& s = S();
  if (s.videoStarted) return true;
  // The driver has to be chosen before SDL starts its video part, which is when SDL picks one. A
  // failed start leaves videoStarted false, so the next call tries again.
  platform::ChooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  s.videoStarted = true;
  EnsureRows();
  UpdateCursorVisibility();
  return true;
}

void WinPumpEvents() {
  State& s = S();
  // Without video there are no events to translate; posted messages and timers still work.
  if (!s.videoStarted) return;
  EnsureRows();
  // Each event of the input channel is translated before its next line runs.
  bool channelPushed;
  do {
    channelPushed = platform::InputChannelPump();
    TranslateWaitingEvents();
  } while (channelPushed);
}

static void TranslateWaitingEvents() {
  State& s = S();
  SDL_PumpEvents();
  SDL_Event e;
  // Empties SDL's queue in order. Event types without a case are taken out and dropped as well.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        TranslateKey(e.key);
        break;
      case SDL_MOUSEMOTION:
        TranslateMotion(e.motion);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        TranslateButton(e.button);
        break;
      case SDL_MOUSEWHEEL:
        // One wheel notch counts 120, the Windows wheel unit.
        s.mouseDz += e.wheel.y * 120;
        break;
      case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
      case SDL_QUIT: {
        std::vector<HWND> all = s.windows;
        // SDL's quit request ends nothing by itself; each window is asked to close and decides in
        // its procedure.
        for (HWND w : all) Post(w, WM_CLOSE, 0, 0);
        break;
      }
      default:
        break;
    }
  }
}

// Down if a test, a translated event or SDL's live keyboard says so. A test can therefore press a
// key with SetKeyState(vk, true), but clearing it doesn't hide a key that is really held.
bool WinKeyDown(const KeyCode& key) {
  State& s = S();
  EnsureRows();
  int row = RowIndex(&key);
  if (row >= 0 && (s.injected[row] || s.eventDown[row])) return true;
  if (!s.videoStarted) return false;
  int n = 0;
  const Uint8* live = SDL_GetKeyboardState(&n);
  // The host key indexes SDL's array, whose length SDL reports in n; a key past the end counts as
  // up.
  return live && key.hostKey < n && live[key.hostKey];
}

// Reading empties the counters, so each movement is handed out once. It doesn't pump: motion still
// waiting in SDL's queue isn't included.
void WinTakeMouseMotion(LONG* dx, LONG* dy, LONG* dz) {
  State& s = S();
  *dx = s.mouseDx;
  *dy = s.mouseDy;
  *dz = s.mouseDz;
  s.mouseDx = s.mouseDy = s.mouseDz = 0;
}

bool WinMouseButtonDown(int i) { return i >= 0 && i < 4 && S().buttons[i]; }

// ---- window classes and windows ----

static ATOM AddClass(LPCSTR name, WNDPROC proc, UINT style, HCURSOR cursor, HICON icon) {
  // A class needs a name and a procedure. A name already registered, compared without regard to
  // case, gives 0 and leaves the first class as it was.
  if (!name || !proc) return 0;
  State& s = S();
  for (const WindowClass& c : s.classes)
    if (strcasecmp(c.name.c_str(), name) == 0) return 0;
  s.classes.push_back({name, proc, style, cursor, icon});
  return static_cast<ATOM>(0xC000 + s.classes.size());
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  return wc ? AddClass(wc->lpszClassName, wc->lpfnWndProc, wc->style, wc->hCursor, wc->hIcon) : 0;
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  return wc ? AddClass(wc->lpszClassName, wc->lpfnWndProc, wc->style, wc->hCursor, wc->hIcon) : 0;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  if (!className) return FALSE;
  State& s = S();
  // A class stays registered while a window still carries its name.
  for (HWND w : s.windows)
    if (strcasecmp(w->className.c_str(), className) == 0) return FALSE;
  auto it = std::find_if(s.classes.begin(), s.classes.end(), [&](const WindowClass& c) {
    return strcasecmp(c.name.c_str(), className) == 0;
  });
  if (it == s.classes.end()) return FALSE;
  s.classes.erase(it);
  return TRUE;
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                     int width, int height, HWND, HMENU menu, HINSTANCE, LPVOID) {
  if (!className) return nullptr;
  State& s = S();
  const WindowClass* cls = nullptr;
  for (const WindowClass& c : s.classes)
    if (strcasecmp(c.name.c_str(), className) == 0) cls = &c;
  if (!cls || !WinEnsureVideo()) return nullptr;
  HWND hwnd = new HWND__;
  hwnd->className = cls->name;
  hwnd->title = title ? title : "";
  hwnd->proc = cls->proc;
  hwnd->classCursor = cls->cursor;
  hwnd->classIcon = cls->icon;
  hwnd->menu = menu;
  hwnd->style = style;
  hwnd->width = (width == CW_USEDEFAULT || width <= 0) ? 640 : width;
  hwnd->height = (height == CW_USEDEFAULT || height <= 0) ? 480 : height;
  // A pop-up style without a caption means full screen. The requested width and height remain the
  // client size, and PresentRect scales the picture to the screen.
  hwnd->fullScreen = (style & WS_POPUP) && !(style & WS_CAPTION);
  hwnd->x = (x == CW_USEDEFAULT || hwnd->fullScreen) ? 0 : x;
  hwnd->y = (y == CW_USEDEFAULT || hwnd->fullScreen) ? 0 : y;
  // The window is created hidden and appears only through ShowWindow, so WM_CREATE runs before
  // anything is seen.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  SDL_Rect area{x == CW_USEDEFAULT ? int(SDL_WINDOWPOS_UNDEFINED) : hwnd->x,
                y == CW_USEDEFAULT ? int(SDL_WINDOWPOS_UNDEFINED) : hwnd->y, hwnd->width, hwnd->height};
  if (hwnd->fullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    area = DesktopArea();
  }
  hwnd->sdl = SDL_CreateWindow(hwnd->title.c_str(), area.x, area.y, area.w, area.h, flags);
  if (!hwnd->sdl) {
    delete hwnd;
    return nullptr;
  }
  WinApplyIcon(hwnd->sdl, hwnd->classIcon);
  // The window must be in the list before WM_CREATE, because CallProc ignores handles that aren't.
  s.windows.push_back(hwnd);
  // A procedure that answers -1 refuses the window. It then goes through the full DestroyWindow,
  // WM_DESTROY included, and the caller gets null.
  if (CallProc(hwnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

HWND CreateWindowA(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                   int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowExA(0, className, title, style, x, y, width, height, parent, menu, instance,
                         param);
}

BOOL DestroyWindow(HWND hwnd) {
  // The destroying flag stops a second round when a procedure calls DestroyWindow again from
  // WM_DESTROY.
  if (!IsLive(hwnd) || hwnd->destroying) return FALSE;
  State& s = S();
  hwnd->destroying = true;
  if (s.capture == hwnd) s.capture = nullptr;
  // Children go first; a child leaves its parent's list.
  std::vector<HWND> children = hwnd->children;
  for (HWND c : children) DestroyWindow(c);
  if (IsLive(hwnd->parent)) {
    auto& siblings = hwnd->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  }
  // The window is still in the list here, so its procedure can go on using the handle during both
  // messages.
  CallProc(hwnd, WM_DESTROY, 0, 0);
  CallProc(hwnd, WM_NCDESTROY, 0, 0);
  // Timers and queued messages are cleared after the procedure has had its last messages, so those
  // it adds while being destroyed go too and none is left pointing at freed memory.
  s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                [&](const Timer& t) { return t.hwnd == hwnd; }),
                 s.timers.end());
  {
    std::lock_guard<std::mutex> lock(s.queueLock);
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(),
                                 [&](const MSG& m) { return m.hwnd == hwnd; }),
                  s.queue.end());
  }
  // From here on the handle isn't live. It must leave the list before DestroySilently frees it.
  s.windows.erase(std::find(s.windows.begin(), s.windows.end(), hwnd));
  if (s.focus == hwnd) s.focus = nullptr;
  DestroySilently(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return IsLive(hwnd) ? TRUE : FALSE; }

BOOL ShowWindow(HWND hwnd, int cmd) {
  if (!IsLive(hwnd)) return FALSE;
  // The result is the earlier visibility, not success: showing a hidden window returns FALSE.
  BOOL was = hwnd->visible ? TRUE : FALSE;
  if (cmd == SW_HIDE) {
    if (hwnd->sdl) SDL_HideWindow(hwnd->sdl);
    hwnd->visible = false;
    return was;
  }
  if (hwnd->sdl) SDL_ShowWindow(hwnd->sdl);
  hwnd->visible = true;
  bool activates = cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE &&
                   cmd != SW_MINIMIZE;
  if (activates) {
    // The focus is set before the activation for the same reason as in TranslateWindowEvent.
    // Hiding a window leaves both as they are.
    S().focus = hwnd;
    SetAppActive(true);
  }
  return was;
}

BOOL UpdateWindow(HWND hwnd) { return IsLive(hwnd) ? TRUE : FALSE; }

// A null class or title matches any. Child windows are skipped, the title must match exactly, and
// the window earliest in the list wins.
HWND FindWindowA(LPCSTR className, LPCSTR title) {
  for (HWND w : S().windows) {
    if (w->parent) continue;
    if (className && strcasecmp(w->className.c_str(), className) != 0) continue;
    if (title && w->title != title) continue;
    return w;
  }
  return nullptr;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!IsLive(hwnd)) return FALSE;
  hwnd->title = text ? text : "";
  // Controls have no SDL window; their new title is just stored and shows when the dialog is next
  // drawn.
  if (hwnd->sdl) SDL_SetWindowTitle(hwnd->sdl, hwnd->title.c_str());
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  if (!IsLive(hwnd) || !rect) return FALSE;
  *rect = RECT{0, 0, hwnd->width, hwnd->height};
  return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* p) {
  if (!IsLive(hwnd) || !p) return FALSE;
  p->flags = 0;
  p->showCmd = hwnd->visible ? SW_SHOWNORMAL : SW_HIDE;
  p->ptMinPosition = POINT{-1, -1};
  p->ptMaxPosition = POINT{-1, -1};
  p->rcNormalPosition = RECT{hwnd->x, hwnd->y, hwnd->x + hwnd->width, hwnd->y + hwnd->height};
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* p) {
  if (!IsLive(hwnd) || !p) return FALSE;
  const RECT& r = p->rcNormalPosition;
  // A rectangle turned inside out gives size 0 and not a negative one.
  const int w = std::max(0, static_cast<int>(r.right - r.left)), h = std::max(0, static_cast<int>(r.bottom - r.top));
  // Both comparisons need the old numbers, so they come before the fields are replaced.
  const bool moved = r.left != hwnd->x || r.top != hwnd->y;
  const bool sized = w != hwnd->width || h != hwnd->height;
  // The fields change before WM_MOVE and WM_SIZE are sent, so a procedure that asks for the
  // rectangle gets the new one.
  hwnd->x = r.left, hwnd->y = r.top, hwnd->width = w, hwnd->height = h;
  // For a full-screen window just the stored numbers change; the SDL window goes on covering the
  // screen.
  if (!hwnd->fullScreen) {
    SDL_SetWindowPosition(hwnd->sdl, hwnd->x, hwnd->y);
    // SDL takes no size below 1, so an empty client area still has a 1x1 SDL window while the
    // stored size stays 0.
    SDL_SetWindowSize(hwnd->sdl, w > 0 ? w : 1, h > 0 ? h : 1);
  }
  if (moved)
    CallProc(hwnd, WM_MOVE, 0,
             static_cast<LPARAM>((static_cast<uint32_t>(hwnd->y & 0xFFFF) << 16) | (hwnd->x & 0xFFFF)));
  // Each message is sent only for a real change, so a procedure that sets the same placement again
  // from here doesn't start an endless exchange.
  if (sized)
    CallProc(hwnd, WM_SIZE, SIZE_RESTORED,
             static_cast<LPARAM>((static_cast<uint32_t>(h & 0xFFFF) << 16) | (w & 0xFFFF)));
  return TRUE;
}

LONG GetWindowLongA(HWND hwnd, int index) {
  if (!IsLive(hwnd) || index != GWL_STYLE) return 0;
  return static_cast<LONG>(hwnd->style);
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  if (!IsLive(hwnd) || index != GWL_STYLE) return 0;
  const LONG old = static_cast<LONG>(hwnd->style);
  hwnd->style = static_cast<DWORD>(value);
  // The same rule as in CreateWindowExA. Only a change of its result touches the SDL window; other
  // style bits are merely stored.
  const bool full = (hwnd->style & WS_POPUP) && !(hwnd->style & WS_CAPTION);
  if (full != hwnd->fullScreen) {
    hwnd->fullScreen = full;
    if (full) {
      // Covering the screen itself first: without a window manager nobody carries out the
      // full-screen request, and the window would keep its size while SDL draws for the screen's.
      const SDL_Rect area = DesktopArea();
      SDL_SetWindowBordered(hwnd->sdl, SDL_FALSE);
      SDL_SetWindowPosition(hwnd->sdl, area.x, area.y);
      SDL_SetWindowSize(hwnd->sdl, area.w, area.h);
      SDL_SetWindowFullscreen(hwnd->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      // Full screen ends first, since SDL would otherwise not apply the border, size and position
      // to the window right away. They restore the stored client size and place.
      SDL_SetWindowFullscreen(hwnd->sdl, 0);
      SDL_SetWindowBordered(hwnd->sdl, SDL_TRUE);
      SDL_SetWindowSize(hwnd->sdl, hwnd->width > 0 ? hwnd->width : 1, hwnd->height > 0 ? hwnd->height : 1);
      SDL_SetWindowPosition(hwnd->sdl, hwnd->x, hwnd->y);
    }
  }
  return old;
}

// Reads the current placement, changes the parts the flags allow and hands it to
// SetWindowPlacement, which sends the messages. The window to insert after is ignored.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
  if (!IsLive(hwnd)) return FALSE;
  WINDOWPLACEMENT p{};
  GetWindowPlacement(hwnd, &p);
  RECT& r = p.rcNormalPosition;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (!(flags & SWP_NOMOVE)) r.left = x, r.top = y;
  // The right edge is counted from the new left one. Moving a window 100 wide from x = 10 to 50
  // with SWP_NOSIZE gives 150, so the width survives.
  r.right = r.left + ((flags & SWP_NOSIZE) ? w : width);
  r.bottom = r.top + ((flags & SWP_NOSIZE) ? h : height);
  SetWindowPlacement(hwnd, &p);
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (!IsLive(hwnd) || !rect) return FALSE;
  *rect = RECT{hwnd->x, hwnd->y, hwnd->x + hwnd->width, hwnd->y + hwnd->height};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* p) {
  if (!IsLive(hwnd) || !p) return FALSE;
  p->x += hwnd->x;
  p->y += hwnd->y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* p) {
  if (!IsLive(hwnd) || !p) return FALSE;
  p->x -= hwnd->x;
  p->y -= hwnd->y;
  return TRUE;
}

HWND GetActiveWindow() { return S().appActive && IsLive(S().focus) ? S().focus : nullptr; }
HWND GetFocus() { return GetActiveWindow(); }

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  if (s.logging) s.defLog.push_back({hwnd, msg, wParam, lParam, 0});
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETCURSOR:
      // The low word is the hit code. A class without a cursor gets the arrow, and TRUE says the
      // cursor was set.
      if (LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT && IsLive(hwnd)) {
        SetCursor(hwnd->classCursor ? hwnd->classCursor : &gArrow);
        return TRUE;
      }
      return FALSE;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the window; F10, or Alt with a letter or digit, opens the menu bar.
      if (wParam == VK_F4 && (static_cast<uint32_t>(lParam) & (1u << 29))) {
        // Sent as WM_CLOSE and not destroyed here, so the window's own procedure can still refuse.
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
      } else if (IsLive(hwnd) && hwnd->menu) {
        const bool alt = (static_cast<uint32_t>(lParam) & (1u << 29)) != 0;
        // The letter travels as the lParam of WM_SYSCOMMAND to WinRunMenuBar; F10 sends 0, which
        // names no item.
        const bool mnemonic = (wParam >= 'A' && wParam <= 'Z') || (wParam >= '0' && wParam <= '9');
        if (wParam == VK_F10 || (alt && mnemonic))
          SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, wParam == VK_F10 ? 0 : static_cast<LPARAM>(wParam));
      }
      return 0;
    case WM_SYSCOMMAND:
      // Windows keeps the low four bits of this wParam for itself, so they are masked off before
      // the comparison.
      if ((wParam & 0xFFF0) == SC_KEYMENU && IsLive(hwnd) && hwnd->menu)
        WinRunMenuBar(hwnd, static_cast<UINT>(lParam));
      return 0;
    default:
      return 0;
  }
}

// ---- the message queue ----

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  State& s = S();
  // Pumped before the lock is taken: translating events posts messages, which takes the same lock,
  // and it can run window procedures.
  WinPumpEvents();
  {
    std::lock_guard<std::mutex> lock(s.queueLock);
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
      if (!Matches(*it, hwnd, lo, hi)) continue;
      if (msg) *msg = *it;
      if (remove & PM_REMOVE) s.queue.erase(it);
      return TRUE;
    }
  }
  DWORD now = GetTickCount();
  // WM_QUIT comes only once no queued message matches, and only to a caller that asks for messages
  // of any window, so what was posted before is still handled.
  if (s.quitPending && !hwnd && ((lo == 0 && hi == 0) || (WM_QUIT >= lo && WM_QUIT <= hi))) {
    if (msg) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, now, s.cursorScreen, 0};
    if (remove & PM_REMOVE) s.quitPending = false;
    return TRUE;
  }
  if ((lo == 0 && hi == 0) || (WM_TIMER >= lo && WM_TIMER <= hi)) {
    for (Timer& t : s.timers) {
      if (!TimerDue(t, now) || (hwnd && t.hwnd != hwnd)) continue;
      if (msg)
        *msg = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, s.cursorScreen,
                   0};
      // The next time counts from now and not from the missed one, so a late timer fires once. An
      // interval of 50 due at 1000 and taken at 1180 is next due at 1230. Without PM_REMOVE the
      // timer stays due.
      if (remove & PM_REMOVE) t.due = now + t.interval;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
  MSG m{};
  while (!PeekMessageA(&m, hwnd, lo, hi, PM_REMOVE)) WaitMessage();
  // WM_QUIT is copied out too, so the caller finds the exit code in wParam when FALSE ends its
  // loop.
  if (msg) *msg = m;
  return m.message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  // Shift, Control and Alt come from the message, as they were when the key was pressed, and not
  // from the keyboard now. Caps Lock is read from SDL at this moment.
  bool shift = msg->keyState & 1;
  bool ctrl = msg->keyState & 2;
  bool caps = (SDL_GetModState() & KMOD_CAPS) != 0;
  if (msg->keyState & 4) return FALSE;  // Control+Alt combinations type nothing
  WPARAM c = CharFor(static_cast<UINT>(msg->wParam), shift, ctrl, caps);
  if (!c) return FALSE;
  {
    State& s = S();
    MSG ch = *msg;
    ch.message = WM_CHAR;
    ch.wParam = c;
    std::lock_guard<std::mutex> lock(s.queueLock);
    // Put at the front, so that the character arrives before keys that were already waiting behind
    // this one.
    s.queue.push_front(ch);
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // PeekMessageA puts a timer's procedure into lParam. Such a timer calls it directly and its
  // message doesn't reach the window procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
  State& s = S();
  for (;;) {
    // A message sent while the events were taken (the activation when the window gets the focus
    // back) ends the wait as a queued one does: the caller must see what it changed.
    const unsigned sent = s.sentCount;
    WinPumpEvents();
    if (AnythingWaiting() || s.sentCount != sent) return TRUE;
    // The hook takes the place of sleeping. It has to bring something about, such as a posted
    // message, or the loop calls it again and again.
    if (s.waitHook) {
      s.waitHook();
      continue;
    }
    // Posting doesn't wake SDL, so a sleep lasts at most 50 ms before the queue is looked at
    // again. A timer shortens it: due in 20 ms it waits 20, and when just overdue 1.
    int timeout = 50;
    DWORD now = GetTickCount();
    for (const Timer& t : s.timers)
      timeout = std::min(timeout, std::max(1, static_cast<int>(t.due - now)));
    if (s.videoStarted)
      SDL_WaitEventTimeout(nullptr, timeout);
    else
      Sleep(static_cast<DWORD>(timeout));
  }
}

void PostQuitMessage(int code) {
  S().quitPending = true;
  S().quitCode = code;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed and makes a message for the thread, which DispatchMessageA then gives
  // to no window.
  if (hwnd && !IsLive(hwnd)) return FALSE;
  Post(hwnd, msg, wParam, lParam);
  return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallProc(hwnd, msg, wParam, lParam);
}

// ---- timers ----

uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse, TIMERPROC proc) {
  State& s = S();
  if (hwnd && !IsLive(hwnd)) return 0;
  // A timer without a window gets a fresh id and the one passed in is ignored; the first is
  // 0x1001. The caller needs the result to stop it.
  if (!hwnd) id = ++s.nextThreadTimerId;
  // Shorter intervals are raised to 10 ms, so an interval of 0 doesn't keep the timer due at every
  // look.
  DWORD interval = std::max<DWORD>(elapse, 10);
  DWORD due = GetTickCount() + interval;
  for (Timer& t : s.timers) {
    // Setting a timer that exists changes it and restarts its interval, so there is one entry for
    // each pair.
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval;
      t.due = due;
      t.proc = proc;
      return id ? id : 1;
    }
  }
  s.timers.push_back({hwnd, id, interval, due, proc});
  // Zero would mean failure, so a window's timer with id 0 returns 1. It is still stored, and
  // killed, under 0.
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, uintptr_t id) {
  State& s = S();
  auto it = std::find_if(s.timers.begin(), s.timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == s.timers.end()) return FALSE;
  s.timers.erase(it);
  return TRUE;
}

// ---- cursor, capture, mouse position ----

int ShowCursor(BOOL show) {
  State& s = S();
  // Calls must be balanced: from 0, two hides give -2, and only the second show after them brings
  // the cursor back.
  s.cursorCount += show ? 1 : -1;
  UpdateCursorVisibility();
  return s.cursorCount;
}

HCURSOR SetCursor(HCURSOR cursor) {
  State& s = S();
  HCURSOR previous = s.cursor;
  s.cursor = cursor;
  UpdateCursorVisibility();
  return previous;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return &gArrow; }

BOOL DestroyCursor(HCURSOR) { return TRUE; }

HWND SetCapture(HWND hwnd) {
  State& s = S();
  HWND previous = s.capture;
  // A window that is gone changes nothing, and the current capture stays.
  if (!IsLive(hwnd)) return previous;
  s.capture = hwnd;
  if (s.videoStarted) SDL_CaptureMouse(SDL_TRUE);
  return previous;
}

BOOL ReleaseCapture() {
  State& s = S();
  s.capture = nullptr;
  if (s.videoStarted) SDL_CaptureMouse(SDL_FALSE);
  return TRUE;
}

HWND GetCapture() { return S().capture; }

BOOL GetCursorPos(POINT* p) {
  if (!p) return FALSE;
  // Waiting motion is translated first, so the answer isn't older than the events SDL already has.
  WinPumpEvents();
  *p = S().cursorScreen;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  State& s = S();
  s.cursorScreen = POINT{x, y};
  HWND target = TargetWindow(0);
  if (target && target->sdl && target->visible) {
    POINT c{x - target->x, y - target->y};
    POINT sdl = ClientToSdl(target, c.x, c.y);
    SDL_WarpMouseInWindow(target->sdl, sdl.x, sdl.y);
    // The warp may report a motion; the position asked for stays the answer.
    WinPumpEvents();
    s.cursorScreen = POINT{x, y};
  }
  return TRUE;
}

// Sets just the top bit, meaning down now; the low bit, which Windows uses for a press since the
// last call, stays 0.
SHORT GetAsyncKeyState(int vk) {
  WinPumpEvents();
  if (vk == static_cast<int>(VK_LBUTTON)) return WinMouseButtonDown(0) ? SHORT(0x8000) : 0;
  if (vk == static_cast<int>(VK_RBUTTON)) return WinMouseButtonDown(1) ? SHORT(0x8000) : 0;
  if (vk == static_cast<int>(VK_MBUTTON)) return WinMouseButtonDown(2) ? SHORT(0x8000) : 0;
  int n = 0;
  const KeyCode* table = KeyTable(&n);
  for (int i = 0; i < n; ++i) {
    // A row answers to its general code and to its sided one, so asking for Shift finds either key
    // and asking for the left one finds that alone.
    if ((table[i].vk == vk || table[i].vkSided == vk) && WinKeyDown(table[i]))
      return static_cast<SHORT>(0x8000);
  }
  return 0;
}

SDL_Window* GetSdlWindow(HWND hwnd) { return IsLive(hwnd) ? hwnd->sdl : nullptr; }

BOOL GetWindowPresentRect(HWND hwnd, RECT* rect) {
  if (!IsLive(hwnd) || !rect) return FALSE;
  int px, py, pw, ph;
  PresentRect(hwnd, &px, &py, &pw, &ph);
  *rect = RECT{px, py, px + pw, py + ph};
  return TRUE;
}

// ---- shared with the menu and dialog code ----

namespace win_internal {

bool IsLive(HWND hwnd) { return ::IsLive(hwnd); }

// The window must be made with new: once in the list it is deleted by DestroyWindow or
// ResetWindows. It is listed before WM_CREATE so that CallProc reaches it.
void AddWindow(HWND hwnd) {
  S().windows.push_back(hwnd);
  CallProc(hwnd, WM_CREATE, 0, 0);
}

bool NextMessage(MSG* msg) {
  for (;;) {
    // Looks before it takes, so WM_QUIT stays pending: the modal loop ends here and the program's
    // own loop then finds the message and ends too.
    if (PeekMessageA(msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (msg->message == WM_QUIT) return false;
      PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE);
      return true;
    }
    WaitMessage();
  }
}

void SetFocusWindow(HWND hwnd) { S().focus = hwnd; }
HWND FocusWindow() { return S().focus; }
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return ::CallProc(hwnd, msg, w, l); }

namespace {
// Atomic because WinNothingOpen may be asked from any thread. It guards no other data, so relaxed
// order is enough.
std::atomic<int> gOverlays{0};
}
int OverlayCount() { return gOverlays.load(std::memory_order_relaxed); }
// Each +1 on opening needs its -1 on closing, or WinNothingOpen gives the wrong answer from then
// on.
void AddOverlay(int delta) { gOverlays.fetch_add(delta, std::memory_order_relaxed); }

HWND InputTarget() { return TargetWindow(0); }

POINT CursorClientPoint(HWND hwnd) {
  const POINT screen = S().cursorScreen;
  return ::IsLive(hwnd) ? POINT{screen.x - hwnd->x, screen.y - hwnd->y} : screen;
}

// Puts a real SDL event in SDL's queue, so the key takes the same path as host input and has no
// effect until the next pump. Keys missing from the table are refused, as TranslateKey would drop
// them.
bool PushHostKey(int hostKey, bool down) {
  if (!KeyFromHostKey(hostKey) || !WinEnsureVideo()) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  HWND target = TargetWindow(0);
  e.key.windowID = target && target->sdl ? SDL_GetWindowID(target->sdl) : 0;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(hostKey);
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  return SDL_PushEvent(&e) == 1;
}

namespace {
// The last pushed point in SDL window pixels. PushMotion takes relative motion from it: pushes at
// x = 100 and then 130 report 30 for the second.
POINT gLastPushedMotion{0, 0};
}

bool PushMotion(HWND hwnd, int clientX, int clientY) {
  if (!::IsLive(hwnd) || !hwnd->sdl) return false;
  POINT p = ClientToSdl(hwnd, clientX, clientY);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(hwnd->sdl);
  e.motion.x = p.x;
  e.motion.y = p.y;
  e.motion.xrel = p.x - gLastPushedMotion.x;
  e.motion.yrel = p.y - gLastPushedMotion.y;
  gLastPushedMotion = p;
  return SDL_PushEvent(&e) == 1;
}

bool PushButton(HWND hwnd, int button, bool down, int clientX, int clientY) {
  // The index has the same order as the buttons in State, where TranslateButton maps it back.
  static const Uint8 kButtons[4] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                    SDL_BUTTON_X1};
  if (!::IsLive(hwnd) || !hwnd->sdl || button < 0 || button > 3) return false;
  POINT p = ClientToSdl(hwnd, clientX, clientY);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(hwnd->sdl);
  e.button.button = kButtons[button];
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = p.x;
  e.button.y = p.y;
  return SDL_PushEvent(&e) == 1;
}

bool PushWindowEvent(HWND hwnd, WindowEvent kind) {
  if (!::IsLive(hwnd) || !hwnd->sdl) return false;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind == WindowEvent::Close         ? SDL_WINDOWEVENT_CLOSE
                   : kind == WindowEvent::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                      : SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(hwnd->sdl);
  return SDL_PushEvent(&e) == 1;
}

void Repaint(HWND hwnd) {
  while (hwnd && hwnd->parent) hwnd = hwnd->parent;
  // Controls are drawn as part of the top-level window's picture, so that window gets the
  // WM_PAINT. It is sent, not queued, and has run when this returns.
  if (::IsLive(hwnd)) ::CallProc(hwnd, WM_PAINT, 0, 0);
}

}  // namespace win_internal

// ---- test interface ----

namespace platform::testing {

bool PushKey(UINT vk, bool down) {
  const KeyCode* key = KeyFromVirtualKey(vk);
  return key && win_internal::PushHostKey(key->hostKey, down);
}

bool PushMouseMove(HWND hwnd, int x, int y) { return win_internal::PushMotion(hwnd, x, y); }

bool PushMouseButton(HWND hwnd, int button, bool down) {
  if (!IsLive(hwnd)) return false;
  // The click lands at the last translated cursor position. After PushMouseMove the events must be
  // pumped first, or the old position is used.
  return win_internal::PushButton(hwnd, button, down, S().cursorScreen.x - hwnd->x,
                                  S().cursorScreen.y - hwnd->y);
}

bool PushMouseMotion(int dx, int dy, int wheel) {
  if (!WinEnsureVideo()) return false;
  State& s = S();
  // Goes straight into the counters: no event is made, and the cursor position stays.
  s.mouseDx += dx;
  s.mouseDy += dy;
  s.mouseDz += wheel * 120;
  return true;
}

bool PushWindowClose(HWND hwnd) { return win_internal::PushWindowEvent(hwnd, win_internal::WindowEvent::Close); }

bool PushFocus(HWND hwnd, bool gained) {
  return win_internal::PushWindowEvent(
      hwnd, gained ? win_internal::WindowEvent::FocusGained : win_internal::WindowEvent::FocusLost);
}

bool SetKeyState(UINT vk, bool down) {
  EnsureRows();
  const KeyCode* key = KeyFromVirtualKey(vk);
  if (!key) return false;
  // Stays set until it is cleared here or by ResetWindows; no key message is posted.
  S().injected[RowIndex(key)] = down;
  return true;
}

void SetMouseButtonState(int button, bool down) {
  if (button >= 0 && button < 4) S().buttons[button] = down;
}

void SetWaitHook(std::function<void()> hook) { S().waitHook = std::move(hook); }

void LogProcCalls(bool on) {
  S().logging = on;
  // Both logs are emptied whether logging is turned on or off, so read them before turning it off.
  S().procLog.clear();
  S().defLog.clear();
}

const std::vector<ProcCall>& ProcCalls() { return S().procLog; }
const std::vector<ProcCall>& DefaultProcCalls() { return S().defLog; }

int CursorShowCount() { return S().cursorCount; }
bool CursorVisible() { return S().cursorCount >= 0 && S().cursor != nullptr; }
bool AppActive() { return S().appActive; }
size_t QueuedMessageCount() {
  std::lock_guard<std::mutex> lock(S().queueLock);
  return S().queue.size();
}

HWND MakePlainWindow(const char* className, const char* title, DWORD style, int width, int height, bool show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = className;
  // The result is ignored on purpose of reuse: when the name is registered already, the window is
  // made from that existing class.
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, className, title, style, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
  if (hwnd && show) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

void ResetWindows() {
  State& s = S();
  // No window procedure is called, so no WM_DESTROY arrives. The list is cleared right after, as
  // its handles are then invalid.
  for (HWND w : s.windows) DestroySilently(w);
  s.windows.clear();
  s.classes.clear();
  {
    std::lock_guard<std::mutex> lock(s.queueLock);
    s.queue.clear();
  }
  if (s.videoStarted) {
    // SDL's own queue is emptied too; a left-over key or click would otherwise reach the next
    // window made, through the fallback of TargetWindow.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  s.quitPending = false;
  s.quitCode = 0;
  s.timers.clear();
  s.appActive = false;
  s.focus = nullptr;
  s.cursorCount = 0;
  s.cursor = &gArrow;
  s.capture = nullptr;
  s.cursorScreen = POINT{0, 0};
  EnsureRows();
  std::fill(s.injected.begin(), s.injected.end(), false);
  std::fill(s.eventDown.begin(), s.eventDown.end(), false);
  s.mouseDx = s.mouseDy = s.mouseDz = 0;
  for (bool& b : s.buttons) b = false;
  s.waitHook = nullptr;
  s.logging = false;
  s.procLog.clear();
  s.defLog.clear();
  UpdateCursorVisibility();
}

}  // namespace platform::testing
