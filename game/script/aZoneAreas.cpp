/*
 * Turns one table row into engine calls. The shape and the first location choose which call
 * creates the area, and the calls after it find the area again by its id, so creation has to stay
 * first.
 */
#include "game/script/aZoneAreas.h"

#include "game/script/aGameDef.h"

void DeclareArea(aStoryApi& s, const aAreaRow& a, bool withData) {
    const float* c = a.centre;
    if (a.shape == kMoveBox)
        s.LocAddMovBox(a.id, a.locations[0], c[0], c[1], c[2], a.size[0], a.size[1], a.size[2], a.angle);
    else if (a.shape == kSphere && a.locations[0] != 0)
        s.LocAddAccSph(a.id, a.locations[0], a.triggers, a.kind, c[0], c[1], c[2], static_cast<int>(a.size[0]));
    else if (a.shape == kSphere)
        s.AddAccSph(a.id, a.triggers, a.kind, c[0], c[1], c[2], static_cast<int>(a.size[0]));
    else if (a.locations[0] != 0)
        s.LocAddAccBox(a.id, a.locations[0], a.triggers, a.kind, c[0], c[1], c[2], a.size[0], a.size[1],
                       a.size[2], a.angle);
    else
        s.AddAccBox(a.id, a.triggers, a.kind, c[0], c[1], c[2], a.size[0], a.size[1], a.size[2], a.angle);
    // The creating call has already taken locations[0], so this starts at 1. A 0 ends the list:
    // {5, 0, 7} binds only 5.
    for (int k = 1; k < 3 && a.locations[k] != 0; ++k) s.AccAddLoc(a.id, a.locations[k]);
    if (a.shape == kMoveBox) s.MovAddDat(a.id, kPlayer, a.moveTo);
    else if (withData) s.AccAddDat(a.id, kPlayer, 0);
    if (a.looksAt) s.AccAddLookAtPoint(a.id, a.lookAt[0], a.lookAt[1], a.lookAt[2]);
    if (a.startsOff) s.AccSetOff(a.id);
}
