// The game's file object with a block buffer, for readers that process fixed-size blocks.
#pragma once

#include "game/engine/base/aFilIO.h"

class aFileIoBuf : public aFileIo {
public:
    aFileIoBuf();
    ~aFileIoBuf() override;

    // Allocates a block buffer of size + 1024 bytes; buffer size and block size := size.
    bool Init(int size);
    void SetBlockSize(int n);
    // Reads n bytes (at most the buffer size) into the block buffer.
    bool ReadBuf(int n);
    // While streaming, the ring at the read position; otherwise the block buffer.
    uint8_t* GetBuffer() const;

    uint8_t* blockBuffer = nullptr;
    int bufferSize = 0;
    int blockSize = 0;
    int unused[4] = {0, 0, 0, -1};

private:
    void ClearUnused();
};
