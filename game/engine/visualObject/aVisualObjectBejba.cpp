/*
 * Turns the keyboard, the health value and the behaviour agent's target into requests for a
 * character body, once per frame in Prepare. Load3D obtains that body, and most methods either do
 * nothing or only store values until it exists. Prepare handles death first, then steering, the
 * aim marker and the head look, and moves the collider last. Placement and collision space are
 * kept in fields, so they can be applied again when the character is loaded later. The behaviour
 * agent is found by instance id and holds a pointer back to this visual, which the destructor
 * clears.
 */
#include "game/engine/visualObject/aVisualObjectBejba.h"

#include <cmath>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/model/frame.h"
#include "engine3d/system/input.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/Effects.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"

namespace {

// Space 0 is the answer when there is no application or collision handler.
int CurrentCollisionSpace() {
    aCollisionHandler* h = gApplication ? gApplication->GetCollisionHandler() : nullptr;
    return h ? h->activeSpace : 0;
}

bool MapperActionOn(int action) {
    aKeyboardMapper* k = gApplication ? gApplication->GetActionHandler() : nullptr;
    return k && k->IsActionOn(action) != 0;
}

bool LeftControlDown() { return pInputMng && pInputMng->controls && pInputMng->IsKey(aVisualObjectBejba::kLeftControl); }

// Shows or hides the presentations of the aim marker object. A game whose content has no
// marker (or has not made it yet) has nothing to show: that is no fault to report.
void ShowMarker(bool on) {
    aGame* game = aCurrentGame();
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    if (!game || !oh || !oh->GetObjectPtr(aVisualObjectBejba::kMarkerObject)) return;
    if (on) game->ObjPreSho(aVisualObjectBejba::kMarkerObject);
    else game->ObjPreHid(aVisualObjectBejba::kMarkerObject);
}

// The marker object's model is put straight at the point (its world matrix's translation).
void PlaceMarker(const float at[3]) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* o = oh ? oh->GetObjectPtr(aVisualObjectBejba::kMarkerObject) : nullptr;
    aPresentation* p = o ? o->GetPresentation(0) : nullptr;
    aVisualObject* v = p ? p->GetVisual(0) : nullptr;
    if (!v || (v->GetType() != kVisual3D && v->GetType() != kVisualCharacter)) return;
    auto* marker = static_cast<aVisualObject3DBase*>(v);
    // A marker whose model is not loaded is skipped, not loaded from here.
    if (!marker->instance) return;
    marker->instance->world.m[12] = at[0];
    marker->instance->world.m[13] = at[1];
    marker->instance->world.m[14] = at[2];
    marker->instance->matrixClean = 1;
}

// The aim animation can run in the move player or in one of the channels. The source alone is not
// enough: it must also be playing.
bool PlaysAim(const M3dMover& m) {
    if (m.moveSource == aVisualObjectBejba::kAimSource && m.movePlayer.playing) return true;
    for (const M3dAnimationPlayer& c : m.channels)
        if (c.source == aVisualObjectBejba::kAimSource && c.playing) return true;
    return false;
}

}  // namespace

aVisualObjectBejba::~aVisualObjectBejba() {
    aAgentHandler* h = gApplication ? gApplication->GetAgentHandler() : nullptr;
    // The agent can outlive this visual, so its back pointer is cleared here. It is left alone
    // when it already points to another visual that took over the same instance id.
    if (Agent* a = h && instanceId ? h->FindAgent(instanceId) : nullptr; a && a->visual == this) a->visual = nullptr;
    Free3D();
}

// This is more than a lookup: each call links the agent to this visual again and, once loaded, to
// its character. It gives null when the instance id is 0 or no agent exists, and does not create
// one.
Agent* aVisualObjectBejba::Behaviour() {
    aAgentHandler* h = gApplication ? gApplication->GetAgentHandler() : nullptr;
    Agent* a = h && instanceId ? h->FindAgent(instanceId) : nullptr;
    if (a) {
        a->visual = this;
        if (model3d) a->character = model3d;
    }
    return a;
}

// The next update brings the marker back in line with the aiming.
void aVisualObjectBejba::SetActive() {
    ShowMarker(true);
    markerShown = 1;
    active = 1;
}

void aVisualObjectBejba::SetInactive() {
    ShowMarker(false);
    markerShown = 0;
    active = 0;
}

