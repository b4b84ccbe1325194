/*
 * Turns tick counts into frame positions for a looping or bouncing animation and reports the
 * frames it reaches through the event handler. Init fixes range, mode and step interval, Start
 * sets the clock running, and UpdateAt moves the position and calls Stop itself when a one-pass
 * run is complete. Positions are kept from 0 in current, while reported holds the last frame
 * number, from 1, so that a frame is not reported twice in a row. LoadSave moves the whole state
 * through a fixed little-endian record whose times are stored as ages.
 */
#include "game/engine/control/aAnimation.h"

#include <climits>
#include <cstring>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/control/aLocationHandler.h"
#include "platform/kernel/time.h"

namespace {

// Writes the low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void PutFloat(uint8_t* p, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(p, v);
}
float GetFloat(const uint8_t* p) {
    const uint32_t v = Get32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// A tick-relative word: values above 1 are kept as their distance to the tick.
uint32_t Relative(uint32_t tick, uint32_t value) { return value > 1 ? tick - value : value; }

}  // namespace

bool aAnimation::Init(int n, float fps, int startFrame, int flags, int layer) {
    // The owner id goes back to 0 here and is not part of the saved record, so the owner has to
    // set it after Init for its events to carry it.
    ownerId = 0;
    frameCount = n;
    speed = fps;
    // Start frames count from 1: with 5 frames, 1 to 5 pass and become the indices 0 to 4.
    if (startFrame - 1 >= n || startFrame - 1 < 0) {
        aErr::Log(0, "aAnimation::SetStartFrame -> Start frame number is wrong");
        aErr::Log(0, "aAnimation::Init -> Wrong Start Frame number");
        return false;
    }
    startIndex = current = startFrame - 1;
    const int low = flags & 0xFF;
    // When several mode bits are set the first one tested wins, and with none the animation runs
    // forward. Flags 18 (16 + 2) give a forward bounce with one pass.
    mode = low & kForward ? kForward : low & kBackward ? kBackward : low & kBounceForward ? kBounceForward
           : low & kBounceBackward                   ? kBounceBackward
                                                     : kForward;
    events = low & kOnePass ? 1 : 0;
    modeCopy = mode;
    ownerLayer = layer;
    restart = timing = 1;
    if (mode == kForward || mode == kBounceForward) {
        current = startIndex;
        direction = 1;
    } else {
        // Backward modes begin at the last frame; startIndex is then the lower end of the range.
        current = n - 1;
        direction = 2;
    }
    firstUpdate = 1;
    playing = paused = 0;
    holdTick1 = holdDuration1 = holdTick2 = holdDuration2 = holdDuration3 = holdTick3 = 0;
    holdByte = 1;
    holdCycleDivisor = holdFrame2 = holdFrame3 = 1;
    lastStep = 0;
    if (Steps()) {
        // The fraction is cut off: 15 frames per second give 66 ms. The cap covers very small
        // speeds, whose interval would not fit the integer.
        const double ms = 1000.0 / double(speed);
        interval = ms >= double(INT_MAX) ? uint32_t(INT_MAX) : uint32_t(ms);
    } else {
        interval = 0;
    }
    cycles = 0;
    steps = 1;
    stepped = 0;
    // No frame number is negative, so the first frame compared with this value is reported.
    reported = -5;
    jumpDivisor = 0;
    spareWord = -1;
    return true;
}

void aAnimation::Start(uint32_t tick, int redrawFlag) {
    redrawOnStop = redrawFlag;
    playing = 1;
    // A paused animation keeps its position and pass count. Only its clock is set anew, so the
    // time spent paused does not count towards the next step.
    if (paused) {
        lastStep = tick;
        return;
    }
    current = mode == kForward || mode == kBounceForward ? startIndex : frameCount - 1;
    if (mode == kBounceForward) direction = 1;
    if (mode == kBounceBackward) direction = 2;
    steps = 1;
    reported = -5;
    cycles = 0;
    lastStep = tick;
}

void aAnimation::Report(int redrawWord, int frame) const {
    // The redraw word is 0 for the frames UpdateAt reports; only Stop can pass 1.
    if (gEventHandler) gEventHandler->Trigger(kCause2DAnimation, ownerId, 8, redrawWord, frame, frameCount);
}

