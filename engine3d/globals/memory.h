// Tracked allocator shared by the engine library and the game program.
//
// Every block starts with a 16-byte header (tag, table index, two zero words) so that the body
// handed out is 16-aligned. The body of a request of n bytes is (n | 7) + 1 bytes, zero-filled.
// Each live block owns one record of a block table, which stays dense by moving its last record
// into a freed slot. A block may have several owners: __instance__ adds one, __delete__ drops
// one, and the block goes back to the heap when its last owner lets go.
//
// There is one block table per allocating thread (sixteen tables; a starting thread takes one
// with the fewest running threads and gives its place up when it ends), each with its own lock,
// so that threads allocating at once do not wait for each other; a block lives in the table of
// the thread that made it and may be released by any thread. A program with one allocating
// thread has one table, exactly as a single global table would be. The figures are totals.
//
// Before anything in front of a pointer is read, the 4 KiB page of its header is looked up in
// an index of the pages that hold the headers of live and kept blocks (mapped, then, and
// readable), so foreign pointers are refused without touching memory that may not be mapped;
// the header and its record then tell whether the pointer is a live block. A refused pointer
// is looked for among the records (a live block with a damaged header is refused with the code
// of the check it fails), then among the last 4096 releases of each table, to tell a second
// release from a foreign pointer, and among the blocks kept for reuse.
//
// Released blocks of bodies up to kMemCachedBodyMax bytes are kept by their table for reuse (at
// most kMemCachedPerSize per body size and kMemCachedBytesMax bytes per table) instead of going
// back to the heap; they are filled and refused exactly as released blocks, and the next request
// of the same body size takes the newest of them, zero-filled. Blocks beyond the bounds go back
// to the heap, and the kept ones do when the last thread at their table ends and when the
// library unloads. All functions are thread safe.
#pragma once

#include <cstddef>
#include <cstdint>

// One record of the block table.
struct TMemRec {
  int32_t reserved;   // not used; zero
  int32_t index;      // own position in the table; equals the header's index word
  int32_t instances;  // owners beyond the first (0 = one owner)
  int32_t serial;     // running number of the allocation
  size_t size;        // body size in bytes
  void* block;        // header start
};
static_assert(sizeof(TMemRec) == 32, "TMemRec is summed word by word by CheckMemoryCrc");

inline constexpr uint32_t kMemTag = 0x9A652C31u;   // header word 0 of every tracked block
inline constexpr size_t kMemHeaderSize = 16;       // header bytes in front of every body
inline constexpr int32_t kMemReleased = -2;        // header index word of a released block

// Codes of __getinstancecount__ for a pointer that cannot be used.
inline constexpr int kMemNullPointer = -1;
inline constexpr int kMemTagMismatch = -2;      // not a block of this allocator
inline constexpr int kMemAlreadyReleased = -3;
inline constexpr int kMemIndexOutside = -4;     // header index outside the table
inline constexpr int kMemOtherBlock = -5;       // the record at that index is another block's

// Body size of a request: the next multiple of 8 strictly above the request.
constexpr size_t MemBodySize(size_t n) { return (n | 7) + 1; }

// Bounds of the released blocks kept for reuse (see above): room for many thousands of small
// blocks of one size, so that a program that releases and makes them again in large numbers
// does not go back to the heap for each, and a few megabytes held at most per table.
inline constexpr size_t kMemCachedBodyMax = MemBodySize(512);  // requests up to 512 bytes
inline constexpr int kMemCachedPerSize = 16384;
inline constexpr size_t kMemCachedBytesMax = 8 * 1024 * 1024;

// Requests above this size are refused (__new__ returns null and logs).
inline constexpr size_t kMemMaxRequest = SIZE_MAX / 4;

void* __new__(size_t size);
void __delete__(void* p);
void* __instance__(void* p);
int __getinstancecount__(void* p);

int CheckMemoryOverwrite(const char* tag);
void MemoryUpdate();
void CheckMemoryCrc();

// A figure of the allocator summed over its tables when it is read; exact while no other thread
// allocates or releases.
// kKept counts the released blocks kept for reuse.
enum class TMemFigureKind { kRecords, kCapacity, kBytes, kNews, kDeletes, kFrameNews, kFrameDeletes, kKept };
int64_t MemFigure(TMemFigureKind kind);
template <typename T>
class TMemFigure {
 public:
  explicit constexpr TMemFigure(TMemFigureKind kind) : kind_(kind) {}
  operator T() const { return static_cast<T>(MemFigure(kind_)); }

 private:
  TMemFigureKind kind_;
};

// The calling thread's block table: record i of the blocks this thread made.
class TMemTable {
 public:
  const TMemRec& operator[](int i) const;
  int Count() const;  // records in use in this table
};

// Statistics and table.
extern const TMemTable MemRec;
extern const TMemFigure<int> nMemRec;   // live blocks
extern const TMemFigure<int> mMemRec;   // records the tables have room for
extern const TMemFigure<int64_t> memallocated;
extern const TMemFigure<int> newcount, deletecount;
extern const TMemFigure<int> newfcount, deletefcount;
extern int memhandles;
extern int MemCrc;
extern void (*OnInsufficientMemory)();
