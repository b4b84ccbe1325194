// Space 10's timers, sound ends and frame watches, handed to the rule family that owns them.
#include "game/script/10/zone10Families.h"

int aGameZone_10::GameSoundEnd(aEvent e) {
    if (!SoundEndedByItself(e.p3)) return 0;
    // The candle box takes coins again once its coin sound has ended.
    if (e.p1 == 297) ObjSetAccOn(100011);
    return 0;
}

int aGameZone_10::GameTimer(aEvent e) {
    space10::SlotTimer(*this, e.p1);
    return 0;
}

int aGameZone_10::GameFrameProcess(aEvent) {
    if (GetLocAct() == 109611) space10::SlotFrame(*this);
    return 0;
}
