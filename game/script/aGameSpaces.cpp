#include "game/script/aGameSpaces.h"

#include "game/script/aZoneScript.h"

aZone* NewStorySpace(int spaceId) {
    if (spaceId < 1 || spaceId > 11) return nullptr;
    return new aZoneScript;
}
