/*
 * Keeps the bindings in a table that ends at the row whose group and id are both -1; the table
 * walks here rely on that row. The setters write one binding and strip the same code from the
 * other rows of its group, and loading uses them too, so clashes inside a file are settled the
 * same way. Update works out the state of each row from the keys and the recorded mouse, and
 * IsActionOn only reads that result. The table is a shared global by default, so the static
 * setters and a mapper object change the same rows.
 */
#include "game/engine/control/aKeyboardMapper.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine3d/system/input.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aScanToStr.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"

namespace {

// JUMP is the one row whose second binding is the mouse: flag 1 with input 1, the right button,
// and key2 left at -1. The last row is the end mark and must stay last.
constexpr aActionRow kBuiltIn[] = {
    {0, 0, 38, 200, -1, 0, -1, 0, "FORWARD", "FORWARD"},
    {0, 1, 40, 208, 31, 0, -1, 0, "BACKWARD", "BACKWARD"},
    {0, 2, 37, 203, -1, 0, -1, 0, "TURN LEFT", "TURN LEFT"},
    {0, 3, 39, 205, -1, 0, -1, 0, "TURN RIGHT", "TURN RIGHT"},
    {0, 4, 37, 51, 30, 0, -1, 0, "STRAFE LEFT", "STRAFE LEFT"},
    {0, 5, 39, 52, 32, 0, -1, 0, "STRAFE RIGHT", "STRAFE RIGHT"},
    {0, 6, 16, 42, 54, 0, -1, 0, "RUN", "RUN"},
    {0, 7, 88, 45, -1, 1, 1, 0, "JUMP", "JUMP"},
    {0, 8, 32, 57, 28, 0, -1, 0, "ACTION", "ACTION"},
    {-1, -1, 0, -1, -1, 0, -1, 0, "", ""},
};
constexpr int kRows = sizeof kBuiltIn / sizeof kBuiltIn[0];

// The longest value a binding file holds.
constexpr size_t kMaxValue = 1023;

// Set-1 scan codes of the digits and letters (virtual keys '0'-'9', 'A'-'Z').
int ScanOfCharacter(char c) {
    // Indexed by the distance from '0' or 'A', so '0' gives 11 and 'A' gives 30. Lower-case
    // letters are not covered and answer -1.
    static const int digits[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static const int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (c >= '0' && c <= '9') return digits[c - '0'];
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    return -1;
}

// Searches the tables of ScanOfCharacter backwards, so the two cannot disagree. The answer 0 means
// no digit or letter has this code, and KeyName tests for it.
char CharacterOfScan(int code) {
    for (char c = '0'; c <= '9'; ++c)
        if (ScanOfCharacter(c) == code) return c;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (ScanOfCharacter(c) == code) return c;
    return 0;
}

bool IsMinusOne(const std::string& v) { return v == "-1"; }

// Answers "up" while there is no input manager or it has no controls, so Update can run before the
// input is set up.
int EngineKeyDown(int code) { return pInputMng && pInputMng->controls ? pInputMng->IsKey(code) : 0; }

}  // namespace

// The size follows kBuiltIn but the entries are listed by hand: a row added there needs one here
// as well, or the last element would be all zero instead of the end mark and the walks would run
// past the array.
aActionRow gActionTable[kRows] = {kBuiltIn[0], kBuiltIn[1], kBuiltIn[2], kBuiltIn[3], kBuiltIn[4],
                                  kBuiltIn[5], kBuiltIn[6], kBuiltIn[7], kBuiltIn[8], kBuiltIn[9]};

void ResetActionTable() {
    for (int i = 0; i < kRows; ++i) gActionTable[i] = kBuiltIn[i];
}

aKeyboardMapper::KeyDown aKeyboardMapper::keyDown = EngineKeyDown;

aKeyboardMapper::aKeyboardMapper()
    : keyboardNames(aScanToStr::kKeyboardKeys), mouseNames(aScanToStr::kMouseKeys) {}

// The walk stops only where group and id are both -1, so a row with just one of them at -1 is
// still looked at. A null table or a negative id finds nothing.
aActionRow* aKeyboardMapper::FindAction(int id, aActionRow* t) {
    if (!t || id < 0) return nullptr;
    for (aActionRow* r = t; r->group != -1 || r->id != -1; ++r)
        if (r->id == id) return r;
    return nullptr;
}

// Reports what the last Update or ReleaseButton left in the row, not the keyboard at this moment;
// an unknown action counts as off.
int aKeyboardMapper::IsActionOn(int id) const {
    const aActionRow* r = FindAction(id, table);
    return r ? r->state : 0;
}

// An unknown action and an unbound first key both answer -1, so a caller cannot tell them apart.
int aKeyboardMapper::GetActionKey(int id, aActionRow* t) {
    const aActionRow* r = FindAction(id, t);
    return r ? r->key1 : -1;
}

// When several keys are down the lowest code wins; -1 means none is down.
int aKeyboardMapper::GetPressedKey() const {
    for (int code = 0; code < 256; ++code)
        if (KeyIsDown(code)) return code;
    return -1;
}

namespace {
// The row being bound is visited too, so the callers compare addresses where it must be spared.
// Rows of other groups are not touched and may hold the same key.
template <class Each>
void ForGroup(aActionRow* t, int group, Each each) {
    for (aActionRow* r = t; r->group != -1 || r->id != -1; ++r)
        if (r->group == group) each(*r);
}
}  // namespace

// Binding 31 to FORWARD takes it away from BACKWARD, whose key2 becomes -1. The row's own key2 is
// not spared either, so one action never holds the same key twice. A row with a negative group
// cannot be rebound and answers 0.
int aKeyboardMapper::SetActionKey1(int id, int code, aActionRow* t) {
    aActionRow* a = FindAction(id, t);
    if (!a || a->group < 0) return 0;
    a->key1 = code;
    ForGroup(t, a->group, [&](aActionRow& r) {
        if (&r != a && r.key1 == code) r.key1 = -1;
        if (r.key2 == code) r.key2 = -1;
    });
    return 1;
}

int aKeyboardMapper::SetActionKey2(int id, int code, aActionRow* t) {
    aActionRow* a = FindAction(id, t);
    if (!a || a->group < 0) return 0;
    a->key2 = code;
    // A row has one second binding, either a key or a mouse input, so taking a key gives up the
    // mouse.
    a->mouseFlag = 0;
    a->mouseInput = -1;
    ForGroup(t, a->group, [&](aActionRow& r) {
        if (r.key1 == code) r.key1 = -1;
        if (&r != a && r.key2 == code) r.key2 = -1;
    });
    return 1;
}

// Giving the right button (1) to ACTION clears its key2 of 28 and leaves JUMP without a second
// binding, since JUMP held that input. First keys are not affected.
int aKeyboardMapper::SetActionMouse(int id, int input, aActionRow* t) {
    aActionRow* a = FindAction(id, t);
    if (!a || a->group < 0) return 0;
    a->mouseInput = input;
    a->mouseFlag = 1;
    a->key2 = -1;
    ForGroup(t, a->group, [&](aActionRow& r) {
        if (&r != a && r.mouseInput == input) r.mouseInput = -1, r.mouseFlag = 0, r.key2 = -1;
    });
    return 1;
}

// Having no table or no path counts as success with nothing done; 0 is kept for a file that could
// not be opened or was refused. The whole file is in memory before parsing begins.
int aKeyboardMapper::LoadKeys(const char* path) {
    if (!table || !path) return 1;
    FILE* f = fopen_win(path, "rb");
    if (!f) return 0;
    std::vector<char> bytes;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    std::string error;
    if (!LoadKeysFromText(bytes.data(), bytes.size(), path, &error)) {
        aErr::Log(0, error.c_str());
        return 0;
    }
    return 1;
}

int aKeyboardMapper::LoadKeysFromText(const char* data, size_t size, const char* fileName, std::string* error) {
    if (!table) return 1;
    const std::string name = fileName ? fileName : "";
    // An empty file may arrive as a null pointer, which becomes an empty text here.
    const std::string_view text(data ? data : "", data ? size : 0);
    if (text.find('\0') != std::string_view::npos) {
        if (error) *error = "aKeyboardMapper::LoadKeys -> " + name + " -> damaged: a zero byte in a text file";
        return 0;
    }
    // The zero-byte and length checks are finished before the first binding is touched, so a
    // refused file leaves the table as it was.
    const platform::IniDocument doc = platform::IniDocument::Parse(text);
    for (const platform::IniLine& line : doc.lines)
        if (line.kind == platform::IniLine::Kind::Entry && line.value.size() > kMaxValue) {
            if (error) *error = "aKeyboardMapper::LoadKeys -> " + name + " -> damaged: the value of " + line.name +
                                " is longer than 1023 characters";
            return 0;
        }
    // An entry missing from the file reads as "-1" and so clears the binding; it does not keep the
    // current one.
    auto value = [&](const char* section, const aActionRow& r) {
        const std::string* v = doc.Value(section, r.displayName);
        return v ? *v : std::string("-1");
    };
    // A name that no table holds (or an empty one) keeps the action's binding: binding it to
    // code 0 would lose it at the next save. Such names are reported together, once a file.
    std::string unknown;
    auto lookUp = [&](const char* section, const aActionRow& r, const std::string& v, const aKeyName* names, int* out) {
        if (FindKeyName(v.c_str(), names, out)) return true;
        unknown += std::string(unknown.empty() ? "" : ", ") + section + " " + r.displayName + " = \"" + v + "\"";
        return false;
    };
    // Digits and letters stand for themselves; every other value is a key name ("~" and "-"
    // included, as the save writes them).
    auto bind = [&](const char* section, const aActionRow& r, auto set, int* direct) {
        const std::string v = value(section, r);
        // A single digit or letter gets its code directly. Any other single character gives -1
        // here and goes on to the name table.
        int scan = v.size() == 1 ? ScanOfCharacter(v[0]) : -1;
        if (IsMinusOne(v))
            *direct = -1;
        else if (scan >= 0 || lookUp(section, r, v, keyboardNames, &scan))
            set(r.id, scan, table);
    };
    // The setters clear clashes as they go, so the later row wins: if FORWARD and BACKWARD name
    // the same key, BACKWARD keeps it. In the same way a key from KEYS2 is taken from any first
    // key of its group.
    for (aActionRow* r = table; r->group != -1 || r->id != -1; ++r) bind("KEYS", *r, SetActionKey1, &r->key1);
    for (aActionRow* r = table; r->group != -1 || r->id != -1; ++r)
        if (!r->mouseFlag) bind("KEYS2", *r, SetActionKey2, &r->key2);
    // This pass comes last, so a mouse entry replaces the second key that the pass before may have
    // set.
    for (aActionRow* r = table; r->group != -1 || r->id != -1; ++r) {
        const std::string v = value("MOUSE", *r);
        int input;
        if (IsMinusOne(v)) {
            r->mouseFlag = 0;
            r->mouseInput = -1;
        } else if (lookUp("MOUSE", *r, v, mouseNames, &input)) {
            SetActionMouse(r->id, input, table);
        }
    }
    if (!unknown.empty())
        aErr::Log(0, ("aKeyboardMapper::LoadKeys -> " + name + " -> unknown key names, the bindings are kept: " + unknown).c_str());
    return 1;
}

// The digit or letter comes before the name table because the loader turns a single such character
// back into the same code: 11 is written as 0 and read as 11.
std::string aKeyboardMapper::KeyName(int code) const {
    if (const char c = CharacterOfScan(code)) return std::string(1, c);
    const char* n = ScanCodeToName(code, keyboardNames);
    return n ? n : "";
}

// Needs a table, which SaveKeys checks before calling. A binding without a name gets no line at
// all, and the loader takes the missing entry as unbound.
std::string aKeyboardMapper::KeysText() const {
    auto keyText = [&](int code) { return KeyName(code); };
    std::string out = "[KEYS]\n";
    auto line = [&](const aActionRow& r, const std::string& v) {
        if (!v.empty()) out += std::string(r.displayName) + " = " + v + " \n";
    };
    for (const aActionRow* r = table; r->group != -1 || r->id != -1; ++r) line(*r, keyText(r->key1));
    out += "\n[MOUSE]\n";
    for (const aActionRow* r = table; r->group != -1 || r->id != -1; ++r)
        if (r->mouseFlag) {
            const char* n = ScanCodeToName(r->mouseInput, mouseNames);
            line(*r, n ? n : "");
        }
    out += "\n[KEYS2]\n";
    for (const aActionRow* r = table; r->group != -1 || r->id != -1; ++r) line(*r, keyText(r->key2));
    out += "\n";
    return out;
}

int aKeyboardMapper::SaveKeys(const char* path) {
    if (!table || !path) return 1;
    // Written beside the old file and renamed over it, so a failed write keeps the old bindings.
    const std::string temporary = std::string(path) + ".tmp";
    FILE* f = fopen_win(temporary.c_str(), "wb");
    if (!f) {
        aErr::Log(0, "Couldnt create keyboard config!");
        return 0;
    }
    const std::string text = KeysText();
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered data may only reach the disk at the close, so its result counts as part of the
    // write.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || !MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        aErr::Log(0, "Couldnt create keyboard config!");
        return 0;
    }
    return 1;
}

