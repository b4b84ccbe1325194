// Stand-in for the real-time animation items.
#pragma once

class CeKGLDevice;

class aRtaHandler {
public:
    int Init() { return 1; }
    void ApplyPending(CeKGLDevice*) {}
    // Ends the items that Escape may skip.
    void SkipSoft() {}
};
