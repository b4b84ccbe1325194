// Stand-in for the automatic camera handler.
#pragma once

class autoCamera {
public:
    void Update() {}
    void Release() {}
};
