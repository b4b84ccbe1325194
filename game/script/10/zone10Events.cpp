// Space 10's timers, sound ends and frame watches, handed to the rule family that owns them.
#include "game/script/10/zone10Families.h"

int aGameZone_10::GameSoundEnd(aEvent e) {
    if (!SoundEndedByItself(e.p3)) return 0;
    // The candle box takes coins again once its coin sound has ended.
    if (e.p1 == 297) ObjSetAccOn(100011);
    else space10::TombSoundEnd(*this, e.p1);
    return 0;
}

int aGameZone_10::GameTimer(aEvent e) {
    (void)(space10::SlotTimer(*this, e.p1) || space10::TombTimer(*this, e.p1));
    return 0;
}

int aGameZone_10::GameFrameProcess(aEvent) {
    switch (GetLocAct()) {
        case 100504: space10::TombFrame(*this); break;
        case 109611: space10::SlotFrame(*this); break;
        default: break;
    }
    return 0;
}
