// The frames the spaces' rules wait for in the 3D animations: a frame watch compares the frame an
// actor's channel reports with a number, and a held pose names the frame it holds. The kit writes
// each of these animations long enough that the watched frame comes while it plays. And the climb
// whose root rises, so that it carries the figure up.
#include <algorithm>

#include "kit.h"

namespace kit {

const std::vector<FrameWatch>& FrameWatches() {
    static const std::vector<FrameWatch> watches = {
        // Space 1: the poses of the fall and of the companion.
        {"01", 0x3100008E, 131}, {"01", 0x3100006A, 229},
        // The door scenes' hand on the door: past frame 40 the door opens, past 70 he walks through.
        {"02", 0x31000097, 40, true}, {"02", 0x31000097, 70, true},
        {"06", 0x31000097, 40, true}, {"06", 0x31000097, 70, true},
        {"11", 0x31000097, 40, true}, {"11", 0x31000097, 70, true},
        // The scenes of space 3: reaching, falling, kneeling, picking up, searching, the gun scene and
        // the camera's flash, and the poses they end in.
        {"03", 0x3100007D, 50}, {"03", 0x3100007D, 65}, {"03", 0x3100007D, 67},
        {"03", 0x3100008E, 65}, {"03", 0x3100008E, 124}, {"03", 0x3100008E, 132},
        {"03", 0x31000057, 90}, {"03", 0x31000057, 95},
        {"03", 0x31000090, 93}, {"03", 0x31000090, 300},
        {"03", 0x3100008A, 135},
        {"03", 0x31000099, 350}, {"03", 0x31000099, 406}, {"03", 0x31000099, 481}, {"03", 0x31000099, 483},
        {"03", 0x31000098, 70}, {"03", 0x31000098, 124},
        // Space 4: the climb up, the pointing scene and the doors and lever the pointing opens.
        {"04", 0x31000057, 90}, {"04", 0x3100004A, 66}, {"04", 0x3100004A, 120},
        // Space 5: the kicks, kneeling and standing up, the cutting, the reach and the suffocation.
        {"05", 0x3100005C, 49}, {"05", 0x3100005C, 55}, {"05", 0x3100005D, 60}, {"05", 0x3100005D, 123},
        {"05", 0x31000057, 90}, {"05", 0x31000058, 112},
        {"05", 0x310000CF, 80}, {"05", 0x310000CF, 190}, {"05", 0x310000CF, 270}, {"05", 0x310000CF, 305},
        {"05", 0x3100007D, 50}, {"05", 0x310000D0, 200}, {"05", 0x310000D0, 240},
        // Space 8: the hand on the door, the look, the climb and the companion's idle pose.
        {"08", 0x3100004A, 80}, {"08", 0x3100007E, 50}, {"08", 0x3100004E, 25}, {"08", 0x310000BD, 0},
        // Space 9: the inspection and the hand on the doors.
        {"09", 0x31000084, 32}, {"09", 0x3100004A, 80}, {"09", 0x3100004A, 84}, {"09", 0x3100004A, 85},
        // Space 10: the companion's fall and its pose, the look, the lift, the doors cut short and the
        // poses of the companion, the jack and the carrying.
        {"10", 0x310000CE, 100}, {"10", 0x310000CE, 140}, {"10", 0x310000CE, 146},
        {"10", 0x31000057, 90}, {"10", 0x31000085, 80}, {"10", 0x3100004A, 70}, {"10", 0x3100004A, 80},
        {"10", 0x310000BF, 53}, {"10", 0x310000BE, 0}, {"10", 0x310000A4, 2},
        // Space 11: the poses of the final scene.
        {"11", 0x3100005F, 1}, {"11", 0x31000057, 94},
    };
    return watches;
}

int FrameReached(const FrameWatch& w) { return w.after ? w.frame + 1 : w.frame; }

int AnimationFrames(int source) {
    int frames = kAnimationFrames;
    // Frame f is the (f + 1)th; the margin keeps it from falling between two of the game's steps
    // at the very end of the animation.
    for (const FrameWatch& w : FrameWatches())
        if (w.source == source) frames = std::max(frames, FrameReached(w) + 1 + kFrameMargin);
    return frames;
}

float RootRise(int source) {
    constexpr int kClimbUp = 0x31000012;
    return source == kClimbUp ? kClimbRise : 0.0f;
}

}  // namespace kit
