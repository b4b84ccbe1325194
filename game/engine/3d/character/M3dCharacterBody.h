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
    // and the four channels'); the command queue is not kept.
    bool Save(xStream& stream) const override;
    bool Load(xStream& stream) override;

    M3dMover mover;
    M3dAgent agent;
};

// The body of a character instance, made (for the game object given) when it has none; null
// for a null character.
M3dCharacterBody* M3dBodyOf(M3dCharacter* character, int32_t objectId = 0);
