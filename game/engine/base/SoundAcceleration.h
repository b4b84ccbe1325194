// The sound device's hardware-acceleration level, kept by the audio driver in three registry
// values below the first media device's key: `VxD` and `WDM` in "Device Presence" and
// `Acceleration` in "Mixer Defaults". The game sets its level while it runs and puts the
// previous one back at exit. On a system without these keys (status other than 0) the level
// reads 0 and nothing is ever written.
#pragma once

#include <cstdint>

#include "platform/registry/registry.h"

class RegistryKey {
public:
    static constexpr int kBufferSize = 1024;
    // Own codes of the type of the last queried value.
    static constexpr int kTypeNone = 0, kTypeBinary = 1, kTypeDword = 2, kTypeString = 3, kTypeMultiString = 4,
                         kTypeOther = 5, kTypeLink = 6;

    RegistryKey() = default;
    // A predefined root key: handle and root are the key, the path is empty.
    explicit RegistryKey(HKEY predefined);
    ~RegistryKey() { Close(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY Open(const RegistryKey& parent, const char* subKey);
    // Opens the key with this path below root (used to re-open a found key).
    HKEY OpenPath(HKEY rootKey, const char* keyPath);
    void Close();
    bool IsOpen() const { return handle != nullptr; }
    // The subkey at index, opened from the root with its full path; closed when there is none.
    void EnumSubKey(int index, RegistryKey& out) const;
    // Depth-first search for a subkey of that name; out is closed when none is found.
    void FindSubKey(const char* name, bool caseSensitive, RegistryKey& out) const;
    void QueryValue(const char* valueName);
    bool SetDword(const char* valueName, uint32_t value);
    // The first 32-bit word of the last queried value.
    uint32_t ValueWord() const;

    HKEY handle = nullptr;
    int valueType = 0;
    int valueSize = 0;
    uint8_t valueData[kBufferSize] = {};
    char path[kBufferSize] = {};
    HKEY root = nullptr;
};

// The seven predefined root keys, for the program's lifetime.
RegistryKey& RegistryRoot(HKEY predefined);

class SoundAcceleration {
public:
    static constexpr int kUsable = 0, kUnsupportedSystem = 1, kBaseKeyMissing = 2, kKeyMissing = 3;

    SoundAcceleration() = default;
    ~SoundAcceleration() { Close(); }

    void Open();
    void Close();
    // 1 to 4 for the known sets of values, 15 for values not recognised, 0 without the keys.
    int GetLevel();
    // Writes the three values of levels 1 to 4 (returns 0); level 0 writes nothing (1); other
    // levels write nothing (2). Nothing is written unless the status is 0.
    int SetLevel(int level);

    RegistryKey devicePresence;
    RegistryKey mixerDefaults;
    int status = kUnsupportedSystem;
};
