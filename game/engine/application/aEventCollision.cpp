// Collision contacts (cause 3) and collider heartbeats (cause 21): the stream of contacts that
// the character movement queues every frame becomes the moments a script cares about (enter,
// every contact, kind-16 contacts, exit, the ACTION key while touching, an agent walking into
// the player, the location change of a doorway). cldExi remembers the pairs in contact; a
// heartbeat that re-queues itself while contacts keep arriving notices the end of a contact.
#include <cmath>
#include <cstdint>

#include "game/engine/3d/character/M3dAgent.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

namespace {

constexpr int kCauseEnterToBehaviors = 19;
constexpr int kCauseContactToBehaviors = 20;
constexpr int kContactKindAgent = 2;
constexpr int kContactKind16 = 16;
constexpr float kBumpWaitSeconds = 2.0f;

aColliderSpace* Colliders() {
    aCollisionHandler* ch = gApplication ? gApplication->GetCollisionHandler() : nullptr;
    return ch ? ch->GetColliderSpace() : nullptr;
}

aLocation* MainLocation() {
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    return lh ? lh->GetActiveMainLocation() : nullptr;
}

void ToBehaviors(aEvent& e) {
    if (aBehaviorHandler* b = gApplication ? gApplication->GetBehaviorHandler() : nullptr) b->Translate(&e);
}

int ControlledActor() { return gApplication ? gApplication->controlledActor : 0; }

aVisualObjectBejba* CharacterVisual(int objectId) {
    aGame* game = aCurrentGame();
    return game ? game->GetVisObjBejPtr(objectId) : nullptr;
}

// Where the character stands: its mover's place once loaded, else the visual's kept place.
bool StandingPlace(int objectId, float out[3]) {
    aVisualObjectBejba* v = CharacterVisual(objectId);
    if (!v) return false;
    if (v->body) {
        for (int i = 0; i < 3; ++i) out[i] = v->body->mover.position[i];
    } else {
        TVector p;
        v->GetPosition(&p);
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
    }
    return true;
}

bool SamePlace(const float a[3], const float b[3]) {
    constexpr float kStill = 1e-3f;
    return std::fabs(a[0] - b[0]) < kStill && std::fabs(a[1] - b[1]) < kStill && std::fabs(a[2] - b[2]) < kStill;
}

// The scripts see the contact in the active main location.
void UseMainLocationId(aEvent& e, const aLocation* main) {
    if (e.p1 != main->id) e.p1 = main->id;
}

bool Matches(const aActiveCollider* r, int locationId, int colliderId, int otherId) {
    return r->colliderId == colliderId && r->otherId == otherId &&
           (!r->location || locationId == 0 || r->location->id == locationId);
}

}  // namespace

// ---- aActiveCollider ----

bool aActiveCollider::LoadSave(aFileIo* file, int mode, int) {
    if (!file) return false;
    int32_t words[8] = {location ? location->id : 0, colliderId, otherId, space, active,
                        collider ? collider->id : 0, firstWord, collisionSpace};
    if (mode != 1) {
        if (aWriteInts(file, words, 8)) return true;
        aErr::Log(0, "aActiveCollider::LoadSave -> Writing error");
        return false;
    }
    if (!aReadInts(file, words, 8)) {
        aErr::Log(0, "aActiveCollider::LoadSave -> Reading error - Unpossible OPERATION");
        return false;
    }
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    aColliderSpace* cs = Colliders();
    location = words[0] != 0 && lh ? lh->GetLocationPtr(words[0]) : nullptr;
    colliderId = words[1], otherId = words[2], space = words[3], active = words[4];
    // A collider is found again by its id within its collision space.
    collider = words[5] != 0 && cs ? cs->GetCollider(words[7], words[5]) : nullptr;
    firstWord = words[6], collisionSpace = words[7];
    return true;
}

// ---- active-collider lists ----

bool aEventHandler::AddActiveCollider(aDynArray<aActiveCollider>* list, aLocation* location, int colliderId,
                                      int otherId, int space, int active, M3dCollider* collider, int firstWord,
                                      int collisionSpace) {
    if (!list) {
        aErr::Log1(0, "aEventHandler::AddActiveCollider -> cld == NULL -> ", colliderId);
        return false;
    }
    auto* r = new aActiveCollider;
    r->location = location;
    r->colliderId = colliderId, r->otherId = otherId, r->space = space, r->active = active;
    r->collider = collider;
    r->firstWord = firstWord, r->collisionSpace = collisionSpace;
    return list->Add(r);
}

