// The puppeteer table: the rest pose of the 43 bones every character skeleton shares, taken from
// the standard idle animation (source 0x31000006) and kept in "data/mover/puppeteer.bin" so that
// later starts read it instead of building it again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine3d/globals/math.h"

struct M3dPuppetBone {
    char name[16] = {};
    int32_t parent = -1;
    TQuaternion rest = TQuaternion(1.0f);
};

class M3dPuppeteer {
public:
    static constexpr int kBones = 43;
    static constexpr int32_t kIdleSource = 0x31000006;
    static constexpr const char* kFile = "data/mover/puppeteer.bin";

    // Reads the table file, or builds the table (from the idle animation when it loads, the
    // plain rest pose otherwise) and writes the file when it is missing or damaged. 1 read,
    // 2 built and written, 0 built but not written.
    static int Init();
    // The table from the idle animation's first frame.
    static void Build();
    static bool Read(const uint8_t* data, size_t size, std::vector<M3dPuppetBone>& out, std::string* error);
    static std::vector<uint8_t> Write(const std::vector<M3dPuppetBone>& bones);
    // Index of a bone name, or -1.
    static int Find(const char* name);
    static const char* BoneName(int index);

    static inline std::vector<M3dPuppetBone> bones;
};
