// Inside the window layer (platform/win only): the window record and the few queue services the
// menu and dialog code shares with the window code.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/window.h"

struct SDL_Window;
struct HMENU__;

using DLGPROC = intptr_t (*)(HWND, UINT, WPARAM, LPARAM);

struct HWND__ {
  std::string className;
  std::string title;
  WNDPROC proc = nullptr;
  HCURSOR classCursor = nullptr;
  HICON classIcon = nullptr;
  DWORD style = 0;
  int x = 0, y = 0;          // screen position of the client area
  int width = 0, height = 0; // client size
  bool fullScreen = false;
  bool visible = false;
  bool destroying = false;
  bool enabled = true;
  SDL_Window* sdl = nullptr;
  HMENU__* menu = nullptr;  // the menu bar

  // Child windows (dialog controls) have a parent and an id; they have no host window.
  HWND parent = nullptr;
  int id = 0;
  std::vector<HWND> children;
  // Control state: check of a button, items (text, data) and selection of a list.
  int check = 0;
  std::vector<std::pair<std::string, LPARAM>> items;
  int selection = -1;
  // Dialog state.
  DLGPROC dialogProc = nullptr;
  bool dialogEnded = false;
  intptr_t dialogResult = 0;
};

namespace win_internal {

bool IsLive(HWND hwnd);
// Registers a window record made by the dialog code (no host window) and sends it WM_CREATE.
void AddWindow(HWND hwnd);
// The next message for any window, taken from the queue (waiting when none); false on WM_QUIT,
// which stays pending for the outer loop.
bool NextMessage(MSG* msg);
// The window keys go to.
void SetFocusWindow(HWND hwnd);
HWND FocusWindow();
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l);
// Asks the top-level window of hwnd to paint itself again (WM_PAINT, sent at once), so that
// what opens or closes over it shows.
void Repaint(HWND hwnd);

// What is open over a top-level window, for drawing: the popups of its menu loop and its
// dialogs, in screen coordinates.
struct MenuItemView {
  std::string text;
  UINT flags;
  RECT rect;
};
struct MenuView {
  RECT rect;
  bool bar;
  int highlight;
  std::vector<MenuItemView> items;
};
std::vector<MenuView> OpenMenus(HWND top);
// How many menu loops and dialog boxes are open (read from any thread).
int OverlayCount();
void AddOverlay(int delta);
std::vector<HWND> OpenDialogs(HWND top);

// Host input events pushed on SDL's own queue, as the devices' events arrive there; the next pump
// translates them like any other. Points are in client pixels of the window.
HWND InputTarget();  // the window keys go to (the focused one, else the first)
POINT CursorClientPoint(HWND hwnd);  // where the pointer is, in the window's client pixels
bool PushHostKey(int hostKey, bool down);
bool PushMotion(HWND hwnd, int clientX, int clientY);
bool PushButton(HWND hwnd, int button /* 0 left, 1 right, 2 middle, 3 fourth */, bool down, int clientX,
                int clientY);
enum class WindowEvent { Close, FocusGained, FocusLost };
bool PushWindowEvent(HWND hwnd, WindowEvent kind);

}  // namespace win_internal

// The menu loop of a window's menu bar, opened on the popup whose mnemonic is given (0: the
// first popup).
void WinRunMenuBar(HWND hwnd, UINT mnemonic);
// Gives the host window the icon's picture (nothing for a null icon or window).
void WinApplyIcon(SDL_Window* window, HICON icon);

namespace win_internal {

}  // namespace win_internal
