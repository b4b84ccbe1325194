// The game's owned text: a zero-terminated buffer that each object allocates, copies into and
// frees (never shared). Saved as a 32-bit count (length + 1), then the characters and their zero.
#pragma once

#include <cstdint>

class aFileIo;

class aString {
public:
    aString();
    aString(const char* source);
    aString(const aString& other);
    aString& operator=(const aString& other);
    ~aString();

    // Replaces the text with a copy of source (null counts as the empty text). The source may
    // be this object's own text.
    bool SetString(const char* source);

    // mode 1 reads, any other mode writes; the tick count is not used. Returns 1 on success.
    bool LoadSave(aFileIo* file, int mode, int tick);

    const char* Text() const { return text ? text : ""; }
    int Length() const { return length; }

    // The longest text a load accepts; a stored count above length + 1 is refused as damaged.
    static constexpr uint32_t kMaxLoadLength = 1u << 20;

    char* text = nullptr;  // owned, zero-terminated; null only after destruction
    int length = 0;
};

// Little-endian 32-bit fields of saved records. A read fails unless all four bytes arrive.
bool aReadUInt32(aFileIo* file, uint32_t& value);
bool aWriteUInt32(aFileIo* file, uint32_t value);
