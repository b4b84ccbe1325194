/*
 * Ties a mover and a command agent to one character and saves and restores both. The agent drives
 * the mover through a pointer set at construction, and each step goes through the agent. Loading
 * must follow the order of saving: placement and blend layers, animation players, then the running
 * move and the queue.
 */
#include "game/engine/3d/character/M3dCharacterBody.h"

#include <cmath>

#include "game/engine/3d/xStream.h"

M3dCharacterBody::M3dCharacterBody(int32_t objectId) {
    mover.Create(objectId);
    // A plain pointer to the sibling member, valid only while this body stays at its address.
    agent.mover = &mover;
    agent.objectId = objectId;
}

void M3dCharacterBody::Step(M3dCharacter& character, float seconds) { agent.Step(seconds, &character); }

bool M3dCharacterBody::Save(xStream& s) const {
    const M3dMover& m = mover;
    bool ok = s.WriteI32(m.kind) && s.WriteFloats(m.position, 3) && s.WriteF32(m.heading) &&
              s.WriteFloats(m.layerWeights, M3dMover::kChannels);
    for (int i = 0; i < M3dMover::kChannels && ok; ++i) ok = s.WriteU8(m.layerOn[i]);
    ok = ok && m.movePlayer.Write(s);
    for (int i = 0; i < M3dMover::kChannels && ok; ++i) ok = m.channels[i].Write(s);
    return ok && s.WriteI32(kRunningStateVersion) && m.WriteMove(s) && agent.Write(s);
}

bool M3dCharacterBody::Load(xStream& s) {
    int32_t kind = 0;
    float at[3], heading = 0, weights[M3dMover::kChannels];
    uint8_t on[M3dMover::kChannels];
    if (!s.ReadI32(kind) || !s.ReadFloats(at, 3) || !s.ReadF32(heading) || !s.ReadFloats(weights, M3dMover::kChannels))
        return false;
    for (uint8_t& b : on)
        if (!s.ReadU8(b)) return false;
    // Index 0 is the move's player and the channels follow from 1, matching the order in which
    // Save writes them.
    M3dAnimationPlayer players[M3dMover::kChannels + 1];
    for (M3dAnimationPlayer& p : players)
        if (!p.Read(s)) return false;
    for (float v : {at[0], at[1], at[2], heading})
        if (!std::isfinite(v)) return false;
    // The running move and the queue follow in records that keep them; an older record ends here
    // (nothing more to read), and its character stands with nothing queued.
    int32_t version = 0;
    const bool running = s.ReadI32(version);
    if (running) {
        // The mover's move has to be read before the queue, so a copy is taken to undo it if the
        // queue fails.
        xMemoryStream before;  // the move as it was, put back when the queue after it is damaged
        if (version != kRunningStateVersion || !mover.WriteMove(before) || !mover.ReadMove(s)) return false;
        if (!agent.Read(s)) {
            mover.ReadMove(before);
            return false;
        }
    } else {
        mover.request = M3dMover::Request{};
        mover.state = kMoverIdle;
        mover.moveSource = 0;
        agent.queue.clear();
        agent.pending = agent.busy = 0;
    }
    // Placement, layers and players are applied last, once no read can fail any more.
    mover.kind = kind;
    mover.SetPosition(at[0], at[1], at[2]);
    mover.SetHeading(heading);
    for (int i = 0; i < M3dMover::kChannels; ++i) {
        // A weight that is not finite becomes 1 instead of failing the load, unlike the position
        // and heading.
        mover.layerWeights[i] = std::isfinite(weights[i]) ? weights[i] : 1.0f;
        mover.layerOn[i] = on[i];
        mover.channels[i] = players[i + 1];
    }
    mover.movePlayer = players[0];
    return true;
}

M3dCharacterBody* M3dBodyOf(M3dCharacter* c, int32_t objectId) {
    if (!c) return nullptr;
    if (auto* body = dynamic_cast<M3dCharacterBody*>(c->driver)) return body;
    // A driver of another class is deleted and replaced, so pointers to it end here; deleting null
    // does nothing. An existing body is returned above with its own object id, and the one passed
    // in is ignored.
    delete c->driver;
    auto* body = new M3dCharacterBody(objectId);
    float at[4];
    c->GetPosition(at);
    body->mover.SetPosition(at[0], at[1], at[2]);
    body->mover.SetHeading(c->GetYaw());
    c->driver = body;
    return body;
}
