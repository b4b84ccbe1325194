// The registry calls. This system has no registry: every key is absent, so opening a key fails
// with ERROR_FILE_NOT_FOUND, enumeration finds nothing and writes are refused. Nothing outside
// the game folder is ever changed. The predefined root keys exist and can be closed.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/kernel/handle.h"
#include "platform/windef.h"

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003u));
inline HKEY const HKEY_PERFORMANCE_DATA = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000004u));
inline HKEY const HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000005u));
inline HKEY const HKEY_DYN_DATA = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000006u));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;

using REGSAM = DWORD;
using PHKEY = HKEY*;

// Results are Win32 error codes (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_INVALID_HANDLE,
// ERROR_ACCESS_DENIED, ERROR_NO_MORE_ITEMS of platform/kernel/handle.h).
LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameSize);
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegCloseKey(HKEY key);

namespace platform::testing {

// Stands in for a system registry in tests: keys below HKEY_LOCAL_MACHINE by their path (for
// example "System\\Media\\0000\\Mixer Defaults"), each with its 32-bit values; keys on the way to
// a listed key exist too. Names match without regard to case. While one is set, the registry
// calls read and write it; nullptr returns to the empty registry of this system.
using TestRegistry = std::map<std::string, std::map<std::string, uint32_t>>;
void UseTestRegistry(TestRegistry* keys);

}  // namespace platform::testing
