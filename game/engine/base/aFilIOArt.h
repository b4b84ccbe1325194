// Reads an archive member as if it were a file, with the reading operations that the
// compressed image and sequence decoder uses on an aFileIoBuf.
#pragma once

#include <cstdint>

class aString;

class aFileIoArt {
public:
    aFileIoArt();
    ~aFileIoArt();
    aFileIoArt(const aFileIoArt&) = delete;
    aFileIoArt& operator=(const aFileIoArt&) = delete;

    // Takes the member from the art handler (aArtHandler::Instance()).
    bool Open(const char* name, char sourceLetter, int spaceId, int kind);
    void Close();
    bool Init(int n);
    void SetBlockSize(int n);
    // The member is already in memory: this only counts, and a second call is refused.
    bool ReadBuf(int n);
    uint8_t* GetBuffer();
    bool Read(void* destination, int n);
    const char* GetName() const;

    uint8_t* data = nullptr;
    int memberSize = 0;
    int blockSize = 0;
    int position = 0;
    int unused[2] = {0, 0};
    aString* name = nullptr;
    char sourceLetter = 0;
    uint8_t spaceId = 0;
    uint8_t unusedByte = 0;
    uint8_t readCount = 1;
};
