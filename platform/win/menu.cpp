// Menus and the modal menu loop.
#include "platform/win/menu.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/window_internal.h"

namespace {

// An item with a pop-up owns it through sub: freeing the menu frees the pop-up too. Such an item
// never acts as a command, whatever its id.
struct Item {
  UINT flags = 0;
  UINT id = 0;
  std::string text;
  HMENU sub = nullptr;
};

}  // namespace

struct HMENU__ {
  bool bar = false;
  std::vector<Item> items;
};

namespace {

// Guards the registered tables, the set of live menus and the menu calls below. It is not
// recursive, so the helpers NewMenu, Free, BuildLevel and Find do not take it and rely on their
// callers to hold it.
std::mutex gLock;

// The rows keep the caller's text pointers, which may be stale later; BuildLevel takes each text
// from ResourceTexts at the same index instead.
std::map<std::pair<HINSTANCE, uintptr_t>, std::vector<MENURESOURCEITEM>>& Resources() {
  static std::map<std::pair<HINSTANCE, uintptr_t>, std::vector<MENURESOURCEITEM>> r;
  return r;
}
// Texts of registered rows are copied, so a table may be built on the stack.
std::map<std::pair<HINSTANCE, uintptr_t>, std::vector<std::string>>& ResourceTexts() {
  static std::map<std::pair<HINSTANCE, uintptr_t>, std::vector<std::string>> r;
  return r;
}

// Handles are looked up here by address before they are followed, so a destroyed menu is refused
// and not read.
std::set<HMENU>& Live() {
  static std::set<HMENU> live;
  return live;
}

HMENU NewMenu(bool bar) {
  HMENU m = new HMENU__;
  m->bar = bar;
  Live().insert(m);
  return m;
}

// Pop-ups go first, while the item list still exists. One that was already destroyed on its own is
// no longer in Live and is passed over.
void Free(HMENU m) {
  if (!m || !Live().count(m)) return;
  for (Item& i : m->items) Free(i.sub);
  Live().erase(m);
  delete m;
}

// Builds one level from rows[at...]; at moves past the level's last row.
void BuildLevel(HMENU m, const std::vector<MENURESOURCEITEM>& rows, const std::vector<std::string>& texts,
                size_t& at) {
  // For the rows File (MF_POPUP), Open, Exit (MF_END), Help (MF_END), File is read at 0 and the
  // nested call takes 1 and 2. It returns with at = 3, so Help joins the outer level and ends it.
  while (at < rows.size()) {
    const MENURESOURCEITEM& r = rows[at];
    Item item;
    item.flags = r.flags & ~MF_END;
    item.id = r.id;
    item.text = texts[at];
    ++at;
    if (r.flags & MF_POPUP) {
      item.sub = NewMenu(false);
      BuildLevel(item.sub, rows, texts, at);
    }
    m->items.push_back(std::move(item));
    // Tested on the row, since the item's copy has lost MF_END. A pop-up row with the flag ends
    // its own level only after its children are built.
    if (r.flags & MF_END) return;
  }
}

// The item by command (searching pop-ups) or by position; null when there is none.
Item* Find(HMENU m, UINT item, UINT flags) {
  // By command, the search goes depth first and the first match wins; items that open pop-ups are
  // entered but never returned. By position, only this menu's own items count. The pointer holds
  // until the item list changes.
  if (!m || !Live().count(m)) return nullptr;
  if (flags & MF_BYPOSITION) return item < m->items.size() ? &m->items[item] : nullptr;
  for (Item& i : m->items) {
    if (i.sub) {
      if (Item* inner = Find(i.sub, item, flags)) return inner;
    } else if (!(i.flags & MF_SEPARATOR) && i.id == item) {
      return &i;
    }
  }
  return nullptr;
}

// ---- layout (screen pixels) ----

constexpr int kItemHeight = 20, kSeparatorHeight = 9, kCharWidth = 8, kBarHeight = 20;

// Neither the mnemonic mark nor the tab takes up width: "&Open\tCtrl+O" counts 10 characters, 80
// pixels.
int TextWidth(const std::string& s) {
  int n = 0;
  for (char c : s)
    if (c != '&' && c != '\t') ++n;
  return n * kCharWidth;
}

// The 4 pixels are a 2-pixel edge above and below the rows. Two items around a separator give 4 +
// 20 + 9 + 20 = 53 pixels of height.
RECT PopupRect(HMENU m, int x, int y) {
  int w = 0, h = 4;
  for (const Item& i : m->items) {
    w = std::max(w, TextWidth(i.text));
    h += (i.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
  }
  return RECT{x, y, x + w + 48, y + h};
}

// Gives one rectangle per item, separators included, so an index here is also the item's index in
// the menu. Bar cells run left to right, "&File" taking 4 * 8 + 16 = 48 pixels; pop-up rows run
// downwards inside the 2-pixel edge.
std::vector<RECT> ItemRects(HMENU m, const RECT& box, bool bar) {
  std::vector<RECT> out;
  int at = bar ? box.left : box.top + 2;
  for (const Item& i : m->items) {
    if (bar) {
      int w = TextWidth(i.text) + 16;
      out.push_back(RECT{at, box.top, at + w, box.bottom});
      at += w;
    } else {
      int h = (i.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
      out.push_back(RECT{box.left + 2, at, box.right - 2, at + h});
      at += h;
    }
  }
  return out;
}

// Right and bottom are exclusive, so a point on the line between two neighbours belongs to one of
// them only.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A doubled & is a literal one and is skipped: "Save && E&xit" gives 'X'. The result is upper
// case, or 0 when there is no mark.
char Mnemonic(const std::string& text) {
  for (size_t k = 0; k + 1 < text.size(); ++k)
    if (text[k] == '&') {
      if (text[k + 1] == '&') {
        ++k;
        continue;
      }
      return static_cast<char>(std::toupper(static_cast<unsigned char>(text[k + 1])));
    }
  return 0;
}

// Greyed items count as selectable: they can be highlighted, and Enabled stops them later when
// they are activated.
bool Selectable(const Item& i) { return !(i.flags & MF_SEPARATOR); }
bool Enabled(const Item& i) { return !(i.flags & (MF_GRAYED | MF_DISABLED)); }

// ---- the menu loop ----

struct Level {
  HMENU menu;
  RECT rect;
  int highlight = -1;
};

// State of the one menu loop that can run at a time. It is reset as a whole before and after each
// run, and a chosen of 0 means no command.
struct Loop {
  bool running = false;
  HWND owner = nullptr;
  HMENU bar = nullptr;  // the menu bar when the loop runs on it
  int barIndex = -1;
  RECT barRect{};
  std::vector<Level> levels;  // open pop-ups, outermost first
  UINT chosen = 0;
  bool done = false;
};
Loop gLoop;

void OpenPopup(HMENU m, int x, int y, int index) {
  Level l{m, PopupRect(m, x, y), -1};
  gLoop.levels.push_back(l);
  // Sent once the level is in place, so the owner can check or grey items before the loop next
  // repaints.
  win_internal::CallProc(gLoop.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m), index);
}

// Opens the pop-up under the bar item.
void OpenBarItem(int index) {
  HMENU bar = gLoop.bar;
  const int n = static_cast<int>(bar->items.size());
  if (n == 0) return;
  // Wraps at both ends: with 3 items, -1 becomes 2 and 3 becomes 0.
  index = ((index % n) + n) % n;
  gLoop.barIndex = index;
  gLoop.levels.clear();
  std::vector<RECT> cells = ItemRects(bar, gLoop.barRect, true);
  // A bar item without a pop-up is only marked, which leaves levels empty; OnKey handles that
  // state separately.
  if (bar->items[index].sub) OpenPopup(bar->items[index].sub, cells[index].left, gLoop.barRect.bottom, index);
}

void Choose(const Item& i) {
  if (!Enabled(i)) return;
  gLoop.chosen = i.id;
  gLoop.done = true;
}

// Opens the item's pop-up next to it, or chooses its command.
void Activate(size_t level, int index) {
  Level& l = gLoop.levels[level];
  const Item& item = l.menu->items[index];
  l.highlight = index;
  if (item.sub) {
    if (!Enabled(item)) return;
    // Closes pop-ups deeper than this one. Nothing is reallocated here, so l stays usable for the
    // layout below.
    gLoop.levels.resize(level + 1);
    std::vector<RECT> rects = ItemRects(l.menu, l.rect, false);
    // The new box overlaps the parent's edge by 2 pixels and starts 2 higher, which puts its first
    // row level with the item. Opening it may reallocate levels, so l must not be used afterwards.
    OpenPopup(item.sub, l.rect.right - 2, rects[index].top - 2, index);
    gLoop.levels.back().highlight = -1;
  } else if (Selectable(item)) {
    Choose(item);
  }
}

// With no highlight, down starts at the first item and up at the last; otherwise the step wraps,
// so up from 0 in a menu of 4 gives 3. At most n tries are made, so a menu of separators alone
// ends the loop with nothing changed.
void Move(Level& l, int step) {
  const int n = static_cast<int>(l.menu->items.size());
  if (n == 0) return;
  int at = l.highlight;
  for (int k = 0; k < n; ++k) {
    at = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    if (Selectable(l.menu->items[at])) {
      l.highlight = at;
      return;
    }
  }
}

void OnKey(UINT vk) {
  if (gLoop.levels.empty()) {
    if (vk == VK_ESCAPE || vk == VK_MENU || vk == VK_F10) gLoop.done = true;
    if (gLoop.bar && (vk == VK_LEFT || vk == VK_RIGHT)) OpenBarItem(gLoop.barIndex + (vk == VK_LEFT ? -1 : 1));
    return;
  }
  Level& l = gLoop.levels.back();
  const size_t depth = gLoop.levels.size() - 1;
  switch (vk) {
    case VK_UP: Move(l, -1); break;
    case VK_DOWN: Move(l, 1); break;
    case VK_RIGHT:
      // Right opens the highlighted item's pop-up if it has one; otherwise it moves on along the
      // bar, even from a nested pop-up.
      if (l.highlight >= 0 && l.menu->items[l.highlight].sub) Activate(depth, l.highlight);
      else if (gLoop.bar) OpenBarItem(gLoop.barIndex + 1);
      break;
    case VK_LEFT:
      // Left closes a nested pop-up, and moves along the bar only from the outermost one.
      if (depth > 0) gLoop.levels.pop_back();
      else if (gLoop.bar) OpenBarItem(gLoop.barIndex - 1);
      break;
    case VK_RETURN:
      if (l.highlight >= 0) Activate(depth, l.highlight);
      break;
    case VK_ESCAPE:
      if (depth > 0) gLoop.levels.pop_back();
      else gLoop.done = true;
      break;
    case VK_MENU:
    case VK_F10:
      gLoop.done = true;
      break;
    default:
      // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so they
      // compare directly with Mnemonic's result.
      if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        for (size_t k = 0; k < l.menu->items.size(); ++k)
          if (Mnemonic(l.menu->items[k].text) == static_cast<char>(vk)) {
            Activate(depth, static_cast<int>(k));
            // Leaves at once: the first match wins, and l may be stale after Activate.
            break;
          }
      }
      break;
  }
}

// Mouse messages: hover highlights, a release on an item activates it, a press outside closes.
void OnMouse(const MSG& m) {
  // The halves of lParam are signed: 0xFFFF is -1, a point just left of or above the window, not
  // 65535.
  POINT p{static_cast<int16_t>(m.lParam & 0xFFFF), static_cast<int16_t>((m.lParam >> 16) & 0xFFFF)};
  ClientToScreen(m.hwnd, &p);
  // Innermost first, since a nested pop-up overlaps its parent and lies on top.
  for (size_t k = gLoop.levels.size(); k-- > 0;) {
    Level& l = gLoop.levels[k];
    if (!Inside(l.rect, p)) continue;
    std::vector<RECT> rects = ItemRects(l.menu, l.rect, false);
    for (size_t i = 0; i < rects.size(); ++i) {
      // The rectangles do not overlap, so once Activate has run no later one contains the point,
      // and l, possibly stale by then, is not read again.
      if (!Inside(rects[i], p) || !Selectable(l.menu->items[i])) continue;
      if (m.message == WM_MOUSEMOVE) l.highlight = static_cast<int>(i);
      if (m.message == WM_LBUTTONUP) Activate(k, static_cast<int>(i));
    }
    // A hit on the pop-up's edge or a separator also stops here, so it neither reaches what lies
    // beneath nor closes the menu.
    return;
  }
  if (gLoop.bar && Inside(gLoop.barRect, p)) {
    // Moving over the bar opens nothing; a press or release on another item does, and the item
    // already open is left alone.
    std::vector<RECT> cells = ItemRects(gLoop.bar, gLoop.barRect, true);
    for (size_t i = 0; i < cells.size(); ++i)
      if (Inside(cells[i], p) && m.message != WM_MOUSEMOVE && static_cast<int>(i) != gLoop.barIndex)
        OpenBarItem(static_cast<int>(i));
    return;
  }
  // Only a press closes. The release of the click that opened the menu may fall outside it and
  // must not end the loop.
  if (m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN) gLoop.done = true;
}

// The range runs from WM_KEYDOWN to WM_SYSDEADCHAR. The loop swallows them all and acts only on
// the key-down messages, so the owner gets no keys while a menu is open.
bool IsKey(UINT msg) { return msg >= WM_KEYDOWN && msg <= WM_SYSCHAR + 1; }
bool IsMouse(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL; }

// Runs the loop until a choice or a close; the chosen command, 0 for none.
UINT RunLoop() {
  // Undone after the loop; every way out of it is a break or the condition, so the two calls stay
  // paired.
  win_internal::AddOverlay(1);
  win_internal::Repaint(gLoop.owner);
  while (!gLoop.done) {
    MSG m{};
    if (!win_internal::NextMessage(&m)) break;  // the quit request stays for the outer loop
    if (IsKey(m.message)) {
      if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) OnKey(static_cast<UINT>(m.wParam));
    } else if (IsMouse(m.message)) {
      if (win_internal::IsLive(m.hwnd)) OnMouse(m);
    } else {
      DispatchMessageA(&m);
      // The dispatched message may have destroyed the owner, so this is checked before anything
      // touches that window again.
      if (!win_internal::IsLive(gLoop.owner)) break;
      continue;
    }
    win_internal::Repaint(gLoop.owner);
  }
  win_internal::AddOverlay(-1);
  return gLoop.done ? gLoop.chosen : 0;
}

