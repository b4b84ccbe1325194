// The special contents of the game's own menu sequences: the game menu (1000), the telephone
// menu (1200), the inventory (1300) and the topics (1400). The inventory fills itself from the
// inventory bag and combines the held object with the chosen one; the game menu shows two
// preferences and the zone flag; the save-slot nodes show each slot's date; Left and Right go
// round the menus.
#pragma once

#include <string>
#include <vector>

#include "game/engine/visualObject/aVisualObjectSeduction.h"

class aMenuSequences : public aSeductionMenus {
public:
    static constexpr int kGameMenu = 1000;
    static constexpr int kTelephone = 1200;
    static constexpr int kInventory = 1300;
    static constexpr int kTopics = 1400;
    static constexpr int kObjectBase = 5000;

    void Reset(aVisualObjectSeduction& s, int sequenceId) override;
    bool Combine(aVisualObjectSeduction& s, int target) override;
    std::string SlotText(int choice, const std::string& text) override;
    void Decorate(aVisualObjectSeduction& s, int nodeIndex, int choice) override;
    void Switch(aVisualObjectSeduction& s, int direction) override;

    // The menu after `current` going right (+1) or left (-1); 1200 only when the telephone may
    // be used here.
    static int Next(int current, int direction, bool telephone);
    // "<text> <date>" for a slot whose file "data//save//save<choice>.vsv" exists, else the text.
    static std::string SlotLabel(int choice, const std::string& text);

    // Per node of the inventory sequence and per choice: the index of the bag entry holding the
    // choice's object, -1 when the bag does not hold it. Sized to the sequence.
    std::vector<std::vector<int>> table;
};

// The one instance the choice sequences use.
aMenuSequences& aGameMenus();
