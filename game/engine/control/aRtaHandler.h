// The RTA handler: animation instances of the model layer that play across a chain of
// locations. Once a frame, after the locations are drawn, it starts the items that wait to
// start; Escape skips the skippable ones, which stops their animation, moves the game to the
// last location of the chain and frees the visuals of the chain's other locations.
//
// The game never adds items: the list stays empty and both per-frame paths find nothing to do.
// Items are owned by the handler. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/base/aDynArray.h"

class CeKGLDevice;
class M3dAnimation;
class aLocation;

struct aRtaItem {
    ~aRtaItem();
    int32_t id = 0;            // the animation instance's id
    int32_t blocking = 0;      // while some item has a non-zero word, location input stays off
    int32_t loop = 0;
    int32_t skippable = 0;     // skipped by Escape when non-zero
    int32_t startPending = 1;  // 1 until the animation was started
    M3dAnimation* animation = nullptr;  // not owned
    std::vector<aLocation*> chain;      // not owned; the last one is where the item ends
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
};

class aRtaHandler {
public:
    ~aRtaHandler();
    // Creates the empty item list; 1, or 0 when it cannot.
    int Init();
    // Starts every item whose start waits (looped, speed 1); then nothing waits. Returns 1.
    int ApplyPending(CeKGLDevice* context);
    // Ends every skippable item as StopSoft does. Returns 1.
    int SkipSoft();
    // Stops the item's animation with its end event; when the item has a chain, moves to the
    // chain's last location and frees the visuals of the others; then removes the item.
    int StopSoft(int id);
    // Deletes the item; when no remaining item blocks, location input is enabled again.
    // 0 when no item has the id.
    int Remove(int id);
    aRtaItem* GetRtaPtr(int id) const;
    // Takes the item over; its start waits for the next ApplyPending. False without a list.
    bool Add(aRtaItem* item);

    aDynArray<aRtaItem>* items = nullptr;
    int32_t pending = 0;

private:
    int IndexOf(int id) const;
};