void EndLoop(WPARAM popup) {
  HWND owner = gLoop.owner;
  // Cleared before the calls below: the repaint then finds no open menu to draw, and a
  // WM_EXITMENULOOP handler may start a new loop.
  gLoop = Loop{};
  if (win_internal::IsLive(owner)) {
    win_internal::Repaint(owner);
    win_internal::CallProc(owner, WM_EXITMENULOOP, popup, 0);
  }
}

}  // namespace

BOOL RegisterMenuResource(HINSTANCE instance, uintptr_t id, const MENURESOURCEITEM* rows, int count) {
  // No rows at all is allowed and registers an empty menu.
  if (count < 0 || (count > 0 && !rows)) return FALSE;
  std::lock_guard<std::mutex> hold(gLock);
  auto& r = Resources()[{instance, id}];
  auto& texts = ResourceTexts()[{instance, id}];
  // Replaces the rows for later loads; menus already loaded have their own items and do not
  // change.
  r.assign(rows, rows + count);
  texts.clear();
  for (int k = 0; k < count; ++k) texts.emplace_back(rows[k].text ? rows[k].text : "");
  return TRUE;
}

// Every call builds a new menu, which the caller destroys; changes to one do not show in another.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  std::lock_guard<std::mutex> hold(gLock);
  const std::pair<HINSTANCE, uintptr_t> key{instance, reinterpret_cast<uintptr_t>(name)};
  auto it = Resources().find(key);
  if (it == Resources().end()) return nullptr;
  HMENU m = NewMenu(true);
  // MF_END at the top level ends only one BuildLevel call, so rows after it are still added to the
  // same bar.
  size_t at = 0;
  while (at < it->second.size()) BuildLevel(m, it->second, ResourceTexts()[key], at);
  return m;
}

