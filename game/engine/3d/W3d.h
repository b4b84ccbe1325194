// Stand-ins for the 3D model layer's frame step and releases.
#pragma once

inline float W3dFrameTime = 0.05f;  // the 3D layer's frame time in seconds
inline void W3dUpdate(int) {}
inline void W3dFreeInstances() {}
inline void W3dFreeSources() {}

class xStrings {
public:
    static void FreeAll() {}
};
