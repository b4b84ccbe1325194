// Story operations of the actors: objects whose first presentation holds a character visual as
// its first visual. They queue movements and animations on the character's command agent, set
// its mover's animation and control options, switch the player-controlled actor, attach 3D
// models to an actor's bones, and build the named action sequences of the actor handler.
//
// Two lookups precede the operations. The queued actions (and ActorGo, ActorReset, ActorGetPosition,
// ActorSetExpression, ActorSetReactionAngle) treat an object without presentations as done;
// every other operation wants the character visual and answers 0 without it. The queued
// actions and the settings guarded by "shown" do nothing while the actor is hidden.
//
// The actor event that queued events and animation ends raise carries the actor's object id in
// its second word and the value in its third (cause 15: the value of an action sequence's step).
#include <bit>
#include <cmath>
#include <string>

#include "engine3d/dynamics/collision.h"
#include "engine3d/model/frame.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aActorHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObject3DModel.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

namespace asa {
namespace {

constexpr int32_t kPairSource[2] = {0x3100000b, 0x3100000c};

void Report(const char* op, const char* what, int value) {
    aErr::Log1(0, (std::string("aStoryApi::") + op + what).c_str(), value);
}

aObject* FindObject(int objectId) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    return oh ? oh->GetObjectPtr(objectId) : nullptr;
}

// The queue lookup: the object must exist (0); without presentations the operation is done (1);
// its presentation's first visual must be a character visual (0). `visual` is set only then.
int QueueLookup(const char* op, int objectId, aVisualObjectBejba*& visual) {
    visual = nullptr;
    aObject* object = FindObject(objectId);
    if (!object) {
        Report(op, " -> Object with that ID does not exsist ->", objectId);
        return 0;
    }
    aPresentation* pres = object->GetPresentation(0);
    if (!pres) return 1;
    aVisualObject* v = pres->GetVisual(0);
    if (!v || v->GetType() != kVisualCharacter) {
        // Another kind of visual has none of the character's queue: treated as missing.
        Report(op, " -> vp is NULL FAILED ", objectId);
        return 0;
    }
    visual = static_cast<aVisualObjectBejba*>(v);
    return 1;
}

// The character visual's body once its character is loaded; null without one.
M3dCharacterBody* Body(aVisualObjectBejba* v) {
    if (!v || !v->Load3D()) return nullptr;
    return v->body;
}

// A queued action: the queue lookup, then `act` on the character visual, whose operation does
// nothing while the actor is hidden or has no character. 1 also when nothing was queued.
template <class F>
int QueueOn(const char* op, int actor, F act) {
    aVisualObjectBejba* v = nullptr;
    if (!QueueLookup(op, actor, v)) return 0;
    if (v) act(*v);
    return 1;
}

// A setting through the character visual's own operation; 0 without an actor.
template <class F>
int SetOn(const char* op, int actor, F act) {
    aVisualObjectBejba* v = GetVisObjBejPtr(actor);
    if (!v) {
        Report(op, " -> Actor not found -> ", actor);
        return 0;
    }
    act(*v);
    return 1;
}

// The actor lookup for a setting: runs `act` on the loaded body; 0 without an actor.
template <class F>
int Setting(const char* op, int actor, F act) {
    return SetOn(op, actor, [&](aVisualObjectBejba& v) {
        if (M3dCharacterBody* body = Body(&v)) act(*body, v);
    });
}

aActorHandler* Actors() { return gApplication ? gApplication->GetActorHandler() : nullptr; }

aActorItem* Sequence(const char* op, int actor, int sequence) {
    aActorHandler* h = Actors();
    aActorItem* item = h ? h->GetItem(actor, sequence) : nullptr;
    if (!item) aErr::Log2(0, (std::string("aStoryApi::") + op + " -> Sequence does not exist -> ").c_str(), actor, sequence);
    return item;
}

int AddStep(const char* op, int actor, int sequence, const int32_t (&words)[aActorAction::kWords]) {
    aActorItem* item = Sequence(op, actor, sequence);
    return item ? item->AddAction(words) : 0;
}

int32_t Bits(float f) { return std::bit_cast<int32_t>(f); }

int Permission(const char* op, int actor, int which, int flag) {
    return Setting(op, actor, [&](M3dCharacterBody&, aVisualObjectBejba& v) { v.permissions[which] = flag ? 1 : 0; });
}

}  // namespace

