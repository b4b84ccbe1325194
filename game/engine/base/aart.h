// Archives ".at3": a space's data folder packed into one file, a directory of named members
// followed by their data. aArt is one open archive; aArtHandler keeps the open archives keyed
// by space and load-from kind and hands out members as memory blocks.
//
// File layout (little-endian): 12 bytes not interpreted, the record count (unsigned 32-bit),
// 16 bytes not interpreted, then count records of 255 bytes: the member name (243 bytes,
// zero-terminated, compared without regard to case), the member's offset from the start of
// the file, its size, and one further word kept as it is.
//
// A damaged archive (directory longer than the file, a member lying outside the file) fails to
// open with a report naming the file.
#pragma once

#include <cstdint>
#include <string>

#include "game/engine/base/aDynArray.h"
#include "game/engine/base/aString.h"

class aFileIo;
class aZoneHandler;

struct aArtRecord {
    static constexpr int kNameSize = 243;
    static constexpr int kRecordSize = 255;
    char name[kNameSize];
    uint32_t offset;
    int32_t size;
    uint32_t extra;
};

class aArt {
public:
    static constexpr int kHeaderSize = 32;
    static constexpr int kMaxBlock = 10000000;  // member size + 64 must not exceed this
    static constexpr int kTail = 64;            // zeroed bytes after each member block

    aArt() = default;
    ~aArt();
    aArt(const aArt&) = delete;
    aArt& operator=(const aArt&) = delete;

    bool Init(const char* path, int spaceId, int kind);
    bool Close();
    // A new block holding the member and 64 zero bytes after it (freed by the caller with
    // __delete__), or null when there is no such member or it cannot be read.
    uint8_t* GetRec(const char* name);

    aFileIo* file = nullptr;
    uint8_t header[kHeaderSize] = {};
    aDynArray<aArtRecord>* directory = nullptr;
    aString* path = nullptr;
    uint8_t spaceId = 0;
    uint8_t kind = 0;
};

class aArtHandler {
public:
    aArtHandler() = default;
    ~aArtHandler();
    aArtHandler(const aArtHandler&) = delete;
    aArtHandler& operator=(const aArtHandler&) = delete;

    // Creates the empty list; this handler becomes the one that archive readers use.
    bool Init();
    bool Open(int spaceId, int kind);
    bool Close(int spaceId, int kind);
    uint8_t* GetData(const char* name, int spaceId, int kind);
    void CloseAll();

    // The handler set up last by Init (the application object's), null before.
    static aArtHandler* Instance();

    aDynArray<aArt>* archives = nullptr;
    // Where the spaces' folder names come from; null: the game object's zone handler.
    aZoneHandler* zoneHandler = nullptr;

private:
    int Find(int spaceId, int kind) const;
};

// Why the last archive that failed to open did: its file, the member at fault (empty when the
// fault is the archive's own) and what is wrong, in words for the player.
struct aArtFault {
    std::string file, member, what;
};
const aArtFault& aArtLastFault();

// Size of the member most recently read by aArt::GetRec.
extern int aArtLastRecSize;
