// The actor handler's sequences and how they are played on the actors.
#include "game/engine/control/aActorHandler.h"

#include <bit>

#include "game/engine/base/aErr.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace {

// Reinterprets the bits instead of converting the number: the word 0x3F800000 gives 1.0, where a
// plain cast would give 1065353216.0.
float Real(int32_t word) { return std::bit_cast<float>(word); }

}  // namespace

aActorItem::~aActorItem() {
    if (actions) actions->DeleteAll();
    delete actions;
}

int aActorItem::Init(int32_t actor, int32_t sequence, int32_t z) {
    actorId = actor;
    sequenceId = sequence;
    zone = z;
    // A second Init changes the ids and the zone but keeps the list with the actions already in
    // it.
    if (!actions) actions = new aDynArray<aActorAction>;
    return 1;
}

int aActorItem::AddAction(const int32_t (&words)[aActorAction::kWords]) {
    if (!actions) {
        aErr::Log(0, "aActorItem::AddAction -> aa ==NULL ");
        return 0;
    }
    auto* action = new aActorAction;
    for (int i = 0; i < aActorAction::kWords; ++i) action->words[i] = words[i];
    return actions->Add(action) ? 1 : 0;
}

int aActorItem::Play() {
    if (!actions) {
        aErr::Log(0, "aActorItem::Play -> actAct == NULL -> ");
        return 0;
    }
    aStoryApi story;
    const int a = actorId;
    for (int i = 0; i < actions->GetTop(); ++i) {
        const int32_t* w = actions->Get(i)->words;
        const int32_t kind = w[0];
        // A skipped entry still uses up its index, so the event words of the actions after it do
        // not move.
        if (kind == kActorActionNone) continue;
        const bool raises = w[1] == kActorActionEventFlag;
        // Sequence 3, index 2, kind 1 gives 0x30000 + 0x200 + 1 = 0x30201. The index is the
        // position in the list, so the order of the AddAction calls decides which event word an
        // action raises.
        const int32_t event = aActorEventWord(sequenceId, i, kind);
        switch (kind) {
            case kActorActionWalk: story.ActorAddWalk(a, Real(w[2]), Real(w[3]), Real(w[4])); break;
            case kActorActionRun: story.ActorAddRun(a, Real(w[2]), Real(w[3]), Real(w[4])); break;
            case kActorActionWait: story.ActorAddWait(a, w[5]); break;
            case kActorActionTurnTo: story.ActorAddTurnTo(a, Real(w[2]), Real(w[3]), Real(w[4])); break;
            case kActorActionTurn: story.ActorAddTurn(a, Real(w[6])); break;
            // The source in word 8 is passed before word 7 here, the reverse of their order in the
            // animation case.
            case kActorActionWalkBack: story.ActorAddWalkBack(a, w[8], w[7]); break;
            case kActorActionAnimation:
                // The animation carries its own event, raised when it ends.
                if (raises) story.ActorAddAnimation(a, w[7], w[8], w[9], kCauseActorSequence, event, 0.0f);
                else story.ActorAddAnimation(a, w[7], w[8], w[9]);
                // Skips the common event below, which would otherwise be queued a second time for
                // this action.
                continue;
            default: aErr::Log1(0, "aActorItem::Play -> Unsupported action -> ", kind); break;
        }
        // Queued behind its action, so the actor comes to the event after the action itself.
        if (raises) story.ActorAddEvent(a, kCauseActorSequence, event, 0);
    }
    story.ActorGo(a);
    return 1;
}

int aActorItem::Stop() {
    if (!actions) return 0;
    aStoryApi story;
    // The reset has to come first: it empties the queue and would drop the stops queued below.
    story.ActorReset(actorId);
    for (int i = 0; i < actions->GetTop(); ++i) {
        const int32_t* w = actions->Get(i)->words;
        if (w[0] == kActorActionAnimation) story.ActorAddAnimationStop(actorId, w[7]);
    }
    story.ActorGo(actorId);
    return 1;
}

aActorHandler::~aActorHandler() {
    if (items) items->DeleteAll();
    delete items;
}

int aActorHandler::Init() {
    if (!items) items = new aDynArray<aActorItem>;
    return 1;
}

int aActorHandler::AddItem(int32_t actor, int32_t sequence) {
    if (!items) {
        aErr::Log(0, "aActorHandler::Init -> actIte == NULL");
        return 0;
    }
    // Keeps the pair unique, which lets GetItem return the first match.
    if (GetItem(actor, sequence)) {
        aErr::Log2(0, "aActorHandler::AddItem -> Item already exist -> ", actor, sequence);
        return 0;
    }
    auto* item = new aActorItem;
    if (!item->Init(actor, sequence, aCurrentZoneId())) {
        delete item;
        return 0;
    }
    // The list owns the item only once Add has succeeded; on a refusal it is deleted here.
    return items->Add(item) ? 1 : (delete item, 0);
}

aActorItem* aActorHandler::GetItem(int32_t actor, int32_t sequence) const {
    // Testing the list in the loop condition makes a handler without Init answer "not found".
    for (int i = 0; items && i < items->GetTop(); ++i) {
        aActorItem* item = items->Get(i);
        if (item->actorId == actor && item->sequenceId == sequence) return item;
    }
    return nullptr;
}

int aActorHandler::RemoveZoneItems(int32_t z) {
    // Runs backwards because removals shift the later entries down. The 1 makes RemoveAt delete
    // the item too, and its destructor frees the actions.
    for (int i = items ? items->GetTop() - 1 : -1; i >= 0; --i)
        if (items->Get(i)->zone == z) items->RemoveAt(i, 1);
    return 1;
}