aVisualObjectBejba* GetVisObjBejPtr(int objectId) {
    aObject* object = FindObject(objectId);
    if (!object) {
        aErr::Log1(0, "aStoryApi::GetVisObjBejPtr -> Object with that ID does not exsist -> ", objectId);
        return nullptr;
    }
    aPresentation* pres = object->GetPresentation(0);
    aVisualObject* visual = pres ? pres->GetVisual(0) : nullptr;
    if (!visual) {
        aErr::Log1(0, "aStoryApi::GetVisObjBejPtr -> Object does not have any presentation -> ", objectId);
        return nullptr;
    }
    if (visual->GetType() != kVisualCharacter) {
        aErr::Log1(0, "aStoryApi::GetVisObjBejPtr -> Object is not of type BEJBA -> ", objectId);
        return nullptr;
    }
    return static_cast<aVisualObjectBejba*>(visual);
}

// ---- queued actions

int ActorAddWalk(int actor, float x, float y, float z) {
    return QueueOn("ActorAddWalk", actor, [&](aVisualObjectBejba& v) { v.AddWalk(x, y, z); });
}

int ActorAddRun(int actor, float x, float y, float z) {
    return QueueOn("ActorAddRun", actor, [&](aVisualObjectBejba& v) { v.AddRun(x, y, z); });
}

int ActorAddTurnTo(int actor, float x, float y, float z) {
    return QueueOn("ActorAddTurnTo", actor, [&](aVisualObjectBejba& v) { v.AddTurnTo(x, y, z); });
}

int ActorAddTurn(int actor, float angle) {
    return QueueOn("ActorAddTurn", actor, [&](aVisualObjectBejba& v) { v.AddTurn(angle); });
}

int ActorAddWait(int actor, int milliseconds) {
    return QueueOn("ActorAddWait", actor, [&](aVisualObjectBejba& v) { v.AddWait(milliseconds); });
}

int ActorAddLookAt(int actor, float x, float y, float z) {
    return QueueOn("ActorAddLookAt", actor, [&](aVisualObjectBejba& v) { v.AddLookAt(x, y, z); });
}

int ActorAddEvent(int actor, int cause, int value, int extra) {
    return QueueOn("ActorAddEvent", actor, [&](aVisualObjectBejba& v) { v.AddEvent(cause, value, extra); });
}

int ActorAddAnimation(int actor, int channel, int source, int looped) {
    return QueueOn("ActorAddAnimation", actor, [&](aVisualObjectBejba& v) { v.AddAnimation(channel, source, looped); });
}

int ActorAddAnimation(int actor, int channel, int source, int looped, int cause, int value, float extra) {
    return QueueOn("ActorAddAnimation", actor,
                   [&](aVisualObjectBejba& v) { v.AddAnimation(channel, source, looped, cause, value, extra); });
}

int ActorAddAnimationStop(int actor, int channel) {
    return QueueOn("ActorAddAnimationStop", actor, [&](aVisualObjectBejba& v) { v.AddAnimationStop(channel); });
}

int ActorAddWalkBack(int actor, int source, int value) {
    aVisualObjectBejba* v = GetVisObjBejPtr(actor);
    if (!v) return 0;
    v->AddWalkBack(source, value);
    return 1;
}

int ActorGo(int actor) {
    return QueueOn("ActorGo", actor, [](aVisualObjectBejba& v) { v.Go(); });
}

int ActorReset(int actor) {
    return QueueOn("ActorReset", actor, [](aVisualObjectBejba& v) { v.Reset(); });
}

// ---- settings

aVarVec4 ActorGetPosition(int actor) {
    aVisualObjectBejba* v = nullptr;
    aVarVec4 out;
    if (!QueueLookup("ActorGetPosition", actor, v) || !v) return out;
    TVector p;
    v->GetPosition(&p);
    out.x = p.x, out.y = p.y, out.z = p.z, out.w = p.w;
    return out;
}

