// Stand-in bodies of the story interface operations that reach the handlers.
#include "game/engine/storyApi/aStoryApi.h"

#include <cstdio>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aZone.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/visualObject/aVisualObject.h"
#include "platform/kernel/file.h"

namespace {
aZoneHandler* Zones() { return gApplication ? gApplication->GetZoneHandler() : nullptr; }
}  // namespace

int aStoryApi::AddObjectsFromFile(const char* fileName) {
    objectNamesFile = fileName ? fileName : "";
    return fileName ? 1 : 0;
}

int aStoryApi::BagClose() {
    ++bagCloses;
    if (gApplication) gApplication->CursorHold1Off();
    return 1;
}

// True when "fl.ini" does not ask for the disc check, or the number in the disc's DATA\cd.ini
// is the chapter's disc.
bool aStoryApi::CheckEpizodeCD(int chapterId) {
    const aConfig* config = aConfig::Active();
    if (!config || config->checkCd == 0) return true;
    const std::string path = std::string(config->discPath.Text()) + "DATA\\cd.ini";
    FILE* f = fopen_win(path.c_str(), "rt");
    if (!f) return false;
    int disc = 0;
    const bool read = std::fscanf(f, "%d", &disc) == 1;
    std::fclose(f);
    aZoneHandler* zh = Zones();
    return read && zh && disc == zh->GetEpizodeCD(chapterId);
}

int aStoryApi::GetEpizode() const {
    aZoneHandler* zh = Zones();
    return zh ? zh->activeEpizodeId : 0;
}

int aStoryApi::GetSpace() const {
    aZoneHandler* zh = Zones();
    return zh ? zh->activeZoneId : 0;
}

aVisualObjectBejba* aStoryApi::GetVisObjBejPtr(int objectId) const {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* object = oh ? oh->GetObjectPtr(objectId) : nullptr;
    aPresentation* pres = object ? object->GetPresentation(0) : nullptr;
    aVisualObject* visual = pres ? pres->GetVisual(0) : nullptr;
    return visual && visual->GetType() == kVisualCharacter ? static_cast<aVisualObjectBejba*>(visual)
                                                           : nullptr;
}

int aStoryApi::ObjPreSetAsyKeyFocOn(int objectId, int) {
    keyFocusObject = objectId;
    return 1;
}

bool aStoryApi::SetEpizodeId(int chapterId) {
    aZoneHandler* zh = Zones();
    return zh && zh->SetEpizode(chapterId);
}

bool aStoryApi::SetZone(int spaceId) {
    aZoneHandler* zh = Zones();
    return zh && zh->SetZone(spaceId);
}

void aStoryApi::TimStoAll() {
    if (aTimer* t = gApplication ? gApplication->GetTimerHandler() : nullptr) t->StopAll();
}
