#include "game/engine/3d/character/M3dMover.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/model/frame.h"
#include "engine3d/win/dxdevice.h"
#include "platform/d3d/d3d.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/CollisionWrap.h"
#include "game/engine/3d/character/M3dCollider.h"
#include "game/engine/3d/character/M3dMoverLib.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/xStream.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/control/aLocationHandler.h"

namespace {

float Wrap(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

// The signed difference to turn from one heading to another, -180..180.
float Difference(float from, float to) {
    float d = Wrap(to) - Wrap(from);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// The trigger flag of the colliders that ask for contacts of kind 16, the watch area's.
constexpr int32_t kSightTrigger = 16;

// Floors steeper than 60 degrees are walls to the character's sphere; the sphere keeps this
// clear of the floor it stands on.
constexpr float kSteepestFloor = 0.5f, kFloorClearance = 0.01f;

int32_t KindOf(const TCollider& c) {
    switch (c.GetColliderType()) {
        case ctSphere: return ModelMover::kContactSphere;
        case ctPrizm: return ModelMover::kContactPrism;
        default: return ModelMover::kContactBox;
    }
}

}  // namespace

// ---- the engine character model ----

TModelCharacter::TModelCharacter(M3dMover* m) : mover(m) {
    root = pFrameMng->CreateFrame("$character");
    pFrameMng->root->AddChild(root);
    body = pColliderMng->CreateSphereCollider(M3dMover::kRadius);
    body->id = m ? m->objectId : 0;
    body->owner = m;
    TFrame* holder = pFrameMng->CreateFrame("Body");
    root->AddChild(holder);
    holder->SetPos(nullptr, TVector(0, M3dMover::kRadius, 0));
    holder->AddObject(body);
    // The leg frames the drawing reads for the feet.
    const struct {
        const char* name;
        float x;
    } legs[] = {{"LegR2", -1.2f}, {"LegL2", 1.2f}};
    for (const auto& leg : legs) {
        TFrame* f = pFrameMng->CreateFrame(leg.name);
        root->AddChild(f);
        f->SetPos(nullptr, TVector(leg.x, 4.5f, 0));
    }
    pModelMng->AddModel(this);
}

TModelCharacter::~TModelCharacter() {
    if (root) pFrameMng->DeleteFrame(root, 1);  // the body leaves its collision spaces
}

void TModelCharacter::SetCollisionGeometry(int on) {
    collisionOn = on ? 1 : 0;
    for (int i = 0; i < pCollisionDirector->spaces.count; ++i)
        if (TCollisionColliderItem* item = pCollisionDirector->spaces[i]->FindCollider(body))
            item->flags = collisionOn ? item->flags & ~kItemColliderOff : item->flags | kItemColliderOff;
}

int TModelCharacter::SetCollisionGeometryByName(const char* name) { return LoadCollisionGeometry(name); }

int TModelCharacter::LoadCollisionGeometry(const char* modelName, const char*) {
    // The body stays the character's collision sphere; the name only names it. Its frame keeps
    // its name "Body", which the automatic camera looks for.
    if (!modelName || !modelName[0] || !body || !body->frame) return 0;
    collisionModel = modelName;
    return 1;
}

namespace {

// The character layer's device record; the engine reads the device type's GUID through the
// pointer at byte offset 40.
struct DeviceRecord {
    char name[40] = "character device";
    const GUID* type = nullptr;
    D3DDEVICEDESC7 caps{};
    GUID guid{};
};
static_assert(offsetof(DeviceRecord, type) == 40, "the engine reads the type at byte 40");

DeviceRecord gDeviceRecord;
bool gDeviceRead = false;

}  // namespace

void TModelCharacter::BindDevice(IDirect3DDevice7** device, IDirect3D7** direct3D, IDirectDrawSurface7** target) {
    if (!gDeviceRead && device && *device) {
        (*device)->GetCaps(&gDeviceRecord.caps);
        gDeviceRecord.guid = gDeviceRecord.caps.deviceGUID;
        gDeviceRecord.type = &gDeviceRecord.guid;
        gDeviceRead = true;
    }
    TDxDevice* d = DxDevice();
    if (!d) return;
    d->direct3D = direct3D;
    d->device = device;
    d->active = 1;
    if (d->surface) d->surface->SetSurface(target ? *target : nullptr);
    d->deviceRecord = &gDeviceRecord;
    d->UpdateViewport();
}

int TModelCharacter::TouchTest(const TCollider* c) const {
    if (!c) return 0;
    if (std::find(touching.begin(), touching.end(), c) != touching.end()) return 1;
    return mover && mover->Sees(*c) ? 1 : 0;
}

// ---- the pair filter ----

int32_t ModelMover::ApplicationMainLocation() {
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    aLocation* main = lh ? lh->GetActiveMainLocation() : nullptr;
    return main ? main->id : 0;
}

int32_t (*ModelMover::mainLocation)() = ModelMover::ApplicationMainLocation;

bool ModelMover::FilterPair(const M3dMover& moving, const TCollider& touched, int32_t kind) {
    const int32_t location = mainLocation ? mainLocation() : 0;
    if (location == 0) return false;
    TCollisionSpace* space = pCollisionDirector->GetCurrentSpace();
    const int32_t spaceId = space ? space->id : 0;
    const std::vector<M3dMover*>& movers = M3dMover::All();
    const bool byMover = std::find(movers.begin(), movers.end(), touched.owner) != movers.end();
    if (byMover) {
        const auto* other = static_cast<const M3dMover*>(touched.owner);
        if (other == &moving) return false;
        const int32_t met = touched.GetColliderType() == ctPrizm ? kContactPrism
                            : other->kind == kMoverAgent     ? kContactAgent
                                                             : kContactPlayer;
        W3dTriggerEvent(aEvent(3, location, other->objectId, moving.objectId, 0, 0, met, spaceId));
        return true;
    }
    if (!M3dCollider::IsCollider(touched.owner)) return false;
    const auto* c = static_cast<const M3dCollider*>(touched.owner);
    if (!c->on || !c->InLocation(location)) return false;
    W3dTriggerEvent(aEvent(3, location, c->id, moving.objectId, c->UserWord(moving.objectId), 0,
                           kind ? kind : KindOf(touched), spaceId));
    return true;
}

// ---- the mover ----

std::vector<M3dMover*>& M3dMover::All() {
    // Never destroyed: movers owned by statics (the 3D layer's instances) leave it at exit,
    // after the statics made later than it are gone.
    static auto* all = new std::vector<M3dMover*>;
    return *all;
}

M3dMover::M3dMover() : moveAnimations{0x31000007, 0x31000008, 0x31000009, 0x3100000a}, animationPair{0x3100000b, 0x3100000c} {
    All().push_back(this);
}

M3dMover::~M3dMover() {
    All().erase(std::remove(All().begin(), All().end(), this), All().end());
    delete model;
}

bool M3dMover::Create(int32_t id) {
    objectId = id;
    delete model;
    model = new TModelCharacter(this);
    TFrame* eyes = pFrameMng->CreateFrame("Head");
    model->root->AddChild(eyes);
    eyes->SetPos(model->root, TVector(0, kHeadHeight, 0));
    // The watch area hangs on a frame of its own below the eyes, so that placing it along the
    // line of sight leaves the eyes where they are.
    TFrame* sight = pFrameMng->CreateFrame("Watch");
    eyes->AddChild(sight);
    sight->SetPos(eyes, TVector(0, 0, 0));
    watch = pColliderMng->CreatePrizmCollider(0.0f, kWatchReach, 45.0f, 30.0f);
    watch->id = id;
    watch->owner = this;
    sight->AddObject(watch);
    PlaceFrame();
    return true;
}

bool M3dMover::Sees(const TCollider& c) const {
    if (!watch || !watch->frame || c.GetColliderType() != ctSphere || c.owner == this) return false;
    if (M3dCollider::IsCollider(c.owner)) {
        const auto* game = static_cast<const M3dCollider*>(c.owner);
        if (!game->on || (game->character && game->id == objectId)) return false;
    }
    TCollisionSpace* space = pCollisionDirector->GetCurrentSpace();
    const TCollisionColliderItem* item = space ? space->FindCollider(&c) : nullptr;
    if (item && item->Off()) return false;
    return watch->ContainsPoint(c.World().GetRow(3));
}

void M3dMover::PlaceFrame() {
    if (!model || !model->root) return;
    // An engine frame turned by a yaw b faces (sin b, 0, cos b): the character's frames by -heading.
    model->root->SetAngleOrientation(nullptr, 0.0f, -heading, 0.0f);
    model->root->SetPos(nullptr, TVector(position[0], position[1], position[2]));
    model->root->UpdateWorld();
    // The body stands in the collision space the character was put in, else in the current one.
    TCollisionSpace* space = spaceId ? pCollisionDirector->FindSpace(spaceId) : nullptr;
    if (!space) space = pCollisionDirector->GetCurrentSpace();
    if (!space) return;
    if (!space->FindCollider(model->body)) {
        TCollisionColliderItem* item = space->AddCollider(model->body, this, 1);
        if (item && !model->collisionOn) item->flags |= kItemColliderOff;
    }
    if (watch && !space->FindCollider(watch)) space->AddCollider(watch, this, 1);
    space->UpdateMovable();
}

void M3dMover::SetPosition(float x, float y, float z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    position[0] = x, position[1] = y, position[2] = z;
    changed = 1;
    PlaceFrame();
}

void M3dMover::Facing(float degrees, float& x, float& z) {
    const float h = degrees * kDegToRad;
    x = -std::sin(h), z = std::cos(h);
}

float M3dMover::HeadingAlong(float x, float z) { return std::atan2(-x, z) * kRadToDeg; }

void M3dMover::SetHeading(float degrees) {
    heading = Wrap(degrees);
    changed = 1;
    PlaceFrame();
}

void M3dMover::SetMoveRequest(int32_t k, const float target[3], float direction, const float parameters[4]) {
    request = Request{};
    request.kind = k;
    for (int i = 0; i < 3 && target; ++i) request.target[i] = std::isfinite(target[i]) ? target[i] : position[i];
    request.direction = std::isfinite(direction) ? direction : heading;
    for (int i = 0; i < 4 && parameters; ++i) request.parameters[i] = parameters[i];
    if (!(request.parameters[0] > 0.0f) || !std::isfinite(request.parameters[0])) request.parameters[0] = 1.0f;
    if (k == kMoveNone) state = kMoverIdle, movePlayer.Stop(0);
}

void M3dMover::PlayAnimation(int channel, const M3dAnimationRecord& record) {
    if (channel < 0 || channel >= kChannels) return;
    channels[channel].SetSource(channels[channel].source);
    channels[channel].Play(record);
    layerOn[channel] = 1;
}

void M3dMover::StopChannel(int channel) {
    if (channel >= 0 && channel < kChannels) channels[channel].Stop(0);
}

void M3dMover::StopAllChannels() {
    for (int i = 0; i < kChannels; ++i) StopChannel(i);
}

void M3dMover::FilterChannel(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    layerOn[channel] = 1;
    channels[channel].Clear();
}

void M3dMover::AddDefaultMove(int index, int32_t source, float speed, float weight, int32_t extra) {
    if (index < 0 || index >= kDefaultMoves) return;
    defaultMoves[index] = M3dDefaultMove{source, speed, weight, extra};
}

void M3dMover::SetIdlePose(int32_t source, int32_t frame, int32_t flag) { idleSource = source, idleFrame = frame, idleFlag = flag; }

void M3dMover::BreakBlending() {
    for (M3dAnimationPlayer& c : channels) c.blendIn = c.blendTime;
    movePlayer.blendIn = movePlayer.blendTime;
}

void M3dMover::SetDefaultMoveTime(int32_t ms) { defaultMoveTime = ms; }

void M3dMover::StartMoveAnimation(int32_t source, float speedFactor) {
    if (moveSource == source && movePlayer.playing) return;
    moveSource = source;
    movePlayer.SetSource(source);
    M3dAnimationRecord r;
    r.item[0] = -1;  // for ever
    r.options[M3dAnimationRecord::kSpeed].flags = 1;
    r.options[M3dAnimationRecord::kSpeed].values[0] = speedFactor;
    movePlayer.Play(r);
}

bool M3dMover::Turn(float wanted, float seconds) {
    const float d = Difference(heading, wanted);
    const float most = M3dMoverLib::tuning[M3dMoverLib::kTurnRate] * kRadToDeg * seconds;
    if (std::fabs(d) <= most || std::fabs(d) < 0.01f) {
        heading = Wrap(wanted);
        return true;
    }
    heading = Wrap(heading + (d > 0 ? most : -most));
    return false;
}

bool M3dMover::Held(float x, float z, float tried, float seconds) {
    Request& r = request;
    if (!r.spotSet) r.spot[0] = x, r.spot[1] = z, r.spotSet = 1;
    r.tried += tried;
    r.heldFor += seconds;
    if (std::hypot(position[0] - r.spot[0], position[2] - r.spot[1]) >= std::min(kProgress, r.tried * 0.05f)) {
        r.spot[0] = position[0], r.spot[1] = position[2];
        r.tried = 0.0f;
        r.heldFor = 0.0f;
        return false;
    }
    return r.heldFor >= kHeldSeconds;
}

float M3dMover::SphereLift() const {
    return kRadius / std::max(floorNormal[1], kSteepestFloor) + kFloorClearance;
}

float M3dMover::Move(const TVector& delta) {
    const TVector from(position[0], position[1], position[2]);
    TVector at = from + delta;
    // On a sloping floor the move follows the slope, as far across as on the flat: the sphere
    // keeps clear of the floor instead of being pushed out of it. A push out of a slope goes
    // downhill, once a frame, and would slide the figure sideways across a ramp and hold it back
    // going up one, by more the more frames come.
    const float* n = floorNormal;
    if (!airborne && n[1] >= kSteepestFloor && n[1] < 1.0f) at.y -= (n[0] * delta.x + n[2] * delta.z) / n[1];
    TCollisionSpace* space = pCollisionDirector->GetCurrentSpace();
    if (space && model && model->collisionOn) {
        // The sphere rests on the floor, not sunk into it.
        const TVector lift(0, SphereLift(), 0, 0);
        TSweepResult result;
        // The character's own body and watch area neither stop nor report it.
        space->SweepSphere(from + lift, at + lift, kRadius, result, this);
        TVector end = result.position - lift;
        // Held back by an edge no higher than a step (a kerb, a floor a little higher): the
        // same way a step higher, and down onto the floor found there.
        TSweepResult stepped;
        if (result.blocked && !airborne && StepUp(*space, from, at, end, stepped)) result = std::move(stepped);
        at = end;
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) at = from;
        blocking[0] = uint8_t(result.blocked ? 1 : 0);
        Report(result, true);
    }
    position[0] = at.x, position[1] = at.y, position[2] = at.z;
    return std::sqrt((at.x - from.x) * (at.x - from.x) + (at.z - from.z) * (at.z - from.z));
}

bool M3dMover::StepUp(TCollisionSpace& space, const TVector& from, const TVector& to, TVector& end, TSweepResult& result) {
    const float wanted = std::hypot(to.x - from.x, to.z - from.z);
    const float low = std::hypot(end.x - from.x, end.z - from.z);
    if (wanted <= 0.0f || low >= wanted * 0.9f) return false;
    const TVector lift(0, SphereLift(), 0, 0), up(0, kStepHeight, 0, 0);
    // Room overhead for the step.
    TSweepResult rise;
    space.SweepSphere(from + lift, from + lift + up, kRadius, rise, this);
    if (rise.position.y < from.y + lift.y + kStepHeight * 0.9f) return false;
    // Across from up there, on until the feet are over the higher floor: the edge stops the
    // sphere about a radius before it, so the step takes him over the edge at once.
    const float dx = (to.x - from.x) / wanted, dz = (to.z - from.z) / wanted;
    const float reach = wanted + kRadius;
    const TVector across(from.x + dx * reach, rise.position.y + (to.y - from.y), from.z + dz * reach);
    space.SweepSphere(rise.position, across, kRadius, result, this);
    const TVector over = result.position;
    if (!std::isfinite(over.x + over.y + over.z)) return false;
    const float got = std::hypot(over.x - from.x, over.z - from.z);
    if ((over.x - from.x) * dx + (over.z - from.z) * dz <= low + 0.01f) return false;
    // The nearest point of the way the sphere went whose floor is higher, but no more than a
    // step: there.
    TCollisionHit hit;
    for (float along = std::min(wanted, got); along <= got + 1e-3f; along += 0.25f) {
        const float t = along / got;
        const TVector top(from.x + (over.x - from.x) * t, from.y + kStepHeight, from.z + (over.z - from.z) * t);
        if (!space.RayCollision(top, TVector(0, -1, 0, 0), 2.0f * kStepHeight, kQueryMeshes, hit, this)) continue;
        if (!std::isfinite(hit.point.y) || hit.point.y <= from.y + 0.01f) continue;
        end = TVector(top.x, hit.point.y, top.z);
        return true;
    }
    return false;
}

void M3dMover::Touch() {
    TCollisionSpace* space = pCollisionDirector->GetCurrentSpace();
    if (!space || !model || !model->collisionOn) return;
    // A sweep that goes nowhere: the sphere stays where it is and lists what it touches.
    const TVector at(position[0], position[1] + SphereLift(), position[2]);
    TSweepResult result;
    space->SweepSphere(at, at, kRadius, result, this);
    Report(result, false);
}

void M3dMover::Report(const TSweepResult& result, bool characters) {
    reported = true;
    model->touching.assign(result.touched.data, result.touched.data + result.touched.count);
    for (size_t i = 0; i < model->touching.size(); ++i) {
        const TCollider* c = model->touching[i];
        const bool area = M3dCollider::IsCollider(c->owner);
        if (!area && !characters) continue;
        // A character met through its body and its collider is reported once.
        const bool again = std::any_of(model->touching.begin(), model->touching.begin() + std::ptrdiff_t(i),
                                       [&](const TCollider* e) { return e->owner == c->owner && c->owner != nullptr && !area; });
        if (!again) ModelMover::FilterPair(*this, *c);
    }
}

void M3dMover::ReportSight() {
    TCollisionSpace* space = pCollisionDirector->GetCurrentSpace();
    if (!space || !model || !model->collisionOn || !watch) return;
    for (int i = 0; i < space->colliderItems.count; ++i) {
        const TCollisionColliderItem* item = space->colliderItems[i];
        if (!item->collider || !M3dCollider::IsCollider(item->gameCollider)) continue;
        const auto* c = static_cast<const M3dCollider*>(item->gameCollider);
        if ((c->triggerFlags & kSightTrigger) && Sees(*item->collider))
            ModelMover::FilterPair(*this, *item->collider, ModelMover::kContactPrism);
    }
}

bool M3dMover::Carry() {
    const M3dAnimationPlayer& c = channels[kStackChannel];
    // The same play going on: a new source, or the same one started again, begins from its root.
    // A play backwards goes on as its time falls, and carries him back along the root.
    const bool going = c.source != 0 && c.source == carriedSource && (c.backwards ? c.time <= carriedTime : c.time >= carriedTime);
    const TVector root = c.source ? c.Root() : TVector(0, 0, 0);
    const TVector d = going ? root - carriedRoot : TVector(0, 0, 0);
    carriedSource = c.source, carriedTime = c.time, carriedRoot = root;
    if (!std::isfinite(d.x + d.y + d.z) || (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)) return false;
    // The root's x is to the right of where the character faces, its z ahead.
    float ahead[2], right[2];
    Facing(heading, ahead[0], ahead[1]);
    Facing(heading - 90.0f, right[0], right[1]);
    position[0] += right[0] * d.x + ahead[0] * d.z;
    position[1] += d.y;
    position[2] += right[1] * d.x + ahead[1] * d.z;
    airborne = 0;
    verticalSpeed = 0.0f;
    changed = 1;
    return true;
}

void M3dMover::Ground(float seconds) {
    TCollisionSpace* space = pCollisionDirector->GetCurrentSpace();
    float floor = -1e30f;
    TVector normal(0, 1, 0, 0);
    bool found = false;
    if (space && model && model->collisionOn) {
        TCollisionHit hit;
        const TVector from(position[0], position[1] + kStepHeight, position[2]);
        if (space->RayCollision(from, TVector(0, -1, 0, 0), kStepHeight + kGroundReach, kQueryMeshes, hit, this)) {
            floor = hit.point.y;
            found = std::isfinite(floor);
            if (std::isfinite(hit.normal.x + hit.normal.y + hit.normal.z) && hit.normal.y > 0.0f) normal = hit.normal;
        }
    }
    const auto standOn = [&](const TVector& n) { floorNormal[0] = n.x, floorNormal[1] = n.y, floorNormal[2] = n.z; };
    standOn(TVector(0, 1, 0, 0));
    if (airborne) {
        position[1] += verticalSpeed * seconds;
        verticalSpeed -= M3dMoverLib::tuning[M3dMoverLib::kFallRate] * M3dMoverLib::kUnitsPerMetre * seconds;
        if (!found && verticalSpeed < 0.0f && position[1] < jumpStart) floor = jumpStart, found = true;  // no floor: land where it rose
        if (found && verticalSpeed <= 0.0f && position[1] <= floor) {
            position[1] = floor;
            airborne = 0;
            verticalSpeed = 0.0f;
            standOn(normal);
        }
        return;
    }
    if (!found) return;  // nothing below: the character stays where it is
    if (floor < position[1] - 1.0f && position[1] - floor > kStepHeight) {
        airborne = 1;  // walked off an edge
        verticalSpeed = 0.0f;
        jumpStart = floor;
        return;
    }
    position[1] = floor;
    standOn(normal);
}

void M3dMover::Steer(float seconds) {
    const int travel = int(request.parameters[2]);
    const int turn = int(request.parameters[3]);
    const bool run = request.parameters[1] != 0.0f;
    // The cameras' views show the world right-handed (looking along +z, +x is on the left), so a
    // heading growing towards -x turns him to his right as the player sees him: TURN LEFT (3)
    // takes from the heading, TURN RIGHT (4) adds to it.
    if (turn == 3 || turn == 4) {
        const float most = M3dMoverLib::tuning[M3dMoverLib::kTurnRate] * kRadToDeg * seconds;
        heading = Wrap(heading + (turn == 3 ? -most : most));
    }
    const TVector push = TCollisionMover::Displacement(TVector(position[0], position[1], position[2]), seconds);
    if (travel < 1 || travel > 4) {
        state = kMoverTurning;
        StartMoveAnimation(moveAnimations[1], M3dMoverLib::animationSpeed[M3dMoverLib::kTurnAnimation]);
        if (push.Slength() > 0.0f) Move(push);
        return;
    }
    // Forward, backward, to his left, to his right (as the views show him, above).
    static constexpr float kOffsets[5] = {0.0f, 0.0f, 180.0f, -90.0f, 90.0f};
    float along[2];
    Facing(heading + kOffsets[travel], along[0], along[1]);
    const int factor = run ? M3dMoverLib::kRunFactor : travel == 2 ? M3dMoverLib::kBackFactor : M3dMoverLib::kWalkFactor;
    const int animation = run ? M3dMoverLib::kRunAnimation : M3dMoverLib::kWalkAnimation;
    StartMoveAnimation(moveAnimations[run ? 2 : travel == 2 ? 3 : 0], M3dMoverLib::animationSpeed[animation]);
    const float speed = M3dMoverLib::kWalkSpeed * M3dMoverLib::tuning[factor] * request.parameters[0];
    const float step = speed * seconds;
    const float moved = Move(TVector(along[0], 0, along[1]) * step + push);
    collisionSpeed = seconds > 0.0f ? moved / seconds : 0.0f;
    state = run ? kMoverRunning : kMoverWalking;
    if (blocking[0] && moved < step * 0.05f) state = kMoverBlocked;
}

bool M3dMover::Step(float seconds, M3dModel* pose) {
    seconds = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    bool done = false;
    bool pushed = false;
    reported = false;
    collisionSpeed = 0.0f;
    const int32_t k = request.kind;
    if (k == kMoveTurnTo || k == kMoveFace) {
        const float wanted = k == kMoveTurnTo ? request.direction
                                              : HeadingAlong(request.target[0] - position[0], request.target[2] - position[2]);
        state = kMoverTurning;
        StartMoveAnimation(moveAnimations[1], M3dMoverLib::animationSpeed[M3dMoverLib::kTurnAnimation]);
        if (Turn(wanted, seconds)) done = true;
    } else if (k == kMoveWalk || k == kMoveRun || k == kMoveBack) {
        const float dx = request.target[0] - position[0], dz = request.target[2] - position[2];
        const float distance = std::sqrt(dx * dx + dz * dz);
        const float arrive = request.parameters[1] > 0.0f ? request.parameters[1] : M3dMoverLib::tuning[M3dMoverLib::kArriveDistance];
        if (!(distance > arrive)) {
            done = true;
        } else {
            float wanted = HeadingAlong(dx, dz);
            if (k == kMoveBack) wanted += 180.0f;
            const bool facing = Turn(wanted, seconds * 2.0f) || std::fabs(Difference(heading, wanted)) < 60.0f;
            const int factor = k == kMoveRun ? M3dMoverLib::kRunFactor : k == kMoveBack ? M3dMoverLib::kBackFactor : M3dMoverLib::kWalkFactor;
            const int animation = k == kMoveRun ? M3dMoverLib::kRunAnimation : M3dMoverLib::kWalkAnimation;
            StartMoveAnimation(moveAnimations[k == kMoveRun ? 2 : k == kMoveBack ? 3 : 0], M3dMoverLib::animationSpeed[animation]);
            state = facing ? (k == kMoveRun ? kMoverRunning : kMoverWalking) : kMoverTurning;
            if (facing) {
                const float speed = M3dMoverLib::kWalkSpeed * M3dMoverLib::tuning[factor] * request.parameters[0];
                // No farther than the arrival ring.
                const float step = std::min(speed * seconds, distance - arrive + 0.01f);
                const TVector delta = TVector(dx / distance, 0, dz / distance) * step + TCollisionMover::Displacement(
                                          TVector(position[0], position[1], position[2]), seconds);
                pushed = true;
                const float x = position[0], z = position[2];
                const float moved = Move(delta);
                collisionSpeed = seconds > 0.0f ? moved / seconds : 0.0f;
                if (blocking[0] && moved < step * 0.05f) state = kMoverBlocked;
                // Held short of the target: the walk is over where it stands, so that what
                // waits for it goes on.
                if (Held(x, z, step, seconds)) done = true;
            }
        }
    }
    if (k == kMoveSteer) {
        Steer(seconds);
        pushed = true;
        done = true;
    } else if (k == kMoveAnimation) {
        if (!request.started) {
            request.started = 1;
            moveSource = request.source;
            movePlayer.SetSource(request.source);
            M3dAnimationRecord r;
            r.hold = 1;
            r.options[M3dAnimationRecord::kSpeed].flags = 1;
            r.options[M3dAnimationRecord::kSpeed].values[0] = request.parameters[0];
            movePlayer.Play(r);
        }
        if (!movePlayer.playing) done = true;
    }
    if (k == kMoveJump) {
        if (!airborne) {
            airborne = 1;
            jumpStart = position[1];
            verticalSpeed = kJumpSpeed * request.parameters[0];
        }
        state = kMoverJumping;
    }
    if (!Carry()) Ground(seconds);
    if (k == kMoveJump && !airborne) done = true;
    if (!pushed) {
        const TVector push = TCollisionMover::Displacement(TVector(position[0], position[1], position[2]), seconds);
        if (push.Slength() > 0.0f) Move(push);
    }
    // Standing, turning in place or playing an animation, it touches what it stands in.
    if (!reported) Touch();
    if (done) {
        request.kind = kMoveNone;
        // Steering keeps its walk going until the next request; a played animation keeps its
        // last pose.
        if (k != kMoveSteer) state = kMoverIdle;
        if (k != kMoveSteer && k != kMoveAnimation) {
            movePlayer.Stop(0);
            moveSource = 0;
        }
    }
    if (k != kMoveNone) changed = 1;
    PlaceFrame();
    ReportSight();
    movePlayer.Update(seconds * (state == kMoverBlocked ? 0.0f : 1.0f));
    for (M3dAnimationPlayer& c : channels) c.Update(seconds);
    if (pose) {
        movePlayer.Apply(*pose, 1.0f);
        for (int i = 0; i < kChannels; ++i)
            if (layerOn[i]) channels[i].Apply(*pose, layerWeights[i]);
        pose->SetPosition(position[0], position[1], position[2]);
        pose->SetYaw(-heading);
    }
    return done;
}

bool M3dMover::WriteMove(xStream& s) const {
    const Request& r = request;
    return s.WriteI32(r.kind) && s.WriteFloats(r.target, 3) && s.WriteF32(r.direction) && s.WriteFloats(r.parameters, 4) &&
           s.WriteI32(r.source) && s.WriteU8(r.started) && s.WriteI32(state) && s.WriteI32(moveSource) &&
           s.WriteU8(airborne) && s.WriteF32(verticalSpeed) && s.WriteF32(jumpStart);
}

bool M3dMover::ReadMove(xStream& s) {
    Request r;
    int32_t st = 0, source = 0;
    uint8_t air = 0;
    float vertical = 0, start = 0;
    if (!s.ReadI32(r.kind) || !s.ReadFloats(r.target, 3) || !s.ReadF32(r.direction) || !s.ReadFloats(r.parameters, 4) ||
        !s.ReadI32(r.source) || !s.ReadU8(r.started) || !s.ReadI32(st) || !s.ReadI32(source) || !s.ReadU8(air) ||
        !s.ReadF32(vertical) || !s.ReadF32(start))
        return false;
    if (!IsMoveKind(r.kind) || air > 1) return false;
    for (float v : {r.target[0], r.target[1], r.target[2], r.direction, r.parameters[0], r.parameters[1], r.parameters[2],
                    r.parameters[3], vertical, start})
        if (!std::isfinite(v)) return false;
    request = r;
    state = st, moveSource = source;
    airborne = air, verticalSpeed = vertical, jumpStart = start;
    return true;
}
