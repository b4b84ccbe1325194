// Stand-in for a character's command queue.
#pragma once

#include <vector>

inline constexpr int kCommandWait = 6;
inline constexpr int kCommandWalk = 9;
inline constexpr int kCommandRun = 11;

class M3dAgent {
public:
    struct Command {
        int kind;
        int mode;
        float seconds;
    };
    // A wait command: at the tail while appending (the default), at the head otherwise.
    void AddWait(int mode, float seconds, int, int, int) {
        if (locked) return;
        const Command c{kCommandWait, mode, seconds};
        if (insertAtHead)
            queue.insert(queue.begin(), c);
        else
            queue.push_back(c);
    }
    int GetCurrentCommand() const { return queue.empty() ? 0 : queue.front().kind; }
    std::vector<Command> queue;
    int insertAtHead = 0;
    int locked = 0;
};
