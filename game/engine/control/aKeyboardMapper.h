// The keyboard mapper (the application's action handler): the nine player actions (walk
// forward and back, turn, strafe, run, jump, act), each bound to up to two keys or one key and
// one mouse input, read from and written to INI-style binding files, and computed once per
// frame from the engine's keyboard state and the mouse state the application class records.
#pragma once

#include <cstddef>
#include <string>

struct aKeyName;

inline constexpr int kActionForward = 0;
inline constexpr int kActionBackward = 1;
inline constexpr int kActionTurnLeft = 2;
inline constexpr int kActionTurnRight = 3;
inline constexpr int kActionStrafeLeft = 4;
inline constexpr int kActionStrafeRight = 5;
inline constexpr int kActionRun = 6;
inline constexpr int kActionJump = 7;
inline constexpr int kActionAction = 8;

// Mouse input codes.
inline constexpr int kMouseLeft = 0;
inline constexpr int kMouseRight = 1;
inline constexpr int kMouseMiddle = 2;
inline constexpr int kMouseUp = 4;
inline constexpr int kMouseDown = 5;
inline constexpr int kMouseLeftMove = 6;
inline constexpr int kMouseRightMove = 7;

// One action of the table; actions of one group may not share a key.
struct aActionRow {
    static constexpr int kNameSize = 50;
    int group;
    int id;
    int virtualKey;  // kept, read by nothing
    int key1;        // DirectInput key code, -1 unbound
    int key2;
    int mouseFlag;   // 1: the second binding is the mouse input
    int mouseInput;  // -1 none
    int state;       // 1 while on in this frame
    char displayName[kNameSize + 1];
    char keyName[kNameSize + 1];
};

// The program's action table (ended by a row of group and id -1).
extern aActionRow gActionTable[];
// Puts the built-in bindings and names back (a fresh start, and tests).
void ResetActionTable();

class aKeyboardMapper {
public:
    aKeyboardMapper();

    int IsActionOn(int actionId) const;
    static int GetActionKey(int actionId, aActionRow* table = gActionTable);
    int GetPressedKey() const;
    static int SetActionKey1(int actionId, int code, aActionRow* table = gActionTable);
    static int SetActionKey2(int actionId, int code, aActionRow* table = gActionTable);
    static int SetActionMouse(int actionId, int input, aActionRow* table = gActionTable);
    static aActionRow* FindAction(int actionId, aActionRow* table = gActionTable);

    // The binding file: sections KEYS, KEYS2 and MOUSE keyed by the display names. LoadKeys
    // answers 0 for a file that cannot be read or is damaged (error names the file).
    int LoadKeys(const char* path);
    int SaveKeys(const char* path);
    // The same over the text of a binding file, for files in memory.
    int LoadKeysFromText(const char* data, size_t size, const char* fileName, std::string* error);
    std::string KeysText() const;
    // A key code's name: its character for the digits and letters, else its name in the
    // keyboard key-name table; "" for neither.
    std::string KeyName(int code) const;
    // The display names from section Actions of the file.
    static int ReadActionNames(const char* path, aActionRow* table = gActionTable);

    // Once per frame, first in the frame update.
    void Update();
    // A mouse button (kMouseLeft, kMouseRight, kMouseMiddle) let go: its state becomes -1, and
    // the actions that only it held are off at once rather than until the next Update, so that
    // what the release does (the right button opens the bag) does not see them held.
    void ReleaseButton(int input);

    // Where the key state comes from: the engine's keyboard of this frame unless replaced.
    using KeyDown = int (*)(int code);
    static KeyDown keyDown;

    aActionRow* table = gActionTable;
    const aKeyName* keyboardNames;
    const aKeyName* mouseNames;
    int buttonsFlag = 1;  // 0: the button states are reset every frame
    // The application class writes these: 1 down, -1 up.
    int leftButton = -1;
    int rightButton = -1;
    int middleButton = -1;
    int moveStates[4] = {-1, -1, -1, -1};  // inputs 4, 5, 6, 7
    int mouseX = 0, mouseY = 0;            // the current position
    int previousX = 0, previousY = 0;
    int moveX = 0, moveY = 0;
    int enabled = 1;

private:
    int InputState(int input) const;
    bool KeyIsDown(int code) const { return code >= 0 && code < 256 && keyDown && keyDown(code) != 0; }
};