// Later keys overwrite earlier ones, so jump beats strafing, strafing beats backward and backward
// beats forward. Forward with run gives kind 4, direction 1; adding strafe left turns that into
// kind 2, direction 3.
aSteering aVisualObjectBejba::BuildSteering(const int32_t perm[kPermissions], bool (*on)(int)) {
    aSteering r;
    auto go = [&](int32_t kind, int32_t direction) {
        r.kind = kind, r.direction = direction;
        r.factors[0] = r.factors[1] = 1.0f;
    };
    const bool forward = perm[kForward] && on(kActForward);
    if (forward) go(on(kActRun) && perm[kRun] ? 4 : 2, 1);
    if (perm[kBackward] && on(kActBackward)) go(2, 2);
    if (perm[kStrafeLeft] && on(kActStrafeLeft)) go(2, 3);
    if (perm[kStrafeRight] && on(kActStrafeRight)) go(2, 4);
    if (perm[kJump] && on(kActJump)) go(9, 1);
    auto turn = [&](int32_t own, int action, int32_t direction) {
        // A turn is allowed by its own permission, or by kTurnWhileMoving while a permitted
        // forward key is held.
        if (!on(action) || !(perm[own] || (perm[kTurnWhileMoving] && forward))) return;
        r.turn = direction;
        r.turnFactors[0] = r.turnFactors[1] = 1.0f;
        // Kind 5 means turning on the spot and is used only when no move was chosen. Turn left
        // alone gives kind 5 with turn 3; together with forward it stays kind 2 with turn 3.
        if (r.kind == 0) r.kind = 5;
    };
    turn(kTurnLeft, kActTurnLeft, 3);
    turn(kTurnRight, kActTurnRight, 4);
    return r;
}

int aVisualObjectBejba::Render(CeKGLDevice* context) {
    if (!shown || !body) return 0;
    if (!instance) return 1;
    // aimPoints holds three points of four floats each, so +4 and +8 are the second and third
    // point.
    if (context && gRenderPass == 3 && aiming && active)
        Effects::DrawBeam(*context, aimPoints, aimPoints + 4, aimPoints + 8, beamStrength);
    return aVisualObject3DBase::Render(context);
}

