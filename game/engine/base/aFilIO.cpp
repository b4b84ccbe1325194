/*
 * Reads come from a 4 KB block cache or, between StreamOn and StreamOff, from a ring that a
 * background thread fills, while a write-only file gathers its bytes in memory until Flush. Read
 * retries CacheRead, which passes the request to StreamRead while streaming. The ring and its
 * counters live in the single gAhead, so one aFileIo at a time can stream. The reader thread
 * raises filled, the consumer raises the consumer base behind it, and Seek redirects the thread
 * through a seek request. The thread has to be stopped and kept bytes flushed before the handle is
 * closed.
 */
#include "game/engine/base/aFilIO.h"

#include <atomic>
#include <cstring>

#include "engine3d/globals/memory.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aString.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/time.h"

namespace {

// The one read-ahead of the program. The reader thread and the window thread share it; every
// field is atomic, and each has one writer at a time: the thread writes filled, end reached and
// thread running, and on a seek request filled, consumer base and end reached; the window thread
// writes the read position, consumer base, the seek request, the stop request and (with a seek
// request) end reached. End reached is published only after filled holds the last read's bytes.
struct ReadAhead {
    uint8_t* ring = nullptr;  // kStreamRing + kStreamTail bytes
    HANDLE thread = nullptr;
    HANDLE file = nullptr;
    std::atomic<int> threadRunning{0};
    std::atomic<int> stopRequest{0};
    std::atomic<int> endReached{0};
    // File offset, like filled and the read position. Bytes below it may be overwritten in the
    // ring, so it must not pass data still being copied or viewed.
    std::atomic<int64_t> consumerBase{0};
    std::atomic<int64_t> filled{0};
    std::atomic<int64_t> fileSize{0};
    std::atomic<int64_t> readPosition{0};
    // -1 means that no request is pending; zero or more is the file offset from which the thread
    // has to read on.
    std::atomic<int64_t> seekRequest{-1};
};

ReadAhead gAhead;

// Turns a file offset into a ring index, which works because the ring size is a power of two:
// offset 0x123456 lands at 0x23456.
constexpr int64_t kRingMask = aFileIo::kStreamRing - 1;

}  // namespace

// The read-ahead thread of the streaming reader (the file handle is its parameter).
DWORD aFileIo::StreamThread(LPVOID parameter) {
    HANDLE file = static_cast<HANDLE>(parameter);
    ReadAhead& a = gAhead;
    // StreamOn waits for this before it declares the file streaming.
    a.threadRunning = 1;
    while (a.stopRequest == 0) {
        int64_t request = a.seekRequest;
        if (request >= 0) {
            // Rounds down to a 64 KB boundary, so 100000 becomes 65536. The ring is 16 such steps
            // long, so a read that starts on a boundary never runs over the ring's end.
            DWORD p = SetFilePointer(file, static_cast<LONG>(request & ~int64_t(aFileIo::kStreamStep - 1)), nullptr,
                                     FILE_BEGIN);
            int64_t at = p == INVALID_SET_FILE_POINTER ? 0 : int64_t(p);
            a.filled = at;
            a.consumerBase = at;
            // A read that ended just before the request may have set it after the consumer
            // cleared it.
            a.endReached = 0;
            // Cleared last: WaitForData holds the consumer while a request is pending, and
            // clearing it earlier would let the consumer judge by the old filled and end reached.
            a.seekRequest = -1;
        }
        // A read that starts with the gap at exactly 0xE0000 ends at 0xF0000, still below the
        // ring's 0x100000, so a step cannot overwrite bytes the consumer has yet to take.
        if (a.endReached || a.filled - a.consumerBase > aFileIo::kStreamAhead) {
            Sleep(2);
            continue;
        }
        int64_t filled = a.filled;
        int64_t n = aFileIo::kStreamStep;
        bool last = false;
        // With a file of 100000 bytes the first step reads 65536; the second would reach 131072,
        // so it is cut to 34464 and marked as the last.
        if (filled + n >= a.fileSize) {
            n = a.fileSize - filled;
            // A seek beyond the end leaves filled past the file size. Nothing is read then, but
            // end reached is still set, which releases a waiting consumer.
            if (n < 0) n = 0;
            last = true;
        }
        DWORD got = 0;
        // A failed read counts as zero bytes, so the next line ends the data and no consumer waits
        // for bytes that will not come.
        if (n > 0 && !ReadFile(file, a.ring + (filled & kRingMask), static_cast<DWORD>(n), &got, nullptr)) got = 0;
        if (int64_t(got) < n) last = true;
        // A seek request that arrived during the read makes this data stale: drop it.
        if (a.seekRequest >= 0) continue;
        a.filled = filled + got;
        if (last) a.endReached = 1;
    }
    a.threadRunning = 0;
    return 0;
}

