// Saving and loading of owned strings, and the 32-bit fields that saved records share.
#include <cstring>

#include "engine3d/globals/memory.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/base/aString.h"

namespace {

// Reads exactly n bytes; a read that ends early at the end of the file fails.
bool ReadExact(aFileIo* file, void* buffer, int n) {
    const int before = file->Tell();
    return file->Read(buffer, n) && file->Tell() - before == n;
}

}  // namespace

bool aReadUInt32(aFileIo* file, uint32_t& value) {
    uint8_t raw[4];
    if (!file || !ReadExact(file, raw, 4)) return false;
    value = raw[0] | uint32_t(raw[1]) << 8 | uint32_t(raw[2]) << 16 | uint32_t(raw[3]) << 24;
    return true;
}

bool aWriteUInt32(aFileIo* file, uint32_t value) {
    const uint8_t raw[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return file && file->Write(raw, 4);
}

bool aString::LoadSave(aFileIo* file, int mode, int) {
    if (!file) return false;
    if (mode == 1) {
        uint32_t n = 0;
        if (!aReadUInt32(file, n)) {
            aErr::Log(0, "aString::LoadSave -> Reading error - HawMany");
            return false;
        }
        if (n > kMaxLoadLength + 1) {
            // A damaged count: the present text stays and the load fails.
            aErr::Log1(0, "aString::LoadSave -> Reading error - HawMany out of range -> ", int(n));
            return false;
        }
        if (text) __delete__(text);
        text = static_cast<char*>(__new__(size_t(n) + 1));  // zero-filled
        length = 0;
        if (n && !ReadExact(file, text, int(n))) {
            std::memset(text, 0, size_t(n) + 1);
            aErr::Log(0, "aString::LoadSave -> Reading error");
            return false;
        }
        length = int(strnlen(text, n));
        return true;
    }
    const uint32_t n = uint32_t(length) + 1;
    if (!aWriteUInt32(file, n)) {
        aErr::Log(0, "aString::LoadSave -> Writing error - HawMany");
        return false;
    }
    return file->Write(Text(), int(n));
}
