// The game definition's script methods of the game object: the spaces and chapters it
// registers, and the start of the story. The spaces' content comes with the zone scripts; until
// then every space and chapter is an empty script that handles nothing.
#include <cstdio>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/script/aGameDef.h"
#include "game/script/aZoneScript.h"

int aGameZone_GL_noExitSave = 0;

namespace {

struct SpaceEntry {
    int id;
    const char* name;
    const char* dir;
    int extra;  // 1 story spaces, 2 the global and the system space
};

const SpaceEntry kSpaces[] = {
    {1, "Space 01", "01", 1},  {2, "Space 02", "02", 1},  {3, "Space 03", "03", 1},
    {4, "Space 04", "04", 1},  {5, "Space 05", "05", 1},  {6, "Space 06", "06", 1},
    {7, "Space 07", "07", 1},  {8, "Space 08", "08", 1},  {9, "Space 09", "09", 1},
    {10, "Space 10", "10", 1}, {11, "Space 11", "11", 1}, {21, "Global Spa", "GL", 2},
    {22, "System Spa", "SY", 2},
};

constexpr int kChapters = 8;

class aGameEpizode : public aEpizode {
public:
    int GameSetEpizode(aEvent) override { return 0; }
    int GameUserCall(aEvent) override { return 0; }
    int GameEpizodeInit() override { return 1; }
};

}  // namespace

int aGame::GameInit() {
    aErr::Log(0, "GameInit");
    return 1;
}

int aGame::GamePrepare() {
    aZoneHandler* zh = GetZoneHandler();
    if (!zh) return 0;
    for (const SpaceEntry& s : kSpaces)
        if (zh->IsZoneArt(s.id) == 255) zh->AddZone(s.id, s.name, s.dir, kFromFiles, s.extra);
    for (int c = 1; c <= kChapters; ++c) {
        if (zh->GetEpizodePtr(c)) continue;
        char name[16];
        std::snprintf(name, sizeof name, "Chapter %d", c);
        zh->AddEpizode(c, name, 1);
    }
    if (!zh->SetZone(kGlobalZoneId)) return 0;
    zh->GetActiveZone()->GameInit();
    return 1;
}

int aGame::GameStart() {
    aZoneHandler* zh = GetZoneHandler();
    if (!zh || !zh->SetEpizode(1)) return 0;
    return 1;
}

int aGame::GameSetAutoActor() { return 1; }

aEpizode* aGame::NewEpizode(int chapterId) {
    if (chapterId < 1 || chapterId > kChapters) return nullptr;
    return new aGameEpizode;
}

aZone* aGame::NewSpace(int spaceId) {
    for (const SpaceEntry& s : kSpaces)
        if (s.id == spaceId) return new aZoneScript;
    return nullptr;
}

int aGame::ShowChangeCDMessage(aEvent) {
    CurSetSho(1);
    return 1;
}
