/*
 * Keeps accelerator tables in one locked map and turns matching key messages into WM_COMMAND. A
 * handle is the address of a map element, so it stays valid as other tables are added, and
 * registering the same id again changes the entries behind it.
 */
#include "platform/win/accelerators.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

struct HACCEL__ {
  std::vector<ACCEL> entries;
};

namespace {

std::mutex gLock;

std::map<std::pair<HINSTANCE, uintptr_t>, HACCEL__>& Tables() {
  static std::map<std::pair<HINSTANCE, uintptr_t>, HACCEL__> tables;
  return tables;
}

}  // namespace

BOOL RegisterAcceleratorTable(HINSTANCE instance, uintptr_t id, const ACCEL* entries, int count) {
  if (count < 0 || (count > 0 && !entries)) return FALSE;
  std::lock_guard<std::mutex> hold(gLock);
  Tables()[{instance, id}].entries.assign(entries, entries + count);
  return TRUE;
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
  std::lock_guard<std::mutex> hold(gLock);
  auto it = Tables().find({instance, reinterpret_cast<uintptr_t>(name)});
  return it == Tables().end() ? nullptr : &it->second;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg) {
  if (!table || !msg) return 0;
  const bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  if (!key && msg->message != WM_CHAR) return 0;
  // Rebuilds the message's modifier bits as ACCEL flags: keyState 3 (Shift and Control) becomes
  // 0x0C. Virtual-key entries need exactly this set, so Control+S does not fire with Shift also
  // held.
  uint8_t held = 0;
  if (msg->keyState & 1) held |= FSHIFT;
  if (msg->keyState & 2) held |= FCONTROL;
  if (msg->keyState & 4) held |= FALT;
  for (const ACCEL& a : table->entries) {
    const bool matches = (a.fVirt & FVIRTKEY)
                             ? key && a.key == msg->wParam && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == held
                             : msg->message == WM_CHAR && a.key == msg->wParam;
    if (!matches) continue;
    SendMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(a.cmd) | (WPARAM{1} << 16), 0);
    return 1;
  }
  return 0;
}
