// Space 10's action-button rules: the action key pressed while the player stands in a collider
// starts the door and passage sequences, opens the close-up pages, and at the look spots
// remembers where the player stood so that leaving the page returns there.
#include "game/script/10/zone10Families.h"
#include "game/script/aGameDef.h"

namespace space10 {
namespace {

constexpr int kIconOpen = 1;

// The way back from a look spot's page: the camera location's scene and camera.
void RememberWayBack(aStoryApi& s) {
    const int l = s.GetLocAct();
    int scene = -1;
    if (l > 100100 && l < 100200) scene = 0;  // the graveyard: the camera part holds the scene too
    else if (l > 100200 && l < 100300) scene = 2;
    else if (l > 100300 && l < 100400) scene = 3;
    else if (l > 100400 && l < 100500) scene = 4;
    // Scenes 5 and 7 only: a page's id does not fit the camera byte.
    else if (l > 100500 && l < 100800) scene = 5;
    if (scene < 0) return;
    SetByte(s, kBackCamera, l - kSpaceBase - (scene ? 100 * scene : 0));
    SetByte(s, kBackScene, scene);
}

void LookSpot(aStoryApi& s, int collider) {
    RememberWayBack(s);
    CamerasOff(s);
    ActionIconHide();
    s.LocSetAct(collider + 8700);  // look spot 1009nn opens page 1096nn
}

// A door or passage: the player's sequence, the key focus off while it plays.
void Passage(aStoryApi& s, int sequence, bool focusOff) {
    ActionIconHide();
    if (focusOff) s.ObjPreSetAsyKeyFocOff(kPlayer);
    s.ActorSeqPlay(kPlayer, sequence);
}

void PurseSpot(aStoryApi& s) {
    ActionIconHide();
    CamerasOff(s);
    s.LocSetAct(109618);
    if (Byte(s, 100045) == 1) Sound(s, 266 + s.GetRandom(2));
    if (Byte(s, 100063) == 0) s.ObjSetAccOn(100033);
    PurseSpots(s);
    SpotOn(s, 100003, 0);
    s.AccSetOff(100901);
}

// A page opened from a spot with the way back it keeps.
void OpenPage(aStoryApi& s, int page, int camera, int scene) {
    ActionIconHide();
    CamerasOff(s);
    s.LocSetAct(page);
    if (page == 109603)
        for (int dial : {100042, 100041, 100040}) s.ObjPreSho(dial, 0);
    SetByte(s, kBackCamera, camera);
    SetByte(s, kBackScene, scene);
}

void Act(aStoryApi& s, int collider) {
    const bool open = ActionIconType() == kIconOpen;
    switch (collider) {
        case 100237:
            if (!open) break;
            ActionIconHide();
            if (Byte(s, kProgress) >= 12)
                for (int c : {100239, 100237, 100238}) s.AccSetOff(c);
            s.ObjPreSetAsyKeyFocOff(kPlayer, 0);
            s.ActorSeqPlay(kPlayer, 10001);
            break;
        case 100239:
            if (open) Passage(s, 10011, false);
            break;
        case 100240: case 100242:
            if (open) Passage(s, collider == 100240 ? 10021 : 10031, true);
            break;
        case 100246:
            if (!open) break;
            ActionIconHide();
            CamerasOff(s);
            s.ActorSeqPlay(kPlayer, 10041);
            break;
        case 100245: case 100902:
            ActionIconHide();
            CamerasOff(s);
            s.ObjPreSetAsyKeyFocOff(kPlayer, 0);
            s.ActorSeqPlay(kPlayer, collider == 100245 ? 10061 : 10051);
            break;
        case 100901: PurseSpot(s); break;
        case 100903: OpenPage(s, 109603, 4, 2); break;
        case 100914: OpenPage(s, 109614, 4, 5); break;
        default:
            if (collider >= 100915 && collider <= 100920) {
                const int i = collider - 100915;
                ActionIconHide();
                s.LocSetAct(109621 + i);
                SayUnlessPlaying(s, 100824 - i);
            } else if ((collider >= 100904 && collider <= 100913) || (collider >= 100922 && collider <= 100948)) {
                LookSpot(s, collider);
            }
            break;
    }
}

}  // namespace

}  // namespace space10

int aGameZone_10::GameActionButton(aEvent e) {
    using namespace space10;
    if (!TombAction(*this, e.p2) && !SteepleAction(*this, e.p2)) Act(*this, e.p2);
    return 0;
}
