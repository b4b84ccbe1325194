// Modal dialog boxes and the controls they hold.
#include "platform/win/dialog.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

#include "platform/win/messagebox.h"
#include "platform/win/window_internal.h"

namespace {

// Holds its strings by value, so a registered template does not depend on the caller's arrays.
struct Template {
  std::string caption;
  int width = 0, height = 0;
  struct Control {
    std::string className, text;
    WORD id;
    DWORD style;
    int x, y, width, height;
  };
  std::vector<Control> controls;
};

// Guards the template map and is not held while a box runs, so a dialog procedure may itself
// register or open another box.
std::mutex gLock;

std::map<std::pair<HINSTANCE, uintptr_t>, Template>& Templates() {
  static std::map<std::pair<HINSTANCE, uintptr_t>, Template> t;
  return t;
}

struct OpenDialog {
  HWND dialog;
  HWND owner;
};
// Boxes whose modal loop is running, in opening order; a box opened from another one's procedure
// comes after it.
std::vector<OpenDialog> gOpen;

constexpr int kListRowHeight = 16;

bool IsClass(HWND w, const char* name) { return strcasecmp(w->className.c_str(), name) == 0; }
// The kind is a number in the low four bits, not a set of flags, so it is compared whole:
// 0x00020009 is kind 9 with WS_GROUP.
DWORD ButtonKind(HWND w) { return w->style & 0xF; }

// Truncates to fit and always terminates when there is room: "Hello" with size 5 gives "Hell" and
// returns 4. The count leaves out the terminator.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM out) {
  char* buffer = reinterpret_cast<char*>(out);
  if (!buffer || size == 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

// Calls the parent's procedure directly, so the program's handler has finished by the time this
// returns. The control id is in the low word, the code in the high word.
void Notify(HWND control, WORD code) {
  if (!control->parent) return;
  win_internal::CallProc(control->parent, WM_COMMAND,
                         static_cast<WPARAM>(control->id & 0xFFFF) | (static_cast<WPARAM>(code) << 16),
                         reinterpret_cast<LPARAM>(control));
}

// Radio buttons of one group: from the nearest earlier WS_GROUP button to the next.
void ClearGroup(HWND button) {
  HWND parent = button->parent;
  if (!parent) return;
  auto& c = parent->children;
  auto at = std::find(c.begin(), c.end(), button);
  if (at == c.end()) return;
  auto first = at;
  while (first != c.begin() && !((*first)->style & WS_GROUP)) --first;
  for (auto it = first; it != c.end(); ++it) {
    if (it != first && ((*it)->style & WS_GROUP)) break;
    if (*it != button && IsClass(*it, "BUTTON") && ButtonKind(*it) == BS_AUTORADIOBUTTON) (*it)->check = 0;
  }
}

// Combo and list boxes share the same item storage and differ only in message numbers and error
// constant; the helper "is" picks the number for the control's class, so a list box ignores combo
// messages.
LRESULT ListMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  const bool combo = IsClass(w, "COMBOBOX");
  const LRESULT err = combo ? CB_ERR : LB_ERR;
  const int n = static_cast<int>(w->items.size());
  const int index = static_cast<int>(wp);
  const bool valid = index >= 0 && index < n;
  auto is = [&](UINT cb, UINT lb) { return msg == (combo ? cb : lb); };
  if (is(CB_ADDSTRING, LB_ADDSTRING)) {
    w->items.emplace_back(lp ? reinterpret_cast<const char*>(lp) : "", 0);
    // The count taken before the insertion is the index of the new item.
    return n;
  }
  if (is(CB_RESETCONTENT, LB_RESETCONTENT)) {
    w->items.clear();
    w->selection = -1;
    return 0;
  }
  if (is(CB_GETCOUNT, LB_GETCOUNT)) return n;
  if (is(CB_GETCURSEL, LB_GETCURSEL)) return w->selection >= 0 ? w->selection : err;
  if (is(CB_SETCURSEL, LB_SETCURSEL)) {
    // An index outside the list, such as -1, clears the selection and returns the error value.
    w->selection = valid ? index : -1;
    return valid ? index : err;
  }
  if (is(CB_GETLBTEXT, LB_GETTEXT)) {
    if (!valid) return err;
    char* out = reinterpret_cast<char*>(lp);
    // No buffer size comes with this message: the caller must provide the length from the matching
    // length message plus one byte.
    if (out) std::memcpy(out, w->items[index].first.c_str(), w->items[index].first.size() + 1);
    return static_cast<LRESULT>(w->items[index].first.size());
  }
  if (is(CB_GETLBTEXTLEN, LB_GETTEXTLEN)) return valid ? static_cast<LRESULT>(w->items[index].first.size()) : err;
  if (is(CB_GETITEMDATA, LB_GETITEMDATA)) return valid ? w->items[index].second : err;
  if (is(CB_SETITEMDATA, LB_SETITEMDATA)) {
    if (!valid) return err;
    w->items[index].second = lp;
    return 0;
  }
  return 0;
}

LRESULT ControlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SETTEXT:
      w->title = lp ? reinterpret_cast<const char*>(lp) : "";
      return TRUE;
    case WM_GETTEXT:
      return CopyText(w->title, wp, lp);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->title.size());
    default:
      break;
  }
  if (IsClass(w, "BUTTON")) {
    switch (msg) {
      case BM_GETCHECK:
        return w->check;
      case BM_SETCHECK:
        w->check = static_cast<int>(wp);
        return 0;
      case BM_CLICK:
        // Checked here as well as in OnClick, because a BM_CLICK can also arrive as a posted
        // message.
        if (!w->enabled) return 0;
        if (ButtonKind(w) == BS_AUTOCHECKBOX) w->check = !w->check;
        if (ButtonKind(w) == BS_AUTORADIOBUTTON) {
          ClearGroup(w);
          w->check = BST_CHECKED;
        }
        // Sent after the check state has changed, so a handler that calls IsDlgButtonChecked sees
        // the new state.
        Notify(w, BN_CLICKED);
        return 0;
      default:
        return 0;
    }
  }
  if (IsClass(w, "COMBOBOX") || IsClass(w, "LISTBOX")) return ListMessage(w, msg, wp, lp);
  return 0;
}

