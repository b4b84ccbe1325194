// The script words of space 1, the twin-spot swap its rules share, and the game cursor's switches.
#include "game/script/01/aGameZone_01.h"

namespace space01 {
int selection = 0;
int shaderStep = 0;
int answerStep = 0;

void SwapTwinSpot(aStoryApi& s, int from, int to) {
    s.AccSetOff(from);
    s.AccSetOn(to);
    s.AccSetLookAtOff(from);
    s.AccSetLookAtOn(to);
}
}  // namespace space01

void ShowGameCursor() { aStoryApi().CurSetSho(1); }
void HideGameCursor() { aStoryApi().CurSetSho(0); }
