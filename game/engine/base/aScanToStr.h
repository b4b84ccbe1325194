// Key names: the tables that map key and mouse-button names ("ESC", "SPACE", "MLEFT") to codes
// for the key configurations and the key-mapping menu. Built-in tables are compiled in; a text
// file ("KeyboardKeys.ini", "MouseKeys.ini") of lines "NAME = hexcode" replaces one.
#pragma once

#include <cstdint>

// A table entry; a table ends with an entry of code -1 and an empty name.
struct aKeyName {
    static constexpr int kNameSize = 12;  // at most 11 significant characters
    char name[kNameSize];
    int code;
};

// The name of the first entry with that code; null when none (and for a negative code).
const char* ScanCodeToName(int code, const aKeyName* table);
// The code of the first entry whose name equals name without regard to case; 0 when none or
// when name is null.
int NameToScanCode(const char* name, const aKeyName* table);
// The same, telling a name the table does not hold (false, code untouched) from one of code 0.
bool FindKeyName(const char* name, const aKeyName* table, int* code);

class aScanToStr {
public:
    static constexpr int kLoadedSlots = 1000;  // 999 entries from a file and the end entry
    static constexpr int kLineBuffer = 256;

    // Keyboard codes are keyboard scan codes (DIK values); mouse codes the key mapper's
    // mouse-button numbers.
    static const aKeyName kKeyboardKeys[];
    static const aKeyName kMouseKeys[];

    aScanToStr() = default;
    ~aScanToStr();
    aScanToStr(const aScanToStr&) = delete;
    aScanToStr& operator=(const aScanToStr&) = delete;

    // Replace the table by the file's entries; 0 (table unchanged) when path is null or the
    // file cannot be opened, else 1. Names longer than 11 characters are cut to 11.
    int LoadKeyboardNames(const char* path);
    int LoadMouseNames(const char* path);

    const aKeyName* keyboard = kKeyboardKeys;
    const aKeyName* mouse = kMouseKeys;
    int keyboardCount = 0;  // entries of a loaded table, the end entry included
    int mouseCount = 0;
    uint8_t ownsKeyboard = 0;
    uint8_t ownsMouse = 0;
};