namespace {

// Waits until no seek request is pending and n bytes from the read position are in the ring,
// or the end of the data has been read.
void WaitForData(int64_t n) {
    ReadAhead& a = gAhead;
    while (a.seekRequest >= 0) Sleep(1);
    // Data below the read position is no longer needed: let the thread go on past it.
    if (a.readPosition > a.consumerBase) a.consumerBase = a.readPosition.load();
    while (!(a.readPosition + n <= a.filled || a.endReached)) Sleep(1);
}

}  // namespace

// The four values are loaded one after another while the thread may be running, so they need not
// belong to the same moment.
aFileIoStreamState aFileIoGetStreamState() {
    return {gAhead.threadRunning != 0, gAhead.filled, gAhead.consumerBase, gAhead.endReached != 0};
}

aFileIo::aFileIo() = default;

// The thread is stopped first because it reads through the handle. The name goes last, since Close
// may still need it to report a failed flush.
aFileIo::~aFileIo() {
    StreamOff();
    if (handle != nullptr) {
        aErr::Log1(0, "FILE NOT CLOSED!!!!! -> ", GetName());
        Close();
    }
    delete name;
    name = nullptr;
}

bool aFileIo::Open(const char* path, DWORD access) {
    // The reader thread stops before the handle it reads goes away.
    if (streaming) StreamOff();
    if (handle != nullptr) Close();
    DWORD desired = GENERIC_READ;
    DWORD disposition = OPEN_EXISTING;
    if (access == GENERIC_WRITE) {
        desired = GENERIC_WRITE;
        disposition = CREATE_ALWAYS;
    } else if (access == (GENERIC_READ | GENERIC_WRITE)) {
        desired = GENERIC_READ | GENERIC_WRITE;
        disposition = OPEN_ALWAYS;
    }
    // Share mode 0 asks for sole use of the file while it is open. A null path takes the same
    // failure branch as a file that cannot be opened.
    HANDLE h = path ? CreateFileA(path, desired, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)
                    : INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE) {
        const std::string detail = std::string(path ? path : "(null)") + " (" + platform::FileFaultReason(errno) + ")";
        aErr::Log1(0, "aFileIo::Open -> Can not open file -> ", detail.c_str());
        handle = nullptr;
        return false;
    }
    handle = h;
    // Set only once the file is open, and kept by Close, so that later reports can still name the
    // file.
    if (name == nullptr)
        name = new aString(path);
    else
        name->SetString(path);
    cached = 1;
    // No block starts at -1, so the first cached read is sure to fill the cache.
    cacheStart = -1;
    cacheLength = 0;
    DWORD at = SetFilePointer(handle, 0, nullptr, FILE_CURRENT);
    // Position is where the caller reads next, handlePosition where the system handle stands. They
    // part as soon as a block is cached: after reading 10 bytes from the start of a large file
    // they are 10 and 4096.
    position = handlePosition = at == INVALID_SET_FILE_POINTER ? 0 : int(at);
    writtenTotal = 0;
    readTotal = 0;
    buffered = access == GENERIC_WRITE;
    writeFailed = false;
    pending.clear();
    return true;
}

