// Space 10's collider rules: the steps common to every collider (the rate limit of the repeated
// notices, the icon of the action spots), then the rules of the collider.
#include "game/script/10/zone10Families.h"
#include "game/script/aGameDef.h"

namespace space10 {
namespace {

constexpr unsigned kNoticeInterval = 250;  // ms between two repeated notices let through
constexpr int kWorkbench = 100921;

// A repeated notice comes through at most every 250 ms (on a clock that never goes back).
bool NoticeLetThrough() {
    const unsigned now = gClock();
    if (gWords.noticeSeen && now - gWords.lastNotice < kNoticeInterval) return false;
    gWords.noticeSeen = true;
    gWords.lastNotice = now;
    return true;
}

// The action spots show the action icon while the player stands in them. A companion standing
// in one leaves the icon alone: the action key acts for the player only, and the icon tells what
// it does (the tombstones' companion stands by the workbench's two look spots as the graveyard's
// scene begins, and would turn its talk icon into a look icon).
void ActionSpotIcon(aStoryApi& s, int collider, int phase, int who) {
    if (collider < 100903 || collider > 100958 || who != kPlayer) return;
    if (phase == kColliderEnter) {
        Remember(s);
        ActionIconShow(collider == kWorkbench ? 6 : 3);
    } else if (phase == kColliderInside) {
        if (collider == kWorkbench) ActionIconShow(6);
    } else if (phase == kColliderLeave) {
        ActionIconHide();
    }
}

}  // namespace

}  // namespace space10

int aGameZone_10::GameCollider(aEvent e) {
    using namespace space10;
    const int collider = e.p2, phase = e.p5;
    if (phase == kColliderInside && !NoticeLetThrough()) return 0;
    ActionSpotIcon(*this, collider, phase, e.p3);
    if (!TombCollider(*this, collider, phase)) SceneCollider(*this, collider, phase, e.p3);
    return 0;
}
