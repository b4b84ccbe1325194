// Modal dialog boxes and their controls. A program's dialog resources are templates it registers
// under its instance and a number (caption, size, controls), as resources are kept in a program
// file. DialogBoxParamA builds the box centred over its owner, sends its procedure WM_INITDIALOG,
// and runs a modal loop until the procedure calls EndDialog: messages for other windows are
// dispatched (the owner gets no keyboard or mouse input meanwhile), Return and Escape become
// WM_COMMAND IDOK (or the default button's id) and IDCANCEL, a click on a button clicks it, a
// click on a list or combo box selects. Controls answer their own messages (text, check, items),
// so a test drives a dialog by posting them, as the user would click.
#pragma once

#include <cstdint>

#include "platform/win/messagebox.h"
#include "platform/win/window.h"

using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;

// Button styles (low four bits) and messages.
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD WS_GROUP = 0x00020000;  // starts a group of radio buttons
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr UINT BST_UNCHECKED = 0, BST_CHECKED = 1;
inline constexpr WORD BN_CLICKED = 0;

// Combo box messages and notification.
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr WORD CBN_SELCHANGE = 1;

// List box messages and notification.
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr WORD LBN_SELCHANGE = 1;

// One control of a dialog template: its class ("BUTTON", "STATIC", "EDIT", "COMBOBOX",
// "LISTBOX"), text, id, style and place in the box (pixels from the box's top-left corner).
struct DLGITEMRESOURCE {
  LPCSTR className;
  LPCSTR text;
  WORD id;
  DWORD style;
  int x, y, width, height;
};

// Keeps a copy of the template under (instance, id); a second registration replaces the first.
BOOL RegisterDialogResource(HINSTANCE instance, uintptr_t id, LPCSTR caption, int width, int height,
                            const DLGITEMRESOURCE* items, int count);
// The value given to EndDialog; -1 when the template is missing or the owner is not a window.
// A quit request ends the box (its result 0) and stays pending for the outer loop.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init);
inline INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return DialogBoxParamA(instance, name, owner, proc, 0);
}
// Ends the box's modal loop with the result once its procedure returns.
BOOL EndDialog(HWND dialog, INT_PTR result);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
HWND GetParent(HWND hwnd);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
// Checks one button of the range and clears the others.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// A disabled window gets no keyboard or mouse input; the previous state (TRUE: was disabled).
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