// The reader thread must not be using the handle any more; Open and the destructor call StreamOff
// before they come here. A second call finds no handle and only resets the counters.
void aFileIo::Close() {
    if (handle != nullptr) {
        Flush();
        if (cached) {
            SetFilePointer(handle, position, nullptr, FILE_BEGIN);
            cached = 0;
        }
        CloseHandle(handle);
        handle = nullptr;
    }
    writtenTotal = 0;
    readTotal = 0;
    buffered = writeFailed = false;
    pending.clear();
    // clear() alone keeps the capacity, which can be 1 MB or more after buffered writing.
    pending.shrink_to_fit();
}

bool aFileIo::Flush() {
    // With nothing to hand over, the result still tells of an earlier refusal, so Sync cannot
    // succeed after lost bytes.
    if (pending.empty()) return !writeFailed;
    DWORD written = 0;
    // A write that takes only part of the bytes counts as refused.
    const bool ok = handle != nullptr && !writeFailed &&
                    WriteFile(handle, pending.data(), DWORD(pending.size()), &written, nullptr) && written == pending.size();
    // The bytes are dropped even on failure and are not tried again; writeFailed keeps the loss
    // visible to later calls.
    pending.clear();
    if (!ok) {
        writeFailed = true;
        aErr::Log1(0, "aFileIo::Write -> Can not write file -> ", GetName());
    }
    return ok;
}

bool aFileIo::Read(void* buffer, int n) {
    for (int tries = 1; tries <= 3; ++tries) {
        // Each try starts at the same place, because a failed CacheRead through the cache puts the
        // position back.
        if (CacheRead(buffer, n, nullptr)) {
            readTotal += n;
            return true;
        }
        aErr::Log1(0, "aFileIo::Read -> CacheRead failed -> try ", tries);
    }
    aErr::Log1(0, "aFileIo::Read -> Can not read file -> ", GetName());
    return false;
}

