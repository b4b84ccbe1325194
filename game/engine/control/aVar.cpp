// The story variables and their save section.
#include "game/engine/control/aVar.h"

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/control/aCurrentZone.h"

namespace {

// Mode value that selects reading. Each mode test here compares with it, so any other number takes
// the writing path.
constexpr int kModeRead = 1;

// The field travels as an unsigned 32-bit word and is turned back to signed, so -1 is stored as
// 0xFFFFFFFF and comes back as -1. value is touched only after a successful read.
bool ReadWord(aFileIo* file, int32_t& value) {
    uint32_t raw = 0;
    if (!aReadUInt32(file, raw)) return false;
    value = int32_t(raw);
    return true;
}
bool WriteWord(aFileIo* file, int32_t value) { return aWriteUInt32(file, uint32_t(value)); }
bool ReadFloat(aFileIo* file, float& value) {
    uint32_t raw = 0;
    if (!aReadUInt32(file, raw)) return false;
    // The bits are taken over as they are, not converted as a number, so a float comes back
    // exactly as WriteFloat stored it.
    value = std::bit_cast<float>(raw);
    return true;
}
bool WriteFloat(aFileIo* file, float value) { return aWriteUInt32(file, std::bit_cast<uint32_t>(value)); }

// One 32-bit field in either direction.
bool Word(aFileIo* file, int mode, int32_t& value) {
    return mode == kModeRead ? ReadWord(file, value) : WriteWord(file, value);
}
bool Float(aFileIo* file, int mode, float& value) {
    return mode == kModeRead ? ReadFloat(file, value) : WriteFloat(file, value);
}

// A small value stored in the low bytes of a 32-bit field, the rest zero.
template <class T>
bool Narrow(aFileIo* file, int mode, T& value) {
    // Going through the unsigned type of the same width stops sign extension: an int16_t of -2
    // becomes 65534, stored as 0x0000FFFE and not 0xFFFFFFFE.
    int32_t word = int32_t(std::make_unsigned_t<T>(value));
    if (!Word(file, mode, word)) return false;
    // Only the low bits are kept and then read as T again, so 0x0000FFFE gives -2 for an int16_t.
    // When writing, value stays untouched.
    if (mode == kModeRead) value = T(std::make_unsigned_t<T>(uint32_t(word)));
    return true;
}

// A linear search from the front that steps over null slots. The definitions, setters, reads and
// the load all find their records through it, so each of them costs time in proportion to the size
// of the set.
template <class T>
T* Find(const aDynArray<T>& list, int id) {
    for (int i = 0; i < list.GetTop(); ++i)
        if (T* r = list.Get(i); r && r->id == id) return r;
    return nullptr;
}

template <class T>
void RemoveZone(aDynArray<T>& list, int zone) {
    // The index moves on only when nothing was removed, because the following record slides into
    // the freed place. With zones 3, 3, 5 and zone 3 to remove, index 0 is cleared twice before
    // the loop steps past the 5.
    for (int i = 0; i < list.GetTop();) {
        if (list.Get(i)->zone == zone)
            list.RemoveAt(i, 1);
        else
            ++i;
    }
}

// Appends a fresh record with the id and the current zone, unless the id is taken.
template <class T>
T* Define(aDynArray<T>& list, int id, const char* failure) {
    // The check comes before the allocation, so a taken id logs the failure, creates nothing and
    // leaves the existing record alone. This is what keeps ids unique within a set.
    if (Find(list, id)) {
        aErr::Log1(0, failure, id);
        return nullptr;
    }
    auto* record = new T;
    record->id = id;
    // The zone is fixed here, at definition time. No setter changes it later, and RemoveZoneVars
    // relies on it to pick the records to delete.
    record->zone = aCurrentZoneId();
    // From here on the set holds the record; the caller gets the pointer only to fill in the
    // value.
    list.Add(record);
    return record;
}

// Find for callers that expect the id to exist: a miss is logged with the id, and the null it
// returns then turns into 0 in Fill or a zero value in ValueOf.
template <class T>
T* Lookup(const aDynArray<T>& list, int id, const char* failure) {
    T* record = Find(list, id);
    if (!record) aErr::Log1(0, failure, id);
    return record;
}

// 1 when there is a record to take what fill puts in it, 0 (and nothing done) when there is none.
template <class T, class F>
int Fill(T* record, F fill) {
    if (!record) return 0;
    fill(*record);
    return 1;
}

// Joins a Define or Lookup result with the assignment, so a refused definition or an unknown id
// ends as 0 without a check in every public method.
template <class T, class V>
int Store(T* record, V value) {
    return Fill(record, [&](T& r) { r.value = value; });
}

// The record's value; zero when there is no record.
template <class T>
auto ValueOf(const T* record) {
    // The zero has the field's own type, so the deduced return type stays uint8_t, int16_t,
    // int32_t or float.
    return record ? record->value : decltype(record->value){};
}

// Moves a read value into the record of a set of plain values.
constexpr auto kCopyValue = [](auto& record, const auto& saved) { record.value = saved.value; };

// The names of one set in the failure texts of the save section.
struct SetNames {
    const char* countMismatch;  // "aVar::LoadSave -> hm != byt->GetTop() -> "
    const char* readCount;
    const char* readRecord;
    const char* unknownId;
    const char* writeCount;
    const char* writeRecord;
};

// One group of the save section: the count, then the records. Reading needs the count to be
// the one in memory and each id to be known; copy moves the read value into the record.
template <class T, class Copy>
bool LoadSaveSet(aDynArray<T>& list, aFileIo* file, int mode, int tick, const SetNames& names, Copy copy) {
    // Preset to the size in memory, which is the number the writing path stores; reading
    // overwrites it with the saved one.
    int32_t count = list.GetTop();
    if (mode == kModeRead) {
        if (!ReadWord(file, count)) {
            aErr::Log(0, names.readCount);
            return false;
        }
        // Checked before any record is read, so a differing count leaves this set unchanged.
        if (count != list.GetTop()) {
            aErr::Log1(0, names.countMismatch, count);
            return false;
        }
        for (int i = 0; i < count; ++i) {
            // Each record is read into a temporary, not into the live one, so the zone given by
            // the present definition survives and only what copy moves over changes.
            T saved;
            if (!saved.LoadSave(file, mode, tick)) {
                aErr::Log(0, names.readRecord);
                return false;
            }
            // Records are matched by id and not by position, so the variables may have been
            // defined in another order than when the game was saved.
            T* record = Find(list, saved.id);
            if (!record) {
                aErr::Log1(0, names.unknownId, saved.id);
                return false;
            }
            // Values are copied as they arrive. When a later record fails, the ones before it keep
            // their loaded values; nothing is rolled back.
            copy(*record, saved);
        }
        return true;
    }
    if (!WriteWord(file, count)) {
        aErr::Log(0, names.writeCount);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!list.Get(i)->LoadSave(file, mode, tick)) {
            aErr::Log(0, names.writeRecord);
            return false;
        }
    }
    return true;
}

