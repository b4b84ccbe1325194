// Space 10's steeple scene and the lens: companion 5031's scripted fall in the steeple, the
// views after it, the player's look at the body and the magnifying lens over its picture.
#include "game/script/10/zone10Families.h"
#include "game/script/aGameDef.h"

namespace space10 {
namespace {

constexpr int kBody = 105027;  // AOBJ_10_MuvellinaBody
constexpr int kFall = 0x310000ce, kLook = 0x31000057;
constexpr int kFound = 426, kSteepleMusic = 440;
constexpr int kLensReach = 136, kLensScale = 3;
// Byte 100032: 4 the fall runs, 11 to 13 the views after it, 14 the look, 21 the look stopped.
constexpr int kFalling = 4, kFirstView = 11, kLooking = 14, kLookStopped = 21;

void Shot(aStoryApi& s) { Sound(s, 309 + s.GetRandom(4)); }
void BodyOnLensPage(aStoryApi& s) { s.ObjPreSho(kBody, 1, 2); }

// The action at the top of the steeple: shots, and the companion is hit.
void Start(aStoryApi& s) {
    Shot(s);
    ActionIconHide();
    s.ObjPreSetOri(kPlayer, 0, 45);
    ActorPoseDefaultMove(kPlayer);
    ActorPoseEnd(kPlayer);
    Shot(s);
    s.TimSta(1014, 500);
    s.ActorSetLookAtChar(kPlayer, 0x32000009);
    s.AccSetOff(100315);
    SetByte(s, kSteepleApproach, 10);
}

void Fall(aStoryApi& s) {
    Lights(s, 18, 21);
    Go(s, 100304);
    s.ObjPreSet3DShaOff(kMuvellina, 0);
    s.ActorAddDefaultMove(kMuvellina, kFall, 146);
    s.ObjPreSetPos(kMuvellina, 0, 1186, 322, 106);
    s.ObjPreSetOri(kMuvellina, 0, 126);
    Sound(s, kFound);
    s.SouSto(kSteepleMusic, 4096);
    s.AccSetOn(100316);
    s.ActorAddDefaultMove(kMuvellina, kFall, 146);
    s.ActorPlayAnimation(kMuvellina, kFall, 1, 1.0f, 0, 17, 0, kMuvellina, 1000);
    s.ObjPreSho(kMuvellina, 0);
    SetByte(s, kSteepleScene, kFalling);
    SetByte(s, kProgress, 13);
    for (int c : {100217, 100202, 100203, 100209, 100902, 100236}) s.AccSetOn(c);
}

// The views down the steeple after the fall, 1.25 s each, then the player below at the body.
void NextView(aStoryApi& s, int state) {
    if (state == 11 || state == 12) {
        const int view = state == 11 ? 100303 : 100302;
        if (state == 11) Go(s, view);
        SetByte(s, kSteepleScene, state + 1);
        if (state == 12) Go(s, view);
        s.TimSta(1014, 1250);
        s.ObjPreSet3DShaOff(kMuvellina, 0);
        return;
    }
    s.ObjPreSetPos(kPlayer, 0, 1188.9f, 150.3f, 96.3f);
    s.ObjPreSetOri(kPlayer, 0, -15);
    s.ObjPreSet3DShaOff(kMuvellina, 0);
    FadeIn(0.5f, 0);
    if (ActorInPose(kPlayer)) {
        ActorPoseHold(kPlayer);
        s.BagResObj();
    }
    SetByte(s, 100075, 5);
    s.SouPlaImm(100011, 1);
}

void Look(aStoryApi& s) {
    ActionIconHide();
    CamerasOff(s);
    Go(s, 100301);
    s.ObjPreSetAsyKeyFocOff(kPlayer);
    SetByte(s, kSteepleScene, kLooking);
    s.ActorPlayAnimation(kPlayer, kLook, 1, 1.0f, 0, 17, 0, kPlayer, 1001);
}

// A lens remark is made the first time the lens passes its spot.
void LensRemark(aStoryApi& s, int done, int line) {
    if (Byte(s, done) != 0) return;
    if (!s.SouIsPla(line)) s.SouPlaImm(line, 1);
    SetByte(s, done, 1);
}

}  // namespace

bool SteepleAction(aStoryApi& s, int collider) {
    if (collider == 100315) Start(s);
    else if (collider == 100316) Look(s);
    else return false;
    return true;
}

bool SteepleTimer(aStoryApi& s, int timer) {
    if (timer != 1014) return false;
    s.TimSto(1014);
    const int state = Byte(s, kSteepleScene);
    if (state == 0) Fall(s);
    else if (state >= kFirstView && state <= 13) NextView(s, state);
    return true;
}

bool SteepleActorUser(aStoryApi& s, int actor, int code) {
    if (actor == kMuvellina && code == 1000) {
        BodyOnLensPage(s);
        Go(s, 100304);
        s.TimSta(1014, 500);
    } else if (actor == kPlayer && code == 1001) {
        BodyOnLensPage(s);
        Sound(s, kFound);
        Go(s, 109638);
    } else {
        return false;
    }
    return true;
}

void SteepleFrame(aStoryApi& s) {
    const int state = Byte(s, kSteepleScene);
    int animation = 0, value = 0;
    if (state >= 1 && state <= 9) {
        s.ActorGetAnimationState(kMuvellina, 1, 1, &animation, &value);
        if (state != kFalling || animation != kFall) return;
        // The screen goes dark once in a program run as the companion falls.
        if (value >= 100 && gWords.steepleFaded == 0) {
            gWords.steepleFaded = 1;
            FadeOut(0.5f, 0);
        }
        if (value >= 140) {
            s.ActorAddDefaultMove(kMuvellina, kFall, 146);
            s.ActorStopAnimation(kMuvellina, kFall);
            BodyOnLensPage(s);
            SetByte(s, kSteepleScene, kFirstView);
        }
    } else if (state >= kLooking && state <= 19) {
        s.ActorGetAnimationState(kPlayer, 1, 1, &animation, &value);
        if (state == kLooking && animation == kLook && value >= 90) {
            s.ActorAddDefaultMove(kPlayer, kLook, value);
            s.ActorStopAnimation(kPlayer, kLook);
            SetByte(s, kSteepleScene, kLookStopped);
        }
    }
}

void Lens(aStoryApi& s, const aHit& h) {
    ActionIconHide();
    // The lens (presentation 1) shows the picture three times enlarged (presentation 2).
    MoveLens(s, kBody, h.x, h.y, kLensReach, kLensScale, 2, 1);
    if (h.index == 1) {
        SpotOff(s, kBody, 1);
        SpotOn(s, kBody, 2);
        LensRemark(s, 100080, 100012);
    } else if (h.index == 2) {
        SpotOff(s, kBody, 2);
        LensRemark(s, 100081, 100013);
    }
}

}  // namespace space10