// The box's own window procedure: its dialog procedure first, then the default answers.
LRESULT DialogWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  const INT_PTR handled = w->dialogProc ? w->dialogProc(w, msg, wp, lp) : FALSE;
  if (msg == WM_INITDIALOG) return handled;
  if (handled) return handled;
  switch (msg) {
    case WM_CLOSE:
      // Closing is turned into the cancel command and queued; the box stays open until its
      // procedure answers that with EndDialog. The control handle is null if the template has no
      // cancel button.
      PostMessageA(w, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(w, IDCANCEL)));
      return 0;
    case WM_SETTEXT:
      w->title = lp ? reinterpret_cast<const char*>(lp) : "";
      return TRUE;
    case WM_GETTEXT:
      return CopyText(w->title, wp, lp);
    default:
      return 0;
  }
}

// Child positions are relative to the box, so its origin is added. Right and bottom edges are
// exclusive: x 10 with width 20 covers 10 to 29. Where controls overlap, the first in template
// order wins.
HWND ChildAt(HWND dialog, POINT screen) {
  for (HWND c : dialog->children) {
    const int x = dialog->x + c->x, y = dialog->y + c->y;
    if (screen.x >= x && screen.x < x + c->width && screen.y >= y && screen.y < y + c->height) return c;
  }
  return nullptr;
}

void Command(HWND dialog, int id) {
  win_internal::CallProc(dialog, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF) | (static_cast<WPARAM>(BN_CLICKED) << 16),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void OnKey(HWND dialog, UINT vk) {
  if (vk == VK_ESCAPE) {
    Command(dialog, IDCANCEL);
  } else if (vk == VK_RETURN) {
    // IDOK is the fallback when no button has the default style; if several do, the last one in
    // template order decides.
    int id = IDOK;
    for (HWND c : dialog->children)
      if (IsClass(c, "BUTTON") && ButtonKind(c) == BS_DEFPUSHBUTTON) id = c->id;
    Command(dialog, id);
  }
}

void OnClick(HWND dialog, const MSG& m) {
  // The halves are signed, so 0xFFFF means -1, a point left of the window. The message may belong
  // to the owner, so the point goes through screen coordinates before it is compared with the
  // box's controls.
  POINT p{static_cast<int16_t>(m.lParam & 0xFFFF), static_cast<int16_t>((m.lParam >> 16) & 0xFFFF)};
  ClientToScreen(m.hwnd, &p);
  HWND c = ChildAt(dialog, p);
  if (!c || !c->enabled) return;
  if (IsClass(c, "BUTTON")) {
    win_internal::CallProc(c, BM_CLICK, 0, 0);
  } else if (IsClass(c, "COMBOBOX") && !c->items.empty()) {
    // A click on a closed combo box steps to the next choice.
    c->selection = (c->selection + 1) % static_cast<int>(c->items.size());
    // With three items, successive clicks select 0, 1, 2 and 0 again, starting from no selection
    // (-1). The handler already reads the new choice.
    Notify(c, CBN_SELCHANGE);
  } else if (IsClass(c, "LISTBOX")) {
    // Rows have a fixed height and start at the control's top: a click 35 pixels down gives 35 /
    // 16 = row 2. A click below the last item changes nothing.
    const int row = (p.y - (dialog->y + c->y)) / kListRowHeight;
    if (row >= 0 && row < static_cast<int>(c->items.size())) {
      c->selection = row;
      Notify(c, LBN_SELCHANGE);
    }
  }
}

bool Belongs(HWND w, HWND dialog) { return w == dialog || (w && w->parent == dialog); }

}  // namespace

