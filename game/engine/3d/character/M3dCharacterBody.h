// What the character layer attaches to a character instance: its mover and its command agent,
// stepped with the character's own update.
#pragma once

#include "game/engine/3d/character/M3dAgent.h"
#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/3d/model/M3dModel.h"

class M3dCharacterBody : public M3dCharacterDriver {
public:
    explicit M3dCharacterBody(int32_t objectId);
    void Step(M3dCharacter& character, float seconds) override;
    // The mover's kind, place, heading, blend layers and its five animation players (the move's
    // and the four channels'), then the move in progress and the command queue, so that a
    // scripted walk or turn saved half-way goes on after a load. A record written before the
    // last two were kept ends after the players: it loads with the mover standing and the
    // queue empty.
    bool Save(xStream& stream) const override;
    bool Load(xStream& stream) override;
    static constexpr int32_t kRunningStateVersion = 1;

    M3dMover mover;
    M3dAgent agent;
};

// The body of a character instance, made (for the game object given) when it has none; null
// for a null character.
M3dCharacterBody* M3dBodyOf(M3dCharacter* character, int32_t objectId = 0);
