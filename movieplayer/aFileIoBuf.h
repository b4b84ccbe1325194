// The movie library's block reader: the shared file reader with one block buffer, into which a
// whole block is read and then used in place.
#pragma once

#include <cstdint>

#include "game/engine/base/aFilIO.h"

class aFileIoBuf : public aFileIo {
public:
    aFileIoBuf() = default;
    ~aFileIoBuf() override;

    // A buffer of capacity + 1024 zero bytes (the spare bytes are slack for the bit readers).
    bool Init(int capacity);
    void DeInit();
    void SetBlockSize(int n);
    // Reads the next n bytes into the buffer; false when n exceeds the capacity or fewer than n
    // bytes remain in the file.
    bool ReadBuf(int n);
    // While the file streams, the read-ahead ring at the read position; otherwise the buffer.
    uint8_t* GetBuffer() const;

    void* bufferMemory = nullptr;
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    uint32_t blockSize = 0;
};
