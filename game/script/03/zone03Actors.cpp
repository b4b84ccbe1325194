// The motel's actor-event, actor-user and frame-animation rules: the end of each of the
// player's sequences chains the scenes of the space (the doors, the scaffolding, the kneeling and
// searching scenes, the sniper, the tape's clip) and hands the per-frame rules the animation
// code to watch; stacked animations ending with a value move the player on; the animated door
// of scene 13 starts the walk through when it has opened.
#include "game/script/03/aGameZoneRules_03.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

namespace space03 {
namespace {

constexpr int kStackedGiven = 30009;
constexpr int kTheLampLight = 35013, kTheLampGlow = 35012;  // not objects of the space: the calls only keep the record

// A sequence whose end starts the next one after writing the animation code (0: no code).
struct aChain {
    int ended, code, next;
};
constexpr aChain kChains[] = {
    {3512, 0, 3513},  {3513, 10, 3514}, {3516, 15, 3517}, {3520, 20, 3521}, {3530, 0, 3538},
    {3531, 0, 3532},  {3532, 0, 3533},  {3535, 0, 3536},  {3536, 0, 3537}, {3570, 70, 3571},
    {3580, 80, 3581}, {3591, 0, 3592},  {3595, 0, 3596},  {3600, 100, 3601}, {3610, 110, 3611},
    {3630, 130, 3631},
};
// A sequence whose end hides a detail of the view and opens its page.
struct aPageAfter {
    int ended, hidden, page;
};
constexpr aPageAfter kPages[] = {{3571, 35075, 39631}, {3581, 35083, 39656}, {3601, 35118, 39637}, {3611, 35133, 39619}};

void Stack(aStoryApi& s, int source, int value) {
    s.ActorStackAnimation(kPlayer, source, 7, 1.0f, 1.0f, value);
    SetByte(s, kStackedGiven, 1);
}

void SniperBody(aStoryApi& s) {
    SetByte(s, 13, 0);
    s.LocSetAct(39674);
    s.ObjPreSho(35026);
    s.ObjPreSetAsyKeyFocOn(kPlayer);
    if (Byte(s, 6) != 0) return;
    SetByte(s, 6, 1);
    s.SouPlaImm(425, 1);
    s.SouSto(432, 1024);
    for (int location : {30072, 30034, 30035, 30036, 30037})
        s.SetSouLoc(location, 428, 2, 90, 0, 0, 0, 0);
    for (int page = 39646; page <= 39654; ++page) s.SetSouLoc(page, 428, 2, 90, 0, 0, 0, 0);
}

void TapeClip(aStoryApi& s) {
    s.ObjPreSetAsyKeyFocOff(kPlayer, 0);
    s.ObjPreHid(35003);
    s.Object3dSetParent(35003);
    s.BagRem(5072);
    s.ObjPreSetAsyKeyFocOff(kPlayer, 0);
    s.LocSetAct(39604);
    FadeIn(2.0f);
    Place(s, kPlayer, -675.9f, 181.5f, 2.48f, 160.0f);
    s.MoviePlay("A03S03P02_E02A03S03AN02", 169, 328, 1, 0.0f);
    FadeOut(2.0f);
    s.LocSetAct(30014, 0);
    s.ActorSetLookAtChar(kCompanion, 0x32000001);
    s.ActorSetLookAtChar(kPlayer, 0x32000008);
    FadeIn(1.0f);
    s.SedSta(3010);
    ActionIconHide();
}

void Scaffolding(aStoryApi& s) {
    s.MoviePlay("E02A03S01AN01", 0, 0.0f);
    SetByte(s, kProgress, 3);
    s.AccSetOff(30277);
    s.SouPla(431, 2);
    SetByte(s, kSpotlightsRun, 1);
    SpotlightMover().Start();
    s.ActorSeqPlay(kPlayer, 3511);
}

// The other sequences' rules; false for a sequence without one.
bool SceneStep(aStoryApi& s, int sequence) {
    for (const aChain& c : kChains)
        if (c.ended == sequence) {
            if (c.code) SetCode(s, c.code);
            s.ActorSeqPlay(kPlayer, c.next);
            return true;
        }
    for (const aPageAfter& p : kPages)
        if (p.ended == sequence) {
            s.ObjPreHid(p.hidden);
            s.LocSetAct(p.page);
            return true;
        }
    switch (sequence) {
        case 3500: Stack(s, 0x31000012, 309); return true;
        case 3501: Stack(s, 0x31000012, 306); return true;
        case 3510: Scaffolding(s); return true;
        case 3511: s.LocSetAct(30055, 0); return true;
        case 3515:
            SetCode(s, 3011);
            Stack(s, 0x31000057, 0);
            return true;
        case 3517: SniperBody(s); return true;
        case 3518:
            GunShot(s);
            s.LocSetAct(30054, 0);
            SetCode(s, 12);
            s.ActorPlayAnimation(kPlayer, 0x3100008E, 0, 1.0f, 0, 0, 0, 0, 0);
            return true;
        case 3538:
            s.ActorSeqPlay(kPlayer, 3539);
            s.Object3dSetParent(35003, kPlayer, 24, 0.0f, 0.0f, 90.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f);
            s.ObjPreSho(35003);
            return true;
        case 3539: TapeClip(s); return true;
        case 3537: s.ObjPreSetAsyKeyFocOn(kPlayer, 0); return true;
        case 3540:
            if (Byte(s, kSceneVersion) != 0) return true;
            Sound(s, 30151);
            SetByte(s, 5, 1);
            SetByte(s, kSceneVersion, 1);
            SetCode(s, 40);
            s.ActorSeqPlay(kPlayer, 3541);
            return true;
        case 3541:
            s.LocSetAct(39608);
            s.ObjPreSho(35045);
            SetByte(s, kDelayedCode, 41);
            s.TimSta(kDelayTimer, 1500);
            return true;
        case 3550:
            s.ObjPreHid(35054);
            KeepReturnView(s);
            s.LocSetAct(39628);
            return true;
        case 3554:
            s.Object3dSetParent(35001, kPlayer, 16, 120.0f, 0.0f, -100.0f, -1.2f, 0.0f, 0.5f, 0.0f, 0.0f);
            s.ObjPreSho(35001);
            SetCode(s, 51);
            s.ActorSeqPlay(kPlayer, 3551);
            return true;
        case 3592:
            s.ObjPreSho(35001);
            SetCode(s, 93);
            s.ActorSeqPlay(kPlayer, 3593);
            return true;
        case 3596:
            s.ObjPreSho(35002);
            SetByte(s, kSniper, 10);
            SetCode(s, 95);
            s.ActorPlayAnimation(kPlayer, 0x31000098, 0, 1.0f, 0, 0, 0, 0, 0);
            return true;
        case 3597:
            s.ObjPreSetAsyKeyFocOff(kPlayer);
            s.ActorSetLookAtOff(kPlayer);
            s.LocSetAct(39651);
            return true;
        case 11303:
            SoundOfTwo(s, 318);
            s.EpiUseCal(1, 111);
            return true;
        default: return false;
    }
}

}  // namespace
}  // namespace space03

