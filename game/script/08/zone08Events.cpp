// Space 8's timers and per-frame work, each handled by the rule family that owns it.
#include "game/script/08/aGameZone_08.h"

using namespace space08;

int aGameZone_08::GameTimer(aEvent e) {
    const int timer = e.p1;
    for (bool (*family)(aStoryApi&, int) : {SceneTimer, PageTimer, CountdownTimer, TalkTimer, ActorTimer})
        if (family(*this, timer)) break;
    return 0;
}

int aGameZone_08::GameFrameProcess(aEvent) {
    PageFrame(*this);
    ActorFrame(*this);
    return 0;
}