aActiveCollider* aEventHandler::GetActiveColliderPtr(aDynArray<aActiveCollider>* list, int locationId,
                                                     int colliderId, int otherId) {
    if (!list) {
        aErr::Log(0, "aEventHandler::GetActiveColliderPtr -> cld == NULL");
        return nullptr;
    }
    const int i = GetActiveColliderIndex(list, locationId, colliderId, otherId);
    return i < 0 ? nullptr : list->Get(i);
}

int aEventHandler::GetActiveColliderIndex(aDynArray<aActiveCollider>* list, int locationId, int colliderId,
                                          int otherId) {
    for (int i = 0; list && i < list->GetTop(); ++i)
        if (Matches(list->Get(i), locationId, colliderId, otherId)) return i;
    return -1;
}

void aEventHandler::ActorLookAt(int objectId, float x, float y, float z) {
    if (aVisualObjectBejba* v = CharacterVisual(objectId)) v->LookAt(x, y, z);
}

void aEventHandler::ActorLookAtOff(int objectId) {
    if (aVisualObjectBejba* v = CharacterVisual(objectId)) v->LookRelease();
}

// ---- contacts ----

int aEventHandler::TranslateCollision(aEvent& e) {
    aColliderSpace* cs = Colliders();
    M3dCollider* collider = cs ? cs->GetCollider(e.p7, e.p2) : nullptr;
    const int type = collider ? collider->userType : 0;
    if (type == kColliderDoorway) {
        PendLocationEvent(e);
        return 1;
    }
    if (type != kColliderContact && type != kColliderContactReversed) {
        aErr::Log1(0, "aEventHandler::Translate -> Not recognized collide type -> ",
                   cs ? cs->GetColliderUserType(e.p7, e.p2) : 0);
        return 0;
    }
    aLocation* main = MainLocation();
    if (!main) return 0;
    if (type == kColliderContactReversed) {
        const int swap = e.p2;
        e.p2 = e.p3;
        e.p3 = swap;
    }
    aGame* game = aCurrentGame();
    const int space = game ? game->GetSpace() : 0;
    const bool page = main->puzzle != 0;

    // The flags belong to the collider of the contact (for type 4 the event's ids are swapped,
    // so it is not looked up again). An ignoring collider raises nothing at all, not even the
    // action-button event.
    const int flags = collider->triggerFlags;
    if (flags & kTriggerIgnore) return 1;

    // The ACTION key: once per actor-collider pair and press.
    aKeyboardMapper* mapper = gApplication ? gApplication->GetActionHandler() : nullptr;
    if (actionLatch == 1 && mapper && mapper->IsActionOn(kActionAction) && e.p3 == ControlledActor() &&
        !GetActiveColliderPtr(cldAction, 0, e.p2, e.p3)) {
        AddActiveCollider(cldAction, nullptr, e.p2, e.p3, space, 1, collider, e.p1, e.p7);
        aVisualObjectBejba* actor = CharacterVisual(ControlledActor());
        if (!page && gApplication->cursorHolds[4] == 0 && actor && actor->keyFocus)
            Trigger(aEvent(kCauseActionButton, e.p1, e.p2, e.p3, e.p4, 0, e.p6, e.p7, 0));
    }


    if ((flags & kTriggerEnter) && !GetActiveColliderPtr(cldExi, 0, e.p2, e.p3)) {
        if (e.p3 == ControlledActor() && StandsWhereHandedOver()) return 1;
        AddActiveCollider(cldExi, nullptr, e.p2, e.p3, space, 1, collider, e.p1, e.p7);
        e.p5 = kTriggerEnter;
        Trigger(aEvent(kCauseColliderHeartbeat, e.p1, e.p2, e.p3, e.p4, 1, e.p6, e.p7, 0));
        if (bumpSwitch && e.p3 == ControlledActor() && e.p6 == kContactKindAgent) {
            aVisualObjectBejba* agent = CharacterVisual(e.p2);
            aVisualObjectBejba* actor = CharacterVisual(e.p3);
            if (agent && actor) {
                agent->Load3D();
                M3dAgent* c = agent->character;
                if (c && actor->keyFocus &&
                    (c->GetCurrentCommand() == kCommandWalk || c->GetCurrentCommand() == kCommandRun)) {
                    c->insertAtHead = 1;
                    c->AddWait(1, kBumpWaitSeconds, 0, 0, 0);
                    c->insertAtHead = 0;
                    ZoneCallback(&aZone::GameAgentBump, e);
                }
            }
        }
        if (!page) {
            float before[3];
            const bool actor = e.p3 == ControlledActor() && StandingPlace(e.p3, before);
            ZoneCallback(&aZone::GameCollider, e);
            // A hand-over that placed him elsewhere has him enter the new space's areas there.
            if (actor && game && game->GetSpace() != space) NoteHandOverPlace(before);
            e.cause = kCauseEnterToBehaviors;
            ToBehaviors(e);
            if (collider->lookAtOn)
                ActorLookAt(e.p3, collider->lookAt[0], collider->lookAt[1], collider->lookAt[2]);
        }
        return 1;
    }
    if (flags & kTriggerEvery) {
        e.p5 = kTriggerEvery;
        if (!page) {
            UseMainLocationId(e, main);
            ZoneCallback(&aZone::GameCollider, e);
            e.cause = kCauseContactToBehaviors;
            ToBehaviors(e);
        }
    }
    if ((flags & kTriggerKind16) && e.p6 == kContactKind16) {
        e.p5 = kTriggerKind16;
        if (!page) {
            UseMainLocationId(e, main);
            ZoneCallback(&aZone::GameCollider, e);
        }
    }
    if (aActiveCollider* r = GetActiveColliderPtr(cldExi, 0, e.p2, e.p3))
        r->active = 1;
    else
        aErr::Log1(0, "aEventHandler::SetColliderActive -> ID does nor exist -> ", e.p2);
    return 1;
}

