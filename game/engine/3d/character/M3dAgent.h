// A character's command agent: a queue of commands (walk, run, wait, turn, look-at, animation,
// event ...) that it runs one after the other through the character's mover, raising the
// events of the commands in queue order.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/3d/character/M3dAnimationPlayer.h"

class M3dMover;
class xStream;
class M3dModel;

inline constexpr int kCommandTurnTo = 3;
inline constexpr int kCommandTurn = 4;
inline constexpr int kCommandEvent = 5;
inline constexpr int kCommandWait = 6;
inline constexpr int kCommandAnimation = 7;
inline constexpr int kCommandAnimationStop = 8;
inline constexpr int kCommandWalk = 9;
inline constexpr int kCommandLookAt = 10;
inline constexpr int kCommandRun = 11;
inline constexpr int kCommandWalkBack = 12;
inline constexpr int kCommandDirect = 14;

// The event a flagged walk, run, turn or walk-back raises when it is done: cause 15 with the
// character's object id, the command kind and the flag.
inline constexpr int kCauseCommandDone = 15;

class M3dAgent {
public:
    struct Command {
        int kind;
        int mode = 0;
        float seconds = 0.0f;
        float point[3] = {0, 0, 0};
        int32_t flag = 0;
        int32_t words[4] = {0, 0, 0, 0};  // event: cause, value, flag, extra; animation: source, channel
        int32_t values[3] = {0, 0, 0};
        M3dAnimationRecord animation{};
        int started = 0;
    };

    // Empties the queue and stops the mover.
    void Reset();
    // Empties the queue unless it is locked.
    void Clear();
    int IsBusy() const { return busy; }
    // The kind of the command at the head (9 walk, 11 run, ...), 0 with an empty queue.
    int GetCurrentCommand() const { return queue.empty() ? 0 : queue.front().kind; }

    void AddRun(float x, float y, float z, int flag);
    void AddWalk(float x, float y, float z, int flag);
    // A wait of seconds (mode 1 also stops the mover at once when it runs); at the tail while
    // appending, at the head otherwise.
    void AddWait(int mode, float seconds, int, int, int);
    void AddTurnTo(float x, float y, float z);
    // Turns to the heading in degrees (wrapped into 0..360), the shorter way round; a heading
    // the character already has ends the command at once.
    void AddTurn(float degrees);
    // Raises (cause, value, flag, extra, a, b, c) when the queue reaches it.
    void AddEvent(int cause, int value, int flag, int extra, int a, int b, int c);
    // Plays source on a channel from frame first to frame last; with wait set the queue goes on
    // when the animation ends.
    void AddAnimation(int32_t source, int channel, float first, float last, int wait);
    void AddAnimation2(int32_t source, int channel, const M3dAnimationRecord& record);
    void AddAnimationStop(int32_t source);
    // At once: a channel's expression source and weight.
    void SetExpression(int channel, int32_t expression, float weight);
    void AddLookAt(float x, float y, float z);
    // Walks backwards by distance with the animation source.
    void AddWalkBack(int32_t source, float distance);
    // A move straight to the mover: kind, target (three), direction, parameters (four), and
    // three free words. Refused (false) while a command runs or the agent is held.
    bool SetDirectMove(int kind, float x, float y, float z, float direction, float p0, float p1, float p2, float p3,
                       int, int, int);

    // Runs the queue for a frame: instant commands at the head run at once, in order; the first
    // lasting one runs until it is done. Poses the model through the mover when one is given.
    void Step(float seconds, M3dModel* pose = nullptr);

    // The queue as a saved game keeps it: every command with its progress (a wait's time left,
    // whether it has started), the switches that decide how it runs and a direct move waiting
    // for the next step. A read fails on a short or damaged record and then changes nothing.
    bool Write(xStream& stream) const;
    bool Read(xStream& stream);

    std::vector<Command> queue;
    int insertAtHead = 0;  // 1: commands go to the head of the queue
    int locked = 0;        // 1: the queue is not changed
    int held = 0;          // 1: direct moves are refused
    int go = 1;            // the queue runs while set
    int busy = 0;
    float boneTransform[2] = {0, 0};  // the two scale values of the bone transform
    int stackState = 0;               // a direct-movement mode taken over at the next update
    int movementState = 0;  // the mover's state (5 while turning)
    int pending = 0;        // a direct move waits for the next step
    int blocked = 0;        // the mover's way was stopped or turned by something solid
    int32_t objectId = 0;
    M3dMover* mover = nullptr;

private:
    void Add(const Command& c);
    // Starts or continues the head command; true when it is done.
    bool Run(Command& c, float seconds);
    void Done(const Command& c);
    M3dAgent::Command direct{};
};