BOOL RegisterDialogResource(HINSTANCE instance, uintptr_t id, LPCSTR caption, int width, int height,
                            const DLGITEMRESOURCE* items, int count) {
  if (width <= 0 || height <= 0 || count < 0 || (count > 0 && !items)) return FALSE;
  Template t;
  t.caption = caption ? caption : "";
  t.width = width;
  t.height = height;
  for (int k = 0; k < count; ++k) {
    const DLGITEMRESOURCE& i = items[k];
    // One control without a class rejects the whole template; as the map has not been touched yet,
    // an earlier registration stays in place.
    if (!i.className) return FALSE;
    t.controls.push_back({i.className, i.text ? i.text : "", i.id, i.style, i.x, i.y, i.width, i.height});
  }
  std::lock_guard<std::mutex> hold(gLock);
  Templates()[{instance, id}] = std::move(t);
  return TRUE;
}

// Builds the box and its controls, disables the owner, then pumps messages here until EndDialog
// sets dialogEnded or the message source stops. Overlay count, focus and owner state changed on
// the way in are put back on the way out, so a new early exit must come before those changes or
// undo them.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
  Template t;
  {
    std::lock_guard<std::mutex> hold(gLock);
    auto it = Templates().find({instance, reinterpret_cast<uintptr_t>(name)});
    if (it == Templates().end()) return -1;
    // Working on a copy lets the lock go before any dialog procedure runs, and a new registration
    // cannot change the box being built.
    t = it->second;
  }
  if (owner && !win_internal::IsLive(owner)) return -1;
  HWND dialog = new HWND__;
  dialog->className = "#32770";
  dialog->title = t.caption;
  dialog->proc = DialogWindowProc;
  dialog->dialogProc = proc;
  dialog->width = t.width;
  dialog->height = t.height;
  if (owner) {
    // Centres the box: an owner at x 100 and 640 wide with a box 320 wide gives 100 + 160 = 260.
    dialog->x = owner->x + (owner->width - t.width) / 2;
    dialog->y = owner->y + (owner->height - t.height) / 2;
  }
  win_internal::AddWindow(dialog);
  for (const Template::Control& c : t.controls) {
    HWND w = new HWND__;
    w->className = c.className;
    w->title = c.text;
    w->proc = ControlProc;
    w->parent = dialog;
    w->id = c.id;
    w->style = c.style;
    w->x = c.x, w->y = c.y, w->width = c.width, w->height = c.height;
    dialog->children.push_back(w);
    win_internal::AddWindow(w);
  }
  const bool ownerWasEnabled = owner && owner->enabled;
  if (owner) owner->enabled = false;
  HWND focus = win_internal::FocusWindow();
  win_internal::SetFocusWindow(dialog);
  gOpen.push_back({dialog, owner});
  win_internal::AddOverlay(1);

  // Runs while the box is still invisible, so the procedure can fill the controls before they are
  // first shown. If it already calls EndDialog, the loop below is not entered.
  win_internal::CallProc(dialog, WM_INITDIALOG, 0, init);
  dialog->visible = true;
  win_internal::Repaint(owner);
  while (!dialog->dialogEnded && win_internal::IsLive(dialog)) {
    MSG m{};
    if (!win_internal::NextMessage(&m)) break;
    // Keyboard and mouse messages are not dispatched to window procedures: a key press and a left
    // button press are handled here and the rest are dropped. This keeps input from the owner
    // while the box is open.
    const bool key = m.message >= WM_KEYDOWN && m.message <= WM_SYSCHAR;
    const bool mouse = m.message >= WM_MOUSEMOVE && m.message <= WM_MOUSEWHEEL;
    if (key || mouse) {
      // Input made from the host goes to the owner's window; it is the box's while it is open.
      if (!Belongs(m.hwnd, dialog) && m.hwnd != owner) continue;
      if (m.message == WM_KEYDOWN) OnKey(dialog, static_cast<UINT>(m.wParam));
      if (m.message == WM_LBUTTONDOWN) OnClick(dialog, m);
    } else {
      DispatchMessageA(&m);
    }
    // Shows whatever the message changed. Once the box has ended this is skipped, as the repaint
    // after its destruction follows.
    if (!dialog->dialogEnded) win_internal::Repaint(owner);
  }
  const INT_PTR result = dialog->dialogEnded ? dialog->dialogResult : 0;
  // Taken off the list before the window is destroyed, so OpenDialogs does not hand out a dead
  // handle.
  gOpen.erase(std::remove_if(gOpen.begin(), gOpen.end(), [&](const OpenDialog& d) { return d.dialog == dialog; }),
              gOpen.end());
  win_internal::AddOverlay(-1);
  if (win_internal::IsLive(dialog)) DestroyWindow(dialog);
  if (owner && win_internal::IsLive(owner)) {
    // Restores an owner that was enabled before, and keeps one enabled if a handler enabled it
    // meanwhile. An owner that was already disabled otherwise stays so.
    owner->enabled = ownerWasEnabled || owner->enabled;
    win_internal::SetFocusWindow(win_internal::IsLive(focus) ? focus : owner);
    win_internal::Repaint(owner);
  }
  return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!win_internal::IsLive(dialog) || dialog->className != "#32770") return FALSE;
  // Only marks the box; DialogBoxParamA destroys it after its loop notices, so the procedure can
  // still read the controls after this call.
  dialog->dialogEnded = true;
  dialog->dialogResult = result;
  return TRUE;
}