void aAnimation::Stop(int redrawRequest) {
    firstUpdate = 1;
    // Remembered before playing is cleared, so that stopping an idle animation neither asks for a
    // redraw nor reports frames.
    const bool wasPlaying = playing != 0;
    playing = 0;
    const bool redraw = redrawOnStop != 0 && redrawRequest != 0;
    if (events && wasPlaying && redraw) {
        if (aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr) lh->redrawAll = 1;
    }
    // Stopped before the first end was reached, a one-pass animation reports the frames it still
    // had ahead in its present direction. With 5 frames and current at 1 (frame 2), running
    // forward, these are 3, 4 and 5; running backward from index 3 with startIndex 0 they are 3, 2
    // and 1.
    if (events && wasPlaying && cycles == 0) {
        const int r = redraw ? 1 : 0;
        if (direction == 1) {
            for (int f = current + 2; f <= frameCount; ++f) Report(r, f);
        } else {
            for (int f = current; f >= startIndex + 1; --f) Report(r, f);
        }
    }
    redrawOnStop = 0;
}

int aAnimation::UpdateAt(uint32_t tick) {
    if (!playing) return current + 1;
    // The first call after Init or Stop shows the starting frame without a step, even if the
    // interval has already passed.
    if (firstUpdate) {
        firstUpdate = 0;
        if (reported != current + 1) Report(0, current + 1);
        reported = current + 1;
        return current + 1;
    }
    if (paused) return current + 1;
    int step = 0;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The comparison is strict, so an interval of 66 steps at 67 ms. A late call still moves
    // one frame, and the lost time is not made up.
    if (Steps() && uint32_t(tick - lastStep) > interval) {
        step = 1;
        lastStep = tick;
        ++steps;
        stepped = 1;
    }
    switch (mode) {
        case kForward:
            current += step;
            if (current >= frameCount) {
                // Loops return to startIndex, not to 0: with 5 frames and startIndex 2 the
                // positions run 2, 3, 4, 2.
                current = startIndex;
                // Counted before Stop, which would otherwise take the pass for unfinished and
                // report skipped frames.
                ++cycles;
                if (events) Stop(1);
            }
            break;
        case kBackward:
            current -= step;
            if (current < startIndex) {
                current = frameCount - 1;
                ++cycles;
                if (events) Stop(1);
            }
            break;
        default:  // back and forth
            if (direction == 1) {
                current += step;
                if (current >= frameCount) {
                    // The end frame is held for one more interval while the direction turns. Three
                    // frames from index 0 run 0, 1, 2, 2, 1, 0, 0; the second turn completes the
                    // pass there and back.
                    current = frameCount - 1;
                    direction = 2;
                    ++cycles;
                    if (events && cycles == 2) Stop(1);
                }
            } else {
                current -= step;
                if (current < startIndex) {
                    current = startIndex;
                    direction = 1;
                    ++cycles;
                    if (events && cycles == 2) Stop(1);
                }
            }
            break;
    }
    // Stop may have cleared playing above, in which case the frame jumped back to is not reported.
    if (playing && reported != current + 1) Report(0, current + 1);
    reported = current + 1;
    return current + 1;
}

// Measures against GetTickCount, so the tick given to Start has to come from the same clock.
int aAnimation::Update() { return UpdateAt(GetTickCount()); }

