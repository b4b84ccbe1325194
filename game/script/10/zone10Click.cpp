// Space 10's left-button releases on hot spots, handed to the rule family that holds the object.
#include "game/script/10/zone10Families.h"

int aGameZone_10::GameMouseLeftUp(void* object, void* access, void* location, aEvent e) {
    const space10::aHit h = space10::ReadHit(object, access, location, e);
    (void)(space10::PageClick(*this, h) || space10::SlotClick(*this, h) || space10::TombClick(*this, h));
    return 0;
}
