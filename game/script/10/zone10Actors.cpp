// Space 10's actor events: the ends of the move sequences' reporting steps, and the user codes
// of the animations played with an event.
#include "game/script/10/zone10Families.h"

int aGameZone_10::GameActor(aEvent e) {
    const aActorStep step = DecodeActorStep(e.p3);
    space10::TombActor(*this, e.p2, step.sequence);
    return 0;
}

int aGameZone_10::GameActorUser(aEvent e) {
    space10::TombActorUser(*this, e.p2, e.p3);
    return 0;
}
