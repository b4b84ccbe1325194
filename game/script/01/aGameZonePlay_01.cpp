// The event rules of space 1.
#include "game/script/01/aGameZone_01.h"

int aGameZone_01::GameSetSpace(int argument) {
    // The flags are set on every call; only a nonzero argument clears the location cache.
    for (int actor : {space01::kPlayer, 5028, 5029, 5030}) ActorSetColFlag(actor, space01::kCollisionSpace);
    if (argument != 0) ClearLocationCache();
    return 0;
}
