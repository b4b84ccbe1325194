// The actor handler: named action sequences of the story's characters (actors). A sequence is
// found by the pair (actor's object id, sequence id) and holds its actions in the order they
// were added: walk or run to a point, wait, turn towards a point, turn by an angle, play an
// animation, walk backwards. Playing a sequence queues its actions on the actor's own command
// queue through the story interface's actor operations and starts the actor; actions marked
// for it make the actor raise an actor event (cause 15) when it reaches them, with the event
// word (sequence << 16) + (action index << 8) + kind.
//
// Sequences are tagged with the zone whose set-up made them; that zone's tear-down deletes
// them. The handler is not saved with the game. Main thread only.
#pragma once

#include <cstdint>

#include "game/engine/base/aDynArray.h"

// Action kinds.
inline constexpr int32_t kActorActionNone = 0;
inline constexpr int32_t kActorActionWalk = 1;
inline constexpr int32_t kActorActionRun = 2;
inline constexpr int32_t kActorActionWait = 3;
inline constexpr int32_t kActorActionTurnTo = 4;
inline constexpr int32_t kActorActionTurn = 5;
inline constexpr int32_t kActorActionAnimation = 6;
inline constexpr int32_t kActorActionWalkBack = 8;

// The event flag value that makes reaching an action raise the actor event.
inline constexpr int32_t kActorActionEventFlag = 2;
// The cause of the actor event.
inline constexpr int kCauseActorSequence = 15;
// The backwards walk's animation when the script names none.
inline constexpr int32_t kDefaultWalkBackSource = 0x31000006;

// One action: ten 32-bit words. Floats (the point, the angle) are kept as their bit patterns.
//   0 kind, 1 event flag, 2..4 point x, y, z (kinds 1, 2, 4), 5 wait time (kind 3),
//   6 turn angle (kind 5), 7 animation channel (kind 6) or value (kind 8),
//   8 animation source (kinds 6, 8), 9 repeat flag (kind 6).
struct aActorAction {
    static constexpr int kWords = 10;
    int32_t words[kWords] = {};
};

// The event word of the action at index in sequence.
constexpr int32_t aActorEventWord(int32_t sequence, int32_t index, int32_t kind) {
    return int32_t(uint32_t(sequence) << 16) + int32_t(uint32_t(index) << 8) + kind;
}

class aActorItem {
public:
    ~aActorItem();
    // Creates the empty action list; 0 when it cannot.
    int Init(int32_t actor, int32_t sequence, int32_t zone);
    // Appends an action with these words; 1, or 0 without a list.
    int AddAction(const int32_t (&words)[aActorAction::kWords]);
    // Queues every action on the actor (an unknown kind is reported and queues only its
    // event) and starts it. 1, or 0 without a list.
    int Play();
    // Empties the actor's queue, queues the stop of every animation channel that the
    // sequence's animations name and lets the actor go. 1, or 0 without a list.
    int Stop();

    int32_t actorId = 0;
    int32_t sequenceId = 0;
    aDynArray<aActorAction>* actions = nullptr;  // owned, in the order added
    int32_t zone = 0;
};

class aActorHandler {
public:
    ~aActorHandler();
    int Init();
    // Creates an empty sequence tagged with the current zone; 0 when the pair exists.
    int AddItem(int32_t actor, int32_t sequence);
    aActorItem* GetItem(int32_t actor, int32_t sequence) const;
    // Deletes every sequence of the zone with its actions; 1.
    int RemoveZoneItems(int32_t zone);
    int GetCount() const { return items ? items->GetTop() : 0; }

    aDynArray<aActorItem>* items = nullptr;  // owned, in creation order
};
