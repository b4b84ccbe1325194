/*
 * Translates between key names and numeric key codes, with built-in tables for keyboard and mouse
 * and optional tables loaded from text files. Every table ends with an entry of code -1, and the
 * lookups walk from the front until they meet a match or that entry. A load builds a complete new
 * table before it replaces the current one, so a file that cannot be opened changes nothing.
 */
#include "game/engine/base/aScanToStr.h"

#include <cstdio>
#include <cstring>

#include "platform/dinput/dinput.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"

// Order matters where a code has two names, because the first one is returned for it: DIK_RCONTROL
// reads back as CTRL and DIK_RMENU as ALT, though RIGHTCTRL and RIGHTALT are also accepted as
// names.
const aKeyName aScanToStr::kKeyboardKeys[] = {
    {"ESC", DIK_ESCAPE},
    {"F1", DIK_F1}, {"F2", DIK_F2}, {"F3", DIK_F3}, {"F4", DIK_F4}, {"F5", DIK_F5}, {"F6", DIK_F6},
    {"F7", DIK_F7}, {"F8", DIK_F8}, {"F9", DIK_F9}, {"F10", DIK_F10}, {"F11", DIK_F11}, {"F12", DIK_F12},
    {"LEFT", DIK_LEFT}, {"RIGHT", DIK_RIGHT}, {"UP", DIK_UP}, {"DOWN", DIK_DOWN},
    {"CTRL", DIK_RCONTROL}, {"ALT", DIK_RMENU},
    {"SPACE", DIK_SPACE}, {"ENTER", DIK_RETURN}, {"TAB", DIK_TAB}, {"BACKSPACE", DIK_BACK},
    {"INS", DIK_INSERT}, {"DEL", DIK_DELETE}, {"HOME", DIK_HOME}, {"END", DIK_END},
    {"PGUP", DIK_PRIOR}, {"PGDN", DIK_NEXT},
    {"KEYPAD0", DIK_NUMPAD0}, {"KEYPAD1", DIK_NUMPAD1}, {"KEYPAD2", DIK_NUMPAD2}, {"KEYPAD3", DIK_NUMPAD3},
    {"KEYPAD4", DIK_NUMPAD4}, {"KEYPAD5", DIK_NUMPAD5}, {"KEYPAD6", DIK_NUMPAD6}, {"KEYPAD7", DIK_NUMPAD7},
    {"KEYPAD8", DIK_NUMPAD8}, {"KEYPAD9", DIK_NUMPAD9},
    {"KEYPADDEL", DIK_DECIMAL}, {"KEYPADENTER", DIK_NUMPADENTER}, {"KEYPADPLUS", DIK_ADD},
    {"KEYPADMINUS", DIK_SUBTRACT}, {"KEYPADSLASH", DIK_DIVIDE}, {"KEYPADSTAR", DIK_MULTIPLY},
    {"LEFTSHIFT", DIK_LSHIFT}, {"RIGHTSHIFT", DIK_RSHIFT}, {"LEFTCTRL", DIK_LCONTROL},
    {"RIGHTCTRL", DIK_RCONTROL}, {"LEFTALT", DIK_LMENU}, {"RIGHTALT", DIK_RMENU},
    {"KEYMENU", DIK_APPS}, {"CAPSLOCK", DIK_CAPITAL}, {"NUMLOCK", DIK_NUMLOCK}, {"SCROLLLOCK", DIK_SCROLL},
    {"PRNSCR", DIK_SYSRQ}, {"PAUSE ", DIK_PAUSE},
    {"~", DIK_GRAVE},
    {"1", DIK_1}, {"2", DIK_2}, {"3", DIK_3}, {"4", DIK_4}, {"5", DIK_5},
    {"6", DIK_6}, {"7", DIK_7}, {"8", DIK_8}, {"9", DIK_9}, {"0", DIK_0},
    {"-", DIK_MINUS}, {"=", DIK_EQUALS}, {",", DIK_COMMA}, {".", DIK_PERIOD}, {"/", DIK_SLASH},
    {"", -1},
};

