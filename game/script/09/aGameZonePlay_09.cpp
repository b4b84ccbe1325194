// The event rules of space 9: entering the space, the colliders of the office and the back room,
// the scripted door walks with their frame watch, the body's lens views, the film, the remote
// control and the projection screen. Every callback answers 0 (GameSetSpace 1 for a reload), so
// the global space sees every event as well.
#include "game/script/09/aGameZone_09.h"
#include "game/script/aGameDef.h"
#include "platform/kernel/time.h"

namespace space09 {

// GameCollider hands this to InsideReportTooSoon with the report's kind. There is one value for
// the whole space, so all colliders share it.
unsigned lastTick = 0;
// GameSetSpace fills this in and EntryPauseWatch, run from GameFrameProcess, ends it. It carries
// the entry's argument across the wait, because the view and the player's place are set up by the
// frame watch and not by the entry itself.
aEntryPause entryPause;

// These two values live outside the story's byte and dword variables, so resetting those variables
// does not touch them. A pause left running here would still fire on a later frame.
void ResetScriptWords() {
    lastTick = 0;
    entryPause = {};
}

namespace {

// Both are compared with the animation source that ActorGetAnimationState reports: kInspect in
// GameFrameProcess, kPointing in DoorWatch. Frame numbers mean nothing until the source matches.
constexpr int kInspect = 0x31000084, kPointing = 0x3100004A;
constexpr int kScissors = 5120, kKnife = 5131, kRemote = 5148, kGun = 5118;
constexpr int kEntranceDoor = 95011, kInnerDoor = 95013, kOfficeScreen = 95007;
// kLensView is a base number: the view k from 0 to 3 is object 95023 + k, paired with location
// 99610 + k.
constexpr int kLensView = 95023, kScreen = 95014, kRemoteButtons = 95029, kLitButtons = 95031;
constexpr int kScreenPicture = 95030, kOpenable = 95020, kBodyPage = 95015, kLeaveStrip = 95010;
constexpr int kOverlay = 99614;

using zonerules::Byte;
using zonerules::SetByte;
// Whatever takes the focus off must lead into a sequence chain whose last step in PlayerStep calls
// FocusOn: 9002, 9004, 9012, 9022, 9104 or 9203. A chain that is cut short leaves the player
// without keys.
void FocusOff(aStoryApi& s) { s.ObjPreSetAsyKeyFocOff(kPlayer); }
void FocusOn(aStoryApi& s) { s.ObjPreSetAsyKeyFocOn(kPlayer); }
void DoorSound(aStoryApi& s, int first) { s.SouPla(first + s.GetRandom(2), 1); }
bool HoldsBlade(aStoryApi& s) {
    const int held = s.BagGetObj();
    return held == kScissors || held == kKnife;
}

// The film of the body plays once, whichever trigger comes first.
bool PlayFilmOnce(aStoryApi& s) {
    // Either byte alone blocks the film, and both are set after it, because LookAtBody drops the
    // music only when both are 1. The result is true just for the call that played the film, which
    // GameMouseLeftUp uses to switch off the hot spot that started it.
    if (Byte(s, AVAR_BYTE_09_FilmSeen) != 0 || Byte(s, AVAR_BYTE_09_FilmSeen2) != 0) return false;
    s.SouPlaImm(359, 1);
    s.MoviePlay("A09_ZUL_E01", 0, 0.0f);
    SetByte(s, AVAR_BYTE_09_FilmSeen2, 1);
    SetByte(s, AVAR_BYTE_09_FilmSeen, 1);
    return true;
}

void ShowLensView(aStoryApi& s) {
    // LensView must be up to date before this runs. With LensView 3, location 99613 becomes active
    // and object 95026 shows its pictures 0 and 1.
    const int k = Byte(s, AVAR_BYTE_09_LensView);
    s.LocSetAct(99610 + k);
    s.ObjPreSho(kLensView + k, 0);
    s.ObjPreSho(kLensView + k, 1);
}

// Collider 91002 gives way to 91005 once the remote control is gone and 95020 open.
void LookSpotMoves(aStoryApi& s) {
    s.AccSetOff(91002);
    s.AccSetOn(91005);
    s.AccSetLookAtOn(91005);
}

// The main button of the remote: exactly one of its hot spots is live.
void RemoteLive(aStoryApi& s, int first, int last) {
    // The clearing has to come first, as the range may hold several spots: button 1 passes 2 to 4
    // and then adds 6 to 7 on top.
    s.ObjSetAccOff(kRemoteButtons, 0, 7);
    s.ObjSetAccOn(kRemoteButtons, first, last);
}
void RemoteRestLive(aStoryApi& s) {
    // ScreenDown 1 leaves spot 1 live and 0 leaves spot 0. With another value the hot spots stay
    // as they are.
    if (Byte(s, AVAR_BYTE_09_ScreenDown) == 1) RemoteLive(s, 1, 1);
    else if (Byte(s, AVAR_BYTE_09_ScreenDown) == 0) RemoteLive(s, 0, 0);
}
// The screen goes back to rest showing `picture`.
void ScreenToRest(aStoryApi& s, int picture, int live) {
    // The callers pass fixed pairs: picture 3 with hot spot 0, or picture 1 with hot spot 1.
    // Setting Screen to 0 also tells LeaveStrip that the screen is already at rest, so it does not
    // repeat the move and its sound.
    s.ObjPreHid(kLitButtons);
    s.ObjPreHid(kScreen);
    s.ObjPreSho(kScreen, picture);
    s.SouPla(223, 1);
    SetByte(s, AVAR_BYTE_09_Screen, 0);
    RemoteLive(s, live, live);
}
void OpenRemote(aStoryApi& s) {
    s.LocSetAct(kOverlay);
    s.ObjPreSho(kRemoteButtons);
    // LeaveStrip switches this spot of the screen back on when the player leaves 99602 or 99604.
    s.ObjSetAccOff(kScreen, 0, 0);
}
void ScreenPage(aStoryApi& s, bool pictureFirst) {
    // The flag changes just the order of picture and location, and just while OpenedToo is 0. Once
    // OpenedToo is 1 the picture is not shown at all.
    if (Byte(s, AVAR_BYTE_09_OpenedToo) == 0) {
        if (pictureFirst) s.ObjPreSho(kScreenPicture, 0);
        s.LocSetAct(99604);
        if (!pictureFirst) s.ObjPreSho(kScreenPicture, 0);
    } else if (Byte(s, AVAR_BYTE_09_OpenedToo) == 1) {
        s.LocSetAct(99604);
    }
    s.ObjPreHid(kLitButtons);
}

// Screen records what the buttons did: 2 after button 0, 1 after button 1, and 0 again after 5 or
// 6. Buttons 0 and 1 change the screen only when ScreenDown is 0 or 1 respectively, and each opens
// the hot spots for the buttons that may follow.
void RemoteButton(aStoryApi& s, int param) {
    switch (param) {
        case 0:
            ScreenPage(s, false);
            if (Byte(s, AVAR_BYTE_09_ScreenDown) == 0) {
                s.ObjPreHid(kScreen);
                s.ObjPreSho(kScreen, 2);
                s.SouPla(224, 1);
                SetByte(s, AVAR_BYTE_09_Screen, 2);
            }
            // Spot 5, the way back to rest, goes live only if the screen really is in state 2.
            // Otherwise the live spots stay unchanged.
            if (Byte(s, AVAR_BYTE_09_Screen) == 2) RemoteLive(s, 5, 5);
            break;
        case 1:
            ScreenPage(s, true);
            if (Byte(s, AVAR_BYTE_09_ScreenDown) == 1) {
                s.ObjPreHid(kScreen);
                s.ObjPreSho(kScreen, 0);
                s.SouPla(224, 1);
                SetByte(s, AVAR_BYTE_09_Screen, 1);
            }
            RemoteLive(s, 2, 4);
            // This must follow RemoteLive, which switches off 0 to 7 and would take these two with
            // it.
            s.ObjSetAccOn(kRemoteButtons, 6, 7);
            break;
        case 2:
            s.ObjPreHid(kLitButtons);
            s.ObjPreSho(kLitButtons, 0);
            // This clip is separate from PlayFilmOnce: it sets no seen byte and can be played
            // again.
            s.SouPlaImm(359, 1);
            s.MoviePlay("A09_QEV_E01", 0, 0.0f);
            break;
        case 3:
            s.ObjPreHid(kLitButtons);
            s.ObjPreSho(kLitButtons, 1);
            // Buttons 3 and 4 swap pictures 4 and 5 of the screen, so each hides the other's
            // picture before showing its own.
            s.ObjPreHid(kScreen, 5);
            s.ObjPreSho(kScreen, 4);
            break;
        case 4:
            s.ObjPreHid(kLitButtons);
            s.ObjPreSho(kLitButtons, 2);
            s.ObjPreHid(kScreen, 4);
            s.ObjPreSho(kScreen, 5);
            // PlayerStep reads this at the end of sequence 9021, as one of the conditions that set
            // BackRoom to 5.
            SetByte(s, AVAR_BYTE_09_ClipFour, 1);
            break;
        case 5: ScreenToRest(s, 3, 0); break;
        case 6: ScreenToRest(s, 1, 1); break;
        default: break;
    }
}

// Hot spots 1 and 4 play the film and, with a blade in hand, yield the remote control. Spots 2, 3
// and 5 lead to page 99603, where kOpenable can be clicked and OpenWithBlade takes over.
void LensClick(aStoryApi& s, int param) {
    if (param == 1 || param == 4) {
        PlayFilmOnce(s);
        // The film has its chance before this test, so a click with empty hands can still start it
        // but takes nothing.
        if (!HoldsBlade(s)) return;
        // The remote control is taken by force.
        s.SouPla(225, 1);
        SetByte(s, AVAR_BYTE_09_RemoteTaken, 1);
        // This is the same numbering as in LookAtBody, with the remote taken: 1 while OpenedToo is
        // not 1, otherwise 3. It must be stored before ShowLensView reads it.
        SetByte(s, AVAR_BYTE_09_LensView, Byte(s, AVAR_BYTE_09_OpenedToo) == 1 ? 3 : 1);
        LookSpotMoves(s);
        ShowLensView(s);
        s.ObjPreSho(kBodyPage, 0);
        s.ObjSetAccOff(kBodyPage, 0, 0);
        s.SouPla(219, 1);
        s.BagAdd(kRemote, 1);
        s.SedSta(1300, kRemote);
        s.BagResObj();
        s.ActIcoHid();
    } else if (param == 2 || param == 3 || param == 5) {
        if (Byte(s, AVAR_BYTE_09_Opened) != 0) return;
        s.LocSetAct(99603);
        s.ObjSetAccOn(kOpenable);
        s.ObjPreHid(kLensView, 0, 3);
        // Spot 5 of the body page is a second way to the film, offered only while the remote
        // control has not been taken.
        if (Byte(s, AVAR_BYTE_09_RemoteTaken) == 0) s.ObjSetAccOn(kBodyPage, 5, 5);
    }
}

void OpenWithBlade(aStoryApi& s) {
    if (HoldsBlade(s)) {
        s.SouPla(215, 1);
        s.SouPla(220, 1);
        s.ObjPreSho(kOpenable, 1);
        SetByte(s, AVAR_BYTE_09_OpenedToo, 1);
        // View 2 stands for opened with the remote still there. If the remote was taken earlier,
        // the test below raises it to 3.
        SetByte(s, AVAR_BYTE_09_LensView, 2);
        SetByte(s, AVAR_BYTE_09_Opened, 1);
        s.ObjSetAccOff(kOpenable);
        AddDBase("WM", 5);
        s.ChoSetIdActOn(1400, 141305);
        s.BagResObj();
        s.ActIcoHid();
        s.ObjSetAccOff(kScreen, 1, 1);
        if (Byte(s, AVAR_BYTE_09_RemoteTaken) == 1) {
            SetByte(s, AVAR_BYTE_09_LensView, 3);
            LookSpotMoves(s);
        }
    }
    // Reached with or without a blade, so a wrong item is put back by this call alone.
    s.BagResObj();
}

void LeaveStrip(aStoryApi& s) {
    // The way out depends on the location showing: 99603 returns to the lens view, a lens view or
    // 99602 returns to 90203, and 99604 returns to 99602. Leaving the remote's page for the room
    // therefore takes two clicks.
    const int shown = s.GetLocAct();
    if (shown == 99603) {
        ShowLensView(s);
    } else if (shown >= 99610 && shown <= 99613) {
        s.LocSetAct(90203, 0);
        if (s.ObjIsTakFroBag()) {
            s.BagResObj();
            s.LocSetDeAct(kOverlay);
            s.SouPla(218, 1);
        }
    } else if (shown == 99602) {
        s.LocSetAct(90203, 0);
        s.ObjSetAccOn(kScreen, 0, 0);
        s.LocSetDeAct(kOverlay);
        s.BagResObj();
        s.ActIcoHid();
        RemoteRestLive(s);
    } else if (shown == 99604) {
        const int screen = Byte(s, AVAR_BYTE_09_Screen), down = Byte(s, AVAR_BYTE_09_ScreenDown);
        // A screen still in use is brought to rest first, with the same pairs as buttons 6 and 5.
        // State 1 with ScreenDown 1 gives picture 1 and spot 1; state 2 with ScreenDown 0 gives
        // picture 3 and spot 0.
        if (screen == 1 && down == 1) ScreenToRest(s, 1, 1);
        else if (screen == 2 && down == 0) ScreenToRest(s, 3, 0);
        s.SouPla(218, 1);
        s.LocSetDeAct(kOverlay);
        s.ObjPreHid(kRemoteButtons);
        s.ObjPreHid(kScreenPicture);
        s.LocSetAct(99602);
        s.ObjSetAccOn(kScreen, 0, 0);
        s.BagResObj();
        s.ActIcoHid();
    }
}

// The action button at the body: the lens view of the body's state, with the suspense music
// until the film has been seen.
void LookAtBody(aStoryApi& s) {
    ActionIconHide();
    const int taken = Byte(s, AVAR_BYTE_09_RemoteTaken), opened = Byte(s, AVAR_BYTE_09_OpenedToo);
    // The two flags form a number from 0 to 3: remote taken but nothing opened gives 1 + 2 * 0 =
    // 1, both give 3. If a flag is above 1, the stored view is kept, so the sum cannot leave that
    // range.
    if (taken <= 1 && opened <= 1) SetByte(s, AVAR_BYTE_09_LensView, taken + 2 * opened);
    const int k = Byte(s, AVAR_BYTE_09_LensView);
    if (Byte(s, AVAR_BYTE_09_FilmSeen) == 1 && Byte(s, AVAR_BYTE_09_FilmSeen2) == 1) {
        s.LocSetAct(99610 + k);
        return;
    }
    s.ObjPreSho(kLensView + k, 0);
    s.ObjPreSho(kLensView + k, 1);
    s.LocSetAct(99610 + k);
    for (int l : kMusicLocations) s.SetSouLoc(l, 430, 2, 100, 0, 0, 0, 0);
    for (int l : kMusicLocations) s.SetSouLoc(l, 429, 2, 0, 0, 0, 0, 0);
    s.SouPla(215, 1);
}

// A door walk: the collider that starts it goes off, the player loses the key focus.
void StartWalk(aStoryApi& s, int sequence, int walk) {
    // The walk number picks the block in DoorWatch that acts on the hand's frames, and
    // GameFrameProcess calls DoorWatch only while it is above 0.
    FocusOff(s);
    s.ActorSeqPlay(kPlayer, sequence);
    s.VarSetDwrd(AVAR_DWRD_09_DoorWalk, walk);
}

// Each case is what follows the end of that sequence, so the chains run by replaying from here:
// 9010 to 9012, 9020 to 9022, 9100 to 9104, 9200 to 9203. GameActor calls it for a reported end,
// WalkGoesOn for a sequence that was stopped.
void PlayerStep(aStoryApi& s, int sequence) {
    switch (sequence) {
        case 9001:
        case 9003:
            // This arms the inspect watch in GameFrameProcess, which waits for frame 32 of
            // kInspect and then sets it back to 0.
            SetByte(s, AVAR_BYTE_09_Inspect, 25);
            s.ActorSeqPlay(kPlayer, sequence + 1);
            s.AccSetOn(91001);
            s.AccSetLookAtOff(91001);
            break;
        case 9002:
        case 9004: FocusOn(s); break;
        case 9010:
            s.ActorSeqPlay(kPlayer, 9011);
            s.AccSetLookAtOn(90010);
            break;
        case 9011: s.ActorSeqPlay(kPlayer, 9012); break;
        case 9012:
            s.LocSetAct(90102, 0);
            s.SetAutoCamerasOff();
            DoorSound(s, 318);
            s.AccSetOn(90023);
            s.AccSetOn(90034);
            FocusOn(s);
            break;
        case 9020: s.ActorSeqPlay(kPlayer, 9021); break;
        case 9021:
            s.ActorSeqPlay(kPlayer, 9022);
            s.ObjPreHid(kEntranceDoor);
            s.LocSetAct(90001, 0);
            s.SetAutoCamerasOn(0);
            s.ObjPreSho(kEntranceDoor, 1);
            // Any one of the three is enough. The 5 takes effect at the next 9103, which then
            // hides 95018 and the body page and switches off collider 91002.
            if (Byte(s, AVAR_BYTE_09_RemoteTaken) == 1 || Byte(s, AVAR_BYTE_09_LensView) == 3 ||
                Byte(s, AVAR_BYTE_09_ClipFour) == 1)
                SetByte(s, AVAR_BYTE_09_BackRoom, 5);
            break;
        case 9022:
            s.AccSetOn(90023);
            s.AccSetOn(90034);
            s.BagResObj();
            FocusOn(s);
            break;
        case 9100: s.ActorSeqPlay(kPlayer, 9101); break;
        case 9101: s.ActorSeqPlay(kPlayer, 9102); break;
        case 9102:
            s.AccSetOff(90020);
            s.ObjPreHid(kInnerDoor);
            s.ActorSeqPlay(kPlayer, 9103);
            s.ObjPreSho(kInnerDoor, 0);
            s.AccSetOff(90020);
            break;
        case 9103:
            if (Byte(s, AVAR_BYTE_09_BackRoom) == 5) {
                s.ObjPreHid(95018);
                s.ObjPreHid(kBodyPage);
                s.AccSetOff(91002);
            }
            s.LocSetAct(90201, 0);
            DoorSound(s, 318);
            // Byte 9 becomes 1 when the player enters collider 91002. Until then sound 423 plays
            // on each passage through the inner door.
            if (Byte(s, 9) == 0) {
                s.ActorSetExpression(kPlayer, 2);
                s.SouPla(423, 1);
                s.ActorSetExpression(kPlayer, 1);
            }
            s.ActorSeqPlay(kPlayer, 9104);
            break;
        case 9104:
            // The location is tested again because it was set one sequence earlier. FocusOn stands
            // outside the test, so the keys come back whatever the location is.
            if (s.GetLocAct() == 90201) {
                s.ActorSetExpression(kPlayer, 0);
                s.AccSetOn(90035);
                s.AccSetOn(90020);
                if (Byte(s, AVAR_BYTE_09_LinePlayed) == 0) {
                    s.SouPla(90017, 1);
                    SetByte(s, AVAR_BYTE_09_LinePlayed, 1);
                }
            }
            FocusOn(s);
            break;
        case 9200:
            s.ActorSeqPlay(kPlayer, 9201);
            s.AccSetOff(90020);
            break;
        case 9201: s.ActorSeqPlay(kPlayer, 9202); break;
        case 9202: s.ActorSeqPlay(kPlayer, 9203); break;
        case 9203:
            s.AccSetOn(90035);
            s.AccSetOn(90020);
            FocusOn(s);
            break;
        default: break;
    }
}

// A sequence the watch stops raises no end of its own: the walk goes on from here as the
// sequence's end would have taken it.
void WalkGoesOn(aStoryApi& s, int sequence) {
    // GameActor stores the same value before its own call to PlayerStep, so LastSequence reads
    // alike for a stopped and a finished sequence.
    s.VarSetDwrd(AVAR_DWRD_09_LastSequence, sequence);
    PlayerStep(s, sequence);
}

// The door sound of a walk starts once while the hand frames 80-84 play.
void DoorSoundOnce(aStoryApi& s) {
    // DoorWatch can call this on several frames in a row. The playing test keeps the sound from
    // starting over each time.
    if (!s.SouIsPla(90002)) s.SouPlaImm(90002, 1);
}

// The entry's pause ends with the first frame 2000 ms after it began: a fresh entry (a non-zero
// argument) then gets its view outside the door and the player's place.
void EntryPauseWatch(aStoryApi& s) {
    if (!entryPause.running || GetTickCount() - entryPause.start < 2000) return;
    // Cleared before the argument is tested, so the pause ends once for a reload too. An argument
    // of 0 then leaves cameras and position alone.
    entryPause.running = false;
    if (entryPause.argument == 0) return;
    s.ClearLocationCache();
    s.SetAutoCamerasOff();
    s.SetAutoCameras(".\\data\\cameras\\09_camera.A3D", 0);
    s.LocSetAct(90001, 0);
    s.ObjPreSetPos(kPlayer, 0, 407, 123, -135);
    s.ObjPreSetOri(kPlayer, 0, 36);
}

void DoorWatch(aStoryApi& s, int source, int frame) {
    // The variable is read afresh for each test, so once a block sets it to 0 the blocks below no
    // longer match in the same frame.
    auto walk = [&] { return s.VarGetDwrd(AVAR_DWRD_09_DoorWalk); };
    // Late is open-ended, so a skipped frame 85 does no harm. On walk 90100, frame 82 starts the
    // door sound, and frame 86 stops 9021 and has PlayerStep play 9022.
    const bool hand = source == kPointing, early = frame >= 80 && frame <= 84, late = frame >= 85;
    if (hand && walk() == 90001 && late) {
        DoorSound(s, 316);
        s.ObjPreHid(kEntranceDoor);
        s.ObjPreSho(kEntranceDoor, 0);
        // Unlike the other walks, this one does not stop its sequence, so the chain goes on
        // through the end reported to GameActor.
        s.VarSetDwrd(AVAR_DWRD_09_DoorWalk, 0);
    }
    if (hand && walk() == 90100 && early) DoorSoundOnce(s);
    if (hand && walk() == 90100 && late) {
        s.ActorSeqStop(kPlayer, 9021);
        s.VarSetDwrd(AVAR_DWRD_09_DoorWalk, 0);
        WalkGoesOn(s, 9021);
    }
    if (hand && walk() == 90102 && late) {
        s.AccSetOff(90020);
        DoorSound(s, 316);
        s.ActorSeqStop(kPlayer, 9102);
        // Cleared before the walk goes on, or the next late frame would stop the sequence and run
        // its step again.
        s.VarSetDwrd(AVAR_DWRD_09_DoorWalk, 0);
        WalkGoesOn(s, 9102);
    }
    if (hand && walk() == 90201 && early) DoorSoundOnce(s);
    if (hand && walk() == 90201 && late) {
        s.ActorSeqStop(kPlayer, 9202);
        s.ObjPreSho(kInnerDoor, 1);
        s.LocSetAct(90101, 0);
        s.ObjPreSho(kInnerDoor, 2);
        s.VarSetDwrd(AVAR_DWRD_09_DoorWalk, 0);
        WalkGoesOn(s, 9202);
    }
}

}  // namespace
}  // namespace space09

