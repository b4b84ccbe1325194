// Space 10's action-button rules: the action key pressed while the player stands in a collider.
#include "game/script/10/zone10Families.h"

int aGameZone_10::GameActionButton(aEvent e) {
    space10::TombAction(*this, e.p2);
    return 0;
}