// Searches direct children only; if ids repeat, the first in template order is returned.
HWND GetDlgItem(HWND dialog, int id) {
  if (!win_internal::IsLive(dialog)) return nullptr;
  for (HWND c : dialog->children)
    if (c->id == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND control) { return win_internal::IsLive(control) ? control->id : 0; }
HWND GetParent(HWND hwnd) { return win_internal::IsLive(hwnd) ? hwnd->parent : nullptr; }

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<BOOL>(win_internal::CallProc(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text))) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) {
    if (text && size > 0) text[0] = '\0';
    return 0;
  }
  // A negative size is raised to 0, since converted to the unsigned WPARAM it would become a huge
  // buffer length.
  return static_cast<UINT>(
      win_internal::CallProc(c, WM_GETTEXT, static_cast<WPARAM>(std::max(size, 0)), reinterpret_cast<LPARAM>(text)));
}

// A missing control also gives 0, which a caller cannot tell from a control's own answer of 0.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? win_internal::CallProc(c, msg, wParam, lParam) : 0;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

// Sets this one control without notifying the dialog procedure or clearing other radio buttons in
// its group.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  win_internal::CallProc(c, BM_SETCHECK, check, 0);
  return TRUE;
}

// Goes by id range, not by WS_GROUP, and sends no notification. If check lies outside the range,
// all buttons in it end up cleared.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!win_internal::IsLive(dialog)) return FALSE;
  for (HWND c : dialog->children)
    if (c->id >= first && c->id <= last) c->check = c->id == check ? BST_CHECKED : BST_UNCHECKED;
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!win_internal::IsLive(hwnd)) return FALSE;
  const BOOL wasDisabled = hwnd->enabled ? FALSE : TRUE;
  hwnd->enabled = enable != FALSE;
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) { return win_internal::IsLive(hwnd) && hwnd->enabled ? TRUE : FALSE; }

namespace win_internal {

// Lists only boxes owned directly by top, oldest first. A box still handling WM_INITDIALOG is not
// yet visible and is left out.
std::vector<HWND> OpenDialogs(HWND top) {
  std::vector<HWND> out;
  for (const OpenDialog& d : gOpen)
    if (d.owner == top && d.dialog->visible) out.push_back(d.dialog);
  return out;
}

}  // namespace win_internal