using namespace space09;

int aGameZone_09::GameSetSpace(int argument) {
    SetColSpaExc(2);
    ActorSetColFlag(kPlayer, 2);
    // The pause is counted on the frames, so that the game goes on drawing and reading input.
    entryPause = {true, GetTickCount(), argument};
    return argument == 0 ? 1 : 0;
}

int aGameZone_09::GameMouseLeftUp(void* object, void* access, void*, aEvent) {
    switch (FirstWord(object)) {
        case kLensView: LensClick(*this, HotSpotParam(access)); break;
        case kBodyPage:
            // The spot goes off only if this click played the film.
            if (HotSpotParam(access) == 5 && PlayFilmOnce(*this)) ObjSetAccOff(kBodyPage, 5, 5);
            BagResObj();
            break;
        case kOpenable: OpenWithBlade(*this); break;
        case kLeaveStrip: LeaveStrip(*this); break;
        case kScreen:
            // Index 0 does nothing but put the item back unless the remote control is in hand.
            // Index 1 leads to 99611 whatever is held.
            if (HotSpotIndex(access) == 0 && BagGetObj() == kRemote) SouPla(219, 1), OpenRemote(*this);
            else if (HotSpotIndex(access) == 1) LocSetAct(99611);
            BagResObj();
            break;
        case kRemoteButtons: RemoteButton(*this, HotSpotParam(access)); break;
        default: BagResObj(); break;
    }
    return 0;
}

