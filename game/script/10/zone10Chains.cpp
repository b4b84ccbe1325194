// Space 10's chains of the player's door and passage scenes and of companion 5031's run: the
// end of each move sequence starts the next link, switches the camera location and shows or
// hides the scenery.
#include "game/script/10/zone10Families.h"

namespace space10 {
namespace {

constexpr int kChurchDoor = 100035, kVestryDoor = 100036, kPurseDoor = 100039, kConfessional = 100038;
constexpr int kDoorCut = 100105;  // 2 or 3: the frame watch cuts sequence 10052 or 10062 short

void Play(aStoryApi& s, int sequence) { s.ActorSeqPlay(kPlayer, sequence); }
void FocusOn(aStoryApi& s) { s.ObjPreSetAsyKeyFocOn(kPlayer, 0); }
void DoorSound(aStoryApi& s) { Sound(s, 370 + s.GetRandom(2)); }
// The door sequence goes on when timer 1002 fires.
void WaitForDoor(aStoryApi& s, int sequence, int milliseconds) {
    // One timer and one word serve all the doors here, so a later call replaces the sequence that
    // an earlier one stored. DoorTimer in zone10Events.cpp stops timer 1002 and picks the next
    // step by that word: 10002 leads to sequence 10004, 10003 to location 100201, 10022 to
    // sequence 10023 and 10032 to sequence 10033.
    s.TimSta(1002, milliseconds);
    SetDword(s, kSequence, sequence);
}
void Colliders(aStoryApi& s, bool on, std::initializer_list<int> ids) {
    for (int c : ids) on ? s.AccSetOn(c) : s.AccSetOff(c);
}

// The argument is the sequence that has just ended, and its case starts what follows. True means
// that the number belongs to this chain, even when the case does nothing more, as 10042 does for
// an unlisted collider.
bool PlayerChain(aStoryApi& s, int sequence) {
    switch (sequence) {
        case 10001: Play(s, 10002); break;
        case 10002:
            // Progress 12 is set by GraveItemClick when the grave's item is taken. Below it the
            // chain ends at the door, because no further sequence is started.
            if (Byte(s, kProgress) < 12) {
                Sound(s, 217);  // locked
                FocusOn(s);
                break;
            }
            s.ObjPreSho(kChurchDoor, 0);
            Sound(s, 362);
            // Sequence 10003 starts at once while the 500 ms run beside it; the timer then plays
            // 10004.
            WaitForDoor(s, 10002, 500);
            Play(s, 10003);
            break;
        case 10003:
            s.ObjPreSho(kChurchDoor, 2);
            s.ObjPreSho(kChurchDoor, 3);
            s.ObjPreHid(kChurchDoor, 0);
            WaitForDoor(s, 10003, 400);
            break;
        case 10004: FocusOn(s); break;
        case 10011:
            s.ObjPreHid(kChurchDoor, 0);
            // The three colliders stay off while the player passes through. They come on again
            // only at the end of 10014, so a chain broken off in between would leave them off.
            Colliders(s, false, {100239, 100237, 100238});
            Play(s, 10012);
            break;
        case 10012:
            Go(s, 100005);
            Sound(s, 361);
            s.ObjPreSho(kChurchDoor, 1);
            Play(s, 10013);
            break;
        case 10013: Play(s, 10014); break;
        case 10014:
            Colliders(s, true, {100237, 100238, 100239});
            s.ObjPreHid(kChurchDoor, 1);
            break;
        case 10021:
            Colliders(s, false, {100240, 100241, 100242});
            Play(s, 10022);
            break;
        case 10022:
            DoorSound(s);
            s.ObjPreSho(kVestryDoor, 0);
            WaitForDoor(s, 10022, 400);
            break;
        case 10023:
            Play(s, 10024);
            Go(s, 100401);
            break;
        case 10024:
            Colliders(s, true, {100240, 100241, 100242});
            // Enter changes just the lights for 100401, so the vestry's camera set has to be
            // chosen here.
            Cameras(s, kVestryCameras);
            CamerasOn(s);
            s.ObjPreSetAsyKeyFocOn(kPlayer);
            break;
        case 10031:
            s.ObjPreHid(kVestryDoor, 0);
            Colliders(s, false, {100240, 100241, 100242});
            Play(s, 10032);
            break;
        // The rest of this step is in DoorTimer: after 200 ms it plays the door sound, goes to
        // 100204, shows picture 1 of the door and starts 10033.
        case 10032: WaitForDoor(s, 10032, 200); break;
        case 10033: Play(s, 10034); break;
        case 10034:
            Colliders(s, true, {100240, 100241, 100242});
            SetByte(s, kProgress, 14);
            Cameras(s, kMainCameras);
            s.ObjPreSetAsyKeyFocOn(kPlayer);
            break;
        case 10041: Play(s, 10042); break;
        case 10042:
            // Word 246 gives the same sound as the locked church door and ends the chain, while
            // 901 carries on to the opening in 10043.
            if (Dword(s, kColliderId) == 246) Sound(s, 217);
            else if (Dword(s, kColliderId) == 901) Play(s, 10043);
            break;
        case 10043:
            s.ObjPreSho(kPurseDoor, 0);
            DoorSound(s);
            SetByte(s, 100045, 1);
            s.AccSetOn(100901);
            s.AccSetOff(100246);
            s.AccSetOn(100977);
            Play(s, 10044);
            break;
        case 10044:
            Play(s, 10045);
            s.LocSetAct(109618);
            // LeavePage builds the return location from these two bytes for pages without a branch
            // of their own. Page 109618 has one, which goes to 100205 directly.
            SetByte(s, kBackCamera, 5);
            SetByte(s, kBackScene, 2);
            break;
        case 10051:
            Play(s, 10052);
            // Arms DoorCut for location 100205: once the player's animation reaches 80 there, it
            // stops 10052, clears this byte and calls ChainActor, so case 10052 runs as if the
            // sequence had ended.
            SetByte(s, kDoorCut, 2);
            break;
        case 10052:
            DoorSound(s);
            s.ObjPreSho(kConfessional, 0);
            s.AccSetOff(100978);
            Play(s, 10054);
            break;
        case 10054:
            Go(s, 100701);
            s.ObjPreSho(kConfessional, 2);
            Play(s, 10055);
            s.AccSetOn(100978);
            FocusOn(s);
            break;
        case 10061:
            Play(s, 10062);
            s.ObjPreSho(kPurseDoor, 0);
            SetByte(s, 100045, 1);
            // Value 3 arms the same watch for location 100701, where 10062 is cut at 70.
            SetByte(s, kDoorCut, 3);
            s.AccSetOff(100978);
            s.AccSetOff(100217);
            break;
        case 10062:
            s.ObjPreSho(kConfessional, 4);
            Play(s, 10063);
            s.ObjPreSho(kConfessional, 2);
            DoorSound(s);
            break;
        case 10063:
            Play(s, 10064);
            Go(s, 100205);
            s.ObjPreSho(kConfessional, 1);
            s.ObjPreHid(kConfessional, 0);
            DoorSound(s);
            break;
        case 10064:
            s.AccSetOn(100901);
            s.AccSetOff(100246);
            s.AccSetOn(100978);
            s.AccSetOn(100977);
            FocusOn(s);
            s.AccSetOff(100902);
            break;
        default: return false;
    }
    return true;
}

// Companion 5031 hidden and put away below the scene.
void ParkMuvellina(aStoryApi& s) {
    s.ObjPreHid(kMuvellina);
    s.ObjPreSetPos(kMuvellina, 0, 0, -90, 0);
}

// Two runs end here. After the ambush, 10252 leads to 10200 and then 10201, which parks the
// companion. Sequence 10214 is started by SteepleRun in zone10Entry.cpp and parks the companion
// again.
bool MuvellinaChain(aStoryApi& s, int sequence) {
    switch (sequence) {
        case 10200:
            FocusOn(s);
            Sound(s, 362);
            s.ObjPreSho(kChurchDoor, 2);
            s.ObjPreHid(kChurchDoor, 0);
            s.ObjPreSho(kChurchDoor, 3);
            s.ActorSeqPlay(kMuvellina, 10201);
            Go(s, 100003);
            break;
        case 10201:
            s.ActorSetLookAtOff(kPlayer);
            ParkMuvellina(s);
            break;
        case 10214:
            s.ActorStopAnimation(kMuvellina);
            s.ActorReset(kMuvellina);
            ParkMuvellina(s);
            break;
        case 10252:
            // The end of the ambush run: on into the church, the steeple approach begins.
            s.ActorSeqPlay(kMuvellina, 10200);
            Go(s, 100005);
            // Enter looks for this 2 when the player reaches 100202; it then starts SteepleRun,
            // which moves the byte on to 3.
            SetByte(s, kSteepleApproach, 2);
            s.AccSetOn(100202);
            s.TimSta(1016, 60000 + s.GetRandom(30000));
            break;
        default: return false;
    }
    return true;
}

}  // namespace

// DoorCut calls this too, for a sequence it has just stopped, so a case must not count on the
// sequence having played to its last frame.
bool ChainActor(aStoryApi& s, int actor, int sequence) {
    if (actor == kPlayer) return PlayerChain(s, sequence);
    if (actor == kMuvellina) return MuvellinaChain(s, sequence);
    return false;
}

}  // namespace space10