// The texts are matched to the SetNames fields by position, so swapping two compiles and merely
// logs the wrong message. countMismatch and unknownId go out together with a number, the other
// four as plain text.
const SetNames kByteNames{"aVar::LoadSave -> hm != byt->GetTop() -> ", "aVar::LoadSave -> Reading error Haw many Byte",
                          "aVar::LoadSave -> Reading error Byte", "aVar::LoadSave -> Reading error Byte Definition",
                          "aVar::LoadSave -> Writing error Haw many Byte -> ", "aVar::LoadSave -> Writing error Byte"};
const SetNames kWordNames{"aVar::LoadSave -> hm != wor->GetTop() -> ", "aVar::LoadSave -> Reading error Haw many Word",
                          "aVar::LoadSave -> Reading error Word", "aVar::LoadSave -> Reading error Word Definition",
                          "aVar::LoadSave -> Writing error Haw many Word -> ", "aVar::LoadSave -> Writing error Word"};
const SetNames kDwordNames{"aVar::LoadSave -> hm != dwd->GetTop() -> ",
                           "aVar::LoadSave -> Reading error Haw many Double Word",
                           "aVar::LoadSave -> Reading error Double Word",
                           "aVar::LoadSave -> Reading error Double Word Definition",
                           "aVar::LoadSave -> Writing error Haw many Double Word -> ",
                           "aVar::LoadSave -> Writing error Double Word"};
const SetNames kFloatNames{"aVar::LoadSave -> hm != flo->GetTop() -> ", "aVar::LoadSave -> Reading error Haw many Float",
                           "aVar::LoadSave -> Reading error Float", "aVar::LoadSave -> Reading error Float Definition",
                           "aVar::LoadSave -> Writing error Haw many Float -> ", "aVar::LoadSave -> Writing error Float"};