// The result is 0 on every path, so it does not tell a caller whether the step ran.
int aVisualObjectBejba::Prepare() {
    if (!shown || !prepare) return 0;
    Load3D();
    // A busy agent skips the whole step, death included; the check is made again on the next call.
    if (!body || body->agent.IsBusy()) return 0;
    M3dMover& mover = body->mover;
    Agent* behaviour = Behaviour();

    // Death: played once for each time the health reaches zero.
    if (health <= 0.0f) {
        if (!dying) {
            dying = 1;
            SetCollisionGeometry(0);
            body->agent.Clear();
            if (behaviour) behaviour->state = Agent::kStateDead, behaviour->dead = 1;
            if (deathAnimation) {
                const float here[3] = {mover.position[0], mover.position[1], mover.position[2]};
                const float once[4] = {1.0f, 1.0f, 0.0f, 0.0f};
                mover.SetMoveRequest(kMoveAnimation, here, mover.heading, once);
                mover.request.source = deathAnimation;
            }
            // The event is sent even when no death animation is set.
            W3dTriggerEvent(aEvent(kCauseDeath, deathEventValue, objectId));
        }
    } else {
        dying = 0;
    }

    // Keyboard steering.
    const bool steer = !dying && keyFocus && !LeftControlDown() && gApplication && gApplication->sequenceRunning &&
                       !mover.blocking[1];
    // When steering is not allowed, s stays empty. If the character was being steered, that takes
    // the same path as letting go of the keys and ends the walk.
    const aSteering s = steer ? BuildSteering(permissions, MapperActionOn) : aSteering{};
    if (s.kind) {
        const float here[3] = {mover.position[0], mover.position[1], mover.position[2]};
        // Kind 9 becomes a jump and every other kind a steer move. Running forward while turning
        // left passes factor 1, run 1, direction 1 and turn 3; turning on the spot passes
        // direction 0.
        if (s.kind == 9)
            body->agent.SetDirectMove(kMoveJump, here[0], here[1], here[2], mover.heading, s.factors[0], 0, 0, 0, 0, 0, 0);
        else
            body->agent.SetDirectMove(kMoveSteer, here[0], here[1], here[2], mover.heading, s.kind == 5 ? 1.0f : s.factors[0],
                                      s.kind == 4 ? 1.0f : 0.0f, float(s.kind == 5 ? 0 : s.direction), float(s.turn), 0, 0, 0);
        steering = 1;
    } else if (steering) {
        // The keys were let go: the walk ends where the character stands.
        steering = 0;
        if (!body->agent.IsBusy()) {
            const float here[3] = {mover.position[0], mover.position[1], mover.position[2]};
            mover.SetMoveRequest(kMoveNone, here, mover.heading, nullptr);
        }
    }

    // The aim marker shows while the character plays its aiming animation and its behaviour
    // agent aims at a target; the marker's model stands at the target point.
    aiming = PlaysAim(mover) ? 1 : 0;
    const bool marked = aiming && behaviour && behaviour->aiming && behaviour->target;
    if (marked) {
        // The points must be computed before they are copied. Render draws the beam from this
        // visual's own copy.
        behaviour->ComputeAimPoints();
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 4; ++k) aimPoints[i * 4 + k] = behaviour->aimPoints[i][k];
    }
    // The marker is switched only when its state changes. After a load markerShown is -1, which
    // equals neither 0 nor 1, so the first comparison always brings it into line.
    if (markerShown != int(marked)) {
        markerShown = marked ? 1 : 0;
        ShowMarker(marked);
    }
    if (marked) PlaceMarker(aimPoints + 4);

    // Head look towards the behaviour agent's target.
    if (behaviour && behaviour->target && (headLook[0] != 0 || headLook[1] != 0 || headLook[2] != 0)) {
        // The pitch is limited here too, because LoadSave and other code can leave headLook as it
        // is without passing through SetHeadLook; 95 becomes 80.
        headLook[1] = headLook[1] < -30 ? -30.0f : headLook[1] > 80 ? 80.0f : headLook[1];
        for (int i = 0; i < 3; ++i) mover.headLook.angles[i] = headLook[i];
        mover.headLook.on = 1;
    }

    // The added 1.5707963 is a quarter turn, so heading 0 faces (0, 0, 1) and a heading of 90
    // degrees faces (-1, 0, 0).
    const float h = mover.GetHeadingRadians();
    facing[0] = std::cos(h + 1.5707963f), facing[1] = 0, facing[2] = std::sin(h + 1.5707963f), facing[3] = 0;
    TVector at;
    GetPosition(&at);
    // position is kept current because LoadCharacter and SetCollisionSpace place the body from it.
    position[0] = at.x, position[1] = at.y, position[2] = at.z;
    PlaceCollider();
    moved = 0;
    return 0;
}

int aVisualObjectBejba::Init(int id3d, int z, int root, int from, int f, int lay) {
    aVisualObject3DBase::Init(id3d, z, root, from, f, lay);
    type = kVisualCharacter;
    // The presentation may not be set yet; LoadCharacter tries again while objectId is 0.
    if (presentation && presentation->GetObject()) objectId = presentation->GetObject()->id;
    colliderKind = 3;
    previousSpace = currentSpace = CurrentCollisionSpace();
    headLook[0] = headLook[1] = headLook[2] = 0;
    return 1;
}

// Success depends on character, not on body: with no body, a pending character can stand in.
// Callers that use the body therefore have to test it as well.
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
            // body is set before SetCollisionSpace is called, since that only records the space
            // number without one. The position and heading kept while unloaded are then given to
            // the new body.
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
    Behaviour();
    return body != nullptr;
}

int aVisualObjectBejba::Free3D() {
    if (!loaded && !instance) return -1;
    DropCollider();
    // character is cleared only if it came from the body, so a pending character stays in place.
    if (body) character = nullptr;
    body = nullptr;
    model3d = nullptr;
    aVisualObject3DBase::Free3D();
    return 1;
}

int aVisualObjectBejba::StateWord() { return body ? body->mover.state : 0; }

// Unlike StateWord, this loads the character first, so it can change what is in memory.
int aVisualObjectBejba::GetMoverState() {
    Load3D();
    return StateWord();
}

