/*
 * Keeps one shared table of bone names, parents and rest rotations, and makes sure it is filled at
 * start-up. Init first tries the table file, handing its bytes to Read, which replaces the shared
 * table only when the whole file passes its checks. Otherwise Build fills the table from the fixed
 * skeleton and the idle animation, and Write turns it into bytes for a new file. Write and Read
 * must agree on field order and sizes, so a layout change touches both and needs a new version
 * number.
 */
#include "game/engine/3d/character/M3dPuppeteer.h"

#include <cmath>
#include <cstring>

#include "engine3d/stream/stream.h"
#include "engine3d/system/log.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/3d/xStream.h"
#include "platform/kernel/file.h"

namespace {

// The bones in skeleton order with their parents; 3 is the neck and 7 the head, which the
// automatic camera follows.
struct Named {
    const char* name;
    int parent;
};
// The position in this list is the bone's index and is what the parent numbers refer to, so
// inserting a bone means renumbering. Each parent stands before its children, as Read demands:
// ArmL1 is bone 11 with parent 4, ClavicleL.
constexpr Named kSkeleton[M3dPuppeteer::kBones] = {
    {"Body", -1},      {"Spine1", 0},     {"Spine2", 1},     {"Neck", 2},       {"ClavicleL", 2},  {"ClavicleR", 2},
    {"Neck2", 3},      {"Head", 6},       {"Jaw", 7},        {"EyeL", 7},       {"EyeR", 7},       {"ArmL1", 4},
    {"ArmL2", 11},     {"HandL", 12},     {"FingerL1", 13},  {"FingerL2", 14},  {"ThumbL1", 13},   {"ThumbL2", 16},
    {"ArmR1", 5},      {"ArmR2", 18},     {"HandR", 19},     {"FingerR1", 20},  {"FingerR2", 21},  {"ThumbR1", 20},
    {"ThumbR2", 23},   {"Pelvis", 0},     {"LegL1", 25},     {"LegL2", 26},     {"FootL", 27},     {"ToeL", 28},
    {"LegR1", 25},     {"LegR2", 30},     {"FootR", 31},     {"ToeR", 32},      {"BrowL", 7},      {"BrowR", 7},
    {"LidL", 7},       {"LidR", 7},       {"LipUp", 8},      {"LipDown", 8},    {"CheekL", 7},     {"CheekR", 7},
    {"Tongue", 8},
};

constexpr char kMagic[4] = {'W', 'P', 'U', 'P'};
constexpr int32_t kVersion = 1;

// The records start zeroed and at most 15 characters are copied, so each name stays terminated.
// Rotations keep their default here.
std::vector<M3dPuppetBone> Plain() {
    std::vector<M3dPuppetBone> b(M3dPuppeteer::kBones);
    for (int i = 0; i < M3dPuppeteer::kBones; ++i) {
        std::strncpy(b[size_t(i)].name, kSkeleton[i].name, sizeof b[size_t(i)].name - 1);
        b[size_t(i)].parent = kSkeleton[i].parent;
    }
    return b;
}

}  // namespace

const char* M3dPuppeteer::BoneName(int i) { return i >= 0 && i < kBones ? kSkeleton[i].name : ""; }

// A null name ends the loop at once and gives -1.
int M3dPuppeteer::Find(const char* name) {
    for (int i = 0; i < kBones && name; ++i)
        if (std::strcmp(kSkeleton[i].name, name) == 0) return i;
    return -1;
}

void M3dPuppeteer::Build() {
    bones = Plain();
    M3dAnimationSource* idle = W3dGetAnimationSource(kIdleSource);
    if (!idle) return;
    // Joints are matched by name, so the animation may order them differently; a bone it lacks
    // keeps its plain rotation.
    for (M3dPuppetBone& b : bones) {
        const int j = idle->JointIndex(b.name);
        if (j >= 0) b.rest = idle->Sample(j, 0.0f);
    }
}

std::vector<uint8_t> M3dPuppeteer::Write(const std::vector<M3dPuppetBone>& table) {
    xMemoryStream s;
    // A 12-byte header, then 36 bytes a bone (name 16, parent 4, rotation 16): 43 bones make 1560
    // bytes.
    s.Write(kMagic, 4), s.WriteI32(kVersion), s.WriteI32(int32_t(table.size()));
    for (const M3dPuppetBone& b : table) {
        s.Write(b.name, 16), s.WriteI32(b.parent);
        s.WriteF32(b.rest.x), s.WriteF32(b.rest.y), s.WriteF32(b.rest.z), s.WriteF32(b.rest.w);
    }
    return s.bytes;
}

bool M3dPuppeteer::Read(const uint8_t* data, size_t size, std::vector<M3dPuppetBone>& out, std::string* error) {
    xMemoryStream s(data, size);
    char magic[4];
    int32_t version = 0, n = 0;
    const auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (!s.Read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return fail("not a puppeteer table");
    if (!s.ReadI32(version) || version != kVersion) return fail("unknown version");
    if (!s.ReadI32(n) || n != kBones) return fail("bone count is not 43");
    std::vector<M3dPuppetBone> table(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        M3dPuppetBone& b = table[size_t(i)];
        float q[4];
        if (!s.Read(b.name, 16) || !s.ReadI32(b.parent) || !s.ReadFloats(q, 4)) return fail("cut short");
        // A name from the file may fill all 16 bytes, so the last one is forced to zero.
        b.name[15] = 0;
        // A parent must come earlier in the table, which rules out cycles and leaves -1 as the one
        // value bone 0 can have.
        if (b.parent < -1 || b.parent >= i) return fail("bone parent out of order");
        for (float f : q)
            if (!std::isfinite(f)) return fail("bone rotation is not a number");
        // The file holds x, y, z, w, while the constructor takes w first.
        b.rest = TQuaternion(q[3], q[0], q[1], q[2]);
    }
    if (s.Left() != 0) return fail("trailing bytes");
    out = std::move(table);
    return true;
}

int M3dPuppeteer::Init() {
    TFileStream f;
    if (f.Open(kFile, smRead) == 0 && f.Opened()) {
        const int size = f.GetSize();
        std::vector<uint8_t> data(size > 0 ? size_t(size) : 0);
        const int got = size > 0 ? f.Read(data.data(), size) : 0;
        f.Close();
        // Cuts the buffer to what was really read, so a short read is refused by Read instead of
        // passing zeros off as data.
        data.resize(got > 0 ? size_t(got) : 0);
        std::string error;
        if (Read(data.data(), data.size(), bones, &error)) return 1;
        pLog->Add("M3dPuppeteer::Init error: '%s' %s; the table is built again.", kFile, error.c_str());
    }
    Build();
    const std::vector<uint8_t> bytes = Write(bones);
    mkdir_win("data"), mkdir_win("data\\mover");
    // The table goes to a temporary file that replaces the real one only once every byte is
    // written, so an interrupted write cannot leave a half table under the real name.
    const std::string temporary = std::string(kFile) + ".tmp";
    TFileStream out;
    int wrote = -1;
    if (out.Open(temporary.c_str(), smWrite) == 0 && out.Opened()) {
        wrote = out.Write(bytes.data(), int(bytes.size()));
        out.Close();
    }
    // An open that failed leaves wrote at -1 and ends here too. The table built in memory stays
    // usable even when 0 is returned.
    if (wrote != int(bytes.size()) || !MoveFileExA(temporary.c_str(), kFile, MOVEFILE_REPLACE_EXISTING)) {
        remove_win(temporary.c_str());
        pLog->Add("M3dPuppeteer::Init error: '%s' cannot be written.", kFile);
        return 0;
    }
    return 2;
}
