// Story operations for the results of the game menu: the whole game saved to a numbered slot and
// loaded back from it, a preference switched, and the end of play as when the window is closed.
#include <cstdio>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "platform/kernel/file.h"
#include "platform/win/window.h"

namespace asa {

namespace {
// The name of one of the slots the game menu lists ("save1" to "save10"), whose dates it shows;
// "" for a number outside them.
std::string SlotName(int slot) {
    if (slot < 1 || slot > kSaveSlotCount) return {};
    char name[16];
    std::snprintf(name, sizeof name, "save%d", slot);
    return name;
}
}  // namespace

int GameSave(int slot) {
    const std::string name = SlotName(slot);
    return gApplication && !name.empty() && gApplication->LoadSave(name.c_str(), 2) ? 1 : 0;
}

int GameLoad(int slot) {
    // A slot without a save is refused at once and nothing changes. Otherwise the load replaces
    // the whole world: asked for from an event's handler (a row of the game menu), it waits for
    // the end of the event dispatch (the frame update runs it next).
    const std::string name = SlotName(slot);
    if (!gApplication || name.empty()) return 0;
    if (GetFileAttributesA(aSaveFilePath(name.c_str()).c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
    aEventHandler* events = gApplication->GetEventHandler();
    if (events && events->dispatching) {
        gApplication->RequestLoad(name.c_str());
        return 1;
    }
    return gApplication->LoadSave(name.c_str(), 1) ? 1 : 0;
}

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
