// Stand-in for the actor handler.
#pragma once

#include <vector>

class aActorHandler {
public:
    int Init() { return 1; }
    // Drops the actor sequences the zone made.
    int RemoveZoneItems(int zone) {
        removedZones.push_back(zone);
        return 1;
    }
    std::vector<int> removedZones;
};
