// Space 1's per-frame rule: the game cursor stays visible while a state needs the mouse (the
// machine's overlay, the slide viewer, view 12001, where the action icon is kept hidden too).
// The rule only ever shows the cursor; other rules and spaces hide it.
#include "game/script/01/aGameZone_01.h"
#include "game/script/aGameDef.h"

int aGameZone_01::GameFrameProcess(aEvent) {
    const int machine = VarGetByte(10065);
    if (machine == 5 || machine == 3) ShowGameCursor();
    if (VarGetByte(10025) == 1) ShowGameCursor();
    if (LocIsAct(12001)) {
        ShowGameCursor();
        ActionIconHide();
    }
    return 0;
}
