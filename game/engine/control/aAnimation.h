// The clock of a 2D frame animation: given a frame count, a speed in frames per second, a start
// frame and a play mode it decides at each tick count which frame is current, loops or bounces
// at the ends, optionally stops after one pass, and reports frame changes as events of cause 13
// (owner id, 8, redraw word, frame number, frame count). Frame indices count from 0, frame
// numbers (events, results) from 1. It draws nothing; the frame-animation visual owns one.
#pragma once

#include <cstdint>

class aFileIo;

class aAnimation {
public:
    // Play modes.
    static constexpr int kForward = 4;
    static constexpr int kBackward = 8;
    static constexpr int kBounceForward = 16;
    static constexpr int kBounceBackward = 32;
    // Play-mode flag: stop after one pass and report what an unfinished pass skipped.
    static constexpr int kOnePass = 2;
    static constexpr int kRecordSize = 120;

    aAnimation() = default;

    // False (with a report) for a start frame outside 1 .. frame count.
    bool Init(int frameCount, float speed, int startFrame, int flags, int ownerLayer);
    void Start(uint32_t tick, int redrawFlag);
    void Stop(int redrawRequest);
    // Advances by the clock (at most one frame per call) and returns the current frame number.
    int UpdateAt(uint32_t tick);
    int Update();
    void UnPause() { paused = 0; }
    // mode 1 reads, any other mode writes the 120-byte record; ages are kept relative to tick.
    bool LoadSave(aFileIo* file, int mode, uint32_t tick);

    // A timed hold is set (no part of the game sets one).
    bool IsHolding() const { return holdTick1 != 0 || holdTick2 != 0 || holdTick3 != 0; }
    int CurrentFrame() const { return current + 1; }
    bool IsPlaying() const { return playing != 0; }

    int32_t ownerId = 0;
    int32_t spare = 0;
    int32_t frameCount = 0;
    float speed = 0;
    int32_t startIndex = 0;
    int32_t mode = 0;
    int32_t modeCopy = 0;
    int32_t ownerLayer = 0;
    uint8_t restart = 1;
    uint8_t timing = 1;
    int32_t current = 0;
    uint8_t playing = 0;
    uint8_t paused = 0;
    uint32_t holdTick1 = 0;
    uint8_t holdByte = 1;
    uint32_t holdDuration1 = 0;
    uint32_t holdTick2 = 0;
    int32_t holdCycleDivisor = 1;
    int32_t holdFrame2 = 1;
    uint32_t holdDuration2 = 0;
    int32_t holdFrame3 = 1;
    uint32_t holdDuration3 = 0;
    uint32_t holdTick3 = 0;
    uint8_t events = 0;
    uint8_t firstUpdate = 1;
    uint32_t lastStep = 0;
    uint32_t interval = 0;
    uint8_t direction = 0;
    int32_t cycles = 0;
    int32_t steps = 0;
    uint8_t stepped = 0;
    int32_t reported = -5;
    int32_t jumpDivisor = 0;
    int32_t spareWord = -1;
    int32_t redrawOnStop = 0;

private:
    void Report(int redrawWord, int frame) const;
    // A speed of 0 or less (or not a number) never steps.
    bool Steps() const { return speed > 0; }
};
