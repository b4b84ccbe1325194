// The character visual's actor operations, one for each actor operation of the story: the
// queued actions go to the character's command agent, the animation and control options to its
// mover. Every one loads the character first and does nothing without one; the queued actions
// and the default-move settings also do nothing while the visual is hidden.
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/control/aActorHandler.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

namespace {

constexpr int32_t kIdleSource = 0x31000006;

M3dAnimationRecord AnimationRecord(int looped) {
    M3dAnimationRecord r;
    r.item[0] = looped ? -1 : 1;  // for ever, or once
    r.item[1] = looped ? 0 : 1;   // a single play holds the queue until it ends
    return r;
}

bool ValidChannel(int channel) { return channel >= 0 && channel < M3dMover::kChannels; }

}  // namespace

M3dCharacterBody* aVisualObjectBejba::ActionBody(bool needsShown) {
    if ((needsShown && !shown) || !Load3D()) return nullptr;
    return body;
}

// ---- queued actions

void aVisualObjectBejba::AddRun(float x, float y, float z) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.AddRun(x, y, z, 0);
}

void aVisualObjectBejba::AddWalk(float x, float y, float z) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.AddWalk(x, y, z, 0);
}

void aVisualObjectBejba::AddWait(int milliseconds) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.AddWait(1, float(milliseconds) / 1000.0f, 0, 0, 0);
}

void aVisualObjectBejba::AddTurnTo(float x, float y, float z) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.AddTurnTo(x, y, z);
}

void aVisualObjectBejba::AddTurn(float degrees) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.AddTurn(degrees);
}

void aVisualObjectBejba::Go() {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.go = 1;
}

void aVisualObjectBejba::AddEvent(int cause, int value, int extra) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.AddEvent(cause, 0, objectId, value, extra, 0, 0);
}

void aVisualObjectBejba::AddAnimation(int channel, int32_t source, int looped) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.AddAnimation2(source, channel, AnimationRecord(looped));
}

void aVisualObjectBejba::AddAnimation(int channel, int32_t source, int looped, int cause, int value, float extra) {
    M3dCharacterBody* b = ActionBody(true);
    if (!b) return;
    M3dAnimationRecord r = AnimationRecord(looped);
    r.endEvent = aEvent(cause, 0, objectId, value, int(extra));
    b->agent.AddAnimation2(source, channel, r);
}

void aVisualObjectBejba::AddAnimationStop(int channel) {
    // The stop names the source that the channel plays when the queue reaches it.
    M3dCharacterBody* b = ActionBody(true);
    if (b && ValidChannel(channel)) b->agent.AddAnimationStop(b->mover.channels[channel].source);
}

void aVisualObjectBejba::SetExpression(int expression) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.SetExpression(0, expression, 1.0f);
}

void aVisualObjectBejba::AddLookAt(float x, float y, float z) {
    if (M3dCharacterBody* b = ActionBody(true)) b->agent.AddLookAt(x, y, z);
}

void aVisualObjectBejba::AddWalkBack(int32_t source, int value) {
    if (M3dCharacterBody* b = ActionBody(true))
        b->agent.AddWalkBack(source ? source : kDefaultWalkBackSource, float(value));
}

// ---- default moves

void aVisualObjectBejba::SetDefaultMove(int slot, int32_t source, float speed, float weight, int extra) {
    if (M3dCharacterBody* b = ActionBody(true)) b->mover.AddDefaultMove(slot, source, speed, weight, extra);
}

void aVisualObjectBejba::AddDefaultMove(int32_t source, int value) {
    M3dCharacterBody* b = ActionBody(true);
    if (!b) return;
    const int32_t s = source ? source : kIdleSource;
    b->mover.layerWeights[2] = s == kIdleSource ? 1.0f : 0.0f;
    b->mover.SetIdlePose(s, value, 1);
}

void aVisualObjectBejba::SetDefaultMoveTime(int milliseconds) {
    if (M3dCharacterBody* b = ActionBody(true)) b->mover.SetDefaultMoveTime(milliseconds);
}

// ---- options that hold also while the character is hidden

int aVisualObjectBejba::TransformBone(float a, float b) {
    if (M3dCharacterBody* body = ActionBody(false)) body->agent.boneTransform[0] = a, body->agent.boneTransform[1] = b;
    return 1;
}

int aVisualObjectBejba::SetSmoothMovement(int value) {
    if (M3dCharacterBody* b = ActionBody(false)) b->mover.smoothMovement = value;
    return 1;
}

int aVisualObjectBejba::PlayAnimation(int32_t source, int channel, float speed, int loop, int cause, int p1, int p2,
                                      int p3) {
    if (!ValidChannel(channel)) return 0;
    M3dCharacterBody* b = ActionBody(false);
    if (!b) return 0;
    M3dAnimationRecord r;
    r.item[0] = loop ? -1 : 1;
    r.options[M3dAnimationRecord::kSpeed].flags = 1;
    r.options[M3dAnimationRecord::kSpeed].values[0] = speed;
    if (cause) r.endEvent = aEvent(cause, p1, p2, p3, objectId, instanceId, source);
    b->mover.channels[channel].SetSource(source);
    b->mover.PlayAnimation(channel, r);
    return 1;
}

int aVisualObjectBejba::StopAnimation(int channel) {
    if (!ValidChannel(channel)) return 0;
    if (M3dCharacterBody* b = ActionBody(false)) b->mover.StopChannel(channel);
    return 1;
}

int aVisualObjectBejba::StopAnimation() {
    if (M3dCharacterBody* b = ActionBody(false)) b->mover.StopAllChannels();
    return 1;
}

int aVisualObjectBejba::FilterChannel(int channel, int boneCount, const int* bones) {
    if (!ValidChannel(channel)) return 0;
    M3dCharacterBody* b = ActionBody(false);
    if (!b) return 0;
    // With a bone list the channel moves only those bones, at full weight, and leaves the others
    // to the channels below (the mask carries that: the layer keeps weight 1); without one it
    // acts on the whole body again.
    M3dMover& m = b->mover;
    aSharedArray<int32_t> mask;
    if (bones && boneCount > 0) {
        mask.Create(boneCount);
        for (int i = 0; i < boneCount; ++i) mask.Data()[i] = bones[i];
        m.FilterChannel(channel);
    }
    m.layerWeights[channel] = 1.0f;
    m.layerMasks[channel] = mask;
    m.channels[channel].SetBoneMask(mask);
    return 1;
}

void aVisualObjectBejba::SetColHands(int flag) {
    M3dCharacterBody* b = ActionBody(false);
    if (b && b->mover.model) b->mover.model->handCollision = flag ? 1 : 0;
}
