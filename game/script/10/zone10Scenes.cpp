// Space 10's collider rules of its scenes: most switch the camera location as the player walks
// from one part of the church, the churchyard, the graveyard, the steeple or the vestry to
// another, and turn the automatic camera choice off or on; a few start scenes (the exits of the
// space, the ambush in the graveyard, the steeple dialogue) or show the action icon.
#include <initializer_list>

#include "game/script/10/zone10Families.h"
#include "game/script/aGameDef.h"

namespace space10 {
namespace {

constexpr int kIconOpen = 1, kIconLook = 3, kIconAct = 6;

// What a collider rule reads of the event and of the player.
struct aContact {
    // The collider that fired, the event's phase and the event's other party. Only the rule of
    // collider 100316 reads the last one.
    int collider, phase, other;
    // The player's position, read once before the rules run. It stays the player's even when the
    // other party is somebody else.
    float x, y, z;
};

// Reads the active location at the moment of the call, so a test made after a Go in the same rule
// may give a different answer from one made before it.
bool ActiveIn(aStoryApi& s, std::initializer_list<int> locations) {
    const int active = s.GetLocAct();
    for (int l : locations)
        if (l == active) return true;
    return false;
}
// True for states 1 to 9. State 0, which Ambush ends by writing 1, and state 10, which the rule of
// collider 100301 tests, both count as not approaching.
bool Approaching(aStoryApi& s) {
    const int state = Byte(s, kSteepleApproach);
    return state >= 1 && state <= 9;
}
// Goes to the location with the automatic cameras off.
void GoFixed(aStoryApi& s, int location) {
    Go(s, location);
    CamerasOff(s);
}

// Leaving the graveyard entry for the first time with the grave's find in the bag: shots, and
// companion 5031 runs off towards the church.
void Ambush(aStoryApi& s) {
    Go(s, 100101);
    for (int shot = 0; shot < 3; ++shot) Sound(s, 309 + s.GetRandom(4));
    s.ActorStopAnimation(kMuvellina);
    s.ActorReset(kMuvellina);
    s.ActorAddDefaultMove(kMuvellina);
    s.ObjPreSetPos(kMuvellina, 0, 1015.4f, 150.2f, 152.3f);
    s.ObjPreSetOri(kMuvellina, 0, 175);
    s.ActorAddDefaultMove(kMuvellina, 0x310000bf, 53);
    s.ObjPreSho(kMuvellina, 0);
    s.ObjPreSet3DSha(kMuvellina, 0, 16);
    s.ActorSetSmoothMovement(kMuvellina);
    s.ActorSeqPlay(kMuvellina, 10252);
    s.TimSta(1012, 1000);
    // The caller runs the ambush only in state 0, so this write keeps it from starting again while
    // the state stays above 0. It also makes Approaching true for colliders 100112 and 100113.
    SetByte(s, kSteepleApproach, 1);
    Remember(s);
    for (int c : {100239, 100237, 100238, 100316}) s.AccSetOff(c);
}

// At the church door after the steeple scene: the mynah bird beside the player, and its talk.
void SteepleDialogue(aStoryApi& s, const aContact& c) {
    Remember(s);
    CamerasOff(s);
    Go(s, 100005);
    const int progress = Byte(s, kProgress);
    // The location and camera change above happens on each entry. The talk itself needs progress
    // 13 to 19 and byte 100075 at exactly 5.
    if (progress < 13 || progress > 19 || Byte(s, 100075) != 5) return;
    // Moving the byte from 5 to 6 makes the test above fail on the next entry, so the talk does
    // not start twice.
    SetByte(s, 100075, 6);
    s.AccSetOff(100975);
    s.ObjPreSetAsyKeyFocOff(kPlayer, 0);
    s.ActorSetLookAtOff(kPlayer);
    // The bird is placed relative to the player: with the player at x 1000 and z 50 it stands at x
    // 995 and z 54, at the same height.
    s.ObjPreSetPos(kMynah, 0, c.x - 5, c.y, c.z + 4);
    s.ActorSetLookAtChar(kPlayer, 0x3200000a);
    s.ActorSetLookAtChar(kMynah, 0x32000001);
    s.ObjPreSho(kMynah, 0);
    s.ObjPreSet3DAni(kMynah, 0, 0x310000cd, 1.0f);
    s.SedSta(105000);
}

// Scenes 0 and 1: the churchyard with the space's two exits, and the graveyard.
bool ChurchyardAndGraveyard(aStoryApi& s, const aContact& c) {
    // Both flags are false in the inside phase, so a rule that tests only these two does nothing
    // then.
    const bool enter = c.phase == kColliderEnter, leave = c.phase == kColliderLeave;
    // Collider and location numbers overlap but are separate sets: collider 100103, for instance,
    // leads to location 100102. The cases are colliders, while Go and ActiveIn take locations.
    switch (c.collider) {
        case 100012: case 100013:
            Remember(s);
            // Neither exit looks at the phase. Collider 100012 leaves with 4 and collider 100013
            // with 41.
            LeaveSpace(s, c.collider == 100012 ? 4 : 41);
            break;
        case 100011:
            if (!enter) break;
            Remember(s);
            // The else matters: with two separate tests, a player coming from 100003 would be
            // moved to 100006 and then at once on to 100101.
            if (ActiveIn(s, {100003, 100004})) GoFixed(s, 100006);
            else if (ActiveIn(s, {100006})) GoFixed(s, 100101);
            break;
        case 100016: case 100021: case 100022: case 100018: case 100023: {
            // Colliders 100016, 100021 and 100022 share location 100001. Leaving any of the five
            // gives the choice back to the automatic cameras without setting a location.
            const int to = c.collider == 100018 ? 100002 : c.collider == 100023 ? 100007 : 100001;
            if (enter) GoFixed(s, to);
            else if (leave) CamerasOn(s);
            break;
        }
        case 100015:
            if (enter) {
                // Collider 100014 swaps locations 100001 and 100008 on entry, which would undo the
                // view chosen here, so it is off until the player leaves this one.
                s.AccSetOff(100014);
                GoFixed(s, 100001);
            } else if (leave) {
                CamerasOn(s);
                s.AccSetOn(100014);
            }
            break;
        case 100017:
            if (enter) {
                GoFixed(s, 100003);
            } else if (leave) {
                CamerasOn(s);
                Go(s, 100007);
            }
            break;
        case 100014:
            // Each entry swaps 100001 and 100008. From any other location an entry changes
            // nothing, but leaving still turns the automatic cameras on.
            if (enter && ActiveIn(s, {100001})) GoFixed(s, 100008);
            else if (enter && ActiveIn(s, {100008})) GoFixed(s, 100001);
            else if (leave) CamerasOn(s);
            break;
        case 100101:
            if (!leave) break;
            if (Byte(s, kTombPuzzle) == 0) Go(s, 100101);
            // All four conditions must hold: item 5154 in the bag, the approach not begun, byte
            // 100053 at 1 and the tomb puzzle at 0.
            if (s.BagIsIn(5154) && Byte(s, kSteepleApproach) == 0 && Byte(s, 100053) == 1 && Byte(s, kTombPuzzle) == 0)
                Ambush(s);
            break;
        case 100102: case 100111: case 100103: case 100104: case 100105: case 100107:
            if (enter) {
                // Pairs of collider and target location. Each collider has one row, so the loop
                // below acts once although it does not stop at the match.
                static constexpr int kTo[][2] = {{100102, 100101}, {100111, 100101}, {100103, 100102},
                                                 {100104, 100103}, {100105, 100105}, {100107, 100102}};
                for (const auto& t : kTo)
                    if (t[0] == c.collider) {
                        Remember(s);
                        Go(s, t[1]);
                        // Colliders 100103 and 100104 change the location but leave the automatic
                        // camera setting as it was.
                        if (c.collider != 100103 && c.collider != 100104) CamerasOff(s);
                    }
            } else if (leave && c.collider == 100105 && !ActiveIn(s, {100504})) {
                // Of the six colliders only 100105 reacts to leaving, and not while location
                // 100504 is active.
                GoFixed(s, 100004);
            }
            break;
        case 100109: case 100110:
            if (enter && Byte(s, kTombPuzzle) != 2) {
                Remember(s);
                GoFixed(s, 100004);
            }
            break;
        case 100112:
            if (enter) {
                SteepleDialogue(s, c);
            } else if (leave && Approaching(s)) {
                // During the approach only a player leaving through this strip goes on to 100201:
                // x 1025 with z 20 passes, z 40 does not. A failed test changes nothing, because
                // the branch that restores the churchyard cameras is for the other states.
                if (ActiveIn(s, {100005, 100003}) && c.x >= 1020 && c.z >= 16 && c.z <= 32) {
                    Go(s, 100201);
                    Cameras(s, kMainCameras);
                    s.ActorSetLookAtOff(kPlayer);
                }
            } else if (leave) {
                Cameras(s, kChurchyardCameras);
                CamerasOn(s);
            }
            break;
        case 100113:
            if (enter) {
                Remember(s);
                GoFixed(s, 100006);
                if (Approaching(s)) {
                    s.ActorSetLookAtOff(kPlayer);
                    s.ActorAddLookAt(kPlayer, 1018, 150, 28);
                }
            } else if (leave && Byte(s, kSteepleApproach) == 0) {
                // Once the approach has begun, leaving no longer restores the automatic cameras,
                // so the fixed view stays.
                CamerasOn(s);
            }
            break;
        default: return false;
    }
    return true;
}

// The passage spots by the doors: the open icon.
void OpenIcon(aStoryApi& s, bool remember) {
    if (remember) Remember(s);
    ActionIconShow(kIconOpen);
}

// Scenes 2 to 5: the church, the steeple, the vestry and the graveyard's second view, and the
// action spots of the doors and the purse.
bool ChurchAndSteeple(aStoryApi& s, const aContact& c) {
    const bool enter = c.phase == kColliderEnter, leave = c.phase == kColliderLeave;
    const float x = c.x, z = c.z;
    switch (c.collider) {
        // On leaving, x tells which side the player took: below 1022 leads to 100005, above 1060
        // to 100202, and from 1022 to 1060 location 100201 stays.
        case 100202:
            if (enter) {
                Remember(s);
                Cameras(s, kMainCameras);
                Go(s, 100201);
            } else if (leave && ActiveIn(s, {100201})) {
                if (x < 1022) Go(s, 100005);
                else if (x > 1060) GoFixed(s, 100202);
            }
            break;
        // Leaving from 100201 with x up to 1082 gives 100202, even where the second test would fit
        // as well. At x 1090, z 10 gives 100205, z 35 gives 100202, and z 25 meets no test, so the
        // location stays.
        case 100203:
            if (enter) {
                Cameras(s, kMainCameras);
                CamerasOn(s);
                Remember(s);
                if (ActiveIn(s, {100202})) {
                    CamerasOff(s);
                    Go(s, 100201);
                }
            } else if (leave && ActiveIn(s, {100201})) {
                // The first test that holds decides.
                if (x <= 1082) Go(s, 100202);
                else if (x >= 1074 && x <= 1114 && z <= 20) Go(s, 100205);
                else if ((x >= 1082 && x <= 1110 && z >= 30) || x >= 1110) Go(s, 100202);
            }
            break;
        case 100236:
            if (enter) {
                Cameras(s, kMainCameras);
                CamerasOn(s);
                Remember(s);
                if (ActiveIn(s, {100201, 100205})) GoFixed(s, 100202);
            } else if (leave && ActiveIn(s, {100202})) {
                // The whole chain of comparisons is the condition: x 1100 with z 15 gives 100205,
                // while z 19 sets 100202, the location already active.
                Go(s, x >= 1082 && x <= 1110 && z <= 18 ? 100205 : 100202);
            }
            break;
        case 100217:
            if (!enter) break;
            Remember(s);
            Cameras(s, kMainCameras);
            // Clearing the byte with the hiding makes this run once for each time the byte is set
            // to 1.
            if (Byte(s, 100045) == 1) {
                s.ObjPreHid(100039);
                SetByte(s, 100045, 0);
            }
            if (ActiveIn(s, {100201, 100205})) GoFixed(s, 100202);
            break;
        case 100235:
            if (enter) {
                Remember(s);
                if (ActiveIn(s, {100202, 100205, 100203})) Go(s, 100202);
            } else if (leave) {
                Cameras(s, kMainCameras);
                CamerasOn(s);
                // Comes after the main file is set, so that in approach state 3 the steeple file
                // is the last one chosen.
                if (Byte(s, kSteepleApproach) == 3) Cameras(s, kSteepleCameras);
            }
            break;
        case 100211:
            if (enter) {
                Remember(s);
                Cameras(s, kMainCameras);
                if (ActiveIn(s, {100203, 100204, 100202})) GoFixed(s, 100207);
            } else if (leave && !ActiveIn(s, {100305})) {
                // Skipped while 100305 is active, because the rule of collider 100301 pairs that
                // location with the steeple cameras, and this would replace them with the main
                // ones.
                Cameras(s, kMainCameras);
                CamerasOn(s);
            }
            break;
        case 100208:
            if (!enter) break;
            Remember(s);
            Cameras(s, kMainCameras);
            // Any other location, 100204 included, turns the automatic cameras on instead.
            if (ActiveIn(s, {100202, 100203})) GoFixed(s, 100204);
            else CamerasOn(s);
            break;
        case 100209:
            if (enter) {
                Remember(s);
                Cameras(s, kMainCameras);
                // From 100202 the switch needs x up to 1114, the same limit beyond which leaving
                // returns to 100202.
                if (ActiveIn(s, {100201}) || (ActiveIn(s, {100202}) && x <= 1114)) {
                    GoFixed(s, 100205);
                    s.AccSetOn(100977);
                    s.AccSetOn(100978);
                }
            } else if (leave && ActiveIn(s, {100205})) {
                // Between the two limits, at x 1090 for example, the player stays in 100205.
                if (x > 1114) GoFixed(s, 100202);
                else if (x <= 1074 && z >= 19) GoFixed(s, 100201);
            }
            break;
        case 100207:
            if (!enter) break;
            Remember(s);
            Cameras(s, kMainCameras);
            if (ActiveIn(s, {100202, 100204, 100207})) GoFixed(s, 100203);
            break;
        case 100213:
            if (enter) {
                Remember(s);
                Cameras(s, kMainCameras);
                if (ActiveIn(s, {100201})) GoFixed(s, 100209);
            } else if (leave && ActiveIn(s, {100209})) {
                // Only the location goes back. The automatic cameras, turned off on the way in,
                // stay off.
                Go(s, 100201);
            }
            break;
        case 100237: case 100239: case 100240: case 100245: case 100242: case 100243: case 100244: case 100246:
            // Leaving 100244 matches neither branch, so its icon is not hidden here. Its entry
            // starts timer 1007 and switches the collider off.
            if (leave && c.collider != 100244) {
                ActionIconHide();
            } else if (enter) {
                if (c.collider == 100244) {
                    s.TimSta(1007, 500);
                    s.AccSetOff(100244);
                }
                // Colliders 100243 and 100244 keep the last location recorded earlier. For the
                // others this must run before the Go below, so that the location being left is
                // recorded.
                OpenIcon(s, c.collider != 100243 && c.collider != 100244);
                if (c.collider == 100242) Go(s, 100401);
                // The collider number less 100000. This one also leaves the camera setting alone.
                if (c.collider == 100246) SetDword(s, kColliderId, 246);
                else CamerasOff(s);
            }
            break;
        case 100247:
            if (!enter) break;
            if (Byte(s, 100104) == 0) {
                s.AccSetOff(100202);
                SetByte(s, 100104, 1);
            }
            if (Byte(s, 100104) == 1) {
                s.AccSetOn(100202);
                SetByte(s, 100104, 0);
            }
            break;
        case 100248:
            if (enter) GoFixed(s, 100201);
            break;
        case 100301:
            if (!enter) break;
            Remember(s);
            if (ActiveIn(s, {100207, 100202})) {
                Go(s, 100305);
                Cameras(s, kSteepleCameras);
            }
            // In approach state 10 only location 100301 passes this test. In the other states any
            // location leads to 100305, but the steeple cameras are set only when coming from
            // 100207 or 100202.
            if (ActiveIn(s, {100301}) || Byte(s, kSteepleApproach) != 10) Go(s, 100305);
            break;
        case 100312:
            if (!enter) break;
            Remember(s);
            if (ActiveIn(s, {100305, 100301})) {
                Go(s, 100302);
            } else {
                Cameras(s, kSteepleCameras);
                CamerasOn(s);
            }
            break;
        case 100313:
            // The rule does not write the scene byte, so the sound and the animation repeat on
            // each entry while it is 0. With another value an entry does nothing, but being inside
            // or leaving still sets the steeple cameras.
            if (enter && Byte(s, kSteepleScene) == 0) {
                Cameras(s, kSteepleCameras);
                CamerasOn(s);
                Go(s, 100303);
                Sound(s, 309 + s.GetRandom(4));
                s.ActorPlayAnimation(kPlayer, 0x3100007f, 1, 1.0f, 0, 0, 0, 0, 0);
            } else if (leave || c.phase == kColliderInside) {
                Cameras(s, kSteepleCameras);
                CamerasOn(s);
            }
            break;
        case 100315: case 100316:
            if (enter) {
                Remember(s);
                if (c.collider == 100315) ActionIconShow(kIconAct);
                else if (c.other == kPlayer) ActionIconShow(kIconLook);
            } else if (leave) {
                ActionIconHide();
            }
            break;
        case 100401:
            if (!enter) break;
            Remember(s);
            // Each entry moves one step along 100402, 100403, 100401.
            if (ActiveIn(s, {100403})) Go(s, 100401);
            else if (ActiveIn(s, {100402})) Go(s, 100403);
            break;
        case 100402:
            if (!enter) break;
            Remember(s);
            CamerasOff(s);
            if (!ActiveIn(s, {100403})) Go(s, 100401);
            break;
        case 100409:
            if (enter) CamerasOn(s);
            break;
        case 100410:
            if (enter) {
                Remember(s);
                // When 100402 is already active, the automatic camera setting is left alone too.
                if (!ActiveIn(s, {100402})) GoFixed(s, 100402);
            } else if (leave) {
                CamerasOn(s);
            }
            break;
        case 100901:
            if (enter) {
                Remember(s);
                ActionIconShow(kIconLook);
                CamerasOff(s);
                // The place a page's strip returns to is stored on entry, together with the
                // collider as 901, its number less 100000.
                SetByte(s, kBackCamera, 5);
                SetByte(s, kBackScene, 2);
                SetDword(s, kColliderId, 901);
            } else if (leave) {
                ActionIconHide();
            }
            break;
        case 100902:
            if (enter) {
                // Unlike most spots with an icon, this one does not record the last location.
                ActionIconShow(kIconOpen);
                if (!ActiveIn(s, {100205})) Go(s, 100205);
                CamerasOff(s);
            } else if (leave) {
                ActionIconHide();
            }
            break;
        // The result says whether the collider has a rule here, not whether the rule changed
        // anything.
        default: return false;
    }
    return true;
}

}  // namespace

// The churchyard rules are asked first and the church rules only if those do not know the
// collider, so a number given a case in both would never reach the second. A collider known to
// neither is ignored.
void SceneCollider(aStoryApi& s, int collider, int phase, int other) {
    const aVarVec4 p = s.ActorGetPosition(kPlayer);
    s.ActorGetOri(kPlayer);
    const aContact c{collider, phase, other, p.x, p.y, p.z};
    (void)(ChurchyardAndGraveyard(s, c) || ChurchAndSteeple(s, c));
}

}  // namespace space10
