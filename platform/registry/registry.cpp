#include "platform/registry/registry.h"

#include "platform/kernel/handle.h"

namespace {

bool IsRootKey(HKEY key) {
  auto v = reinterpret_cast<uintptr_t>(key);
  return v >= 0x80000000u && v <= 0x80000006u;
}

}  // namespace

LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return RegOpenKeyExA(key, subKey, 0, 0, result); }

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (result == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  if (!IsRootKey(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  // An empty sub-key names the root key itself, which exists.
  if (subKey == nullptr || *subKey == '\0') {
    *result = key;
    return static_cast<LONG>(ERROR_SUCCESS);
  }
  return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
}

LONG RegEnumKeyA(HKEY key, DWORD, LPSTR name, DWORD nameSize) {
  if (name != nullptr && nameSize > 0) name[0] = '\0';
  if (!IsRootKey(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
}

LONG RegQueryValueExA(HKEY key, LPCSTR, DWORD*, DWORD* type, BYTE*, DWORD*) {
  if (type != nullptr) *type = REG_NONE;
  if (!IsRootKey(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
}

LONG RegSetValueExA(HKEY key, LPCSTR, DWORD, DWORD, const BYTE*, DWORD) {
  if (!IsRootKey(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  return static_cast<LONG>(ERROR_ACCESS_DENIED);
}

LONG RegCloseKey(HKEY key) {
  return static_cast<LONG>(IsRootKey(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
}
