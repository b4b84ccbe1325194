// Space 7, the telephone booth: one view, the telephone's close-up page with its four buttons
// for the hint lines, the handset and the two items the story leaves on it, and the strip that
// leaves the booth. The ringing's answer belongs to the global space.
#pragma once

#include "game/script/aZoneScript.h"

class aGameZone_07 final : public aZoneScript {
public:
    // Declares the pages, the view, the telephone's objects, the global things shared into the
    // space, the light and the birds' sound. Answers 1.
    int GameInit() override;
    // Puts the player into collision space 2; a non-zero argument also shows the telephone.
    int GameSetSpace(int argument) override;
    // A button pressed shows its picture; the release dials, the handset resets the line, the
    // items go into the bag, the strip leaves for space 4. Both answer 0.
    int GameMouseLeftDown(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
};