int aGameZone_09::GameMouseLeftMove(void* object, void*, void*, aEvent e) {
    if (FirstWord(object) == kLensView) MoveLens(*this, kLensView + VarGetByte(AVAR_BYTE_09_LensView), e.p1, e.p2, 136, 3);
    return 0;
}

int aGameZone_09::GameCollider(aEvent e) {
    if (InsideReportTooSoon(e.p5, lastTick)) return 0;
    const bool enter = e.p5 == kColliderEnter, leave = e.p5 == kColliderLeave;
    switch (e.p2) {
        case 90008: if (enter) LocSetAct(90101, 0); break;
        case 90009: if (enter) LocSetAct(90102, 0); break;
        case 90010:
        case 90011:
            // With 90008 and 91001 off, the player standing here cannot trigger the switch to
            // 90101 or hide the icon. Leaving turns both on again.
            if (enter) LocSetAct(90103, 0), AccSetOff(90008), AccSetOff(91001);
            if (leave) AccSetOn(90008), AccSetOn(91001);
            break;
        case 90015:
        case 90017: if (enter) LocSetAct(90203, 0); break;
        case 90018:
            if (enter) LocSetAct(90101, 0);
            if (leave) ActionIconHide();
            break;
        case 90022:
        case 90505:
        // No enter or leave test here: every report that passes the check at the top makes this
        // call.
        case 90506: EpiUseCal(1, 4); break;
        case 90031:
        case 90032:
            if (enter) {
                LocSetAct(90103, 0);
                SouPla(90009, 1);
                ActionIconShow(6);
                ActorSetExpression(kPlayer, 1);
            }
            if (leave) {
                ActionIconHide();
                ActorSetExpression(kPlayer, 0);
                // The action button at 90032 switches these two off, so leaving has to restore
                // them.
                AccSetOn(90008);
                AccSetOn(91001);
            }
            break;
        case 90034:
            // GameActionButton ignores a press at 90034 or 90035 unless the icon type is 1.
            if (enter) ActionIconShow(1);
            if (leave) ActionIconHide();
            break;
        case 90035:
            if (enter) {
                const int shown = GetLocAct();
                if (shown == 90103 || shown == 90102) LocSetAct(90101, 0);
                ActionIconShow(1);
            }
            if (leave) ActionIconHide();
            break;
        case 91001: if (enter) ActionIconHide(); break;
        case 91002:
            // Setting byte 9 here ends the sound and the change of expression that PlayerStep adds
            // at 9103.
            if (enter) ActionIconShow(3), VarSetByte(9, 1);
            if (leave) ActionIconHide();
            break;
        case 91005:
            if (enter) ActionIconShow(3);
            if (leave) ActionIconHide();
            break;
        default: break;
    }
    return 0;
}