// Code 0 is a real entry here, so 0 cannot stand for "no key" in this table.
const aKeyName aScanToStr::kMouseKeys[] = {
    {"MBUTTON1", 0}, {"MBUTTON2", 1}, {"MLEFT", 6}, {"MRIGHT", 7}, {"MUP", 4}, {"MDOWN", 5}, {"", -1},
};

// The returned text lies inside the table, so a name from a loaded table becomes invalid when that
// table is replaced or its owner destroyed.
const char* ScanCodeToName(int code, const aKeyName* table) {
    if (table == nullptr || code < 0) return nullptr;
    for (const aKeyName* e = table; e->code != -1; ++e)
        if (e->code == code) return e->name;
    return nullptr;
}

// Writes code only on a match; the result tells an unknown name from a key whose code is 0.
bool FindKeyName(const char* name, const aKeyName* table, int* code) {
    if (table == nullptr || name == nullptr) return false;
    for (const aKeyName* e = table; e->code != -1; ++e)
        if (platform::EqualsNoCase(e->name, name)) {
            *code = e->code;
            return true;
        }
    return false;
}

// Gives 0 for an unknown name, which for the mouse table is also the code of MBUTTON1; use
// FindKeyName where the difference matters.
int NameToScanCode(const char* name, const aKeyName* table) {
    int code = 0;
    return FindKeyName(name, table, &code) ? code : 0;
}

namespace {

// Reads a key-name file into a new table; null when it cannot be opened.
aKeyName* LoadTable(const char* path, int& count) {
    if (path == nullptr) return nullptr;
    FILE* f = fopen_win(path, "rt");
    if (f == nullptr) return nullptr;
    auto* table = new aKeyName[aScanToStr::kLoadedSlots]();
    int n = 0;
    char line[aScanToStr::kLineBuffer];
    char name[aScanToStr::kLineBuffer];
    // The bound keeps the last slot free for the end entry, and further lines of the file are
    // ignored.
    while (n < aScanToStr::kLoadedSlots - 1 && std::fgets(line, sizeof line, f) != nullptr) {
        unsigned code = 0;
        // The code is hexadecimal and the name must be followed by a blank: "F1 = 3B" gives F1 and
        // 59, but "F1=3B" is read whole as the name and the line is skipped.
        if (std::sscanf(line, "%255s = %x", name, &code) != 2) continue;
        // Names longer than the slot keep their first characters.
        const size_t length = strnlen(name, aKeyName::kNameSize - 1);
        std::memset(table[n].name, 0, aKeyName::kNameSize);
        std::memcpy(table[n].name, name, length);
        table[n].code = int(code);
        ++n;
    }
    std::fclose(f);
    table[n].name[0] = '\0';
    table[n].code = -1;
    // The count includes the end entry, so a file without a usable line gives 1.
    count = n + 1;
    return table;
}

// Only a table made by LoadTable may be deleted; the built-in ones are static, and owns tells them
// apart.
void Replace(const aKeyName*& table, uint8_t& owns, int& count, aKeyName* loaded, int loadedCount) {
    if (owns) delete[] table;
    table = loaded;
    owns = 1;
    count = loadedCount;
}

}  // namespace

aScanToStr::~aScanToStr() {
    if (ownsKeyboard) delete[] keyboard;
    if (ownsMouse) delete[] mouse;
}

int aScanToStr::LoadKeyboardNames(const char* path) {
    int count = 0;
    aKeyName* t = LoadTable(path, count);
    if (t == nullptr) return 0;
    Replace(keyboard, ownsKeyboard, keyboardCount, t, count);
    return 1;
}

int aScanToStr::LoadMouseNames(const char* path) {
    int count = 0;
    aKeyName* t = LoadTable(path, count);
    if (t == nullptr) return 0;
    Replace(mouse, ownsMouse, mouseCount, t, count);
    return 1;
}
