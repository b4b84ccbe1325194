// The steps of space 1's door passages and of the other chains its timer and actor rules walk
// from constant tables (each row is a list of story calls in the order they are made), and the
// small steps several of its rule families share.
#pragma once

#include "game/engine/storyApi/aStoryApi.h"

namespace space01 {

enum class aOp : unsigned char {
    kEnd,         // the end of a row
    kPlay,        // a = actor, b = sequence: plays the actor sequence
    kStop,        // a = actor, b = sequence: stops it
    kView,        // a = location: shows it
    kOn,          // a = collider: switches it on
    kOff,         // a = collider: switches it off
    kShow,        // a = object, b = presentation
    kHide,        // a = object, b = presentation
    kCamerasOff,  // the automatic camera choice off
    kCamerasOn,   // a = flag: the automatic camera choice on
    kCameras,     // a = n: the automatic cameras of file "01_camera0n.A3D", then switched on
    kOpenSound,   // one of the two door-opening sounds
    kCloseSound,  // one of the two door-closing sounds
    kDoor,        // a = door, b = period: names the door being passed and starts the door timer
    kByte,        // a = variable, b = value
    kStory,       // a = code: the chapter's user call with that code
};

struct aStep {
    aOp op = aOp::kEnd;
    int a = 0, b = 0;
};

inline constexpr int kMaxSteps = 10;
struct aStepRow {
    int key;
    aStep steps[kMaxSteps];
};

// An actor put at a place, facing a heading.
void Place(aStoryApi& s, int actor, float x, float y, float z, float heading);
// One of the two door-opening sounds (316, 317) or of the two door-closing ones (318, 319).
void DoorSound(aStoryApi& s, bool opening);
// Runs the steps of a row up to its end.
void RunSteps(aStoryApi& s, const aStep (&steps)[kMaxSteps]);
// The row with the key, or null.
template <int N>
const aStepRow* FindRow(const aStepRow (&rows)[N], int key) {
    for (const aStepRow& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

inline constexpr int kDoorBeingPassed = 10080;  // the door that the door timer opens
inline constexpr int kDoorTimer = 109;

}  // namespace space01
