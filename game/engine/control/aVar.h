// The story variables: typed values identified by integer ids in six separate sets (8-bit
// bytes, 16-bit words, 32-bit double words, floats, texts and four-float vectors). The set-up of
// a space defines them, the scripts read and write them, the space's tear-down deletes the ones
// it defined, and the whole set is saved with the game.
//
// Every variable remembers the zone that was current when it was defined. Ids are unique within
// one set; the same id may name a different variable in each set.
#pragma once

#include <cstdint>

#include "game/engine/base/aDynArray.h"
#include "game/engine/base/aString.h"

class aFileIo;

// One record of each set. LoadSave (mode 1 reads, any other mode writes) handles one record of
// the saved layout; reading replaces the value and skips the saved zone.
class aByte {
public:
    bool LoadSave(aFileIo* file, int mode, int tick);
    int32_t id = 0;
    uint8_t value = 0;
    int32_t zone = 0;
};

class aWord {
public:
    bool LoadSave(aFileIo* file, int mode, int tick);
    int32_t id = 0;
    int16_t value = 0;
    int32_t zone = 0;
};

class aDoubleWord {
public:
    bool LoadSave(aFileIo* file, int mode, int tick);
    int32_t id = 0;
    int32_t value = 0;
    int32_t zone = 0;
};

class aFloat {
public:
    bool LoadSave(aFileIo* file, int mode, int tick);
    int32_t id = 0;
    float value = 0;
    int32_t zone = 0;
};

class aVarString {
public:
    bool LoadSave(aFileIo* file, int mode, int tick);
    int32_t id = 0;
    aString text;
    int32_t zone = 0;
};

class aVector {
public:
    // The fourth component is not saved: a load keeps the one in memory.
    bool LoadSave(aFileIo* file, int mode, int tick);
    int32_t id = 0;
    float x = 0, y = 0, z = 0, w = 0;
    int32_t zone = 0;
};

// Four floats, the result of a vector read.
struct aVarVec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

class aVar {
public:
    aVar() = default;
    ~aVar();
    aVar(const aVar&) = delete;
    aVar& operator=(const aVar&) = delete;

    // Definitions: 0 when the id already stands in that set (the value stays as it was).
    // A vector definition sets x, y, z; its w starts at 0.
    int VarDefByte(int id, uint8_t value);
    int VarDefWord(int id, int16_t value);
    int VarDefDwrd(int id, int32_t value);
    int VarDefFloa(int id, float value);
    int VarDefStrg(int id, const char* text);
    int VarDefVec(int id, float x, float y, float z);

    // Setters: 0 for an unknown id (nothing changes). VarSetVec keeps w, VarSetVec4 sets it.
    int VarSetByte(int id, uint8_t value);
    int VarSetWord(int id, int16_t value);
    int VarSetDwrd(int id, int32_t value);
    int VarSetFloa(int id, float value);
    int VarSetStrg(int id, const char* text);
    int VarSetVec(int id, float x, float y, float z);
    int VarSetVec4(int id, float x, float y, float z, float w);

    // Reads: 0 for an unknown id; a text read gives null for an unknown id; a vector read gives
    // four zeros for an unknown id.
    uint8_t VarGetByte(int id) const;
    int16_t VarGetWord(int id) const;
    int32_t VarGetDwrd(int id) const;
    float VarGetFloa(int id) const;
    const char* VarGetStrg(int id) const;
    void VarGetVec(aVarVec4& out, int id) const;

    // Deletes every variable of the six sets that the zone defined.
    int RemoveZoneVars(int zone);

    // mode 1 reads, any other mode writes. The saved groups come in the order bytes, words,
    // double words, floats, texts, vectors, each a count then its records. Reading needs the
    // same variables to exist already (the spaces' set-up defined them again): a count that
    // differs or an id that is unknown fails the load.
    int LoadSave(aFileIo* file, int mode, int tick);

    aDynArray<aByte> bytes;
    aDynArray<aWord> words;
    aDynArray<aDoubleWord> doubleWords;
    aDynArray<aVarString> texts;
    aDynArray<aFloat> floats;
    aDynArray<aVector> vectors;
};
