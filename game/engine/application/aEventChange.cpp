// Location, space and chapter changes as the dispatch starts them. Until the location handler
// and the loading of spaces exist, a change only switches the active space or chapter and calls
// its script.
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aZone.h"

namespace {
aZoneHandler* Zones() { return gApplication ? gApplication->GetZoneHandler() : nullptr; }
}  // namespace

int aEventHandler::GameSetEpizode(aEvent e) {
    aZoneHandler* zh = Zones();
    if (!zh || !zh->SetEpizode(e.p1)) return 0;
    return zh->GetActiveEpizode()->GameSetEpizode(e);
}

int aEventHandler::GameSetSpace(aEvent e) {
    aZoneHandler* zh = Zones();
    if (!zh || !zh->SetZone(e.p1)) return 0;
    return zh->GetActiveZone()->GameSetSpace(e.p3);
}

int aEventHandler::LocSetAct(aEvent, int, int) { return 0; }
