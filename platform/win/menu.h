// Menus: menu bars and pop-up menus with their items, and the menu loop that lets the user pick
// one. A program's menu resources are tables it registers under its instance and a number, as
// resources are kept in a program file; LoadMenuA builds a new menu from one.
//
// The menu loop is modal: it takes the keyboard and mouse messages of the thread itself (arrows
// move, Return or a click chooses, Escape or a click elsewhere closes, a letter chooses the item
// whose text marks it with '&'), dispatches every other message, and shows its pop-ups over the
// window it belongs to whenever that window presents. A window's menu bar lives outside its
// client area; it opens with F10 or Alt and a mnemonic letter and then shows at the top.
#pragma once

#include <cstdint>

#include "platform/win/window.h"

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_END = 0x0080;  // resource rows only: the last item of its level
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_VERTICAL = 0x0040;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

inline constexpr UINT WM_INITMENUPOPUP = 0x0117;

// One row of a menu resource. A row with MF_POPUP opens a pop-up whose rows follow it; the row
// with MF_END closes its level (the last level may also end with the table).
struct MENURESOURCEITEM {
  WORD flags;
  WORD id;
  LPCSTR text;
};

// Keeps a copy of the rows (and their texts) under (instance, id); a second registration
// replaces the first.
BOOL RegisterMenuResource(HINSTANCE instance, uintptr_t id, const MENURESOURCEITEM* rows, int count);
// A new menu bar built from the resource; null when there is none. The caller owns it (a window's
// menu bar is destroyed with the window).
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Appends an item: a command (idOrPopup is its id), a separator, or a pop-up (MF_POPUP;
// idOrPopup is the pop-up menu, now owned by this menu).
BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t idOrPopup, LPCSTR text);
// Destroys the menu and its pop-ups.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// The command id of the item at the position; -1 (as UINT) for a pop-up or a bad position.
UINT GetMenuItemID(HMENU menu, int position);
// The item's text (MF_BYCOMMAND searches the pop-ups too); its length, 0 when not found.
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags);
// The item's state flags, -1 (as UINT) when not found.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// The previous check state (MF_CHECKED or MF_UNCHECKED), -1 (as DWORD) when not found.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// MF_ENABLED, MF_GRAYED or MF_DISABLED (with MF_BYCOMMAND or MF_BYPOSITION); the previous state.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);

HMENU GetMenu(HWND hwnd);
// Gives the window another menu bar (the old one is not destroyed).
BOOL SetMenu(HWND hwnd, HMENU menu);
// Shows the menu bar again (only while it is open: it has no room of its own on screen).
BOOL DrawMenuBar(HWND hwnd);

// Runs the menu loop on the pop-up at (x, y) in screen coordinates, sending the owner
// WM_ENTERMENULOOP (wParam TRUE), WM_INITMENUPOPUP and, at the end, WM_EXITMENULOOP. With
// TPM_RETURNCMD the chosen command is returned (0 for none); otherwise a choice is posted to the
// owner as WM_COMMAND and TRUE returned. Only one menu loop runs at a time.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
