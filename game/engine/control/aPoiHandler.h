// Stand-in for the points handler.
#pragma once

class aPoiHandler {
public:
    int Init() { return 1; }
};
