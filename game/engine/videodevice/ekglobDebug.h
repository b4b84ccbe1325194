// Stand-in for the debug-drawing presets.
#pragma once

class ekglobDebug {
public:
    static void InitStates() {}
};
