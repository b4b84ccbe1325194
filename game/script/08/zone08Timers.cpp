// Space 8's timers, each handled by the rule family that started it.
#include "game/script/08/aGameZone_08.h"

int aGameZone_08::GameTimer(aEvent e) {
    space08::SceneTimer(*this, e.p1);
    return 0;
}
