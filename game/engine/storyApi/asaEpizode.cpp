// Story interface: chapters and spaces. The zone handler and the event handler own them and
// carry out the switches; these operations register them and build the switch events.
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace asa {
namespace {

constexpr int kStopReasonChapter = 8;

aZoneHandler* Zones() { return gApplication ? gApplication->GetZoneHandler() : nullptr; }

}  // namespace

bool AddEpizode(int chapterId, const char* name, int disc) {
    aZoneHandler* zh = Zones();
    if (!zh || !zh->AddEpizode(chapterId, name, disc)) {
        aErr::Log(0, "aStoryApi::AddEpizode -> AddEpizode FAILED");
        return false;
    }
    return true;
}

bool AddSpace(int spaceId, const char* name, const char* dirName, int loadFrom, int extra) {
    aZoneHandler* zh = Zones();
    if (!zh || !zh->AddZone(spaceId, name, dirName, loadFrom, extra)) {
        aErr::Log(0, "aStoryApi::AddSpace -> AddSpace FAILED");
        return false;
    }
    return true;
}

bool EpiAddSpa(int chapterId, int spaceId) {
    aZoneHandler* zh = Zones();
    aEpizode* chapter = zh ? zh->GetEpizodePtr(chapterId) : nullptr;
    if (!chapter) {
        aErr::Log1(0, "aStoryApi::EpiAddSpa -> Epizode does not exist -> ", chapterId);
        return false;
    }
    aZone* zone = zh->GetZonePtr(spaceId);
    if (!zone) {
        aErr::Log1(0, "aStoryApi::EpiAddSpa -> Space does not exist -> ", spaceId);
        return false;
    }
    return chapter->AddZone(zone) != 0;
}

// Stops every sound and timer, then queues the chapter change on the active queue, so that it
// runs within the dispatch that is going on. A chapter that is not registered changes nothing.
bool SetEpizode(int chapterId, int startCode) {
    if (!gApplication) {
        aErr::Log(0, "aStoryApi::SetEpizode -> app == NULL");
        return false;
    }
    aZoneHandler* zh = Zones();
    if (!zh) {
        aErr::Log(0, "aStoryApi::SetEpizode -> zh == NULL");
        return false;
    }
    if (!zh->GetEpizodePtr(chapterId)) {
        aErr::Log1(0, "aStoryApi::SetEpizode -> ep == NULL", chapterId);
        return false;
    }
    aEventHandler* events = gApplication->GetEventHandler();
    if (!events) {
        aErr::Log(0, "aStoryApi::SetEpizode -> eh == NULL");
        return false;
    }
    if (aGame* game = gApplication->GetGame()) {
        game->SouStoAll(kStopReasonChapter);
        game->TimStoAll();
    }
    events->TriggerActive(aEvent(kCauseChapter, chapterId, startCode));
    return true;
}

bool SetEpizodeId(int chapterId) {
    aZoneHandler* zh = Zones();
    return zh && zh->SetEpizode(chapterId);
}

// Hands the space change to the event handler at once: the new space, the one that was active
// (-1 when none) and the argument.
bool SetSpace(int spaceId, int argument) {
    aZoneHandler* zh = Zones();
    const int previous = zh && zh->GetActiveZone() ? zh->activeZoneId : -1;
    if (aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr)
        events->GameSetSpace(aEvent(kCauseSpace, spaceId, previous, argument));
    return true;
}

bool SetZone(int spaceId) {
    aZoneHandler* zh = Zones();
    return zh && zh->SetZone(spaceId);
}

int GetSpace() {
    aZoneHandler* zh = Zones();
    return zh ? zh->activeZoneId : 0;
}

int GetEpizode() {
    aZoneHandler* zh = Zones();
    return zh ? zh->activeEpizodeId : 0;
}

int GetEpizodeCD(int chapterId) {
    aZoneHandler* zh = Zones();
    return zh ? zh->GetEpizodeCD(chapterId) : 0;
}

// Calls the chapter's own code at once with an event of cause 28 (chapter id, code); a chapter
// that is not registered is ignored.
void EpiUseCal(int chapterId, int code) {
    aZoneHandler* zh = Zones();
    if (aEpizode* chapter = zh ? zh->GetEpizodePtr(chapterId) : nullptr)
        chapter->GameUserCall(aEvent(kCauseChapterCall, chapterId, code));
}

int GetArtCursor() { return gApplication ? gApplication->GetConfig().artCursor : 0; }

}  // namespace asa