HMENU CreateMenu() {
  std::lock_guard<std::mutex> hold(gLock);
  return NewMenu(true);
}

HMENU CreatePopupMenu() {
  std::lock_guard<std::mutex> hold(gLock);
  return NewMenu(false);
}

BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t idOrPopup, LPCSTR text) {
  std::lock_guard<std::mutex> hold(gLock);
  if (!menu || !Live().count(menu)) return FALSE;
  Item item;
  item.flags = flags & ~(MF_END | MF_BYPOSITION);
  item.text = text && !(flags & MF_SEPARATOR) ? text : "";
  if (flags & MF_POPUP) {
    // With MF_POPUP the number is a menu handle. Once appended, the pop-up is freed along with
    // this menu.
    item.sub = reinterpret_cast<HMENU>(idOrPopup);
    if (!item.sub || !Live().count(item.sub) || item.sub == menu) return FALSE;
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  menu->items.push_back(std::move(item));
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::mutex> hold(gLock);
  if (!menu || !Live().count(menu)) return FALSE;
  Free(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::mutex> hold(gLock);
  return menu && Live().count(menu) ? TRUE : FALSE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard<std::mutex> hold(gLock);
  if (!menu || !Live().count(menu) || position < 0 || position >= static_cast<int>(menu->items.size()))
    return nullptr;
  return menu->items[position].sub;
}

// -1 marks a bad handle, since 0 is the count of an empty menu.
int GetMenuItemCount(HMENU menu) {
  std::lock_guard<std::mutex> hold(gLock);
  return menu && Live().count(menu) ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard<std::mutex> hold(gLock);
  if (!menu || !Live().count(menu) || position < 0 || position >= static_cast<int>(menu->items.size()))
    return static_cast<UINT>(-1);
  const Item& i = menu->items[position];
  return i.sub ? static_cast<UINT>(-1) : i.id;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags) {
  std::lock_guard<std::mutex> hold(gLock);
  const Item* i = Find(menu, item, flags);
  if (!i) return 0;
  // Copies what fits and ends it with a zero: "Open" into 3 bytes gives "Op" and returns 2.
  // Without a buffer the full length comes back.
  if (text && size > 0) {
    const size_t n = std::min(i->text.size(), static_cast<size_t>(size - 1));
    std::memcpy(text, i->text.data(), n);
    text[n] = '\0';
    return static_cast<int>(n);
  }
  return static_cast<int>(i->text.size());
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> hold(gLock);
  const Item* i = Find(menu, item, flags);
  // A plain enabled item has state 0, so all ones stands for no such item.
  return i ? i->flags : static_cast<UINT>(-1);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard<std::mutex> hold(gLock);
  // check carries both the way to look the item up and its new mark; the item's other flags are
  // kept.
  Item* i = Find(menu, item, check & MF_BYPOSITION);
  if (!i) return static_cast<DWORD>(-1);
  const DWORD was = i->flags & MF_CHECKED;
  i->flags = (i->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return was;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard<std::mutex> hold(gLock);
  Item* i = Find(menu, item, enable & MF_BYPOSITION);
  if (!i) return -1;
  const BOOL was = static_cast<BOOL>(i->flags & (MF_GRAYED | MF_DISABLED));
  i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return was;
}

HMENU GetMenu(HWND hwnd) { return win_internal::IsLive(hwnd) ? hwnd->menu : nullptr; }

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!win_internal::IsLive(hwnd) || (menu && !IsMenu(menu))) return FALSE;
  // The previous menu is not freed, and null leaves the window without one.
  hwnd->menu = menu;
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  if (!win_internal::IsLive(hwnd)) return FALSE;
  // Outside a running loop OpenMenus reports no bar, so there is nothing to redraw.
  if (gLoop.running && gLoop.bar && gLoop.owner == hwnd) win_internal::Repaint(hwnd);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (gLoop.running || !IsMenu(menu) || !win_internal::IsLive(owner)) return FALSE;
  gLoop = Loop{};
  // Set before the owner is called, so a handler that tries to open another menu is refused.
  gLoop.running = true;
  gLoop.owner = owner;
  win_internal::CallProc(owner, WM_ENTERMENULOOP, TRUE, 0);
  OpenPopup(menu, x, y, 0);
  const UINT chosen = RunLoop();
  EndLoop(TRUE);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted and not called directly, so the command runs after the loop's state is gone. With
  // TPM_RETURNCMD it is only returned, 0 meaning none.
  if (chosen) PostMessageA(owner, WM_COMMAND, chosen, 0);
  return TRUE;
}

void WinRunMenuBar(HWND hwnd, UINT mnemonic) {
  if (gLoop.running || !win_internal::IsLive(hwnd) || !IsMenu(hwnd->menu)) return;
  gLoop = Loop{};
  gLoop.running = true;
  gLoop.owner = hwnd;
  gLoop.bar = hwnd->menu;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  gLoop.barRect = RECT{origin.x, origin.y, origin.x + hwnd->width, origin.y + kBarHeight};
  win_internal::CallProc(hwnd, WM_ENTERMENULOOP, FALSE, 0);
  // Also the fallback when no item has the mnemonic: the first item opens.
  int first = 0;
  if (mnemonic)
    for (size_t k = 0; k < gLoop.bar->items.size(); ++k)
      if (Mnemonic(gLoop.bar->items[k].text) == static_cast<char>(std::toupper(static_cast<int>(mnemonic)))) {
        first = static_cast<int>(k);
        break;
      }
  OpenBarItem(first);
  // An empty bar has nothing to open or choose, so the loop is skipped.
  const UINT chosen = gLoop.levels.empty() && gLoop.bar->items.empty() ? 0 : RunLoop();
  EndLoop(FALSE);
  if (chosen) PostMessageA(hwnd, WM_COMMAND, chosen, 0);
}

namespace win_internal {

std::vector<MenuView> OpenMenus(HWND top) {
  std::vector<MenuView> out;
  if (!gLoop.running || gLoop.owner != top) return out;
  auto view = [](HMENU m, const RECT& box, bool bar, int highlight) {
    MenuView v{box, bar, highlight, {}};
    std::vector<RECT> rects = ItemRects(m, box, bar);
    for (size_t k = 0; k < m->items.size(); ++k) v.items.push_back({m->items[k].text, m->items[k].flags, rects[k]});
    return v;
  };
  // The bar comes first, then the pop-ups from outermost to innermost, so drawing them in order
  // puts nested ones on top.
  if (gLoop.bar) out.push_back(view(gLoop.bar, gLoop.barRect, true, gLoop.barIndex));
  for (const Level& l : gLoop.levels) out.push_back(view(l.menu, l.rect, false, l.highlight));
  return out;
}

}  // namespace win_internal
