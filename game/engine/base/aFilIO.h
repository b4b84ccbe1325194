// The game's file object: a file handle with a 4 KB read cache and retried reads, and disc
// streaming, in which a background thread reads the file ahead in 64 KB steps into a 1 MB ring
// so that the compressed sequence decoder can read large files from a slow drive.
//
// A file is either read or written between Open and Close, never both: writes go straight to
// the handle and do not touch the cache or the logical read position.
//
// Streaming limits: a stream read or a view asks for at most kStreamMaxRequest bytes, and a
// view is at most kStreamMaxView bytes long; larger requests fail at once (a report, false or
// null) instead of waiting for data that the ring can never hold.
#pragma once

#include <string>
#include <vector>

#include <cstdint>

#include "game/engine/base/aRooObj.h"
#include "platform/kernel/file.h"

class aString;

class aFileIo : public aIO {
public:
    static constexpr int kCacheSize = 4096;
    static constexpr int kStreamRing = 0x100000;        // ring of file data
    static constexpr int kStreamTail = 0x2F000;         // contiguous copy area after the ring
    static constexpr int kStreamStep = 65536;           // the reader thread's read size
    static constexpr int kStreamAhead = 0xE0000;        // the most the thread buffers ahead
    static constexpr int kStreamMaxRequest = kStreamAhead;
    static constexpr int kStreamMaxView = kStreamTail;
    // A file opened for writing only keeps what is written in memory and hands it to the system
    // in blocks of this size (and at Sync, Seek and Close), instead of a call for every record.
    static constexpr size_t kWriteBlock = 1 << 20;

    aFileIo();
    ~aFileIo() override;
    aFileIo(const aFileIo&) = delete;
    aFileIo& operator=(const aFileIo&) = delete;

    // access GENERIC_WRITE creates or truncates; GENERIC_READ | GENERIC_WRITE opens or creates;
    // anything else opens an existing file for reading. A file still open is closed first.
    bool Open(const char* path, DWORD access);
    void Close();

    // Reads exactly n bytes, or at least one byte when the end of the file comes first; retries
    // a failing read twice. False when nothing could be read.
    bool Read(void* buffer, int n);
    // One read attempt through the cache (or the ring while streaming). bytesRead may be null.
    // A failed attempt leaves the position where it was.
    bool CacheRead(void* buffer, int n, int* bytesRead);
    // False (reported) when the file is not open or the system refuses bytes; a refusal may show
    // at a later Write, Sync, Seek or Close, when the kept bytes are handed over, and every
    // Write after it fails too.
    bool Write(const void* buffer, int n);
    // Methods FILE_BEGIN, FILE_CURRENT, FILE_END. Returns the new position; a position that
    // would lie before the start of the file becomes 0.
    int Seek(int distance, int method);
    const char* GetName() const;

    void StreamOn();
    void StreamOff();
    // Waits for the data, then returns a pointer to `length` contiguous bytes at the read
    // position and advances the read position by `advance`. The bytes stay valid until the next
    // stream call. Null when the request is too large or the file does not stream.
    uint8_t* StreamView(int advance, int length);
    uint8_t* StreamBuffer() const;

    bool IsOpen() const { return handle != nullptr; }
    // Puts what was written on the disc; false (reported) when the system cannot, or when an
    // earlier write was refused.
    bool Sync();
    bool IsStreaming() const { return streaming != 0; }
    // The logical read position.
    int Tell() const;

    HANDLE handle = nullptr;
    aString* name = nullptr;
    int cached = 0;
    int cacheStart = -1;
    int handlePosition = 0;
    int position = 0;
    int cacheLength = 0;
    uint8_t cache[kCacheSize] = {};
    int streaming = 0;
    int writtenTotal = 0;
    int readTotal = 0;

private:
    // Hands the kept bytes to the system; false (reported) when it refuses them.
    bool Flush();
    bool StreamRead(void* buffer, int n, int* bytesRead);

    bool buffered = false;     // opened for writing only
    bool writeFailed = false;  // the system refused written bytes
    std::vector<uint8_t> pending;
    static DWORD StreamThread(LPVOID parameter);
};

// State of the read-ahead, for tests: whether the reader thread runs, and its last read end.
struct aFileIoStreamState {
    bool threadRunning;
    int64_t filled;
    int64_t consumerBase;
    bool endReached;
};
aFileIoStreamState aFileIoGetStreamState();

// A path as the player is shown it: with '/' between its parts, as host paths are written.
std::string aShownPath(std::string path);
// The folder part of a Windows path (up to its last separator; "" when it has none).
std::string aFolderOf(const std::string& path);
// A new, empty file of a unique name in the folder of path, created exclusively so that no other
// process or writer shares it; its path, or "" (reported) when none can be made there. Writers
// fill it and rename it over path.
std::string aTempFileBeside(const std::string& path, const char* prefix);