// The current display name is the default, so an entry missing from the file keeps it. Display
// names are also the entry names in binding files: a file saved under other names no longer
// matches once they change.
int aKeyboardMapper::ReadActionNames(const char* path, aActionRow* t) {
    if (!t) return 0;
    for (aActionRow* r = t; r->group != -1 || r->id != -1; ++r) {
        // A separate buffer is needed because the default text passed to the call is displayName
        // itself.
        char buffer[aActionRow::kNameSize + 1] = {};
        GetPrivateProfileStringA("Actions", r->keyName, r->displayName, buffer, sizeof buffer, path);
        std::memcpy(r->displayName, buffer, sizeof buffer);
        r->displayName[aActionRow::kNameSize] = 0;
    }
    return 1;
}

// Movement inputs 4 to 7 map to moveStates 0 to 3. An unknown input, -1 included, answers -1,
// which Update treats as off.
int aKeyboardMapper::InputState(int input) const {
    switch (input) {
        case kMouseLeft: return leftButton;
        case kMouseRight: return rightButton;
        case kMouseMiddle: return middleButton;
        case kMouseUp:
        case kMouseDown:
        case kMouseLeftMove:
        case kMouseRightMove: return moveStates[input - 4];
        default: return -1;
    }
}

void aKeyboardMapper::Update() {
    // States are cleared before the enabled test, so an action held when the mapper is switched
    // off does not stay on.
    for (aActionRow* r = table; r && (r->group != -1 || r->id != -1); ++r) r->state = 0;
    if (!buttonsFlag) leftButton = rightButton = middleButton = -1;
    for (int& s : moveStates) s = -1;
    // The difference is old minus new: going from x 100 to 90 gives 10, a move to the left, and
    // from y 100 to 110 gives -10, a move down.
    moveX = previousX - mouseX;
    moveY = previousY - mouseY;
    if (moveX > 0) moveStates[kMouseLeftMove - 4] = 1;
    if (moveX < 0) moveStates[kMouseRightMove - 4] = 1;
    if (moveY < 0) moveStates[kMouseDown - 4] = 1;
    if (moveY > 0) moveStates[kMouseUp - 4] = 1;
    // Done even while disabled, so switching the mapper on again does not see one large jump. A
    // second Update without new mouse data finds no movement.
    previousX = mouseX, previousY = mouseY;
    if (!enabled || !table) return;
    for (aActionRow* r = table; r->group != -1 || r->id != -1; ++r) {
        // The first key decides when it is down; otherwise mouseFlag picks which second binding is
        // asked.
        if (KeyIsDown(r->key1))
            r->state = 1;
        else if (r->mouseFlag)
            r->state = InputState(r->mouseInput) > 0 ? 1 : 0;
        else
            r->state = KeyIsDown(r->key2) ? 1 : 0;
    }
}

void aKeyboardMapper::ReleaseButton(int input) {
    int* button = input == kMouseLeft ? &leftButton : input == kMouseRight ? &rightButton
                  : input == kMouseMiddle ? &middleButton : nullptr;
    if (!button) return;
    *button = -1;
    if (!enabled || !table) return;
    // An action whose first key is still down stays on: letting go of the right button ends JUMP
    // unless key 45 is held.
    for (aActionRow* r = table; r->group != -1 || r->id != -1; ++r)
        if (r->mouseFlag && r->mouseInput == input && !KeyIsDown(r->key1)) r->state = 0;
}
