// Stand-in for the waypoint graphs.
#pragma once

class aWayHandler {
public:
    // Deletes every waypoint graph.
    int Reset() {
        ++resets;
        return 1;
    }
    int resets = 0;
};
