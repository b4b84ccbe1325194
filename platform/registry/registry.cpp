/*
 * Answers the registry calls in one of two ways, chosen by whether UseTestRegistry has set a map.
 * Without a map, root keys open and close but hold nothing. With one, a handle is a heap-allocated
 * TestKey that carries just a path, and each read, write or enumeration looks that path up in the
 * map again. The handles and the map pointer share one lock, and handles are checked against the
 * set of open ones before use.
 */
#include "platform/registry/registry.h"

#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "platform/kernel/profile.h"

namespace {

// Root keys are fixed numbers rather than pointers, so they are recognised by value and must not
// be dereferenced or deleted.
bool IsRootKey(HKEY key) {
  auto v = reinterpret_cast<uintptr_t>(key);
  return v >= 0x80000000u && v <= 0x80000006u;
}

// An open key of the test registry.
struct TestKey {
  std::string path;
};

// lock guards both other fields. keys is borrowed from the test, which must keep the map alive
// while it is set; open owns the TestKey objects until RegCloseKey.
struct TestState {
  std::mutex lock;
  platform::testing::TestRegistry* keys = nullptr;
  std::set<TestKey*> open;
};

TestState& State() {
  // Allocated once and never destroyed, so registry calls made during program shutdown still find
  // the state.
  static TestState* s = new TestState;
  return *s;
}

TestKey* FindOpen(TestState& s, HKEY key) {
  auto* k = reinterpret_cast<TestKey*>(key);
  // The handle is only compared as a pointer here, so an unknown or closed one is rejected without
  // reading its memory.
  return s.open.count(k) ? k : nullptr;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && platform::EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

// The listed key of that path, or null.
std::map<std::string, uint32_t>* FindKey(TestState& s, const std::string& path) {
  for (auto& [name, values] : *s.keys)
    if (platform::EqualsNoCase(name, path)) return &values;
  return nullptr;
}

bool KeyExists(TestState& s, const std::string& path) {
  if (FindKey(s, path)) return true;
  // Parents of a listed key count as existing: "System\Media\0000" makes "System\Media" exist. The
  // added backslash keeps "System\Med" from matching.
  for (auto& entry : *s.keys)
    if (StartsWithNoCase(entry.first, path + "\\")) return true;
  return false;
}

// The path of a key below HKEY_LOCAL_MACHINE; false for other roots and unknown handles.
bool PathOf(TestState& s, HKEY key, std::string& path) {
  if (key == HKEY_LOCAL_MACHINE) {
    path.clear();
    return true;
  }
  TestKey* k = FindOpen(s, key);
  if (k == nullptr) return false;
  path = k->path;
  return true;
}

}  // namespace

namespace platform::testing {

void UseTestRegistry(TestRegistry* keys) {
  TestState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.keys = keys;
}

}  // namespace platform::testing

LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return RegOpenKeyExA(key, subKey, 0, 0, result); }

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (result == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  TestState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  const bool empty = subKey == nullptr || *subKey == '\0';
  if (s.keys != nullptr) {
    std::string path;
    if (!PathOf(s, key, path)) return static_cast<LONG>(IsRootKey(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE);
    if (!empty) path = path.empty() ? std::string(subKey) : path + "\\" + subKey;
    // An empty path is HKEY_LOCAL_MACHINE itself, which opens even when the map is empty. The
    // handle made for it is a TestKey like others and needs closing.
    if (!path.empty() && !KeyExists(s, path)) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    auto* k = new TestKey{path};
    s.open.insert(k);
    *result = reinterpret_cast<HKEY>(k);
    return static_cast<LONG>(ERROR_SUCCESS);
  }
  if (!IsRootKey(key)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  // An empty sub-key names the root key itself, which exists.
  if (empty) {
    *result = key;
    return static_cast<LONG>(ERROR_SUCCESS);
  }
  return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
}

LONG RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameSize) {
  if (name != nullptr && nameSize > 0) name[0] = '\0';
  TestState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string path;
  if (s.keys == nullptr || !PathOf(s, key, path))
    return static_cast<LONG>(IsRootKey(key) ? ERROR_NO_MORE_ITEMS : ERROR_INVALID_HANDLE);
  const std::string prefix = path.empty() ? "" : path + "\\";
  std::vector<std::string> children;
  for (auto& entry : *s.keys) {
    // Skips keys outside this one and entries with nothing after the prefix, which would give a
    // child without a name.
    if (!StartsWithNoCase(entry.first, prefix) || entry.first.size() == prefix.size()) continue;
    std::string child = entry.first.substr(prefix.size());
    // Keeps one level: below "System\", the entry "System\Media\0000" yields "Media". Several
    // entries can share that child, hence the duplicate check, which keeps the first spelling.
    child = child.substr(0, child.find('\\'));
    bool seen = false;
    for (auto& c : children) seen = seen || platform::EqualsNoCase(c, child);
    if (!seen) children.push_back(child);
  }
  if (index >= children.size()) return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
  // The terminator needs room too: "Media" fits from a nameSize of 6.
  if (name == nullptr || children[index].size() + 1 > nameSize) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  std::memcpy(name, children[index].c_str(), children[index].size() + 1);
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize) {
  if (type != nullptr) *type = REG_NONE;
  TestState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string path;
  if (s.keys == nullptr || !PathOf(s, key, path))
    return static_cast<LONG>(IsRootKey(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE);
  auto* values = FindKey(s, path);
  if (values == nullptr || valueName == nullptr) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  for (auto& [name, value] : *values) {
    if (!platform::EqualsNoCase(name, valueName)) continue;
    if (type != nullptr) *type = REG_DWORD;
    // The bytes go out lowest first, so 0x01020304 is stored as 04 03 02 01. With a null data
    // pointer the caller learns just the size.
    if (dataSize != nullptr) {
      if (data != nullptr && *dataSize >= 4)
        for (int i = 0; i < 4; ++i) data[i] = static_cast<BYTE>(value >> (8 * i));
      *dataSize = 4;
    }
    return static_cast<LONG>(ERROR_SUCCESS);
  }
  return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  TestState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string path;
  if (s.keys == nullptr || !PathOf(s, key, path))
    return static_cast<LONG>(IsRootKey(key) ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
  if (type != REG_DWORD || dataSize != 4 || data == nullptr || valueName == nullptr)
    return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  auto* values = FindKey(s, path);
  // A key that exists only as the parent of a listed one has no entry yet; its first write creates
  // one under the handle's path.
  if (values == nullptr) values = &(*s.keys)[path];
  uint32_t v = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
  // The map itself compares case-sensitively, so indexing directly would add "volume" beside an
  // existing "Volume". The scan updates the existing one.
  for (auto& [name, value] : *values) {
    if (platform::EqualsNoCase(name, valueName)) {
      value = v;
      return static_cast<LONG>(ERROR_SUCCESS);
    }
  }
  (*values)[valueName] = v;
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY key) {
  if (IsRootKey(key)) return static_cast<LONG>(ERROR_SUCCESS);
  TestState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  TestKey* k = FindOpen(s, key);
  if (k == nullptr) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  // Removed from the set before deletion, so that no later lookup leads to freed memory.
  s.open.erase(k);
  delete k;
  return static_cast<LONG>(ERROR_SUCCESS);
}
