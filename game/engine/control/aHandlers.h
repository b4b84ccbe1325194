// Stand-ins for the world handlers that the application object creates, until they are built.
#pragma once

class aEvent;
class CeKGLDevice;

class aCollisionHandler {
public:
    int Init() { return 1; }
};

class aDialog {
public:
    int SetDisplay(int, int, int, int, int, int, int, int, int) { return 1; }
    void Update(CeKGLDevice*) {}
    int subtitles = 1;
};

class aDraCnt {};
class aVar {};

class aTimer {
public:
    // The framework counts the ticks of each timer after its callbacks ran.
    bool CountExecution(int timerId);
    int executions = 0;  // ticks counted so far, whatever the timer
};
inline bool aTimer::CountExecution(int) {
    ++executions;
    return false;
}

class aActorHandler {
public:
    int Init() { return 1; }
};

class aMovieHandler {
public:
    int Init() { return 1; }
};

class aRtaHandler {
public:
    int Init() { return 1; }
    void ApplyPending(CeKGLDevice*) {}
};

class aPoiHandler {
public:
    int Init() { return 1; }
};

class autoCamera {
public:
    void Update() {}
    void Release() {}
};

class aCameraHandler {};