const SetNames kStringNames{"aVar::LoadSave -> hm != str->GetTop() -> ",
                            "aVar::LoadSave -> Reading error Haw many String", "aVar::LoadSave -> Reading error String",
                            "aVar::LoadSave -> Reading error String Definition",
                            "aVar::LoadSave -> Writing error Haw many String -> ",
                            "aVar::LoadSave -> Writing error String"};
const SetNames kVectorNames{"aVar::LoadSave -> hm != vec->GetTop() -> ",
                            "aVar::LoadSave -> Reading error Haw many Vector", "aVar::LoadSave -> Reading error Vector",
                            "aVar::LoadSave -> Reading error Vector Definition",
                            "aVar::LoadSave -> Writing error Haw many Vector -> ",
                            "aVar::LoadSave -> Writing error Vector"};

}  // namespace

// ---- records ----

bool aByte::LoadSave(aFileIo* file, int mode, int) {
    // The order of the calls is the saved layout: three 32-bit fields, 12 bytes in all, although
    // the value itself is one byte. The && chain stops at the first field that fails.
    return Word(file, mode, id) && Narrow(file, mode, value) && Word(file, mode, zone);
}

bool aWord::LoadSave(aFileIo* file, int mode, int) {
    return Word(file, mode, id) && Narrow(file, mode, value) && Word(file, mode, zone);
}

bool aDoubleWord::LoadSave(aFileIo* file, int mode, int) {
    // The value already fills a 32-bit field, so it needs no narrowing.
    return Word(file, mode, id) && Word(file, mode, value) && Word(file, mode, zone);
}

bool aFloat::LoadSave(aFileIo* file, int mode, int) {
    return Word(file, mode, id) && Float(file, mode, value) && Word(file, mode, zone);
}

// id, zone, then the text as a length (characters + 1) and the characters with their zero.
bool aVarString::LoadSave(aFileIo* file, int mode, int tick) {
    // Here the zone stands before the text, unlike in the other records where it comes last.
    // Changing the order would make existing saves unreadable.
    return Word(file, mode, id) && Word(file, mode, zone) && text.LoadSave(file, mode, tick);
}

bool aVector::LoadSave(aFileIo* file, int mode, int) {
    // Five 32-bit fields, 20 bytes; w is passed over in both directions.
    return Word(file, mode, id) && Float(file, mode, x) && Float(file, mode, y) && Float(file, mode, z) &&
           Word(file, mode, zone);
}

// ---- the handler ----

aVar::~aVar() {
    // The records were made with new in Define and are held by these sets, so each set has to be
    // emptied here. A new set needs its line here, in RemoveZoneVars and in LoadSave.
    bytes.DeleteAll();
    words.DeleteAll();
    doubleWords.DeleteAll();
    texts.DeleteAll();
    floats.DeleteAll();
    vectors.DeleteAll();
}

// The pattern for all definitions: Define refuses a taken id with a null, and Store or Fill turns
// that into 0.
int aVar::VarDefByte(int id, uint8_t value) {
    return Store(Define(bytes, id, "aVar::VarDefByte -> ID already exist -> "), value);
}

int aVar::VarDefWord(int id, int16_t value) {
    return Store(Define(words, id, "aVar::VarDefWord -> ID already exist -> "), value);
}

int aVar::VarDefDwrd(int id, int32_t value) {
    return Store(Define(doubleWords, id, "aVar::VarDefDwrd -> ID already exist -> "), value);
}

int aVar::VarDefFloa(int id, float value) {
    return Store(Define(floats, id, "aVar::VarDefFloa -> ID already exist -> "), value);
}

int aVar::VarDefStrg(int id, const char* text) {
    // A text has no plain value member, so it goes through Fill and SetString instead of Store.
    return Fill(Define(texts, id, "aVar::VarDefStrg -> ID already exist -> "),
                [&](aVarString& r) { r.text.SetString(text); });
}

int aVar::VarDefVec(int id, float x, float y, float z) {
    return Fill(Define(vectors, id, "aVar::VarDefVec -> ID already exist -> "),
                [&](aVector& r) { r.x = x, r.y = y, r.z = z; });
}

