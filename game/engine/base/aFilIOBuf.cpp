/*
 * Adds a block buffer to aFileIo: Init allocates it, ReadBuf fills it through CacheRead, and
 * GetBuffer returns it or, while streaming, a place in the ring.
 */
#include "game/engine/base/aFilIOBuf.h"

#include "engine3d/globals/memory.h"
#include "game/engine/base/aErr.h"

aFileIoBuf::aFileIoBuf() { ClearUnused(); }

aFileIoBuf::~aFileIoBuf() {
    if (blockBuffer) __delete__(blockBuffer);
    blockBuffer = nullptr;
    ClearUnused();
}

void aFileIoBuf::ClearUnused() {
    unused[0] = unused[1] = unused[2] = 0;
    unused[3] = -1;
}

bool aFileIoBuf::Init(int size) {
    ClearUnused();
    // The old buffer goes first, so Init can be called again with another size; its contents are
    // lost.
    if (blockBuffer) __delete__(blockBuffer);
    blockBuffer = size >= 0 ? static_cast<uint8_t*>(__new__(size_t(size) + 1024)) : nullptr;
    if (blockBuffer == nullptr) {
        aErr::Log1(0, "aFileIoBuf::Init Mem Lock falied -> ", GetName());
        bufferSize = blockSize = 0;
        return false;
    }
    bufferSize = blockSize = size;
    return true;
}

void aFileIoBuf::SetBlockSize(int n) {
    if (n <= bufferSize) blockSize = n;
}

bool aFileIoBuf::ReadBuf(int n) {
    if (n > bufferSize || n < 0) {
        aErr::Log2(0, "aFileIoBuf::ReadBuf -> Size iz longer than buffer -> ", n, bufferSize);
        return false;
    }
    // Makes a single attempt, without the retries of Read, so the total is raised here.
    if (!CacheRead(blockBuffer, n, nullptr)) return false;
    readTotal += n;
    return true;
}

uint8_t* aFileIoBuf::GetBuffer() const { return streaming ? StreamBuffer() : blockBuffer; }