void aVisualObjectBejba::SetPosition(float x, float y, float z) {
    aVisualObject3DBase::SetPosition(x, y, z);
    if (!body) return;
    body->mover.SetPosition(x, y, z);
    body->mover.changed = 1;
    // With lookAt off the look target moves along with the character and does not stay at the old
    // place.
    if (!lookAt) body->mover.lookTarget[0] = x, body->mover.lookTarget[1] = y, body->mover.lookTarget[2] = z;
    PlaceCollider();
}

void aVisualObjectBejba::GetOri(float* out) {
    if (!out) return;
    // Once loaded, the mover's heading counts, because the character turns by its own moves; the
    // base value serves only while there is no body.
    if (body) *out = body->mover.heading;
    else aVisualObject3DBase::GetOri(out);
}

void aVisualObjectBejba::SetOri(float degrees) {
    aVisualObject3DBase::SetOri(degrees);
    if (body) body->mover.SetHeading(degrees);
}

void aVisualObjectBejba::ClearKeyFocus() {
    keyFocus = 0;
    if (body) body->agent.Reset();
}

static aCollisionSpace* CollisionSpaceOf(int space) {
    aCollisionHandler* h = gApplication ? gApplication->GetCollisionHandler() : nullptr;
    return h ? h->GetCollisionSpace(space) : nullptr;
}

// kesh is a plain pointer to a collider owned by the collision space, which may have deleted it.
// It is therefore compared by address with the space's list and not dereferenced until found; use
// this method rather than kesh itself.
M3dCollider* aVisualObjectBejba::Collider() const {
    aCollisionSpace* cs = kesh ? CollisionSpaceOf(currentSpace) : nullptr;
    if (!cs) return nullptr;
    for (const auto& c : cs->colliders.colliders)
        if (c.get() == kesh) return kesh;
    return nullptr;
}

// This must run while currentSpace still names the space that holds the collider; after a change
// the search would miss it and leave the sphere behind.
void aVisualObjectBejba::DropCollider() {
    if (M3dCollider* c = Collider()) CollisionSpaceOf(currentSpace)->colliders.DeleteCollider(c);
    kesh = nullptr;
}

void aVisualObjectBejba::PlaceCollider() {
    M3dCollider* c = body ? Collider() : nullptr;
    if (!c) return;
    const float* p = body->mover.position;
    for (int i = 0; i < 3; ++i) c->position[i] = p[i];
    if (c->frame) {
        // The sphere's centre is raised by its radius, so its lowest point is at the character's
        // own height.
        c->frame->SetPos(nullptr, TVector(p[0], p[1] + M3dMover::kRadius, p[2]));
        c->frame->UpdateWorld();
    }
}

int aVisualObjectBejba::SetCollisionSpace(int space) {
    // The old collider goes first, because the next line overwrites the space number needed to
    // find it.
    if (body) DropCollider();
    previousSpace = currentSpace = space;
    aCollisionSpace* cs = CollisionSpaceOf(space);
    if (Agent* a = Behaviour()) a->spaceId = space;
    // Without a body only the number is kept; LoadCharacter calls this again with it.
    if (!body) return 1;
    M3dMover& mover = body->mover;
    mover.spaceId = space;
    TCollisionSpace* engine = pCollisionDirector->FindSpace(cs ? cs->engineSpaceId : space);
    if (cs) {
        auto c = M3dCollider::Sphere(objectId, mover.position[0], mover.position[1], mover.position[2], M3dMover::kRadius,
                                     kColliderClassMovable);
        c->userType = colliderKind;
        c->persistent = 1;
        c->character = 1;
        c->ownerZone = zone;
        // The plain pointer is taken before the move on the next line, after which c is empty.
        kesh = c.get();
        cs->colliders.AddCollider(std::move(c), "KeshCollider", engine);
        // The character's own moves pass through it; others meet it as the character.
        if (kesh->engine) kesh->engine->owner = &mover;
    }
    // The body leaves the other engine spaces for this one.
    if (TModelCharacter* m = mover.model; m && m->body) {
        // Taking the body out of every other space and adding it only when absent keeps it in one
        // engine space at most. If no engine space was found, it ends up in none.
        for (int i = 0; i < pCollisionDirector->spaces.count; ++i)
            if (TCollisionSpace* other = pCollisionDirector->spaces[i]; other != engine && other->FindCollider(m->body))
                other->RemoveCollider(m->body);
        if (engine && !engine->FindCollider(m->body)) engine->AddCollider(m->body, &mover, 1);
        if (model3d) m->LoadCollisionGeometry(model3d->name.c_str());
    }
    // The new collider is brought to the kept position, then given the model's present on or off
    // state.
    SetPosition(position[0], position[1], position[2]);
    SetCollisionGeometry(mover.model ? mover.model->collisionOn : 1);
    return 1;
}

