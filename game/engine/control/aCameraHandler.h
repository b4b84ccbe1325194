// Stand-in for the camera records of the spaces.
#pragma once

#include <string>

class aCameraHandler {
public:
    int Clear() {
        loaded.clear();
        return 1;
    }
    int LoadCameras(const char* name) {
        if (!name) return 0;
        loaded = name;
        return 1;
    }
    std::string loaded;  // the camera file read last ("" after Clear)
};