bool aAnimation::LoadSave(aFileIo* file, int mode_, uint32_t tick) {
    if (!file) {
        aErr::Log(0, "aAnimation::LoadSave -> fp == NULL");
        return false;
    }
    // Zeroed so that the gaps between fields, such as bytes 26 and 27, are written as zeros.
    uint8_t r[kRecordSize] = {};
    if (mode_ == 1) {
        // A record cut short changes nothing.
        const int before = file->Tell();
        // The distance moved in the file is checked as well, so that a short read counts as a
        // failure.
        if (!file->Read(r, kRecordSize) || file->Tell() - before != kRecordSize) {
            aErr::Log(0, "aAnimation::LoadSave -> Reading error");
            return false;
        }
        // The record must fit the animation it is read into, whose frames were made from the
        // space's files: a frame count of its own, or a position outside its frames, would step
        // through and report frames that do not exist.
        const int32_t count = int32_t(Get32(r + 0)), first = int32_t(Get32(r + 8)), at = int32_t(Get32(r + 28));
        // An animation without frames yet takes any count from 1 up; otherwise the counts must
        // agree. With a count of 5 a position of 4 passes and 5 is refused.
        if (count < 1 || (frameCount > 0 && count != frameCount) || first < 0 || first >= count || at < 0 ||
            at >= count) {
            aErr::Log1(0, "aAnimation::LoadSave -> The record does not fit the animation -> ", file->GetName());
            return false;
        }
    } else {
        Put32(r + 0, uint32_t(frameCount));
        PutFloat(r + 4, speed);
        Put32(r + 8, uint32_t(startIndex));
        Put32(r + 12, uint32_t(mode));
        Put32(r + 16, uint32_t(modeCopy));
        Put32(r + 20, uint32_t(ownerLayer));
        r[24] = restart;
        r[25] = timing;
        Put32(r + 28, uint32_t(current));
        r[32] = playing;
        r[33] = paused;
        // A tick of 4000 saved at 5000 is stored as 1000; loaded at 9000, the same function turns
        // it into 8000. The values 0 and 1 pass unchanged.
        Put32(r + 36, Relative(tick, holdTick1));
        r[40] = holdByte;
        r[41] = events;
        Put32(r + 44, holdDuration1);
        Put32(r + 48, Relative(tick, holdTick2));
        Put32(r + 52, uint32_t(holdCycleDivisor));
        Put32(r + 56, uint32_t(holdFrame2));
        Put32(r + 60, holdDuration2);
        Put32(r + 64, uint32_t(holdFrame3));
        Put32(r + 68, holdDuration3);
        Put32(r + 72, Relative(tick, holdTick3));
        r[76] = firstUpdate;
        Put32(r + 80, lastStep == 0 ? 0 : tick - lastStep);
        Put32(r + 84, interval);
        r[88] = direction;
        Put32(r + 92, uint32_t(cycles));
        Put32(r + 96, uint32_t(steps));
        r[100] = stepped;
        Put32(r + 104, uint32_t(reported));
        Put32(r + 108, uint32_t(jumpDivisor));
        Put32(r + 112, uint32_t(spareWord));
        Put32(r + 116, uint32_t(redrawOnStop));
        if (!file->Write(r, kRecordSize)) {
            aErr::Log(0, "aAnimation::LoadSave -> Writing error");
            return false;
        }
        return true;
    }
    // Members are written only from here on, after every check, so a refused record leaves the
    // animation as it was.
    frameCount = int32_t(Get32(r + 0));
    speed = GetFloat(r + 4);
    startIndex = int32_t(Get32(r + 8));
    mode = int32_t(Get32(r + 12));
    modeCopy = int32_t(Get32(r + 16));
    ownerLayer = int32_t(Get32(r + 20));
    restart = r[24];
    timing = r[25];
    current = int32_t(Get32(r + 28));
    playing = r[32];
    paused = r[33];
    holdTick1 = Relative(tick, Get32(r + 36));
    holdByte = r[40];
    events = r[41];
    holdDuration1 = Get32(r + 44);
    holdTick2 = Relative(tick, Get32(r + 48));
    holdCycleDivisor = int32_t(Get32(r + 52));
    holdFrame2 = int32_t(Get32(r + 56));
    holdDuration2 = Get32(r + 60);
    holdFrame3 = int32_t(Get32(r + 64));
    holdDuration3 = Get32(r + 68);
    holdTick3 = Relative(tick, Get32(r + 72));
    firstUpdate = r[76];
    const uint32_t age = Get32(r + 80);
    lastStep = age == 0 ? 0 : tick - age;
    interval = Get32(r + 84);
    direction = r[88];
    cycles = int32_t(Get32(r + 92));
    steps = int32_t(Get32(r + 96));
    stepped = r[100];
    reported = int32_t(Get32(r + 104));
    jumpDivisor = int32_t(Get32(r + 108));
    spareWord = int32_t(Get32(r + 112));
    redrawOnStop = int32_t(Get32(r + 116));
    return true;
}
