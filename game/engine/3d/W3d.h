// Stand-ins for the 3D model layer's frame step, releases, instances and stream.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

inline float W3dFrameTime = 0.05f;  // the 3D layer's frame time in seconds
inline void W3dUpdate(int) {}
inline void W3dFreeInstances() {}
inline void W3dFreeSources() {}

// Raised by a location entry; the 3D layer's next update of the location extras clears it.
inline int W3dLocationEntered = 0;

// The 3D layer's stream base.
class xStream {
public:
    virtual ~xStream() = default;
    virtual bool Write(const void*, int) { return true; }
    virtual bool Read(void*, int) { return true; }
};

// The instances as (id, saved state word) pairs; W3dReset deletes the unlocked ones.
inline std::vector<std::pair<int32_t, int32_t>> gW3dInstances;
inline int gW3dResets = 0;
inline void W3dReset() {
    gW3dInstances.clear();
    ++gW3dResets;
}

namespace w3d_detail {
inline bool WriteWord(xStream* s, int32_t v) {
    const uint32_t u = uint32_t(v);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    return s->Write(b, 4);
}
inline bool ReadWord(xStream* s, int32_t& v) {
    uint8_t b[4];
    if (!s->Read(b, 4)) return false;
    v = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}
}  // namespace w3d_detail

inline int W3dSaveInstances(xStream* s) {
    if (!s || !w3d_detail::WriteWord(s, int32_t(gW3dInstances.size()))) return 0;
    for (const auto& [id, state] : gW3dInstances)
        if (!w3d_detail::WriteWord(s, id) || !w3d_detail::WriteWord(s, state)) return 0;
    return 1;
}

inline int W3dLoadInstances(xStream* s) {
    int32_t count = 0;
    if (!s || !w3d_detail::ReadWord(s, count) || count < 0 || count > 4096) return 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0, state = 0;
        if (!w3d_detail::ReadWord(s, id) || !w3d_detail::ReadWord(s, state)) return 0;
        gW3dInstances.emplace_back(id, state);
    }
    return 1;
}

class xStrings {
public:
    static void FreeAll() {}
};