int aGameZone_09::GameActionButton(aEvent e) {
    if (e.p3 != kPlayer) return 0;
    switch (e.p2) {
        case 90031:
        case 90032: {
            const bool second = e.p2 == 90032;
            ActionIconHide();
            if (second) AccSetOff(90008), AccSetOff(91001);
            // Once ScreenDown is set, the inspection does not run again; the press just hides the
            // icon.
            if (VarGetByte(AVAR_BYTE_09_ScreenDown) != 0) break;
            LocSetAct(90103, 0);
            FocusOff(*this);
            ActorSeqPlay(kPlayer, second ? 9001 : 9003);
            AccSetOff(90503);
            AccSetOff(second ? 90031 : 90032);
            AccSetOff(second ? 90032 : 90031);
            break;
        }
        case 90034:
            if (ActionIconType() != 1) break;
            if (GetLocAct() == 90001) {
                // Below progress 8 the entrance stays shut and only sound 217 answers. From 8 on,
                // the walk with sequence 9010 begins.
                if (VarGetByte(AVAR_PROGRESS) < 8) {
                    SouPla(217, 1);
                    ActionIconHide();
                } else {
                    ActionIconHide();
                    AccSetOff(90034);
                    AccSetOff(90023);
                    StartWalk(*this, 9010, 90001);
                }
            }
            if (GetLocAct() == 90102) {
                ActionIconHide();
                AccSetOff(90034);
                AccSetOff(90023);
                StartWalk(*this, 9020, 90100);
            }
            break;
        case 90035: {
            if (ActionIconType() != 1) break;
            ActorStopAnimation(kPlayer);
            ActorReset(kPlayer);
            const int shown = GetLocAct();
            // Location 90101 gives 9100, the way into the back room; 90201 and 90203 give 9200,
            // the way out. Any other location gives 0 and leaves before the focus is taken, so the
            // player keeps the keys.
            const int sequence = shown == 90101 ? 9100 : (shown == 90201 || shown == 90203) ? 9200 : 0;
            if (!sequence) break;
            ActionIconHide();
            FocusOff(*this);
            AccSetOff(90035);
            ActorSeqPlay(kPlayer, sequence);
            // These are walk numbers for DoorWatch. They look like the locations 90102 and 90201
            // but do not refer to them.
            VarSetDwrd(AVAR_DWRD_09_DoorWalk, sequence == 9100 ? 90102 : 90201);
            break;
        }
        case 91002: LookAtBody(*this); break;
        case 91005:
            LocSetAct(99602);
            ObjPreHid(kScreen);
            if (ObjIsTakFroBag() && BagGetObj() == kRemote) OpenRemote(*this);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_09::GameSoundEnd(aEvent) { return 0; }

int aGameZone_09::Game2DAnimation(aEvent e) {
    // The sound comes on the report where p4 is two short of p5, for example 18 against 20.
    if ((e.p1 == 95002 || e.p1 == 95004) && e.p4 == e.p5 - 2) DoorSound(*this, 318);
    return 0;
}

int aGameZone_09::GameActor(aEvent e) {
    if (e.p2 != kPlayer) return 0;
    // The sequence number sits above the low 16 bits: 589889540 / 65536 gives 9001, and the
    // remainder of 4 is dropped.
    const int sequence = e.p3 / 65536;
    VarSetDwrd(AVAR_DWRD_09_LastSequence, sequence);
    PlayerStep(*this, sequence);
    return 0;
}

int aGameZone_09::GameFrameProcess(aEvent) {
    EntryPauseWatch(*this);
    int source = 0, frame = 0;
    if (VarGetByte(AVAR_BYTE_09_Inspect) > 0) {
        ActorGetAnimationState(kPlayer, 3, 1, &source, &frame);
        // Testing for 32 or later allows for skipped frames, and clearing Inspect below keeps it
        // to one run.
        if (VarGetByte(AVAR_BYTE_09_Inspect) == 25 && source == kInspect && frame >= 32) {
            ObjPreSho(kOfficeScreen, 0, 2);
            SouPla(90015, 1);
            VarSetByte(AVAR_BYTE_09_Inspect, 0);
            // From here on the remote's resting spot is 1 instead of 0, the same choice
            // RemoteRestLive makes.
            VarSetByte(AVAR_BYTE_09_ScreenDown, 1);
            ObjSetAccOn(kRemoteButtons, 1, 1);
            ObjSetAccOff(kRemoteButtons, 0, 0);
        }
    }
    if (VarGetDwrd(AVAR_DWRD_09_DoorWalk) > 0) {
        ActorGetAnimationState(kPlayer, 3, 1, &source, &frame);
        DoorWatch(*this, source, frame);
    }
    return 0;
}

int aGameZone_09::GameBag(aEvent e) {
    // Picking the remote opens it only at these two locations. The gun test below is separate and
    // runs wherever the player is.
    if ((LocIsAct(90202) || LocIsAct(99602)) && BagGetObj() == kRemote) {
        SouPla(219, 1);
        OpenRemote(*this);
    }
    if (e.p1 == kGun) {
        if (ActorInPose(kPlayer)) ActorPoseHold(kPlayer);
        else ActorPoseStart(kPlayer);
    }
    return 0;
}