void aVisualObjectBejba::SetCollisionGeometry(int on) {
    if (!body || !body->mover.model) return;
    // The state is held in three places that must agree: the model, the collider and the
    // collider's item in the engine space. For the item only the kItemColliderOff bit changes.
    body->mover.model->SetCollisionGeometry(on);
    M3dCollider* c = Collider();
    if (!c) return;
    c->on = on ? 1 : 0;
    if (TCollisionColliderItem* item = c->space && c->engine ? c->space->FindCollider(c->engine) : nullptr)
        item->flags = on ? item->flags & ~kItemColliderOff : item->flags | kItemColliderOff;
}

void aVisualObjectBejba::ShowCollision(int on) {
    Load3D();
    // The switch comes first because SetCollisionSpace reads the model's state when it builds the
    // new collider.
    SetCollisionGeometry(on);
    SetCollisionSpace(currentSpace);
    Reset();
}

void aVisualObjectBejba::Reset() {
    if (Load3D() && body) body->agent.Reset();
}

void aVisualObjectBejba::SetHealth(float value, int eventValue) {
    // Values are limited to 0 to 100, so 130 becomes 100 and -5 becomes 0. Reaching 0 does nothing
    // here; the death step starts in Prepare.
    health = value < 0 ? 0.0f : value > 100 ? 100.0f : value;
    deathEventValue = eventValue;
    healthSet = 1;
}

void aVisualObjectBejba::SetReactionAngle(float degrees) {
    if (!shown || !Load3D()) return;
    // 0.0174533 converts degrees to radians: 90 becomes about 1.5708.
    reactionAngle = degrees * 0.0174533f;
}

void aVisualObjectBejba::SetHeadLook(float yaw, float pitch, float roll) {
    headLook[0] = yaw;
    headLook[1] = pitch < -30 ? -30.0f : pitch > 80 ? 80.0f : pitch;
    headLook[2] = roll;
    // The angles are stored before this check, so a look set while unloaded is not lost; Prepare
    // passes it on once the behaviour agent has a target.
    if (!Load3D() || !body) return;
    for (int i = 0; i < 3; ++i) body->mover.headLook.angles[i] = headLook[i];
    body->mover.headLook.on = 1;
}

bool aVisualObjectBejba::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject3DBase::LoadSave(file, mode, tick)) return false;
    aFileIoStream s(file, mode);
    // The record's words in order: 156 bytes.
    int32_t hasAgent = mode == 1 ? 0 : Behaviour() ? 1 : 0;
    int32_t space = currentSpace;  // the character leaves its present space only once all is read
    // The two tables run side by side: at each of the 13 positions exactly one holds a pointer,
    // which decides whether a word or a float is stored there. A new entry needs a null in the
    // other table.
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
    if (!real(reactionAngle) || !word(space) || !word(savedWordB) || !word(moved) ||
        !word(savedWords2[0]) || !word(savedWords2[1]) || !word(aiming) || !word(hasAgent) || !real(beamStrength))
        return false;
    for (int32_t& p : permissions)
        if (!word(p)) return false;
    if (!real(savedFloats2[0]) || !real(savedFloats2[1]) || !word(savedWordA)) return false;
    if (mode == 1) {
        // The behaviour agent is made or dropped as the record says.
        if (aAgentHandler* h = gApplication ? gApplication->GetAgentHandler() : nullptr; h && instanceId) {
            if (hasAgent && !h->FindAgent(instanceId)) h->AddAgentFor(instanceId);
            else if (!hasAgent && h->FindAgent(instanceId)) h->RemoveAgent(instanceId);
            // This links an agent that was just added to this visual.
            Behaviour();
        }
        if (instance) LoadCharacter();
        // currentSpace still names the old space here, so the old collider can be found and
        // removed. The assignment after it covers the case without a body.
        if (body) SetCollisionSpace(space);
        currentSpace = space;
        previousSpace = 0;
        dying = 0;
        markerShown = -1;
    }
    return true;
}