float ActorGetOri(int actor) {
    aVisualObjectBejba* v = GetVisObjBejPtr(actor);
    float degrees = 0.0f;
    if (v) v->GetOri(&degrees);
    // The rules compare headings from -180 to 180 (+x is -90); the figure's own angle may have
    // turned past a whole round either way.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    else if (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

void ActorSetExpression(int actor, int expression) {
    QueueOn("ActorSetExpression", actor, [&](aVisualObjectBejba& v) { v.SetExpression(expression); });
}

int ActorSetReactionAngle(int actor, float degrees) {
    return QueueOn("ActorSetReactionAngle", actor, [&](aVisualObjectBejba& v) { v.SetReactionAngle(degrees); });
}

int ActorSetSmoothMovement(int actor) {
    return SetOn("ActorSetSmoothMovement", actor, [](aVisualObjectBejba& v) { v.SetSmoothMovement(1); });
}

int ActorBlocked(int actor, int flag) {
    return Setting("ActorBlocked", actor, [&](M3dCharacterBody& b, aVisualObjectBejba&) { b.agent.held = flag ? 1 : 0; });
}

int ActorBlendingBreak(int actor) {
    return Setting("ActorBlendingBreak", actor, [](M3dCharacterBody& b, aVisualObjectBejba&) { b.mover.BreakBlending(); });
}

int ActorAdvance(int actor) {
    return Setting("ActorAdvance", actor, [](M3dCharacterBody&, aVisualObjectBejba& v) {
        if (!v.model3d) return;
        for (int pass = 0; pass < 2; ++pass) {
            v.model3d->M3dModel::Update(0.0f);
            v.model3d->Update(0.0f);
        }
    });
}

int ActorAddDefaultMove(int actor, int slot, int source, float speed, float weight, int extra) {
    if (slot < 0 || slot >= M3dMover::kDefaultMoves) {
        aErr::Log1(0, "aStoryApi::ActorAddDefaultMove -> Wrong index value (has to between 0 and 15) -> ", slot);
        return 0;
    }
    return SetOn("ActorAddDefaultMove", actor,
                 [&](aVisualObjectBejba& v) { v.SetDefaultMove(slot, source, speed, weight, extra); });
}

int ActorAddDefaultMove(int actor, int source, int value) {
    return SetOn("ActorAddDefaultMove", actor, [&](aVisualObjectBejba& v) { v.AddDefaultMove(source, value); });
}

int ActorAddDefaultMove(int actor) { return ActorAddDefaultMove(actor, 0, 0); }

int ActorSetDefaultMoveTime(int actor, int milliseconds) {
    // Up to 100 ms a default move would start at once: 100 is the shortest time.
    const int ms = milliseconds >= 0 && milliseconds <= 100 ? 100 : milliseconds;
    return SetOn("ActorSetDefaultMoveTime", actor, [&](aVisualObjectBejba& v) { v.SetDefaultMoveTime(ms); });
}

int ActorSetColHands(int actor, int flag) {
    return SetOn("ActorSetColHands", actor, [&](aVisualObjectBejba& v) { v.SetColHands(flag); });
}

int ActorSetColFlag(int actor, int collisionSpaceId) {
    aVisualObjectBejba* v = GetVisObjBejPtr(actor);
    if (!v) return 0;
    v->Load3D();
    return v->SetCollisionSpace(collisionSpaceId);
}

int ActorTransformBone(int actor, float a, float b) {
    SetOn("ActorTransformBone", actor, [&](aVisualObjectBejba& v) { v.TransformBone(a, b); });
    return 0;
}

int ActorSetStackState(int actor, int state) {
    return Setting("ActorSetStackState", actor, [&](M3dCharacterBody& b, aVisualObjectBejba&) {
        if (!b.agent.held && b.agent.queue.empty()) b.agent.stackState = state;
    });
}

int ActorFilterChannel(int actor, int channel, int boneCount, const int* bones) {
    SetOn("ActorFilterChannel", actor, [&](aVisualObjectBejba& v) { v.FilterChannel(channel, boneCount, bones); });
    return 0;
}

int ActorPlayAnimation(int actor, int source, int channel, float speed, int loop, int cause, int p1, int p2, int p3) {
    SetOn("ActorPlayAnimation", actor,
          [&](aVisualObjectBejba& v) { v.PlayAnimation(source, channel, speed, loop, cause, p1, p2, p3); });
    return 0;
}

int ActorStopAnimation(int actor, int channel) {
    SetOn("ActorStopAnimation", actor, [&](aVisualObjectBejba& v) { v.StopAnimation(channel); });
    return 0;
}

int ActorStopAnimation(int actor) {
    SetOn("ActorStopAnimation", actor, [](aVisualObjectBejba& v) { v.StopAnimation(); });
    return 0;
}

int ActorStackAnimation(int actor, int source, int mode, float speed, float weight, int eventValue) {
    // A direct request of the agent: refused while the agent is held, a command waits or runs,
    // or the mover still carries out a move. It plays the source once on channel 3 at the weight;
    // its end raises the actor-user event with the event value, unless that is 0.
    constexpr int kStackChannel = 3, kStackRequest = 11;
    aVisualObjectBejba* v = GetVisObjBejPtr(actor);
    M3dCharacterBody* b = Body(v);
    if (!b || b->agent.held || !b->agent.queue.empty() || b->agent.pending || b->mover.Busy()) return 0;
    M3dAnimationRecord r;
    r.item[0] = 1;
    r.item[2] = mode;
    r.options[M3dAnimationRecord::kSpeed].flags = 1;
    r.options[M3dAnimationRecord::kSpeed].values[0] = speed;
    // A negative speed plays it from its last frame back to its first (the way down a climb).
    r.backwards = speed < 0.0f ? 1 : 0;
    if (eventValue) r.endEvent = aEvent(kCauseActorUser, 0, v->objectId, eventValue, kStackRequest);
    b->mover.channels[kStackChannel].SetSource(source);
    b->mover.PlayAnimation(kStackChannel, r);
    b->mover.layerWeights[kStackChannel] = weight;
    return b->mover.channels[kStackChannel].playing ? 1 : 0;
}

int ActorSetLookAtPos(int actor, const aVarVec4& point) {
    return Setting("ActorSetLookAtPos", actor, [&](M3dCharacterBody&, aVisualObjectBejba& v) { v.LookAt(point.x, point.y, point.z); });
}

int ActorSetLookAtOff(int actor) {
    return Setting("ActorSetLookAtOff", actor, [](M3dCharacterBody&, aVisualObjectBejba& v) { v.LookRelease(); });
}

int ActorSetLookAtChar(int actor, int characterId) {
    // The head turns to where the character with that instance id stands now; an id that no
    // character visual of the objects holds releases the head.
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aVisualObjectBejba* target = nullptr;
    for (int i = 0; oh && !target && i < oh->objects.GetTop(); ++i) {
        aPresentation* pres = oh->objects.Get(i)->GetPresentation(0);
        aVisualObject* v = pres ? pres->GetVisual(0) : nullptr;
        if (v && v->GetType() == kVisualCharacter && static_cast<aVisualObjectBejba*>(v)->instanceId == characterId)
            target = static_cast<aVisualObjectBejba*>(v);
    }
    return Setting("ActorSetLookAtChar", actor, [&](M3dCharacterBody&, aVisualObjectBejba& v) {
        if (!target) return v.LookRelease();
        TVector p;
        target->GetPosition(&p);
        v.LookAt(p.x, p.y, p.z);
    });
}

int ActorSetMoverMode(int actor, int mode) {
    if (mode < 0 || mode > 4) {
        aErr::Log1(0, "aStoryApi::ActorSetMoverMode -> Wrong mode (0 to 4) -> ", mode);
        return 0;
    }
    return Setting("ActorSetMoverMode", actor, [&](M3dCharacterBody& b, aVisualObjectBejba&) {
        b.mover.modes[0] = b.mover.modes[1] = mode;
    });
}

int ActorSetMoveAnis(int actor, int a, int b, int c, int d) {
    return Setting("ActorSetMoveAnis", actor, [&](M3dCharacterBody& body, aVisualObjectBejba&) {
        body.mover.moveAnimations[0] = a, body.mover.moveAnimations[1] = b;
        body.mover.moveAnimations[2] = c, body.mover.moveAnimations[3] = d;
    });
}

int ActorSetAniPair(int actor, int a, int b) {
    return Setting("ActorSetAniPair", actor, [&](M3dCharacterBody& body, aVisualObjectBejba&) {
        body.mover.animationPair[0] = a, body.mover.animationPair[1] = b;
    });
}

int ActorResetAniPair(int actor) { return ActorSetAniPair(actor, kPairSource[0], kPairSource[1]); }

int ActorGetMoverState(int actor) {
    aVisualObjectBejba* v = GetVisObjBejPtr(actor);
    return v ? v->GetMoverState() : -1;
}

int ActorSetTurnLeft(int actor, int flag) { return Permission("ActorSetTurnLeft", actor, aVisualObjectBejba::kTurnLeft, flag); }
int ActorSetTurnRight(int actor, int flag) { return Permission("ActorSetTurnRight", actor, aVisualObjectBejba::kTurnRight, flag); }
int ActorSetJump(int actor, int flag) { return Permission("ActorSetJump", actor, aVisualObjectBejba::kJump, flag); }
int ActorSetRun(int actor, int flag) { return Permission("ActorSetRun", actor, aVisualObjectBejba::kRun, flag); }

int ActorSetWatchArea(int actor, float width, float depth) {
    aVisualObjectBejba* v = GetVisObjBejPtr(actor);
    M3dCharacterBody* b = Body(v);
    if (!b) return 0;
    TCollider* watch = b->mover.watch;
    if (!watch || watch->GetColliderType() != ctPrizm) {
        aErr::Log(0, "aStoryApi::ActorSetWatchArea - ctPrizm expected!");
        return 100;
    }
    const float first = watch->prizm.extent1, second = watch->prizm.extent2;
    // Along the character's line of sight, at its eyes (the frame the watch area hangs on).
    if (watch->frame && watch->frame->parent) watch->frame->SetPos(watch->frame->parent, TVector(0, 0, -first));
    watch->prizm.SetPrizm(first, second, width, depth);
    return 1;
}

int ActorGetAnimationState(int actor, int channel, int mode, int* animation, int* value) {
    M3dCharacter* model = GetBejModPtr(actor);
    auto* body = model ? dynamic_cast<M3dCharacterBody*>(model->driver) : nullptr;
    if (!body || channel < 0 || channel >= M3dMover::kChannels) return 0;
    const M3dAnimationPlayer& player = body->mover.channels[channel];
    if (!player.playing) {
        if (animation) *animation = 0;
        if (value) *value = 0;
        return 1;
    }
    // Mode 1 gives the current frame (what the scripts compare), modes 0 and 2 the time
    // position in the source, rounded; other modes leave the value alone.
    if (value) {
        if (mode == 1) *value = player.Frame();
        else if (mode == 0 || mode == 2) *value = int(std::lround(player.time));
    }
    if (animation) *animation = player.source;
    return 1;
}

// ---- the controlled actor

int SwitchAutoActor(int actor, int copyFlag) {
    aStoryApi story;
    const int old = gApplication ? gApplication->controlledActor : 0;
    aVarVec4 at;
    float heading = 0.0f;
    if (old) {
        at = story.ActorGetPosition(old);
        heading = story.ActorGetOri(old);
        story.ObjPreHid(old, 0);
        story.ObjPreSetPos(old, 0, 0.0f, 0.0f, 0.0f);
        story.ObjPreSetAsyKeyFocOff(old, 0);
    }
    if (actor) {
        if (old && copyFlag) {
            story.ObjPreSetPos(actor, 0, at.x, at.y, at.z);
            story.ObjPreSetOri(actor, 0, heading);
        }
        story.ObjPreSho(actor, 0);
        story.ObjPreSetAsyKeyFocOn(actor, 0);
        story.SetAutoActor(actor);
    }
    if (gApplication) gApplication->controlledActor = actor;
    return 1;
}

// ---- a new actor, the global space's characters in locations, attachments

int AddActor(int objectId, int characterId) {
    aStoryApi story;
    story.AddObj(objectId, 0);
    story.LoaProSetLab("ACTOR:");
    story.ObjAddPre(objectId);
    story.ObjPreAdd3DAni(objectId, 0, characterId, 10000, 0, 0);
    story.ObjPreSho(objectId);
    return 1;
}

int LocAddGloBej(int first, int last, int layer) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    return oh ? oh->AddGlobalVisualsToLocations8(first, last, layer) : 0;
}