// The setters differ from the definitions only in using Lookup, so they never create a variable:
// an id must be defined before it is set.
int aVar::VarSetByte(int id, uint8_t value) {
    return Store(Lookup(bytes, id, "aVar::VarSetByte -> ID does not exist -> "), value);
}

int aVar::VarSetWord(int id, int16_t value) {
    return Store(Lookup(words, id, "aVar::VarSetWord -> ID does not exist -> "), value);
}

int aVar::VarSetDwrd(int id, int32_t value) {
    return Store(Lookup(doubleWords, id, "aVar::VarSetDwrd -> ID does not exist -> "), value);
}

int aVar::VarSetFloa(int id, float value) {
    return Store(Lookup(floats, id, "aVar::VarSetFloa -> ID does not exist -> "), value);
}

int aVar::VarSetStrg(int id, const char* text) {
    return Fill(Lookup(texts, id, "aVar::VarSetStrg -> ID does not exist -> "),
                [&](aVarString& r) { r.text.SetString(text); });
}

int aVar::VarSetVec(int id, float x, float y, float z) {
    return Fill(Lookup(vectors, id, "aVar::VarSetVec -> ID does not exist -> "),
                [&](aVector& r) { r.x = x, r.y = y, r.z = z; });
}

int aVar::VarSetVec4(int id, float x, float y, float z, float w) {
    return Fill(Lookup(vectors, id, "aVar::VarSetVec4 -> ID does not exist -> "),
                [&](aVector& r) { r.x = x, r.y = y, r.z = z, r.w = w; });
}

// An unknown id and a stored 0 look the same to the caller; only the logged line tells them apart.
uint8_t aVar::VarGetByte(int id) const {
    return ValueOf(Lookup(bytes, id, "aVar::VarGetByte -> ID does not exist -> "));
}

int16_t aVar::VarGetWord(int id) const {
    return ValueOf(Lookup(words, id, "aVar::VarGetWord -> ID does not exist -> "));
}

int32_t aVar::VarGetDwrd(int id) const {
    return ValueOf(Lookup(doubleWords, id, "aVar::VarGetDwrd -> ID does not exist -> "));
}

float aVar::VarGetFloa(int id) const {
    return ValueOf(Lookup(floats, id, "aVar::VarGetFloa -> ID does not exist -> "));
}

const char* aVar::VarGetStrg(int id) const {
    const aVarString* r = Lookup(texts, id, "aVar::VarGetStrg -> ID does not exist -> ");
    // The caller gets what Text() hands out for the live record, so it should not count on the
    // pointer after the variable is set, loaded or removed.
    return r ? r->text.Text() : nullptr;
}

void aVar::VarGetVec(aVarVec4& out, int id) const {
    const aVector* r = Lookup(vectors, id, "aVar::VarGetVec -> ID does not exist -> ");
    // out is written in either case, so nothing from an earlier read remains in it.
    out = r ? aVarVec4{r->x, r->y, r->z, r->w} : aVarVec4{};
}

// One pass over each set. The result is 1 even when the zone defined nothing.
int aVar::RemoveZoneVars(int zone) {
    RemoveZone(bytes, zone);
    RemoveZone(words, zone);
    RemoveZone(doubleWords, zone);
    RemoveZone(texts, zone);
    RemoveZone(floats, zone);
    RemoveZone(vectors, zone);
    return 1;
}

int aVar::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) {
        aErr::Log(0, "aVar::LoadSave -> fp == NULL");
        return 0;
    }
    // The groups are chained with &&, so the first failure ends the work and the sets before it
    // keep what they loaded. The order is the file format: with no variables at all, a save is six
    // zero counts, 24 bytes.
    const bool ok =
        LoadSaveSet(bytes, file, mode, tick, kByteNames, kCopyValue) &&
        LoadSaveSet(words, file, mode, tick, kWordNames, kCopyValue) &&
        LoadSaveSet(doubleWords, file, mode, tick, kDwordNames, kCopyValue) &&
        LoadSaveSet(floats, file, mode, tick, kFloatNames, kCopyValue) &&
        LoadSaveSet(texts, file, mode, tick, kStringNames,
                    [](aVarString& r, const aVarString& s) { r.text.SetString(s.text.Text()); }) &&
        LoadSaveSet(vectors, file, mode, tick, kVectorNames, [](aVector& r, const aVector& s) {
            r.x = s.x, r.y = s.y, r.z = s.z;
        });
    return ok ? 1 : 0;
}
