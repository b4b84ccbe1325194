// What the motel's event rules share: the short story steps they are written in, the story
// variables several rule families use and the rule families' entry points.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/script/01/aGameZoneRules_01.h"  // the hit of a pointer callback and the film clip
#include "game/script/03/aGameZone_03.h"

namespace space03 {

using space01::aHit;
using space01::Clip;
using space01::Held;
using space01::ReadHit;
using space01::Topics;

// Story variables of the motel that several rule families use.
inline constexpr int kSceneCode = 30001;   // the animation code the per-frame rules watch (double word)
inline constexpr int kReturnView = 30004;  // the view a page returns to, minus 30000
inline constexpr int kDelayedCode = 30006; // what timer 308 does when it fires
inline constexpr int kSniper = 30011;      // 1 armed, 10 safe
inline constexpr int kSpotlightsRun = 30016;
inline constexpr int kSceneVersion = 30023;  // which look of scene 13 is shown (0 or 1)
inline constexpr int kSecondLook = 30073;    // 1 once the second look of scene 13 is on
inline constexpr int kDoorCode = 30105;      // the door handle under way (word)
inline constexpr int kProgress = 2;          // the global story progress

// Timers.
inline constexpr int kDelayTimer = 308;
inline constexpr int kDoorTimer = 309;
inline constexpr int kBackStrip = 35009;

// The steps of the rules.
using zonerules::Byte;
using zonerules::SetByte;
inline void SetCode(aStoryApi& s, int code) { s.VarSetDwrd(kSceneCode, code); }
using zonerules::Sound;
// One of the two sounds id and id + 1.
inline void SoundOfTwo(aStoryApi& s, int id) { s.SouPla(id + s.GetRandom(2), 1); }
// One of the gun shots of the global space, at once. The global space has four (309 to 312), so
// the pick is among those four: a fifth would name a sound that does not exist.
inline void GunShot(aStoryApi& s) { s.SouPlaImm(309 + s.GetRandom(4), 1); }
using zonerules::SpotOn;
using zonerules::SpotOff;
inline void Place(aStoryApi& s, int actor, float x, float y, float z, float heading) {
    s.ObjPreSetPos(actor, 0, x, y, z);
    s.ObjPreSetOri(actor, 0, heading);
}
// The view a page is opened from, kept for its way back.
inline void KeepReturnView(aStoryApi& s) { SetByte(s, kReturnView, s.GetLocAct() - 30000); }
// Topics once: when the flag is 0 it is set and the topics are added.
void TopicsOnce(aStoryApi& s, int flag, std::initializer_list<int> choices);
// The screen to black (or white) and back around a change, each fade waiting.
void FadeOut(float seconds, int level = 0);
void FadeIn(float seconds, int level = 0);

// Rule families.
// The door passages: the end of a door sequence of the player, and the handle timer.
bool DoorActor(aStoryApi& s, int sequence);
void DoorTimer(aStoryApi& s);
// Timer 308's delayed actions.
void DelayedAction(aStoryApi& s);
// The click rules (zone03Clicks.cpp) and the back strip of the pages (zone03BackStrip.cpp).
void ClickRules(aStoryApi& s, const aHit& h);
void BackStrip(aStoryApi& s, int page);
// The puzzles of scene 12 (zone03Puzzles.cpp): a held colour piece goes back to its shelf on a
// click elsewhere on its page; the clicks of the two puzzles (false for another object); what
// the back strip does to them; the held piece following the pointer.
void ReturnHeldPiece(aStoryApi& s, const aHit& h);
bool PuzzleClick(aStoryApi& s, const aHit& h);
void SlotPageTidyUp(aStoryApi& s);
void CardStandReset(aStoryApi& s);
void HeldPieceFollows(aStoryApi& s, int x, int y);

// Script words of the area rules (fixed start values when the program starts, not saved): the
// time of the last inside report handled, the look area whose marker was just reported, and
// whether the player stands on the lift or in the talk spot.
struct aAreaWords {
    unsigned insideStamp = 0;
    bool insideSeen = false;
    int lookedAt = 0;
    bool onLift = false;
    bool talking = false;
};
extern aAreaWords gAreaWords;
// The millisecond clock of the inside reports' rate limit (a monotonic one unless replaced).
extern unsigned (*gAreaClock)();

// Script word: the position of the wheel or dial being dragged (one drag at a time; fixed start
// value when the program starts, not saved).
extern int gDragPosition;

}  // namespace space03
