// Behaviour objects: game logic that runs every frame while the world runs and sees the events
// the event handler passes on (input, sound ends, actor events, collider contacts). The
// behaviour handler owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/application/aEvent.h"

class aBehaviorObject {
public:
    virtual ~aBehaviorObject() = default;
    virtual void Update(float seconds) { (void)seconds; }
    // Non-zero when the object handled the event.
    virtual int Translate(aEvent* event) {
        (void)event;
        return 0;
    }
    int enabled = 1;
};

class aBehaviorHandler {
public:
    // Takes the object.
    aBehaviorObject* Add(std::unique_ptr<aBehaviorObject> object);
    void Remove(aBehaviorObject* object);
    // Updates every enabled object by the frame time.
    void Update();
    // Gives the event to every enabled object in order; the first non-zero answer is the result.
    int Translate(aEvent* event);
    // Deletes every object; 1.
    int Reset();

    std::vector<std::unique_ptr<aBehaviorObject>> objects;
};
