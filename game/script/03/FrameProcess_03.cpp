// The motel's per-frame rules: the spotlights' mover and the frame links advance once the
// scaffolding scene has started them, and the animation the player plays is watched for the
// next step of a scene: the rules that start such an animation write its code into story
// variable 30001, and when the animation reaches its frame the step is taken (a sound, a shown
// detail, a page, a further code, or the player's death, which ends the frame with 500001).
#include "game/engine/application/aEvent.h"
#include "game/script/03/aGameZoneRules_03.h"
#include "game/script/aGameDef.h"

namespace space03 {
namespace {

constexpr int kStandardReach = 0x3100007D, kKneel = 0x31000057, kSearch = 0x3100008A, kFall = 0x3100008E;
constexpr int kPickUp = 0x31000090, kCameraFlash = 0x31000098, kGunScene = 0x31000099;
constexpr int kTopicsOfTheBinoculars = 30025;

// A step of a scene on animation channel 0: the code, the animation and the frame it waits for
// (that frame or later), and the code it leaves.
struct aFrameStep {
    int code, animation, frame, next;
};
constexpr aFrameStep kSteps[] = {
    {10, kStandardReach, 50, 0}, {12, kFall, 65, 13},         {13, kFall, 124, 0},          {15, kKneel, 90, 0},
    {20, kPickUp, 93, 21},       {21, kPickUp, 300, 0},       {40, kStandardReach, 67, 0},  {50, kStandardReach, 65, 0},
    {51, kSearch, 135, 0},       {52, kKneel, 90, 0},         {70, kStandardReach, 65, 0},  {80, kStandardReach, 65, 0},
    {90, kFall, 65, 91},         {91, kFall, 124, 0},         {93, kGunScene, 350, 94},     {94, kGunScene, 406, 99},
    {99, kGunScene, 481, 0},     {95, kCameraFlash, 70, 96},  {96, kCameraFlash, 124, 0},   {100, kStandardReach, 65, 0},
    {110, kStandardReach, 65, 0}, {130, kStandardReach, 50, 0},
};

void Escape(aStoryApi& s) {
    s.ActorStopAnimation(kPlayer);
    s.ObjPreHid(35002);
    s.Object3dSetParent(35002);
    ActionIconHide();
    s.MoviePlay("E03A03S01AN01B", 0, 0.0f);
    SetByte(s, kSniper, 10);
    s.ObjPreSetAsyKeyFocOff(kPlayer);
    s.SetAutoCameras(CameraFile(0), 0);
    s.SetAutoCamerasOff();
    s.AccSetOff(30042);
    Place(s, kPlayer, -560.0f, 143.0f, -109.0f, -171.0f);
    s.LocSetAct(30054, 0);
    ActionIconHide();
    s.SouSetVol(432, 80);
    s.SetAutoCamerasOff();
    s.SedSta(3050);
}

// The step's actions; true when it ends the game. The code is already the step's next one
// where the game ends, and is set to it by the caller otherwise.
bool Act(aStoryApi& s, const aFrameStep& t) {
    switch (t.code) {
        case 10:
            s.SouSto(431, 1024);
            SpotlightMover().started = 0;
            break;
        case 12:
            Sound(s, 320);
            s.ActorAddDefaultMove(kPlayer, kFall, 132);
            break;
        case 13:
            SetCode(s, 0);
            s.GameOver(303);
            return true;
        case 15: s.ActorAddDefaultMove(kPlayer, kKneel, 95); break;
        case 20:
            if (s.BagIsIn(5058)) {
                SoundOfTwo(s, 266);
                s.ObjPreSho(35034);
            } else {
                Sound(s, 217);
                SetCode(s, 0);
                s.ActorSeqStop(kPlayer, 3521);
                return false;
            }
            break;
        case 21:
            s.LocSetAct(39602);
            s.ActorSeqStop(kPlayer, 3521);
            break;
        case 40:
            Sound(s, 357);
            s.ObjPreSho(35044);
            break;
        case 50: case 70: case 80: case 100: case 110: {
            static constexpr int kShown[][2] = {{50, 35054}, {70, 35075}, {80, 35083}, {100, 35118}, {110, 35133}};
            SoundOfTwo(s, 266);
            for (const auto& [code, object] : kShown)
                if (code == t.code) s.ObjPreSho(object);
            break;
        }
        case 51:
            s.LocSetAct(39626);
            s.ActorSeqStop(kPlayer, 3551);
            TopicsOnce(s, kTopicsOfTheBinoculars, {1400705, 1400908});
            break;
        case 52: s.LocSetAct(39620); break;
        case 90: Sound(s, 320); break;
        case 91:
            s.ActorAddDefaultMove(kPlayer, kFall, 132);
            SetCode(s, 0);
            s.GameOver(302);
            return true;
        case 93: GunShot(s); break;
        case 99:
            s.ActorAddDefaultMove(kPlayer, kGunScene, 483);
            SetCode(s, 0);
            s.ObjPreHid(35001);
            s.Object3dSetParent(35001);
            s.GameOver(302);
            return true;
        case 95:
            Sound(s, 253);
            FadeIn(0.1f, 255);
            Sound(s, 30146);
            break;
        case 96: Escape(s); break;
        case 130:
            Sound(s, 340);
            SetByte(s, kSecondLook, 1);
            s.LocSetAct(30077, 0);
            break;
        default: break;
    }
    SetCode(s, t.next);
    return false;
}

int Code(aStoryApi& s) { return s.VarGetDwrd(kSceneCode); }

// Channel 3: the kneeling of two scenes.
void ChannelThree(aStoryApi& s) {
    int animation = 0, frame = 0;
    s.ActorGetAnimationState(kPlayer, 3, 1, &animation, &frame);
    if (Code(s) == 3001 && animation == kKneel && frame >= 90) {
        Sound(s, 266);
        Place(s, kPlayer, -580.0f, 162.0f, -187.8f, -180.0f);
        s.LocSetAct(30043, 0);
        SetCode(s, 0);
    }
    if (Code(s) == 3011 && animation == kKneel && frame >= 90) {
        Place(s, kPlayer, -579.0f, 245.0f, -2.2f, 0.0f);
        s.LocSetAct(30053, 0);
        SetCode(s, 0);
    }
}

}  // namespace
}  // namespace space03

int aGameZone_03::GameFrameProcess(aEvent) {
    using namespace space03;
    if (Byte(*this, kSpotlightsRun) == 1) {
        SpotlightMover().Update();
        FrameLinkUpdate();
    }
    if (Code(*this) > 3000) ChannelThree(*this);
    const int code = Code(*this);
    if (code <= 0 || code >= 1000) return 0;
    int animation = 0, frame = 0;
    ActorGetAnimationState(kPlayer, 0, 1, &animation, &frame);
    for (const aFrameStep& t : kSteps)
        if (Code(*this) == t.code && animation == t.animation && frame >= t.frame && Act(*this, t)) return kEventHandled;
    return 0;
}
