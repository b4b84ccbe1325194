// The system space (22): the option menu's page, entered from the game (the menu cursor hold
// and the partial snapshot are the story interface's); its one way back resumes the game.
#pragma once

#include "game/script/aZoneScript.h"

inline constexpr int kOptionMenuPage = 1009001;
inline constexpr int kOptionMenuObject = 1005001;

class aGameZone_SY : public aZoneScript {
public:
    int GameInit() override;
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameKeyPress(void* object, void* access, void* location, aEvent e) override;

protected:
    int IdBase() const override { return 1000000; }
};
