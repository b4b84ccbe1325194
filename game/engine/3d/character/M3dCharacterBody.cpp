#include "game/engine/3d/character/M3dCharacterBody.h"

M3dCharacterBody::M3dCharacterBody(int32_t objectId) {
    mover.Create(objectId);
    agent.mover = &mover;
    agent.objectId = objectId;
}

void M3dCharacterBody::Step(M3dCharacter& character, float seconds) { agent.Step(seconds, &character); }

M3dCharacterBody* M3dBodyOf(M3dCharacter* c, int32_t objectId) {
    if (!c) return nullptr;
    if (auto* body = dynamic_cast<M3dCharacterBody*>(c->driver)) return body;
    delete c->driver;
    auto* body = new M3dCharacterBody(objectId);
    float at[4];
    c->GetPosition(at);
    body->mover.SetPosition(at[0], at[1], at[2]);
    body->mover.SetHeading(c->GetYaw());
    c->driver = body;
    return body;
}