void aEventHandler::NoteHandOverPlace(const float before[3]) {
    float now[3];
    handOverStanding = StandingPlace(ControlledActor(), now) && SamePlace(now, before);
    for (int i = 0; i < 3; ++i) handOverAt[i] = now[i];
}

bool aEventHandler::StandsWhereHandedOver() {
    if (!handOverStanding) return false;
    float now[3];
    handOverStanding = StandingPlace(ControlledActor(), now) && SamePlace(now, handOverAt);
    return handOverStanding;
}

int aEventHandler::TranslateHeartbeat(aEvent& e) {
    aLocation* main = MainLocation();
    if (!main) return 0;
    const int index = GetActiveColliderIndex(cldExi, 0, e.p2, e.p3);
    aActiveCollider* r = cldExi ? cldExi->Get(index) : nullptr;
    if (r && r->active == 1) {
        r->active = 0;
        if (drainingAhead) r->seenAhead = 1;
        Trigger(aEvent(kCauseColliderHeartbeat, e.p1, e.p2, e.p3, e.p4, e.p5, e.p6, e.p7, 0));
        return 1;
    }
    if (!r) aErr::Log1(0, "aEventHandler::SetColliderInActive -> ID does nor exist -> ", e.p2);
    aColliderSpace* cs = Colliders();
    M3dCollider* collider = r ? r->collider : cs ? cs->GetCollider(e.p7, e.p2) : nullptr;
    if (!cldExi)
        aErr::Log1(0, "aEventHandler::RemoveActiveCollider -> cld == NULL -> ", e.p2);
    else if (index < 0)
        aErr::Log1(0, "aEventHandler::RemoveActiveCollider -> Wrong Index -> ", index);
    else
        cldExi->RemoveAt(index, 1);

    if (collider && (collider->triggerFlags & kTriggerExit) && !main->puzzle) {
        UseMainLocationId(e, main);
        e.p5 = kTriggerExit;
        ZoneCallback(&aZone::GameCollider, e);
        ToBehaviors(e);
    }
    // The look-at ends with the contact, whether or not the collider reports its exit.
    if (collider && collider->lookAtOn) ActorLookAtOff(e.p3);
    return 1;
}

// A location change asked for by an event drains ahead, within its dispatch, the events queued
// for the next one: a frame of contacts and the heartbeats queued behind them. The next dispatch
// then holds those heartbeats with no contacts before them, and they end every contact: carried
// out, the change starts the contacts again on the new view (the areas of fixed views enter
// again, putting back their view after an automatic camera's choice). A change that is dropped
// changes nothing, and the contacts go on: the heartbeats drained ahead that found them going on
// count them as seen once more.
void aEventHandler::SettleContactsSeenAhead(bool dropped) {
    for (int i = 0; cldExi && i < cldExi->GetTop(); ++i) {
        aActiveCollider* r = cldExi->Get(i);
        if (dropped && r->seenAhead) r->active = 1;
        r->seenAhead = 0;
    }
}
