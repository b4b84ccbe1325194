/*
 * Runs a list of timed items through start, stop and removal. Add marks an item and the handler as
 * pending, ApplyPending starts what is marked, and both SkipSoft and a direct StopSoft end in
 * Remove, which deletes the item and may release location input. Init must succeed before Add
 * accepts anything.
 */
#include "game/engine/control/aRtaHandler.h"

#include <new>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"

aRtaItem::~aRtaItem() {
    chain.clear();
    blocks.clear();
}

aRtaHandler::~aRtaHandler() {
    if (items) items->DeleteAll();
    delete items;
    items = nullptr;
}

int aRtaHandler::Init() {
    // A repeated call keeps the existing list and its items.
    if (items == nullptr) items = new (std::nothrow) aDynArray<aRtaItem>;
    if (items == nullptr) {
        aErr::Log(0, "aRtaHandler::Init -> rta == NULL");
        return 0;
    }
    pending = 0;
    return 1;
}

// On false the caller still owns the item.
bool aRtaHandler::Add(aRtaItem* item) {
    if (items == nullptr || item == nullptr) return false;
    item->startPending = 1;
    items->Add(item);
    pending = 1;
    return true;
}

int aRtaHandler::IndexOf(int id) const {
    for (int i = 0; items && i < items->GetTop(); ++i)
        if (aRtaItem* it = items->Get(i); it && it->id == id) return i;
    return -1;
}

aRtaItem* aRtaHandler::GetRtaPtr(int id) const {
    if (items == nullptr) {
        aErr::Log(0, "aRtaHandler::GetRtaPtr -> rta == NULL");
        return nullptr;
    }
    return items->Get(IndexOf(id));
}

int aRtaHandler::ApplyPending(CeKGLDevice*) {
    // The handler-wide flag spares the walk over the list on frames where nothing waits.
    if (pending == 0 || items == nullptr) return 1;
    for (int i = 0; i < items->GetTop(); ++i) {
        aRtaItem* it = items->Get(i);
        if (it == nullptr || it->startPending == 0) continue;
        if (it->animation) it->animation->Play(1, 1.0f);
        it->startPending = 0;
    }
    pending = 0;
    return 1;
}

int aRtaHandler::SkipSoft() {
    if (items == nullptr) return 1;
    for (int i = 0; i < items->GetTop();) {
        aRtaItem* it = items->Get(i);
        // With A and B skippable and C not, A and B are both removed at index 0, then C is passed
        // and the loop ends.
        const int before = items->GetTop();
        if (it && it->skippable) StopSoft(it->id);
        // A removed item brings the next one to this index.
        if (items->GetTop() == before) ++i;
    }
    return 1;
}

int aRtaHandler::StopSoft(int id) {
    if (items == nullptr) {
        aErr::Log1(0, "aRtaHandler::StopSoft -> rta == NULL -> ", id);
        return 0;
    }
    if (aRtaItem* it = items->Get(IndexOf(id))) {
        if (M3dAnimation* animation = W3dGetAnimation(id)) animation->Stop(1);
        if (!it->chain.empty() && it->chain.back() != nullptr) {
            // The id is kept because the loop below compares ids, so a last location that occurs
            // twice in the chain keeps its visuals.
            const int last = it->chain.back()->id;
            if (aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr)
                events->Trigger(kCauseLocation, last, 0, id, 0);
            for (aLocation* l : it->chain)
                if (l && l->id != last) l->FreeVisuals();
        }
    }
    // Removal comes last, since the item and its chain are read until here.
    return Remove(id);
}

int aRtaHandler::Remove(int id) {
    if (items == nullptr) {
        aErr::Log1(0, "aRtaHandler::StopSoft -> rta == NULL -> ", id);
        return 0;
    }
    const int at = IndexOf(id);
    if (at < 0) {
        aErr::Log1(0, "aRtaHandler::StopSoft -> Wrong index -> ", id);
        return 0;
    }
    items->RemoveAt(at, 1);
    // The scan runs after the removal, so the removed item's own blocking word no longer counts.
    for (int i = 0; i < items->GetTop(); ++i)
        if (aRtaItem* it = items->Get(i); it && it->blocking != 0) return 1;
    if (aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr) lh->inputEnabled = 1;
    return 1;
}
