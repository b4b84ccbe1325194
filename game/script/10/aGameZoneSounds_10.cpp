// Space 10's voice lines, the music and ambience it binds to its locations (sounds of the
// global space) and its story variables, each in declaration order.
#include <cstdio>
#include <iterator>

#include "game/script/10/aGameZone_10.h"
#include "game/script/aZoneTables.h"

namespace space10 {
namespace {

// Voice lines are dialogue sounds with subtitles, streamed from the space's archive.
constexpr int kChunk = 9;

const aSoundRow kLines[] = {
    {100002, "E05_Jos_001.wav"}, {100003, "E05_Jos_002.wav"}, {100004, "E05_Jos_003.wav"},
    {100005, "E05_Myn_001.wav"}, {100006, "E05_Myn_002.wav"}, {100007, "E07_Jac_001.wav"},
    {100008, "E07_Jac_002.wav"}, {100009, "E07_Jac_003.wav"}, {100010, "E07_Jos_028.wav"},
    {100011, "E04_Jos_016.wav"}, {100012, "E04_Jos_017.wav"}, {100013, "E04_Jos_018.wav"},
    {100014, "E04_Jos_019.wav"}, {100015, "E04_Jos_020.wav"}, {100016, "E07_Jos_029.wav"},
    {100017, "E07_Jac_004.wav"}, {100018, "E01_Jac_051.wav"}, {100019, "E01_Jac_052.wav"},
    {100020, "E07_Jac_1004.wav"}, {100021, "E07_Jac_1005.wav"}, {100022, "E07_Jac_1001.wav"},
};
// Numbered runs: ids first .. first + count - 1 take the format with number0, number0 + 1 ...
struct aLineRun {
    int first, count;
    const char* format;
    int number0;
};
const aLineRun kLineRuns[] = {
    {100801, 10, "A10_Sub_%02d.wav", 1},  {100811, 8, "A03_Sub_%02d.wav", 1},
    {100819, 6, "A10_Sub_%d.wav", 901},   {100825, 8, "A10_Sub_%d.wav", 950},
    {100835, 8, "A10_Sub_%d.wav", 960},
};

// ---- location sounds

// Runs in order; a location takes its items in the order of the runs. Volume 0 marks the
// tracks the rules raise and lower.
const aLocSoundRun kLocationSounds[] = {
    {198, 100001, 100008, 90}, {198, 100101, 100109, 90}, {198, 100501, 100501, 90}, {198, 100504, 100504, 90},
    {198, 109621, 109626, 90}, {198, 109630, 109637, 90},
    {418, 100201, 100205, 100}, {418, 100207, 100209, 100}, {418, 100701, 100701, 100}, {418, 109603, 109609, 100},
    {418, 109901, 109906, 100}, {418, 109617, 109617, 100}, {418, 109618, 109618, 100}, {418, 109907, 109909, 100},
    {418, 100401, 100403, 100}, {418, 109610, 109612, 100}, {418, 100501, 100501, 100}, {418, 100504, 100504, 100},
    {418, 109613, 109615, 100}, {418, 109640, 109643, 100}, {418, 109621, 109626, 100},
    {440, 100301, 100305, 100}, {440, 109638, 109638, 100},
    {418, 100301, 100305, 0}, {418, 109638, 109638, 0},
    {437, 109613, 109613, 0}, {437, 109614, 109614, 0}, {437, 109903, 109903, 0}, {437, 109904, 109904, 0},
    {437, 109630, 109637, 0}, {437, 109621, 109626, 0}, {437, 100501, 100501, 0}, {437, 100504, 100504, 0},
    {437, 109613, 109613, 0}, {437, 109614, 109614, 0}, {437, 100001, 100008, 0}, {437, 100101, 100109, 0},
    {438, 100501, 100501, 0}, {438, 100504, 100504, 0}, {438, 109613, 109613, 0}, {438, 109614, 109614, 0},
    {438, 100001, 100008, 0}, {438, 100101, 100109, 0},
};

// ---- story variables

// In definition order, before the vector 100211. 100098 is not defined; the second definition
// of 100093 is refused.
constexpr aVarRow kVariables[] = {
    {100001, 100027, kByte, 0}, {100049, 100049, kByte, 0}, {100028, 100033, kByte, 0},
    {100045, 100045, kByte, 0}, {100034, 100044, kByte, 0}, {100046, 100048, kByte, 0},
    {100050, 100063, kByte, 0}, {100065, 100068, kByte, 0}, {100075, 100075, kByte, 0},
    {100069, 100070, kByte, 0}, {100072, 100072, kByte, 0}, {100071, 100071, kByte, 0},
    {100073, 100074, kByte, 0}, {100076, 100077, kByte, 0}, {100083, 100083, kByte, 0},
    {100064, 100064, kByte, 0}, {100084, 100085, kByte, 0}, {100078, 100078, kByte, 0},
    {100080, 100082, kByte, 0}, {100086, 100088, kByte, 0}, {100089, 100091, kByte, 99},
    {100092, 100094, kByte, 0}, {100096, 100097, kByte, 0}, {100093, 100093, kByte, 0},
    {100099, 100103, kByte, 0}, {100079, 100079, kByte, 0}, {100104, 100105, kByte, 0},
    {100204, 100204, kDword, 100401}, {100203, 100203, kDword, 100401}, {100205, 100210, kDword, 0},
};
// Last of all.
constexpr aVarRow kLastVariables[] = {{100095, 100095, kByte, 0}};

}  // namespace

void DeclareVoiceLines(aStoryApi& s) {
    DeclareSoundRows(s, kLines, std::size(kLines), kDialogue, kChunk);
    char file[64];
    for (const aLineRun& r : kLineRuns)
        for (int k = 0; k < r.count; ++k) {
            std::snprintf(file, sizeof file, r.format, r.number0 + k);
            s.SouAdd(r.first + k, file, kDialogue, kSoundSource, kSoundStreamed, kChunk);
        }
}

void DeclareLocationSounds(aStoryApi& s) {
    ::DeclareLocationSounds(s, kLocationSounds, std::size(kLocationSounds));
}

void DeclareVariables(aStoryApi& s) {
    DeclareVariableRows(s, kVariables, std::size(kVariables));
    s.VarDefVec(100211, 0, 0, 0);
    DeclareVariableRows(s, kLastVariables, std::size(kLastVariables));
}

}  // namespace space10
