// Stand-in for the character layer's puppeteer table and animation speed factors.
#pragma once

inline float M3dAnimationSpeed[4] = {1.0f, 1.0f, 1.0f, 1.0f};

class M3dPuppeteer {
public:
    static void Init() {}
};
