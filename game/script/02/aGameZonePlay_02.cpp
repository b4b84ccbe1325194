// The event rules of space 2.
#include "game/script/02/aGameZone_02.h"
#include "game/script/aGameDef.h"

int aGameZone_02::GameSetSpace(int argument) {
    ActorSetColFlag(kPlayer, space02::kCollisionSpace);
    if (argument != 0) ClearLocationCache();
    return 0;
}
