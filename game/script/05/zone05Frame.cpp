// Space 5's moments inside the player's animations: once per frame the animation on the
// player's first channel and its frame move a small state machine (story byte 50007) through
// the kicks at the kitchen door, the kneeling at the bag, the cutting, the light switch and the
// suffocation.
#include "game/script/05/aGameZone_05.h"

namespace space05 {
namespace {

constexpr int kKick = 0x3100005C, kBreakingKick = 0x3100005D, kKneel = 0x31000057, kStandUp = 0x31000058;
constexpr int kCutting = 0x310000CF, kReach = 0x3100007D, kSuffocation = 0x310000D0;
constexpr int kKickBar = 55036, kShakingDoor = 55037, kOpenDoor = 55042;
constexpr int kKnifeInHand = 55021, kScissorsInHand = 55022, kBag = 55027;
constexpr int kKnife = 5131, kScissors = 5120;
constexpr int kHandBone = 24;
constexpr int kStopReason = 1024;

void SetState(aStoryApi& s, int state) { SetByte(s, AVAR_BYTE_05_Frame, state); }
void KickSound(aStoryApi& s) { Sound(s, 327 + s.GetRandom(5)); }

void KickHits(aStoryApi& s, int) {
    KickSound(s);
    s.ObjPreSho(kShakingDoor);
    SetState(s, 1);
}

// The kick is over: the bar shows the kicks counted so far.
void KickEnds(aStoryApi& s, int) {
    KickSound(s);
    s.ObjPreHid(kShakingDoor);
    s.ObjPreHid(kKickBar);
    s.ObjPreSho(kKickBar, Byte(s, AVAR_BYTE_05_Kicks) - 2);
    SetState(s, 0);
    FocusOn(s);
}

void DoorGives(aStoryApi& s, int) {
    Sound(s, 332);
    s.ObjPreHid(kKickBar);
    s.ObjPreSho(kKickBar, 3);
    s.TimSto(505);  // the gas no longer wins
    SetState(s, 3);
    s.ObjPreSho(kOpenDoor);
}

// Out of the kitchen: the player stands in the main room, the gas and its music stop.
void OutOfTheTrap(aStoryApi& s, int) {
    Sound(s, 332);
    SetState(s, 0);
    s.ObjPreHid(kKickBar);
    s.AccSetOn(50011);
    s.ActorStopAnimation(kPlayer);
    s.ObjPreSetPos(kPlayer, 0, -382.0f, 144.0f, -460.0f);
    ZoneFlag(true);
    s.SouSto(326, kStopReason);
    s.SouSto(420, kStopReason);
    View(s, 50002);
    SetByte(s, kGlobalByte13, 0);
    s.ObjPreHid(kOpenDoor);
    s.AccSetOff(50044);
    s.AccSetOn(50039);
    FocusOn(s);
}

// Kneeling at the bag: the player stays down; the opened bag shows its lens page, a blade held
// cuts it, anything else draws a remark.
void Kneels(aStoryApi& s, int frame) {
    SetState(s, 0);
    s.ActorSeqStop(kPlayer, 5040);
    s.ActorAddDefaultMove(kPlayer, kKneel, frame);
    s.SetAutoCamerasOff();
    if (Byte(s, AVAR_BYTE_05_Trap) != 0) {
        const int lens = Byte(s, AVAR_BYTE_05_LensPage);
        if (lens >= 0 && lens <= 3) {
            View(s, 59630 + lens);
            s.ObjPreSho(55028 + lens);
        }
    } else if (s.ObjIsTakFroBag()) {
        const int held = s.BagGetObj();
        if (held == kKnife || held == kScissors) {
            SetByte(s, AVAR_BYTE_05_Blade, held == kKnife ? 0 : 1);
            SetByte(s, AVAR_BYTE_05_DoorPicture, 3);
            SetByte(s, kGlobalByte13, 1);
            ZoneFlag(false);
            SetState(s, 20);
            Play(s, 5044);
        } else {
            Sound(s, 50007);
        }
        s.BagResObj();
    } else {
        Sound(s, 50007);
    }
}

void StandsUp(aStoryApi& s, int) {
    s.ActorAddDefaultMove(kPlayer);
    FocusOn(s);
    SetState(s, 0);
}

// The blade used appears in the player's hand.
void BladeInHand(aStoryApi& s, int) {
    const int blade = Byte(s, AVAR_BYTE_05_Blade);
    if (blade == 0 || blade == 1) {
        const int model = blade == 0 ? kKnifeInHand : kScissorsInHand;
        // The seventh value is not used by the attachment.
        s.Object3dSetParent(model, kPlayer, kHandBone, 0.0f, -90.0f, 0.0f, -0.3f, 0.4f, -0.3f, 0.0f, 0.0f);
        s.ObjPreSho(model);
    }
    SetState(s, 21);
}

void Cuts(aStoryApi& s, int) {
    Sound(s, 323);
    SetState(s, 22);
}

void BagOpen(aStoryApi& s, int) {
    s.ObjPreHid(kBag, 0);
    s.ObjPreSho(kBag, 1);
    SetState(s, 23);
}

void BladeAway(aStoryApi& s, int) {
    s.ObjPreHid(kKnifeInHand);
    s.ObjPreHid(kScissorsInHand);
    s.Object3dSetParent(kKnifeInHand);
    s.Object3dSetParent(kScissorsInHand);
    SetState(s, 0);
}

// The hand reaches the switch: the kitchen is lit.
void LightOn(aStoryApi& s, int) {
    SetState(s, 0);
    Sound(s, 340);
    View(s, 50018);
    SetByte(s, AVAR_BYTE_05_Kitchen, 10);
    SetByte(s, AVAR_BYTE_05_DoorPicture, 1);
    s.ObjPreSho(55019);
    s.ObjSetAccOn(55011);
    s.AccSetOn(50047);
    s.AccSetOn(50012);
}

void StaysDown(aStoryApi& s, int) {
    s.ActorAddDefaultMove(kPlayer, kSuffocation, 240);
    SetState(s, 0);
}

struct aFrameRule {
    int state, animation, frame;  // fires in that state once the animation reaches the frame
    void (*act)(aStoryApi& s, int frame);
};
// In the order they are checked; one call may pass through several.
const aFrameRule kRules[] = {
    {11, kKick, 49, KickHits},         {1, kKick, 55, KickEnds},       {2, kBreakingKick, 60, DoorGives},
    {3, kBreakingKick, 123, OutOfTheTrap}, {4, kKneel, 90, Kneels},    {5, kStandUp, 112, StandsUp},
    {20, kCutting, 80, BladeInHand},   {21, kCutting, 190, Cuts},      {22, kCutting, 270, BagOpen},
    {23, kCutting, 305, BladeAway},    {30, kReach, 50, LightOn},      {33, kSuffocation, 200, StaysDown},
};

}  // namespace
}  // namespace space05

int aGameZone_05::GameFrameProcess(aEvent) {
    using namespace space05;
    if (Byte(*this, AVAR_BYTE_05_Frame) <= 0) return 0;
    int animation = 0, frame = 0;
    ActorGetAnimationState(kPlayer, 0, 1, &animation, &frame);
    for (const aFrameRule& r : kRules)
        if (Byte(*this, AVAR_BYTE_05_Frame) == r.state && animation == r.animation && frame >= r.frame) r.act(*this, frame);
    return 0;
}
