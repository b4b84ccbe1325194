// Story operations for the results of the game menu: the whole game saved to a numbered slot and
// loaded back from it, a preference switched, and the end of play as when the window is closed.
#include <cstdio>

#include "game/engine/application/aApplication.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "platform/win/window.h"

namespace asa {

namespace {
// The slots the game menu lists ("save1" to "save10"), whose dates it shows: mode 2 saves, 1 loads.
int SlotLoadSave(int slot, int mode) {
    if (!gApplication || slot < 1 || slot > 10) return 0;
    char name[16];
    std::snprintf(name, sizeof name, "save%d", slot);
    return gApplication->LoadSave(name, mode) ? 1 : 0;
}
}  // namespace

int GameSave(int slot) { return SlotLoadSave(slot, 2); }
int GameLoad(int slot) { return SlotLoadSave(slot, 1); }

int GamePreSet(int word, int value) {
    // The player's preferences: taken into the running game at once and kept in their file.
    if (!gApplication || word < 0 || word > 4) return 0;
    aPreFer& preferences = gApplication->GetConfig().preferences;
    preferences.words[word] = value;
    return preferences.Save() ? 1 : 0;
}

int GameQuit() {
    // The close waits for the main loop, which then saves "endstart" and ends.
    HWND window = EngineGetWindow();
    return window && PostMessageA(window, WM_CLOSE, 0, 0) ? 1 : 0;
}

}  // namespace asa
