/*
 * Manages the block buffer behind the file reader: Init must succeed before ReadBuf can fill it,
 * and GetBuffer then tells where the data lies.
 */
#include "movieplayer/aFileIoBuf.h"

#include "game/engine/base/aErr.h"
#include "movieplayer/aGlobalMem.h"

aFileIoBuf::~aFileIoBuf() { DeInit(); }

bool aFileIoBuf::Init(int size) {
    // Dropping the old buffer first allows repeated Init calls and leaves the reader empty on
    // failure.
    DeInit();
    if (size < 0 || (bufferMemory = aGlobalAlloc(size_t(size) + 1024)) == nullptr) {
        aErr::Log1(0, "aFileIoBuf::Init -> GlobalAlloc failed -> ", GetName());
        return false;
    }
    buffer = static_cast<uint8_t*>(bufferMemory);
    capacity = blockSize = uint32_t(size);
    return true;
}

void aFileIoBuf::DeInit() {
    aGlobalFree(bufferMemory);
    bufferMemory = nullptr;
    buffer = nullptr;
    capacity = blockSize = 0;
}

void aFileIoBuf::SetBlockSize(int n) {
    // A size outside 0 to capacity is ignored and the previous one stays.
    if (n >= 0 && uint32_t(n) <= capacity) blockSize = uint32_t(n);
}

bool aFileIoBuf::ReadBuf(int n) {
    if (n < 0 || uint32_t(n) > capacity) {
        aErr::Log2(0, "aFileIoBuf::ReadBuf -> Size iz longer than buffer -> ", n, int(capacity));
        return false;
    }
    int got = 0;
    // A short read fails even though the buffer may already be partly overwritten.
    if (!CacheRead(buffer, n, &got) || got != n) {
        aErr::Log(5, "");
        return false;
    }
    return true;
}

uint8_t* aFileIoBuf::GetBuffer() const { return streaming ? StreamBuffer() : buffer; }
