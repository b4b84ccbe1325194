/*
 * Words are taken apart and put together by shifts, so the byte order on disk does not depend on
 * the machine. One entry point picks the direction by mode, which lets a caller describe a record
 * once for loading and saving.
 */
#include "game/engine/visualObject/aSaveRecord.h"

#include <vector>

#include "game/engine/base/aFilIO.h"

bool aReadWords(aFileIo* file, int32_t* words, int n) {
    if (!file || n < 0) return false;
    if (n == 0) return true;
    std::vector<uint8_t> raw(size_t(n) * 4);
    const int before = file->Tell();
    // The position is compared as well, and words stays untouched unless the whole block arrived.
    if (!file->Read(raw.data(), 4 * n) || file->Tell() - before != 4 * n) return false;
    for (int i = 0; i < n; ++i)
        words[i] = int32_t(uint32_t(raw[4 * i]) | uint32_t(raw[4 * i + 1]) << 8 | uint32_t(raw[4 * i + 2]) << 16 |
                           uint32_t(raw[4 * i + 3]) << 24);
    return true;
}

bool aWriteWords(aFileIo* file, const int32_t* words, int n) {
    if (!file || n < 0) return false;
    if (n == 0) return true;
    std::vector<uint8_t> raw(size_t(n) * 4);
    for (int i = 0; i < n; ++i) {
        const uint32_t v = uint32_t(words[i]);
        raw[4 * i] = uint8_t(v), raw[4 * i + 1] = uint8_t(v >> 8);
        raw[4 * i + 2] = uint8_t(v >> 16), raw[4 * i + 3] = uint8_t(v >> 24);
    }
    return file->Write(raw.data(), 4 * n);
}

bool aLoadSaveWords(aFileIo* file, int mode, int32_t* words, int n) {
    return mode == 1 ? aReadWords(file, words, n) : aWriteWords(file, words, n);
}
