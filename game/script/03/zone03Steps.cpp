/*
 * Plays a list of story steps from first to last, turning each into calls on the zone's helpers or
 * on the story interface. A kIf step compares a story byte and can make the walker pass over the
 * steps after it; other steps write such bytes, so an earlier step can decide a later one.
 * kTimerJump leaves its work to the timer rules, while kSlotTidy and kCardReset hand over to the
 * puzzle code, where SlotPageTidyUp runs a list of its own.
 */
#include "game/script/03/zone03Steps.h"

#include "game/script/aGameDef.h"

namespace space03 {

constexpr int kCamerasWereOn = 30005;

void RunSteps(aStoryApi& s, aSteps steps) {
    int skip = 0;
    for (const aStep& t : steps) {
        // A kIf that is itself passed over uses up one count and is not evaluated.
        if (skip != 0) {
            --skip;
            continue;
        }
        switch (t.op) {
            case aOp::kSound: Sound(s, t.a); break;
            case aOp::kSound2: SoundOfTwo(s, t.a); break;
            case aOp::kShow: s.ObjPreSho(t.a); break;
            case aOp::kShowOne: s.ObjPreSho(t.a, t.b); break;
            case aOp::kHide: s.ObjPreHid(t.a); break;
            case aOp::kHideOne: s.ObjPreHid(t.a, t.b); break;
            case aOp::kOn: s.ObjSetAccOn(t.a); break;
            case aOp::kOff: s.ObjSetAccOff(t.a); break;
            case aOp::kSpotOn: SpotOn(s, t.a, t.b); break;
            case aOp::kSpotOff: SpotOff(s, t.a, t.b); break;
            case aOp::kSpotsOn: s.ObjSetAccOn(t.a, t.b, t.c); break;
            case aOp::kGo: s.LocSetAct(t.a); break;
            case aOp::kView: s.LocSetAct(t.a, 0); break;
            case aOp::kFadedGo:
                FadeOut(0.25f);
                s.LocSetAct(t.a);
                FadeIn(0.25f);
                break;
            case aOp::kLeave: s.LocSetDeAct(t.a); break;
            // The byte holds the view's offset from 30000, so 14 leads to view 30014.
            case aOp::kReturn: s.LocSetAct(30000 + Byte(s, kReturnView), 0); break;
            case aOp::kReturnCams:
                s.LocSetAct(30000 + Byte(s, kReturnView), 0);
                if (Byte(s, kCamerasWereOn) == 1) {
                    SetByte(s, kCamerasWereOn, 0);
                    s.SetAutoCamerasOn(0);
                }
                break;
            case aOp::kTopics:
                if (t.a != 0) {
                    // This break leaves the switch, so a flag already set drops all three choices.
                    if (Byte(s, t.a) != 0) break;
                    SetByte(s, t.a, 1);
                }
                for (int choice : {t.b, t.c, t.d})
                    if (choice != 0) AddTopic(choice);
                break;
            case aOp::kByte: SetByte(s, t.a, t.b); break;
            case aOp::kIf:
                // The list's full size is more than the steps that remain, so c 0 ends the run.
                if (Byte(s, t.a) != t.b) skip = t.c == 0 ? static_cast<int>(steps.size()) : t.c;
                break;
            case aOp::kBag: s.BagAdd(t.a, 1); break;
            case aOp::kClip: Clip(s, t.text); break;
            case aOp::kMovie: s.MoviePlay(t.text, 0, 0.0f); break;
            case aOp::kTimerJump:
                s.ObjSetAccOff(kBackStrip);
                // The code must be in place before the timer fires, as DelayedAction picks its
                // action by it. There is one byte for it, so a second jump replaces the first.
                SetByte(s, kDelayedCode, t.a);
                s.TimSta(kDelayTimer, 1000);
                break;
            case aOp::kTimer: s.TimSta(t.a, t.b); break;
            case aOp::kIconHide: ActionIconHide(); break;
            case aOp::kColliderOn: s.AccSetOn(t.a); break;
            case aOp::kColliderOff: s.AccSetOff(t.a); break;
            case aOp::kFocusOn: s.ObjPreSetAsyKeyFocOn(kPlayer); break;
            case aOp::kChoices: s.SedSta(t.a); break;
            case aOp::kStory: s.EpiUseCal(1, t.a); break;
            case aOp::kPlay: s.ActorSeqPlay(kPlayer, t.a); break;
            case aOp::kDetach: s.Object3dSetParent(t.a); break;
            case aOp::kIdleAgain:
                s.ActorAddDefaultMove(kPlayer);
                s.ActorPlayAnimation(kPlayer, t.a, 0, 1.0f, 0, 0, 0, 0, 0);
                break;
            case aOp::kSlotTidy: SlotPageTidyUp(s); break;
            case aOp::kCardReset: CardStandReset(s); break;
        }
    }
}

}  // namespace space03
