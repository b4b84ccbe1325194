// The motel's location entry and exit rules: the last view entered is remembered for the pages'
// way back, two arrival scenes start, one area and the cursor come back, and the animated door
// of scene 13 is hidden when its view is left.
#include "game/script/03/aGameZoneRules_03.h"

namespace space03 {
namespace {

constexpr int kArrivals = 30052, kSceneThirteenHeard = 30075;

void Arrival(aStoryApi& s) {
    const int count = static_cast<int8_t>(Byte(s, kArrivals));
    if (count < 3) {
        SetByte(s, kArrivals, count + 1);
    } else if (count == 3) {
        s.ActorSetLookAtPos(kPlayer, s.VarGetVec(30106));
        s.ObjPreSetAsyKeyFocOff(kPlayer);
        s.ActorSeqPlay(kPlayer, 3597);
        SetByte(s, kArrivals, 4);
    }
}

}  // namespace
}  // namespace space03

int aGameZone_03::GameLocationeEnter(aEvent e) {
    using namespace space03;
    const int location = e.p1;
    if (location > 30000 && location < 39599) SetByte(*this, kReturnView, location - 30000);
    switch (location) {
        case 30019:
        case 30078:
            if (Byte(*this, kSceneThirteenHeard) != 0) break;
            SetByte(*this, kSceneThirteenHeard, 1);
            ActorSetLookAtPos(kPlayer, VarGetVec(30107));
            Sound(*this, 30093);
            break;
        case 30034: Arrival(*this); break;
        case 30054:
        case 30061: SetAutoCamerasOff(); break;
        case 30055: AccSetOn(30258); break;
        case 30083: ShowGameCursor(); break;
        default: break;
    }
    return 0;
}

int aGameZone_03::GameLocationeExit(aEvent e) {
    if (e.p1 == 30017 || e.p1 == 30076) ObjPreHid(35180);
    return 0;
}
