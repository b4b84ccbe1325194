// The zone handler's current zone: the space whose set-up or callbacks run now. Records that a
// space's set-up creates are tagged with it, so that the space's tear-down finds them.
#pragma once

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aZone.h"

// 0 when there is no application or no zone handler.
inline int aCurrentZoneId() {
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    return zh ? zh->activeZoneId : 0;
}