bool aFileIo::CacheRead(void* buffer, int n, int* bytesRead) {
    if (streaming) return StreamRead(buffer, n, bytesRead);
    if (!pending.empty()) Flush();
    // StreamOn and Close switch the cache off. Reads then go straight to the handle, and a
    // negative n is refused before the cast could turn it into a huge count.
    if (!cached) {
        DWORD got = 0;
        BOOL ok = handle != nullptr && n >= 0 && ReadFile(handle, buffer, DWORD(n), &got, nullptr);
        if (bytesRead) *bytesRead = int(got);
        return ok != FALSE;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int delivered = 0;
    const int startPosition = position;
    if (bytesRead) *bytesRead = 0;
    auto fail = [&] {
        position = startPosition;  // a retry reads the whole request again
        if (bytesRead) *bytesRead = 0;
        return false;
    };
    // Each round serves the part of the request that lies in one block: 200 bytes from position
    // 4000 come as 96 from block 0 and 104 from block 4096.
    while (n > 0) {
        const int block = position & ~(kCacheSize - 1);
        bool direct = false;
        if (block != cacheStart) {
            cacheStart = block;
            // When reading in sequence the handle already stands at the next block, so no seek is
            // needed.
            if (block != handlePosition) {
                DWORD p = SetFilePointer(handle, block, nullptr, FILE_BEGIN);
                if (p == INVALID_SET_FILE_POINTER) {
                    cacheStart = -1;
                    // No block matches -1, so the next fill seeks again instead of trusting an
                    // unknown handle position.
                    handlePosition = -1;
                    aErr::Log1(0, "aFileIo::CacheRead - Seek error !!!! -> ", GetName());
                    return fail();
                }
                handlePosition = int(p);
            }
            cacheLength = 0;
            // A request that starts on a block boundary and wants at least a whole block is read
            // straight into the caller's memory, which saves a copy. The size test guarantees room
            // for the 4096 bytes.
            direct = position == block && n >= kCacheSize;
            DWORD got = 0;
            BOOL ok = ReadFile(handle, direct ? static_cast<void*>(out) : cache, kCacheSize, &got, nullptr);
            handlePosition += int(got);
            cacheLength = int(got);
            if (!ok) {
                // An error that still brought bytes is only reported and the bytes are used; an
                // error without any fails the attempt.
                if (got == 0) {
                    aErr::Log1(0, "aFileIo::CacheRead - Read error !!!! -> ", GetName());
                    cacheStart = -1;
                    return fail();
                }
                aErr::Log1(0, "aFileIo::CacheRead - ret error !!!! -> ", GetName());
            }
        }
        int chunk = n;
        // Limits the chunk to what the block holds. In a 5000-byte file, 200 bytes from 4900 find
        // 904 bytes in block 4096, so the chunk is 4096 + 904 - 4900 = 100.
        if (cacheStart + cacheLength - position < chunk) chunk = cacheStart + cacheLength - position;
        if (chunk < 1 || chunk > kCacheSize) {
            // No bytes are left at the end of the file. A request that was partly served succeeds
            // with its short count; one that got nothing fails.
            if (delivered > 0) return true;
            aErr::Log(0, "aFileIo::CacheRead - reading past cache limits (0..EOF) !!!!");
            aErr::Format2("readpos=%08X, filepos=%08X, cachepos=%08X, cachesize=%d, csize=%d, Size=%d",
                          unsigned(position), unsigned(handlePosition), unsigned(cacheStart), cacheLength, chunk, n);
            return fail();
        }
        if (direct)
            cacheStart = -1;  // the block went to the caller; the cache holds nothing valid
        else
            std::memcpy(out, cache + (position & (kCacheSize - 1)), size_t(chunk));
        position += chunk;
        out += chunk;
        delivered += chunk;
        if (bytesRead) *bytesRead = delivered;
        n -= chunk;
    }
    return true;
}

bool aFileIo::Sync() {
    // Flush hands the kept bytes to the system and FlushFileBuffers then asks for them on the
    // disc; the other way round the kept bytes would be missed.
    if (handle != nullptr && !Flush()) return false;
    if (handle == nullptr || !FlushFileBuffers(handle)) {
        aErr::Log1(0, "aFileIo::Sync -> Can not write file to the disc -> ", GetName());
        return false;
    }
    return true;
}

bool aFileIo::Write(const void* buffer, int n) {
    if (handle != nullptr && n >= 0 && buffered && !writeFailed) {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        pending.insert(pending.end(), bytes, bytes + n);
        // The write that brings the total to 1 MB or more sends everything in one call. Until then
        // success means only that the bytes are kept, and writtenTotal counts them already.
        if (pending.size() >= kWriteBlock && !Flush()) return false;
        writtenTotal += n;
        return true;
    }
    DWORD written = 0;
    if (handle == nullptr || n < 0 || writeFailed || !WriteFile(handle, buffer, DWORD(n), &written, nullptr) ||
        written != DWORD(n)) {
        aErr::Log1(0, "aFileIo::Write -> Can not write file -> ", GetName());
        return false;
    }
    writtenTotal += n;
    return true;
}

int aFileIo::Seek(int distance, int method) {
    // The FILE_END case moves the handle, so bytes kept from earlier writes must go out first.
    if (!pending.empty()) Flush();
    if (streaming) {
        ReadAhead& a = gAhead;
        int64_t target = distance;
        if (method == int(FILE_CURRENT)) target += a.readPosition;
        if (method == int(FILE_END)) target += a.fileSize;
        if (target < 0) target = 0;
        // Data below the consumer base may be overwritten, and data beyond what is filled may
        // lie further ahead than the ring reaches: the thread continues from the target.
        if (target < a.consumerBase || target > a.filled) {
            a.endReached = 0;
            a.seekRequest = target;
        }
        a.readPosition = target;
        return int(target);
    }
    if (!cached) {
        DWORD p = handle ? SetFilePointer(handle, distance, nullptr, DWORD(method)) : INVALID_SET_FILE_POINTER;
        return p == INVALID_SET_FILE_POINTER ? 0 : int(p);
    }
    // This case and FILE_CURRENT only change the logical position; the handle moves when CacheRead
    // next needs another block.
    if (method == int(FILE_BEGIN)) {
        position = distance < 0 ? 0 : distance;
    } else if (method == int(FILE_CURRENT)) {
        position += distance;
        if (position < 0) position = 0;
    } else if (method == int(FILE_END)) {
        SetFilePointer(handle, position, nullptr, FILE_BEGIN);
        DWORD p = SetFilePointer(handle, distance, nullptr, FILE_END);
        if (p == INVALID_SET_FILE_POINTER) {
            handlePosition = -1;  // unknown: the next cache fill seeks
            position = 0;
        } else {
            // The handle really moved here, so both positions change. The cached block stays
            // usable, as it is found by its own start.
            position = handlePosition = int(p);
        }
    }
    return position;
}

const char* aFileIo::GetName() const { return name ? name->Text() : ""; }

// While streaming the position lives in gAhead and the member is not kept up to date.
int aFileIo::Tell() const { return streaming ? int(gAhead.readPosition.load()) : position; }

void aFileIo::StreamOn() {
    if (!pending.empty()) Flush();
    ReadAhead& a = gAhead;
    // A call while another file streams, or without an open file, returns without effect;
    // IsStreaming tells the caller which it was.
    if (streaming || a.threadRunning || a.thread != nullptr || handle == nullptr) return;
    if (cached) {
        // The cache may have read the handle ahead of the caller, so it is put back to the logical
        // position, from which streaming starts.
        SetFilePointer(handle, position, nullptr, FILE_BEGIN);
        cached = 0;
    }
    if (a.ring == nullptr) a.ring = static_cast<uint8_t*>(__new__(size_t(kStreamRing + kStreamTail)));
    a.stopRequest = 0;
    DWORD here = SetFilePointer(handle, 0, nullptr, FILE_CURRENT);
    a.readPosition = here == INVALID_SET_FILE_POINTER ? 0 : int64_t(here);
    // Measuring the size leaves the handle at the end of the file; the seek request below makes
    // the thread go back before its first read.
    DWORD size = SetFilePointer(handle, 0, nullptr, FILE_END);
    a.fileSize = size == INVALID_SET_FILE_POINTER ? 0 : int64_t(size);
    a.endReached = 0;
    a.filled = a.readPosition.load();
    a.consumerBase = a.readPosition.load();
    a.seekRequest = a.readPosition.load();
    a.file = handle;
    // The fields above must be set by now, since the thread uses them as soon as it runs.
    a.thread = CreateThread(nullptr, 0, StreamThread, handle, 0, nullptr);
    if (a.thread == nullptr) {
        aErr::Log(0, "aFileIo::StreamOn -> Test cannot create CD thread");
        // Read on without read-ahead, from where the file stood.
        position = handlePosition = int(a.readPosition.load());
        SetFilePointer(handle, position, nullptr, FILE_BEGIN);
        cached = 1;
        cacheStart = -1;
        cacheLength = 0;
        // With neither ring nor thread left behind, a later StreamOn can try again.
        __delete__(a.ring);
        a.ring = nullptr;
        a.file = nullptr;
        return;
    }
    while (!a.threadRunning && WaitForSingleObject(a.thread, 0) == WAIT_TIMEOUT) Sleep(1);
    streaming = 1;
}

void aFileIo::StreamOff() {
    if (!streaming) return;
    ReadAhead& a = gAhead;
    a.stopRequest = 1;
    if (a.thread != nullptr) {
        // The thread may be in the middle of a read into the ring, so the ring can be freed only
        // after the thread has ended.
        WaitForSingleObject(a.thread, INFINITE);
        CloseHandle(a.thread);
        a.thread = nullptr;
    }
    if (a.ring) __delete__(a.ring);
    a.ring = nullptr;
    a.file = nullptr;
    streaming = 0;
}

bool aFileIo::StreamRead(void* buffer, int n, int* bytesRead) {
    ReadAhead& a = gAhead;
    if (bytesRead) *bytesRead = 0;
    // The thread stops filling once it is more than 0xE0000 bytes ahead, so a longer request could
    // wait for ever.
    if (n < 0 || n > kStreamMaxRequest) {
        aErr::Log2(0, "aFileIo::StreamRead -> request larger than the read-ahead -> ", n, kStreamMaxRequest);
        return false;
    }
    WaitForData(n);
    int64_t rp = a.readPosition;
    // Negative when the read position lies past the end; the count then becomes 0 and the call
    // succeeds without bytes.
    int64_t avail = (a.filled < a.fileSize ? a.filled.load() : a.fileSize.load()) - rp;
    int64_t count = n < avail ? n : avail;
    if (count < 0) count = 0;
    int64_t start = rp & kRingMask;
    // Splits a copy that crosses the ring's end: 0x300 bytes from index 0xFFF00 come as 0x100 from
    // the end and 0x200 from the start.
    int64_t first = count < kStreamRing - start ? count : kStreamRing - start;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    if (first > 0) std::memcpy(out, a.ring + start, size_t(first));
    if (count > first) std::memcpy(out + first, a.ring, size_t(count - first));
    a.readPosition = rp + count;
    // Moved only after the copy, because it allows the thread to overwrite these bytes.
    a.consumerBase = rp + count;
    if (bytesRead) *bytesRead = int(count);
    return true;
}

uint8_t* aFileIo::StreamView(int advance, int length) {
    ReadAhead& a = gAhead;
    if (!streaming || a.ring == nullptr) return nullptr;
    if (advance < 0 || length < 0 || advance > kStreamMaxRequest || length > kStreamMaxView) {
        aErr::Log2(0, "aFileIo::StreamView -> view larger than the read-ahead -> ", advance, length);
        return nullptr;
    }
    // The whole view must be in the ring, not only the part the position moves over.
    WaitForData(advance > length ? advance : length);
    int64_t rp = a.readPosition;
    int64_t start = rp & kRingMask;
    // Set to the start of the view and not to its end, so the thread leaves the viewed bytes alone
    // until the next stream call.
    a.consumerBase = rp;
    a.readPosition = rp + advance;
    // Makes a view across the ring's end contiguous: index 0xF0000 with length 0x20000 copies the
    // first 0x10000 bytes behind the ring. The tail is large enough because length is at most
    // kStreamTail.
    if (start + length > kStreamRing)
        std::memcpy(a.ring + kStreamRing, a.ring, size_t(start + length - kStreamRing));
    return a.ring + start;
}

uint8_t* aFileIo::StreamBuffer() const {
    if (!streaming || gAhead.ring == nullptr) return nullptr;
    // Neither waits for data nor fills the tail, so bytes are contiguous only up to the ring's
    // end.
    return gAhead.ring + (gAhead.readPosition & kRingMask);
}

std::string aShownPath(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string aFolderOf(const std::string& path) {
    // Either separator counts, whichever comes last.
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string aTempFileBeside(const std::string& path, const char* prefix) {
    const std::string found = aFolderOf(path);
    const std::string folder = found.empty() ? std::string(".") : found;
    char temp[MAX_PATH];
    // The 0 makes the call pick a free number and create the file itself, so the name is taken at
    // once.
    if (GetTempFileNameA(folder.c_str(), prefix, 0, temp) == 0) {
        aErr::Log1(0, "aTempFileBeside -> Can not create a temporary file beside -> ", path.c_str());
        return std::string();
    }
    return temp;
}