int aGameZone_03::GameActor(aEvent e) {
    using namespace space03;
    if (e.p2 != kPlayer) return 0;
    const int sequence = DecodeActorStep(e.p3).sequence;
    if (!DoorActor(*this, sequence)) SceneStep(*this, sequence);
    return 0;
}

int aGameZone_03::GameActorUser(aEvent e) {
    using namespace space03;
    if (e.p2 != kPlayer) return 0;
    switch (e.p3) {
        case 301: ObjPreSetAsyKeyFocOn(kPlayer); break;
        case 304:
            Place(*this, kPlayer, -605.0f, 264.0f, -190.8f, -150.0f);
            LocSetAct(30050, 0);
            break;
        case 305:
            LocSetAct(30052, 0);
            ActorSeqPlay(kPlayer, 3510);
            break;
        case 306: AccSetOn(30277); break;
        case 307: AccSetOff(30280); break;
        case 309: AccSetOn(30274); break;
        default: break;
    }
    return 0;
}

int aGameZone_03::Game2DAnimation(aEvent e) {
    using namespace space03;
    const int animation = e.p1, frame = e.p4;
    if (animation >= 35001 && animation <= 35004) {
        if (frame == 15) ActorSeqPlay(kPlayer, 3043);
        // The light of the opening door grows; its objects are not part of the space, so only
        // the record changes.
        if (frame == 3) ObjPreHid(kTheLampGlow);
        const float range = frame == 3 ? 50.0f : frame == 6 ? 70.0f : frame == 12 ? 90.0f : 0.0f;
        if (range > 0.0f) {
            SecondLightRecord().range = range;
            ObjPreSetFX(kTheLampLight, 0, &SecondLightRecord());
        }
    } else if (animation >= 35005 && animation <= 35008 && frame == 3) {
        SoundOfTwo(*this, 318);
    }
    return 0;
}
