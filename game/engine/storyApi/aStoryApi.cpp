// Stand-in bodies of the story interface operations whose families are not built yet.
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/storyApi/aStoryStandIn.h"

#include <cstdio>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aZone.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "platform/kernel/file.h"

namespace asa {
namespace {
aZoneHandler* Zones() { return gApplication ? gApplication->GetZoneHandler() : nullptr; }
}  // namespace

// Only remembers the name; no object is created. A null name is stored as an empty string and
// answered with 0.
int AddObjectsFromFile(const char* fileName) {
    gStoryStandIn.objectNamesFile = fileName ? fileName : "";
    return fileName ? 1 : 0;
}

int BagClose() {
    // The close is counted even when there is no application whose cursor could be released.
    ++gStoryStandIn.bagCloses;
    if (gApplication) gApplication->CursorHold1Off();
    return 1;
}

// Walks from the object to the first visual of its first presentation, and a null at any step
// gives null without a log entry. The type check must stay ahead of the static_cast, which
// verifies nothing itself.
aVisualObjectBejba* GetVisObjBejPtr(int objectId) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* object = oh ? oh->GetObjectPtr(objectId) : nullptr;
    aPresentation* pres = object ? object->GetPresentation(0) : nullptr;
    aVisualObject* visual = pres ? pres->GetVisual(0) : nullptr;
    return visual && visual->GetType() == kVisualCharacter ? static_cast<aVisualObjectBejba*>(visual)
                                                           : nullptr;
}

int SouStoAll(int reason) {
    // Keeps just the latest reason; a second call overwrites the first.
    gStoryStandIn.lastStopReason = reason;
    return 1;
}
void LoaProSta() {}
int LoaProAdd(float amount) {
    // Amounts add up without a limit: 0.25 and then 0.5 leave 0.75 more than before.
    gStoryStandIn.loadingProgress += amount;
    return 1;
}
int LoaProSetLab(const char*) { return 1; }
int LoaProEnd() { return 1; }
int LoaProAddKin(int, int) { return 1; }

}  // namespace asa
