// Space 10's click rule families, each answering whether its object set holds the object.
#pragma once

#include <initializer_list>

#include "game/script/10/zone10Rules.h"

namespace space10 {

// The close-up pages' objects and the strip that leaves a page (zone10Pages.cpp).
bool PageClick(aStoryApi& s, const aHit& h);
// The strip that leaves a page: where it leads depends on the active page.
void LeavePage(aStoryApi& s);
// The purse's hot spots when its page opens: what is left to do in it.
void PurseSpots(aStoryApi& s);

// The coin pile, the candle box and the slot machine (zone10Slot.cpp): its clicks, its timers
// (answering whether the timer is one of them) and its frame watch on page 109611.
bool SlotClick(aStoryApi& s, const aHit& h);
bool SlotTimer(aStoryApi& s, int timer);
void SlotFrame(aStoryApi& s);

}  // namespace space10

namespace space10 {

// The tombstone puzzle and Joseph's grave (zone10Tomb.cpp), each answering whether the collider,
// timer, sound, sequence or code is one of its own.
bool TombCollider(aStoryApi& s, int collider, int phase);
bool TombAction(aStoryApi& s, int collider);
bool TombTimer(aStoryApi& s, int timer);
bool TombSoundEnd(aStoryApi& s, int sound);
bool TombActor(aStoryApi& s, int actor, int sequence);
bool TombActorUser(aStoryApi& s, int actor, int code);
bool TombClick(aStoryApi& s, const aHit& h);
// The lift watch of location 100504: the fade when the stone is up, then the stone taken.
void TombFrame(aStoryApi& s);

}  // namespace space10

namespace space10 {

// The collider rules of the scenes (zone10Scenes.cpp); `other` is the actor that touched it.
void SceneCollider(aStoryApi& s, int collider, int phase, int other);
// The timers of the doors, the confessional, the ambush and the page openings (zone10Events.cpp).
bool SceneTimer(aStoryApi& s, int timer);
// Leaves the space through the chapter's user call `code`. Timer 1023 stops first: started from
// a place other than its two pages it fires on, and would go on doing so in the next space.
void LeaveSpace(aStoryApi& s, int code);
// The frame watch that cuts a door sequence short while byte 100105 holds `state`: once the
// player's pointing animation reaches `value`; the chain then goes on as at the sequence's end.
void DoorCut(aStoryApi& s, int state, int value, int sequence);
// The door and passage chains of the player and companion 5031's run (zone10Chains.cpp): the
// end of a reporting step of the sequence.
bool ChainActor(aStoryApi& s, int actor, int sequence);

}  // namespace space10

namespace space10 {

// The remarks under the mouse, the lens's among them (zone10Remarks.cpp), the frame animations'
// reports and the end of a line of the mynah's talk.
void Hover(aStoryApi& s, const aHit& h);
void FrameAnimation(aStoryApi& s, int animation, int frame, int last);
void TalkLineEnded(aStoryApi& s, int line);

}  // namespace space10

namespace space10 {

// The steeple scene and the lens (zone10Steeple.cpp): the action at collider 100315 and 100316,
// timer 1014, the end of the fall and of the look, the watches of both, and the lens hover.
bool SteepleAction(aStoryApi& s, int collider);
bool SteepleTimer(aStoryApi& s, int timer);
bool SteepleActorUser(aStoryApi& s, int actor, int code);
void SteepleFrame(aStoryApi& s);
void Lens(aStoryApi& s, const aHit& h);

}  // namespace space10
