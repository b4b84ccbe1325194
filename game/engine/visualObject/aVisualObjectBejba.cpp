#include "game/engine/visualObject/aVisualObjectBejba.h"

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aObjectHandler.h"

namespace {

int CurrentCollisionSpace() {
    aCollisionHandler* h = gApplication ? gApplication->GetCollisionHandler() : nullptr;
    return h ? h->activeSpace : 0;
}

}  // namespace

int aVisualObjectBejba::Init(int id3d, int z, int root, int from, int f, int lay) {
    aVisualObject3DBase::Init(id3d, z, root, from, f, lay);
    type = kVisualCharacter;
    if (presentation && presentation->GetObject()) objectId = presentation->GetObject()->id;
    colliderKind = 3;
    previousSpace = currentSpace = CurrentCollisionSpace();
    headLook[0] = headLook[1] = headLook[2] = 0;
    return 1;
}

int aVisualObjectBejba::Load3D() {
    if (!character) {
        aVisualObject3DBase::Load3D();
        LoadCharacter();
        if (!character && pending) character = pending;
    }
    return character != nullptr;
}

bool aVisualObjectBejba::LoadCharacter() {
    if (!body) {
        if (!objectId && presentation && presentation->GetObject()) objectId = presentation->GetObject()->id;
        model3d = instanceId ? W3dGetCharacter(instanceId) : nullptr;
        if (model3d) {
            body = M3dBodyOf(model3d, objectId);
            body->mover.objectId = objectId;
            body->agent.objectId = objectId;
            character = &body->agent;
            model3d->Reset();
            SetCollisionSpace(currentSpace);
            SetPosition(position[0], position[1], position[2]);
            SetOri(headingDegrees);
        }
    }
    return body != nullptr;
}

int aVisualObjectBejba::Free3D() {
    if (!loaded && !instance) return -1;
    if (body) character = nullptr;
    body = nullptr;
    model3d = nullptr;
    aVisualObject3DBase::Free3D();
    return 1;
}

int aVisualObjectBejba::StateWord() { return body ? body->mover.state : 0; }

int aVisualObjectBejba::GetMoverState() {
    Load3D();
    return StateWord();
}

void aVisualObjectBejba::SetPosition(float x, float y, float z) {
    aVisualObject3DBase::SetPosition(x, y, z);
    if (!body) return;
    body->mover.SetPosition(x, y, z);
    body->mover.changed = 1;
    if (!lookAt) body->mover.lookTarget[0] = x, body->mover.lookTarget[1] = y, body->mover.lookTarget[2] = z;
}

void aVisualObjectBejba::SetOri(float degrees) {
    aVisualObject3DBase::SetOri(degrees);
    if (body) body->mover.SetHeading(degrees);
}

void aVisualObjectBejba::ClearKeyFocus() {
    keyFocus = 0;
    if (body) body->agent.Reset();
}

int aVisualObjectBejba::SetCollisionSpace(int space) {
    previousSpace = currentSpace = space;
    return 1;
}

void aVisualObjectBejba::Reset() {
    if (Load3D() && body) body->agent.Reset();
}

void aVisualObjectBejba::SetHealth(float value, int eventValue) {
    health = value < 0 ? 0.0f : value > 100 ? 100.0f : value;
    deathEventValue = eventValue;
    healthSet = 1;
}

void aVisualObjectBejba::SetReactionAngle(float degrees) {
    if (!shown || !Load3D()) return;
    reactionAngle = degrees * 0.0174533f;
}

void aVisualObjectBejba::SetHeadLook(float yaw, float pitch, float roll) {
    headLook[0] = yaw;
    headLook[1] = pitch < -30 ? -30.0f : pitch > 80 ? 80.0f : pitch;
    headLook[2] = roll;
    if (!Load3D() || !body) return;
    for (int i = 0; i < 3; ++i) body->mover.headLook.angles[i] = headLook[i];
    body->mover.headLook.on = 1;
}

bool aVisualObjectBejba::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject3DBase::LoadSave(file, mode, tick)) return false;
    aFileIoStream s(file, mode);
    // The record's words in order: 156 bytes.
    int32_t hasAgent = 0;
    int32_t* words[] = {&colliderKind, nullptr, nullptr, nullptr, &savedWordA5, &savedWordB5, nullptr, &healthSet,
                        &deathAnimation, &savedWord, &deathEventValue, nullptr, &reportWord};
    float* floats[] = {nullptr, &health, &savedFloatA, &savedFloatB, nullptr, nullptr, &savedFloatC, nullptr,
                       nullptr, nullptr, nullptr, &reportFloat, nullptr};
    auto word = [&](int32_t& w) { return mode == 1 ? s.ReadI32(w) : s.WriteI32(w); };
    auto real = [&](float& f) { return mode == 1 ? s.ReadF32(f) : s.WriteF32(f); };
    for (int i = 0; i < 13; ++i) {
        const bool ok = words[i] ? word(*words[i]) : real(*floats[i]);
        if (!ok) return false;
    }
    for (float& f : facing)
        if (!real(f)) return false;
    if (!real(reactionAngle) || !word(currentSpace) || !word(savedWordB) || !word(moved) ||
        !word(savedWords2[0]) || !word(savedWords2[1]) || !word(aiming) || !word(hasAgent) || !real(beamStrength))
        return false;
    for (int32_t& p : permissions)
        if (!word(p)) return false;
    if (!real(savedFloats2[0]) || !real(savedFloats2[1]) || !word(savedWordA)) return false;
    if (mode == 1) {
        previousSpace = 0;
        if (instance) LoadCharacter();
    }
    return true;
}
