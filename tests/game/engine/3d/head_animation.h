// The animation file the character tests load: 11 frames at 10 frames a second, one joint
// "Head", its rotation in each frame given by `key` (frame 0 to 10).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine3d/globals/math.h"
#include "game/engine/3d/model/M3dSource.h"
#include "tests/engine3d/loader/loader_files.h"

namespace loadertest {

inline std::string HeadAnimation(const std::function<TQuaternion(int frame)>& key) {
    Bytes a;
    a.Raw("ANI0").Zero(4).Name("wave", 16).I32(0).F32(10.0f).I32(11).I32(1).I32(0).I32(0).I32(0).Zero(16);
    a.Name("Head", 16).I32(-1);
    for (int f = 0; f <= 10; ++f) {
        a.Vector(0, 0, 0).Vector(0, 0, 0);
        uint8_t bytes[6];
        M3dEncodeKey(key(f), bytes);
        for (uint8_t k : bytes) a.U8(k);
    }
    return a.s;
}

}  // namespace loadertest