namespace {

aVisualObject3D* Model3D(const char* op, int objectId) {
    aObject* object = FindObject(objectId);
    if (!object) {
        Report(op, " -> Object with that ID does not exsist -> ", objectId);
        return nullptr;
    }
    aPresentation* pres = object->GetPresentation(0);
    aVisualObject* v = pres ? pres->GetVisual(0) : nullptr;
    if (!v || v->GetType() != kVisual3D) {
        Report(op, " -> Object is not of type BEJBA -> ", objectId);
        return nullptr;
    }
    return static_cast<aVisualObject3D*>(v);
}

}  // namespace

int Object3dHasParent(int objectId) {
    aObject* object = FindObject(objectId);
    aPresentation* pres = object ? object->GetPresentation(0) : nullptr;
    aVisualObject* v = pres ? pres->GetVisual(0) : nullptr;
    return v && v->GetType() == kVisual3D && static_cast<aVisualObject3D*>(v)->attached ? 1 : 0;
}

int Object3dSetParent(int objectId, int actor, int bone, float a, float b, float c, float d, float e, float f, float g,
                      float h) {
    aVisualObject3D* model = Model3D("Object3dSetParent", objectId);
    if (!model) return 0;
    if (!FindObject(actor) || !GetVisObjBejPtr(actor)) {
        Report("Object3dSetParent", " -> Object(Parent) with that ID does not exsist -> ", actor);
        return 0;
    }
    const float block[8] = {a, b, c, d, e, f, g, h};
    model->Attach(actor, bone, block);
    return 1;
}

