// Space 10's actor events: the ends of the move sequences' reporting steps, and the user codes
// of the animations played with an event.
#include "game/script/10/zone10Families.h"

int aGameZone_10::GameActor(aEvent e) {
    const aActorStep step = DecodeActorStep(e.p3);
    // 10043 reports after its first step and after its animation: the door opens once, at the end.
    if (e.p2 == space10::kPlayer && ReportBeforeEnd(step, 10043, 1)) return 0;
    if (!space10::TombActor(*this, e.p2, step.sequence)) space10::ChainActor(*this, e.p2, step.sequence);
    return 0;
}

int aGameZone_10::GameActorUser(aEvent e) {
    const int actor = e.p2, code = e.p3;
    if (space10::TombActorUser(*this, actor, code) || space10::SteepleActorUser(*this, actor, code)) return 0;
    // The player's return from the lens page ends: the keys are the player's again.
    if (actor == space10::kPlayer && code == 1008) ObjPreSetAsyKeyFocOn(space10::kPlayer);
    return 0;
}
