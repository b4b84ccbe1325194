// The global space (21): the content every space relies on (the player and the companions, the
// key object, the action icon, the choice-sequence, menu and bag holders, the inventory
// objects, the cursors, the global sounds and story variables) and the fall-back callbacks
// that run after every space's own.
#pragma once

#include "game/script/aZoneScript.h"

class aGameZone_GL : public aZoneScript {
public:
    int GameInit() override;
    int GameSoundEnd(aEvent e) override;
    int GameSeduction(aEvent e) override;
    int GameTimer(aEvent e) override;

protected:
    int IdBase() const override { return 0; }
    const aZoneNameTable& ModelNames() const override;
};

// The content tables, for the tests and the data kit.
struct aGlobalSound {
    int id;
    const char* file;
    int kind;    // 3 effects and music, 5 voice lines
    int storage;  // 1 static buffer, 2 streamed
    int chunk;
};
extern const aGlobalSound kGlobalSounds[];
extern const int kGlobalSoundCount;
struct aGlobalCursor {
    int id;
    const char* file;
};
extern const aGlobalCursor kGlobalCursors[14];
struct aGlobalActor {
    int object;
    int instance;
};
extern const aGlobalActor kGlobalActors[9];
// The first and last inventory object.
inline constexpr int kFirstInventoryObject = 5037;
inline constexpr int kLastInventoryObject = 5178;
