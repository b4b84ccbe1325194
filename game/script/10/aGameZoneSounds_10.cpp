// Space 10's voice lines, the music and ambience it binds to its locations (sounds of the
// global space) and its story variables, each in declaration order.
#include <cstdio>

#include "game/script/10/aGameZone_10.h"

namespace space10 {
namespace {

// Voice lines are dialogue sounds (kind 5) with subtitles, streamed from the space's folder.
constexpr int kDialogue = 5, kLoadFrom = 2, kStreamed = 2, kChunk = 9;

struct aLineRow {
    int id;
    const char* file;
};
const aLineRow kLines[] = {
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

struct aRange {
    int first, last;
};
struct aLocationSoundRow {
    int sound;  // a sound of the global space
    int volume;
    aRange locations[20];  // first 0 ends
};
// Rows in order; a location takes its items in the order of the rows. Volume 0 marks the
// tracks the rules raise and lower.
const aLocationSoundRow kLocationSounds[] = {
    {198, 90, {{100001, 100008}, {100101, 100109}, {100501, 100501}, {100504, 100504}, {109621, 109626},
               {109630, 109637}}},
    {418, 100, {{100201, 100205}, {100207, 100209}, {100701, 100701}, {109603, 109609}, {109901, 109906},
                {109617, 109617}, {109618, 109618}, {109907, 109909}, {100401, 100403}, {109610, 109612},
                {100501, 100501}, {100504, 100504}, {109613, 109615}, {109640, 109643}, {109621, 109626}}},
    {440, 100, {{100301, 100305}, {109638, 109638}}},
    {418, 0, {{100301, 100305}, {109638, 109638}}},
    {437, 0, {{109613, 109613}, {109614, 109614}, {109903, 109903}, {109904, 109904}, {109630, 109637},
              {109621, 109626}, {100501, 100501}, {100504, 100504}, {109613, 109613}, {109614, 109614},
              {100001, 100008}, {100101, 100109}}},
    {438, 0, {{100501, 100501}, {100504, 100504}, {109613, 109613}, {109614, 109614}, {100001, 100008},
              {100101, 100109}}},
};

// ---- story variables

enum aVarType { kByte, kDword, kVector };
struct aVarRow {
    int first, last;
    aVarType type;
    int value;
};
// In definition order. 100098 is not defined; the second definition of 100093 is refused.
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
    {100211, 100211, kVector, 0}, {100095, 100095, kByte, 0},
};

}  // namespace

void DeclareVoiceLines(aStoryApi& s) {
    for (const aLineRow& l : kLines) s.SouAdd(l.id, l.file, kDialogue, kLoadFrom, kStreamed, kChunk);
    char file[64];
    for (const aLineRun& r : kLineRuns)
        for (int k = 0; k < r.count; ++k) {
            std::snprintf(file, sizeof file, r.format, r.number0 + k);
            s.SouAdd(r.first + k, file, kDialogue, kLoadFrom, kStreamed, kChunk);
        }
}

void DeclareLocationSounds(aStoryApi& s) {
    for (const aLocationSoundRow& row : kLocationSounds)
        for (const aRange& r : row.locations) {
            if (r.first == 0) break;
            for (int location = r.first; location <= r.last; ++location)
                s.AddSouLoc(location, row.sound, 2, row.volume, 0, 0, 0, 0);
        }
}

void DeclareVariables(aStoryApi& s) {
    for (const aVarRow& v : kVariables)
        for (int id = v.first; id <= v.last; ++id) {
            switch (v.type) {
                case kByte: s.VarDefByte(id, static_cast<uint8_t>(v.value)); break;
                case kDword: s.VarDefDwrd(id, v.value); break;
                case kVector: s.VarDefVec(id, 0, 0, 0); break;
            }
        }
}

}  // namespace space10
