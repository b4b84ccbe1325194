// Stand-in for the script timers.
#pragma once

class aTimer {
public:
    // The framework counts the ticks of each timer after its callbacks ran.
    bool CountExecution(int) {
        ++executions;
        return false;
    }
    int executions = 0;  // ticks counted so far, whatever the timer
};
