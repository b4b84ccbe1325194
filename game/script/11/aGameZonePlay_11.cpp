// The event rules of space 11.
#include "game/script/11/aGameZone_11.h"
#include "game/script/aGameDef.h"

int aGameZone_11::GameSetSpace(int argument) {
    ActorSetColFlag(kPlayer, space11::kCollisionSpace);
    ActorSetColFlag(5035, space11::kCollisionSpace);
    if (argument != 0) ClearLocationCache();
    return 0;
}