int Object3dSetParent(int objectId) {
    aVisualObject3D* model = Model3D("Object3dSetParent", objectId);
    if (!model) return 0;
    const float none[8] = {};
    model->Attach(0, -1, none);
    return 1;
}

// ---- action sequences

int ActorAddWeiSeq(int actor, int sequence) {
    aActorHandler* h = Actors();
    if (!h) return 0;
    if (h->GetItem(actor, sequence)) {
        aErr::Log2(0, "aStoryApi::ActorAddWeiSeq -> Sequence alredy exist -> ", actor, sequence);
        return 0;
    }
    return h->AddItem(actor, sequence);
}

int ActorSeqAddGoTo(int actor, int sequence, float x, float y, float z, int kind, int eventFlag) {
    return AddStep("ActorSeqAddGoTo", actor, sequence, {kind, eventFlag, Bits(x), Bits(y), Bits(z), 0, 0, 0, 0, 0});
}

int ActorSeqAddTurnTo(int actor, int sequence, float x, float y, float z, int eventFlag) {
    return AddStep("ActorSeqAddTurnTo", actor, sequence,
                   {kActorActionTurnTo, eventFlag, Bits(x), Bits(y), Bits(z), 0, 0, 0, 0, 0});
}

int ActorSeqAddTurn(int actor, int sequence, float angle, int eventFlag) {
    return AddStep("ActorSeqAddTurn", actor, sequence,
                   {kActorActionTurn, eventFlag, Bits(0.9f), 0, 0, 0, Bits(angle), 0, 0, 0});
}

int ActorSeqAddWait(int actor, int sequence, int milliseconds, int eventFlag) {
    return AddStep("ActorSeqAddWait", actor, sequence, {kActorActionWait, eventFlag, 0, 0, 0, milliseconds, 0, 0, 0, 0});
}

int ActorSeqAddAnimation(int actor, int sequence, int channel, int source, int looped, int eventFlag) {
    return AddStep("ActorSeqAddAnimation", actor, sequence,
                   {kActorActionAnimation, eventFlag, 0, 0, 0, 0, 0, channel, source, looped});
}

int ActorSeqAddWalkBack(int actor, int sequence, int source, int value) {
    return AddStep("ActorSeqAddWalkBack", actor, sequence,
                   {kActorActionWalkBack, 0, 0, 0, 0, 0, 0, value, source ? source : kDefaultWalkBackSource, 0});
}

int ActorSeqPlay(int actor, int sequence) {
    aActorItem* item = Sequence("ActorSeqPlay", actor, sequence);
    return item ? item->Play() : 0;
}

int ActorSeqStop(int actor, int sequence) {
    aActorItem* item = Sequence("ActorSeqStop", actor, sequence);
    return item ? item->Stop() : 0;
}

}  // namespace asa
