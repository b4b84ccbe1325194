/*
 * Owns the behaviour objects and passes frames and events to the enabled ones in the order they
 * were added.
 */
#include "game/engine/behaviorobject/aBehaviorHandler.h"

#include <algorithm>

#include "game/engine/3d/W3d.h"

aBehaviorObject* aBehaviorHandler::Add(std::unique_ptr<aBehaviorObject> object) {
    if (!object) return nullptr;
    objects.push_back(std::move(object));
    return objects.back().get();
}

void aBehaviorHandler::Remove(aBehaviorObject* object) {
    objects.erase(std::remove_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == object; }), objects.end());
}

void aBehaviorHandler::Update() {
    // An object may add others while it runs: walk by index over the ones there at the start.
    const size_t n = objects.size();
    // The second test ends the walk early when the list shrinks while an object runs.
    for (size_t i = 0; i < n && i < objects.size(); ++i)
        if (objects[i]->enabled) objects[i]->Update(W3dFrameTime);
}

int aBehaviorHandler::Translate(aEvent* e) {
    if (!e) return 0;
    int result = 0;
    const size_t n = objects.size();
    for (size_t i = 0; i < n && i < objects.size(); ++i)
        if (objects[i]->enabled) {
            const int r = objects[i]->Translate(e);
            // Later objects still see an event that an earlier one has answered; answers of 0, 2
            // and 1 give the result 2.
            if (!result) result = r;
        }
    return result;
}

int aBehaviorHandler::Reset() {
    objects.clear();
    return 1;
}
