// Stand-in for the keyboard mapper (the action handler): the fields the application class writes
// and the calls the framework makes.
#pragma once

inline constexpr int kActionAction = 8;

class aKeyboardMapper {
public:
    void Update() {}
    int IsActionOn(int actionId) const { return actionId == kActionAction ? actionOn : 0; }
    void LoadKeys(const char*) {}
    static void ReadActionNames(const char*, void*) {}

    int leftButton = 0;   // 1 pressed, -1 released
    int rightButton = 0;
    int mouseX = 0, mouseY = 0;  // raw client pixels
    int actionOn = 0;
};
