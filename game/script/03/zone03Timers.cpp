// The motel's sound-end and timer rules: three voice lines close their scenes when they end by
// themselves; the timers carry out what other rules scheduled: the sniper's shot, the delayed
// page changes of timer 308 (by the code in story byte 30006) and the door handles (timer 309).
#include "game/engine/proj/ekWinMain.h"
#include "game/script/03/aGameZoneRules_03.h"
#include "game/script/aGameDef.h"

namespace space03 {
namespace {

constexpr int kTopicOfTheTape = 30014;
constexpr int kSniperTimer = 303;
constexpr int kSniperArmed = 1;

void ClipScene(aStoryApi& s) {
    FadeOut(0.5f, 255);
    s.SouPlaImm(359, 1);
    s.MoviePlay("A03_QEV_E01", 0, 0.0f);
    FadeIn(0.5f);
    // Byte 46 has just been set, so the test below comes down to byte 45.
    SetByte(s, 46, 1);
    if (Byte(s, 45) == 1 && Byte(s, 46) == 1) Sound(s, 194);
}

}  // namespace

// One level serves red, green and blue alike, so the fade colour is a grey between black at 0 and
// white at 255.
void FadeOut(float seconds, int level) { ScreenFadeOut(level, level, level, seconds, 1); }
void FadeIn(float seconds, int level) { ScreenFadeIn(level, level, level, seconds, 1); }

// The flag is set on the first call, so later calls with the same flag offer nothing.
void TopicsOnce(aStoryApi& s, int flag, std::initializer_list<int> choices) {
    if (Byte(s, flag) != 0) return;
    SetByte(s, flag, 1);
    Topics(choices);
}

void DelayedAction(aStoryApi& s) {
    // The cast makes codes of 128 and up negative; they match no case and do nothing.
    switch (static_cast<int8_t>(Byte(s, kDelayedCode))) {
        case 21:
            Sound(s, 265);
            FadeOut(0.25f);
            s.LocSetAct(39720);
            FadeIn(0.25f);
            s.ObjPreHid(35030);
            s.ObjSetAccOn(kBackStrip);
            SpotOn(s, 35030, 0);
            break;
        case 40:
            s.ObjPreHid(35047);
            Sound(s, 30150);
            s.ObjSetAccOn(35047);
            break;
        case 41:
            // Code 41 only waits: it leaves 42 behind and restarts the timer, so ClipScene follows
            // 4 seconds later.
            SetByte(s, kDelayedCode, 42);
            s.TimSta(kDelayTimer, 4000);
            break;
        case 42: ClipScene(s); break;
        case 43:
            s.ObjPreHid(35050);
            s.LocSetAct(39609);
            s.ObjSetAccOn(kBackStrip);
            s.ObjSetAccOn(35050);
            break;
        case 51: s.LocSetAct(39623); break;
        case 83:
            s.LocSetAct(39781);
            s.ObjSetAccOn(kBackStrip);
            break;
        case 100:
            s.ObjPreHid(35118);
            s.LocSetAct(39637);
            break;
        case 113:
            s.ObjPreHid(35133);
            KeepReturnView(s);
            s.LocSetAct(39619);
            break;
        default: break;
    }
}

}  // namespace space03

int aGameZone_03::GameSoundEnd(aEvent e) {
    using namespace space03;
    if (!SoundEndedByItself(e.p3)) return 0;
    switch (e.p1) {
        case 30093: ActorSetLookAtOff(kPlayer); break;
        case 30095:
            ObjSetAccOff(35043);
            ObjPreHid(35042);
            LocSetAct(30014, 0);
            ObjSetAccOn(kBackStrip);
            SedSta(3030);
            break;
        case 30147:
            ObjSetAccOff(35020);
            // Two pages have an object of their own to hide when this line ends. On any other page
            // nothing is hidden here, but the topic is still offered.
            if (GetLocAct() == 39623) ObjPreHid(35053);
            else if (GetLocAct() == 39641) ObjPreHid(35116);
            TopicsOnce(*this, kTopicOfTheTape, {1400416});
            break;
        default: break;
    }
    return 0;
}

int aGameZone_03::GameTimer(aEvent e) {
    using namespace space03;
    switch (e.p1) {
        case 300:
        case 301: TimSto(e.p1); break;
        case 302:
            TimSto(302);
            ActorSeqPlay(kCompanion, 3900);
            break;
        case kSniperTimer:
            TimSto(kSniperTimer);
            // The sniper byte is read when the timer fires, not when it starts, so a change made
            // in the meantime calls the shot off.
            if (Byte(*this, kSniper) == kSniperArmed) {
                GunShot(*this);
                SetCode(*this, 90);
                ActorSeqPlay(kPlayer, 3590);
            }
            break;
        case kDelayTimer:
            // Stopping comes first because code 41 starts this same timer again; a stop after
            // DelayedAction would cancel that new run.
            TimSto(kDelayTimer);
            DelayedAction(*this);
            break;
        // This timer is not stopped here; the whole handling is left to DoorTimer.
        case kDoorTimer: DoorTimer(*this); break;
        default: break;
    }
    return 0;
}
