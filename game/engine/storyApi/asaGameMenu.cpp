// Story operations for the results of the game menu: the whole game saved to a numbered slot,
// and the end of play as when the window is closed.
#include <cstdio>

#include "game/engine/application/aApplication.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "platform/win/window.h"

namespace asa {

int GameSave(int slot) {
    // The slots the game menu lists ("save1" to "save10"), whose dates it shows.
    if (!gApplication || slot < 1 || slot > 10) return 0;
    char name[16];
    std::snprintf(name, sizeof name, "save%d", slot);
    return gApplication->LoadSave(name, 2) ? 1 : 0;
}

int GameQuit() {
    // The close waits for the main loop, which then saves "endstart" and ends.
    HWND window = EngineGetWindow();
    return window && PostMessageA(window, WM_CLOSE, 0, 0) ? 1 : 0;
}

}  // namespace asa
