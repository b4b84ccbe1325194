/*
 * Reads and sets a sound acceleration level that Windows keeps as three DWORD values under two
 * registry keys. SoundAcceleration::Open chooses a base key for the running Windows family,
 * searches the tree below it for both keys and records the outcome in status, which GetLevel and
 * SetLevel check before they touch a key. RegistryKey pairs a handle with its root and full path,
 * so a key found during the search can be opened again in another object. QueryValue fills a
 * buffer inside the key, and ValueWord turns its first four bytes into a number.
 */
#include "game/engine/base/SoundAcceleration.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/profile.h"
#include "platform/kernel/version.h"

namespace {

// Text longer than the buffer is cut and still ends with a zero; null gives an empty path.
void SetPath(char* out, const char* text) { std::snprintf(out, RegistryKey::kBufferSize, "%s", text ? text : ""); }

int TypeCode(DWORD type) {
    switch (type) {
        case REG_NONE: return RegistryKey::kTypeNone;
        case REG_BINARY: return RegistryKey::kTypeBinary;
        case REG_DWORD:
        case REG_DWORD_BIG_ENDIAN: return RegistryKey::kTypeDword;
        case REG_SZ: return RegistryKey::kTypeString;
        case REG_MULTI_SZ: return RegistryKey::kTypeMultiString;
        case REG_LINK: return RegistryKey::kTypeLink;
        default: return RegistryKey::kTypeOther;
    }
}

// parent + "\" + name, or name alone below a root key.
std::string Child(const char* parent, const char* name) {
    std::string n = name ? name : "";
    return parent[0] == '\0' ? n : std::string(parent) + "\\" + n;
}

// "A\B\C" gives "C", and a path without a backslash is returned whole.
const char* OwnName(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

}  // namespace

RegistryKey::RegistryKey(HKEY predefined) : handle(predefined), root(predefined) {}

// The wrappers are built on the first call and shared afterwards. A handle that is not in the
// table gets roots[2], the local machine root.
RegistryKey& RegistryRoot(HKEY predefined) {
    static RegistryKey roots[] = {
        RegistryKey(HKEY_CLASSES_ROOT),     RegistryKey(HKEY_CURRENT_USER),   RegistryKey(HKEY_LOCAL_MACHINE),
        RegistryKey(HKEY_USERS),            RegistryKey(HKEY_PERFORMANCE_DATA), RegistryKey(HKEY_CURRENT_CONFIG),
        RegistryKey(HKEY_DYN_DATA),
    };
    for (RegistryKey& r : roots)
        if (r.root == predefined) return r;
    return roots[2];
}

// Closes this key before it looks at the parent, so the parent must be a different object. On
// failure the key stays closed with an empty path and no root.
HKEY RegistryKey::Open(const RegistryKey& parent, const char* subKey) {
    Close();
    path[0] = '\0';
    root = nullptr;
    HKEY opened = nullptr;
    if (parent.handle != nullptr && RegOpenKeyA(parent.handle, subKey, &opened) == LONG(ERROR_SUCCESS) && opened) {
        handle = opened;
        SetPath(path, Child(parent.path, subKey).c_str());
        root = parent.root;
    }
    return handle;
}

HKEY RegistryKey::OpenPath(HKEY rootKey, const char* keyPath) {
    char copy[kBufferSize];
    // Copied first because Open clears path, which keyPath may point to.
    SetPath(copy, keyPath);
    return Open(RegistryRoot(rootKey), copy);
}

void RegistryKey::Close() {
    // The predefined root keys stay open for the program's lifetime.
    const bool predefined = handle == root && path[0] == '\0';
    if (handle != nullptr && !predefined) RegCloseKey(handle);
    handle = nullptr;
}

// Leaves out closed when the index is past the last subkey, which is how FindSubKey knows where to
// stop. Opening by full path from the root gives out a complete path of its own.
void RegistryKey::EnumSubKey(int index, RegistryKey& out) const {
    out.Close();
    out.path[0] = '\0';
    out.root = nullptr;
    char name[kBufferSize] = "";
    if (handle == nullptr || RegEnumKeyA(handle, DWORD(index), name, kBufferSize) != LONG(ERROR_SUCCESS)) return;
    out.OpenPath(root, Child(path, name).c_str());
}

// Searches depth first: a child's own name is tested, then everything below it, then the next
// child. The first match ends the search, and out stays closed when there is none.
void RegistryKey::FindSubKey(const char* name, bool caseSensitive, RegistryKey& out) const {
    out.Close();
    out.path[0] = '\0';
    out.root = nullptr;
    for (int index = 0;; ++index) {
        RegistryKey child;
        EnumSubKey(index, child);
        if (!child.IsOpen()) return;
        const char* own = OwnName(child.path);
        const bool equal = caseSensitive ? std::strcmp(own, name) == 0 : platform::EqualsNoCase(own, name);
        if (equal) {
            // Opened anew in out, because child lasts only for this pass of the loop.
            out.OpenPath(child.root, child.path);
            return;
        }
        child.FindSubKey(name, true, out);
        if (out.IsOpen()) return;
    }
}

void RegistryKey::QueryValue(const char* valueName) {
    std::memset(valueData, 0, sizeof valueData);
    valueType = 0;
    valueSize = kBufferSize;
    if (handle == nullptr) {
        valueSize = 0;
        return;
    }
    DWORD type = REG_NONE;
    DWORD size = kBufferSize;
    if (RegQueryValueExA(handle, valueName, nullptr, &type, valueData, &size) != LONG(ERROR_SUCCESS)) {
        // A failed query may have left partial data, so the buffer is cleared again. A missing
        // value then reads as 0 through ValueWord.
        std::memset(valueData, 0, sizeof valueData);
        type = REG_NONE;
    }
    valueType = TypeCode(type);
}

bool RegistryKey::SetDword(const char* valueName, uint32_t value) {
    if (handle == nullptr) return true;
    // Lowest byte first, the order ValueWord expects: 15 is stored as 15, 0, 0, 0.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return RegSetValueExA(handle, valueName, 0, REG_DWORD, bytes, 4) == LONG(ERROR_SUCCESS);
}

uint32_t RegistryKey::ValueWord() const {
    // Each byte is widened before the shift, since a byte of 128 or more shifted by 24 would not
    // fit in a signed int.
    return uint32_t(valueData[0]) | uint32_t(valueData[1]) << 8 | uint32_t(valueData[2]) << 16 |
           uint32_t(valueData[3]) << 24;
}

void SoundAcceleration::Open() {
    Close();
    status = kUsable;
    OSVERSIONINFOA info{};
    // GetVersionExA requires the structure size to be filled in before the call.
    info.dwOSVersionInfoSize = sizeof info;
    const char* base = nullptr;
    if (GetVersionExA(&info)) {
        if (info.dwPlatformId == VER_PLATFORM_WIN32_NT)
            base = "SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current\\System\\CurrentControlSet\\Enum";
        else if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
            base = "System\\CurrentControlSet\\Services\\Class\\MEDIA\\0000";
    }
    // Reached with null when the version query fails or reports another platform.
    if (base == nullptr) {
        status = kUnsupportedSystem;
        return;
    }
    RegistryKey baseKey;
    if (!baseKey.Open(RegistryRoot(HKEY_LOCAL_MACHINE), base)) {
        status = kBaseKeyMissing;
        return;
    }
    // One object serves both searches, as FindSubKey closes it before each one; the result is
    // reopened in the member that keeps it.
    RegistryKey found;
    baseKey.FindSubKey("Mixer Defaults", true, found);
    if (found.IsOpen()) mixerDefaults.OpenPath(found.root, found.path);
    baseKey.FindSubKey("Device Presence", true, found);
    if (found.IsOpen()) devicePresence.OpenPath(found.root, found.path);
    if (!mixerDefaults.IsOpen() || !devicePresence.IsOpen()) status = kKeyMissing;
}

void SoundAcceleration::Close() {
    devicePresence.Close();
    mixerDefaults.Close();
}

// Translates the three values back into a level: 1, 1 and 8 give 3, while 0, 0 and 15 give 1. A
// combination outside the table gives 15, and 0 means that the keys are not usable.
int SoundAcceleration::GetLevel() {
    if (status != kUsable) return 0;
    devicePresence.QueryValue("VxD");
    // Taken out at once, because the next query on the same key overwrites its buffer.
    const uint32_t vxd = devicePresence.ValueWord();
    devicePresence.QueryValue("WDM");
    const uint32_t wdm = devicePresence.ValueWord();
    mixerDefaults.QueryValue("Acceleration");
    const uint32_t acceleration = mixerDefaults.ValueWord();
    if (vxd == 1 && wdm == 1) {
        if (acceleration == 0) return 4;
        if (acceleration == 8) return 3;
        if (acceleration == 15) return 2;
    }
    if (vxd == 0 && wdm == 0 && acceleration == 15) return 1;
    return 15;
}

int SoundAcceleration::SetLevel(int level) {
    struct Values {
        uint32_t vxd, wdm, acceleration;
    };
    // Row level - 1 holds the values for a level, and GetLevel must recognise the same rows. Level
    // 3 writes 1, 1 and 8.
    static const Values kLevels[] = {{0, 0, 15}, {1, 1, 15}, {1, 1, 8}, {1, 1, 0}};
    if (status != kUsable) return 2;
    // Level 0 is answered with 1 and changes nothing; a level outside 0 to 4 gets 2, like unusable
    // keys.
    if (level == 0) return 1;
    if (level < 1 || level > 4) return 2;
    const Values& v = kLevels[level - 1];
    devicePresence.SetDword("VxD", v.vxd);
    devicePresence.SetDword("WDM", v.wdm);
    mixerDefaults.SetDword("Acceleration", v.acceleration);
    return 0;
}
