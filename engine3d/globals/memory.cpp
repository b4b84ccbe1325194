// Tracked allocator: block table, owner counts, checks.
#include "engine3d/globals/memory.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine3d/globals/macros.h"
#include "engine3d/system/log.h"

int memhandles = 0;
int MemCrc = -1;
void (*OnInsufficientMemory)() = nullptr;

const TMemTable MemRec;
const TMemFigure<int> nMemRec{TMemFigureKind::kRecords};
const TMemFigure<int> mMemRec{TMemFigureKind::kCapacity};
const TMemFigure<int64_t> memallocated{TMemFigureKind::kBytes};
const TMemFigure<int> newcount{TMemFigureKind::kNews}, deletecount{TMemFigureKind::kDeletes};
const TMemFigure<int> newfcount{TMemFigureKind::kFrameNews}, deletefcount{TMemFigureKind::kFrameDeletes};

namespace {

struct Header {
  uint32_t tag;
  int32_t index;
  uint32_t zero[2];
};
static_assert(sizeof(Header) == kMemHeaderSize);

Header* HeaderOf(void* body) { return reinterpret_cast<Header*>(static_cast<char*>(body) - kMemHeaderSize); }
void* BodyOf(void* block) { return static_cast<char*>(block) + kMemHeaderSize; }

// Fills a block (header and body) with a byte. Up to this many bytes the block is filled by
// 16-byte stores from both ends, which cover it whole (a block is at least 24 bytes long): quicker
// for a few dozen bytes than the call, or the string store the compiler makes of a loop. Longer
// blocks are filled by the C library.
constexpr size_t kShortFill = 128;
inline __attribute__((always_inline)) void Fill(void* block, unsigned char byte, size_t body) {
  size_t n = body + kMemHeaderSize;
  if (n > kShortFill) {
    __asm__("" : "+r"(n));  // an unknown length: the library's call, not a string store
    std::memset(block, byte, n);
    return;
  }
  using Chunk = unsigned char __attribute__((vector_size(16)));
  const Chunk chunk = {byte, byte, byte, byte, byte, byte, byte, byte, byte, byte, byte, byte, byte, byte, byte, byte};
  auto* c = static_cast<unsigned char*>(block);
  auto put = [&chunk](unsigned char* at) { std::memcpy(at, &chunk, sizeof chunk); };
  if (n > 64) {  // the first and the last 64 bytes
    put(c + 32);
    put(c + 48);
    put(c + n - 64);
    put(c + n - 48);
  }
  if (n > 32) {  // the first and the last 32 bytes
    put(c + 16);
    put(c + n - 32);
  }
  put(c);
  put(c + n - 16);
}

// Fills a released block so that any later use of it shows at once and a second release is
// refused by its header.
void Scrub(Header* h, size_t body) {
  Fill(h, 0xFE, body);
  h->index = kMemReleased;
}

// Index of the 4 KiB pages that hold the headers of a table's live and kept blocks, each with
// the number of those headers: open addressing with linear probing over the page addresses, the
// count in the low bits of the entry (0 marks a free slot). A page that holds a block of ours is
// mapped, so the header of any pointer into it may be read; a pointer whose header page is not
// in the index is no live or kept body of the table, and its memory is not touched (a kept
// block stays counted, so that keeping it and handing it out again leave the index alone). The
// index is one entry per page instead of one per block, small enough to stay in the cache: the
// header and the record then tell which block a pointer is. Released bodies are remembered apart, in a
// ring that only a refused pointer searches.
constexpr uintptr_t kPageMask = 4095;
constexpr size_t kSlotsLeast = 256;  // the index's first and least capacity
// A page holds at most 4096 / 24 headers (the smallest block), so the count fits the low bits.
static_assert(4096 / (kMemHeaderSize + MemBodySize(0)) <= kPageMask);
uintptr_t PageOf(const void* block) { return reinterpret_cast<uintptr_t>(block) & ~kPageMask; }

// Header word 1 of a live block is rewritten when its record moves, under the lock of the
// block's table, and may be read at once by a thread that checks the pointer under another
// table's lock: both go through these.
int32_t LoadIndex(const Header* h) { return __atomic_load_n(&h->index, __ATOMIC_RELAXED); }
void StoreIndex(Header* h, int32_t i) { __atomic_store_n(&h->index, i, __ATOMIC_RELAXED); }

// The header of a pointer that may not be a live block: its page is mapped, but the block may
// have gone back to the heap (a second release), which the heap checkers of the test builds
// would take for a fault; the record then tells whether the block is live.
__attribute__((no_sanitize("address", "thread"))) Header ProbeHeader(const Header* h) {
  return Header{h->tag, __atomic_load_n(&h->index, __ATOMIC_RELAXED), {}};
}

// The last released bodies of a table, so that a second release is recognised.
constexpr size_t kReleasedRing = 4096;
static_assert((kReleasedRing & (kReleasedRing - 1)) == 0);

// Code of Check for a pointer that is not a live body of the table.
constexpr int kNotHeld = 1;

// Released blocks of small bodies are kept per table for reuse instead of going back to the
// heap: small blocks are the most common allocations of the game, and taking one back saves the
// heap its work on both calls. A kept block has been released in full (filled with 0xFE, header
// index -2, out of the side index) and is zero-filled again when it is handed out.
constexpr size_t kCachedSizes = kMemCachedBodyMax / 8;  // one row per body size 8, 16, ...
constexpr size_t CachedRow(size_t body) { return body / 8 - 1; }

// Serial numbers are handed to the tables in runs, so that one thread's allocations count up
// by one without a shared counter on every call.
constexpr int kSerialRun = 64;
constinit std::atomic<int> gSerialSource{0};

// One block table with its lock, side index and counts. Counts are atomics so that the totals
// may be read without the lock; they change only under it.
struct alignas(64) Shard {
  std::atomic<int> lock{0};
  TMemRec* rec = nullptr;
  std::atomic<int> n{0};
  std::atomic<int> cap{0};
  std::atomic<int64_t> bytes{0};
  std::atomic<int> news{0}, deletes{0}, frameNews{0}, frameDeletes{0};
  int serial = 0, serialEnd = 0;
  uintptr_t* slots = nullptr;
  size_t slotMask = 0;  // capacity - 1; capacity is a power of two
  int slotShift = 64;   // 64 - log2(capacity)
  size_t slotUsed = 0;
  size_t releasedNext = 0;  // ring position of the next release
  ptrdiff_t found = -1;  // the slot of the pointer last checked (valid while the lock is held)
  size_t cachedBytes = 0;      // header and body bytes of the blocks kept for reuse
  std::atomic<int> cachedBlocks{0};
  std::atomic<int> threads{0};  // running threads that have this table as their own
  bool cacheClosed = false;    // the library is unloading: releases go to the heap
  int cachedCount[kCachedSizes] = {};
  int cachedRoom[kCachedSizes] = {};       // entries the row has room for
  void** cached[kCachedSizes] = {};        // per body size, the newest last
  uintptr_t released[kReleasedRing] = {};  // the fields above share the first cache lines

  // Home slot of a key: the top bits of its product with a constant of the golden ratio, which
  // spreads addresses that differ only in their high bits as well as those that differ low.
  size_t SlotHome(uintptr_t entry) const {
    return static_cast<size_t>((uint64_t{entry & ~kPageMask} * 0x9E3779B97F4A7C15ull) >> slotShift);
  }

  // Test-and-set lock; a waiting thread gives up its time slice and tries again.
  void Lock() {
    while (lock.exchange(1, std::memory_order_acquire) != 0) std::this_thread::yield();
  }
  void Unlock() { lock.store(0, std::memory_order_release); }

  // Counts change under the lock: a plain add, readable without it.
  static void Bump(std::atomic<int>& c) { c.store(c.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
  int Count() const { return n.load(std::memory_order_relaxed); }
  void SetCount(int v) { n.store(v, std::memory_order_relaxed); }

  // The slot of a page that holds headers of live or kept blocks, or -1.
  ptrdiff_t FindPage(uintptr_t page) const {
    if (!slots) return -1;
    for (size_t i = SlotHome(page);; i = (i + 1) & slotMask) {
      if ((slots[i] & ~kPageMask) == page) return static_cast<ptrdiff_t>(i);
      if (slots[i] == 0) return -1;
    }
  }

  __attribute__((noinline)) bool GrowSlots() { return ResizeSlots(slots ? (slotMask + 1) * 2 : kSlotsLeast); }

  // Enters the index's pages in a fresh index of the capacity (a power of two at least twice
  // the pages); false when it cannot be had, and the index stays as it was.
  bool ResizeSlots(size_t capacity) {
    auto* fresh = static_cast<uintptr_t*>(std::calloc(capacity, sizeof(uintptr_t)));
    if (!fresh) return false;
    uintptr_t* old = slots;
    size_t oldCap = slots ? slotMask + 1 : 0;
    slots = fresh;
    slotMask = capacity - 1;
    slotShift = 64 - std::countr_zero(capacity);
    for (size_t i = 0; i < oldCap; ++i)
      if (old[i] != 0) Insert(old[i]);
    std::free(old);
    return true;
  }

  // Makes room for one more page; false when the index cannot grow.
  bool ReserveSlot() { return (slotUsed + 1) * 2 <= (slots ? slotMask + 1 : 0) || GrowSlots(); }

  // Enters an entry whose page the index does not hold.
  void Insert(uintptr_t entry) {
    size_t i = SlotHome(entry);
    while (slots[i] != 0) i = (i + 1) & slotMask;
    slots[i] = entry;
  }

  // Counts a live block's header in its page (room was reserved).
  void AddBlock(const void* block) {
    const uintptr_t page = PageOf(block);
    size_t i = SlotHome(page);
    for (; slots[i] != 0; i = (i + 1) & slotMask) {
      if ((slots[i] & ~kPageMask) == page) {
        ++slots[i];
        return;
      }
    }
    slots[i] = page | 1;
    ++slotUsed;
  }

  void EraseSlot(size_t i) {
    slots[i] = 0;
    // Backward shift: move later members of the probe run into the hole.
    for (size_t j = (i + 1) & slotMask; slots[j] != 0; j = (j + 1) & slotMask) {
      size_t home = SlotHome(slots[j]);
      bool movable = (j > i) ? (home <= i || home > j) : (home <= i && home > j);
      if (movable) {
        slots[i] = slots[j];
        slots[j] = 0;
        i = j;
      }
    }
  }

  // A body joins the ring of released ones, pushing out the oldest.
  void Remember(uintptr_t key) { released[releasedNext++ & (kReleasedRing - 1)] = key; }

  // A block at the page of the slot goes back to the heap: its body is remembered as released
  // and its header no longer counted in its page.
  void Release(size_t slot, void* body) {
    Remember(reinterpret_cast<uintptr_t>(body));
    if ((--slots[slot] & kPageMask) != 0) return;
    EraseSlot(slot);
    --slotUsed;
    // An index grown for many pages shrinks again once few are left, so that its lookups stay
    // within a few cache lines (grown at half full, shrunk below an eighth: no back and forth).
    if (const size_t capacity = slotMask + 1; capacity > kSlotsLeast && slotUsed * 8 < capacity)
      ResizeSlots(capacity / 2);
  }

  // Whether the body is among the last released ones or the blocks kept for reuse (and not
  // live again: the caller asks only about a pointer no table holds live). The kept blocks are
  // searched only when the header's page is in the index, as every kept block's is.
  bool RecentlyReleased(uintptr_t key) const {
    const size_t filled = releasedNext < kReleasedRing ? releasedNext : kReleasedRing;
    for (size_t k = 0; k < filled; ++k)
      if (released[k] == key) return true;
    if ((key & 15) != 0 || FindPage(PageOf(HeaderOf(reinterpret_cast<void*>(key)))) < 0) return false;
    for (size_t row = 0; row < kCachedSizes; ++row)
      for (int k = 0; k < cachedCount[row]; ++k)
        if (reinterpret_cast<uintptr_t>(BodyOf(cached[row][k])) == key) return true;
    return false;
  }

  // A zero-filled kept block for a small body, or null when its row is empty. Its header is
  // still counted in its page.
  void* TakeKept(size_t body) {
    const size_t row = CachedRow(body);
    if (cachedCount[row] == 0) return nullptr;
    void* block = cached[row][--cachedCount[row]];
    // The next request of this size takes the next kept block: its first line is fetched now,
    // so that its fill does not hold up the next call's lock, which waits for earlier stores.
    if (cachedCount[row] > 0) __builtin_prefetch(cached[row][cachedCount[row] - 1], 1);
    cachedBytes -= body + kMemHeaderSize;
    cachedBlocks.store(cachedBlocks.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    Fill(block, 0, body);
    return block;
  }

  // Room for one more entry in a row of kept blocks, grown by doubling up to the bound.
  __attribute__((noinline)) bool GrowRow(size_t row) {
    const int room = cachedRoom[row] ? std::min(2 * cachedRoom[row], kMemCachedPerSize) : 64;
    auto* grown = static_cast<void**>(std::realloc(cached[row], sizeof(void*) * static_cast<size_t>(room)));
    if (!grown) return false;
    cached[row] = grown;
    cachedRoom[row] = room;
    return true;
  }

  // Keeps a block that has left the table for reuse, filled as a released block; false when
  // it is not small or the cache is full, and the caller gives it back to the heap. A kept
  // block's header stays counted in its page, so that the page stays in the index.
  bool Keep(Header* h, size_t body) {
    // A table no thread sits at keeps nothing (see Vacate).
    if (body > kMemCachedBodyMax || cacheClosed || threads.load(std::memory_order_relaxed) == 0) return false;
    const size_t row = CachedRow(body);
    if (cachedCount[row] == kMemCachedPerSize || cachedBytes + body + kMemHeaderSize > kMemCachedBytesMax) return false;
    if (cachedCount[row] == cachedRoom[row] && !GrowRow(row)) return false;
    Scrub(h, body);
    cached[row][cachedCount[row]++] = h;
    cachedBytes += body + kMemHeaderSize;
    cachedBlocks.store(cachedBlocks.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return true;
  }

  // Gives the kept blocks back to the heap for good.
  void CloseCache() {
    Lock();
    cacheClosed = true;
    DropKept();
    Unlock();
  }

  // Gives the kept blocks back to the heap when the last thread at the table ends: the heap
  // keeps small blocks by thread, and blocks made by an ended thread, handed to the next
  // thread that takes the table, would lie among the blocks of other running threads, which
  // then write to the same cache lines.
  void Vacate() {
    Lock();
    DropKept();
    Unlock();
  }

  // Under the lock.
  void DropKept() {
    for (size_t row = 0; row < kCachedSizes; ++row) {
      for (int k = 0; k < cachedCount[row]; ++k) {
        void* block = cached[row][k];
        Release(static_cast<size_t>(FindPage(PageOf(block))), BodyOf(block));
        std::free(block);
      }
      cachedCount[row] = 0;
      cachedRoom[row] = 0;
      std::free(cached[row]);
      cached[row] = nullptr;
    }
    cachedBytes = 0;
    cachedBlocks.store(0, std::memory_order_relaxed);
  }

  // Grows the table to 2n + 2 records; the new part is zeroed.
  __attribute__((noinline)) bool GrowTable() {
    const int old = cap.load(std::memory_order_relaxed);
    const int capacity = 2 * old + 2;
    auto* grown = static_cast<TMemRec*>(std::realloc(rec, sizeof(TMemRec) * static_cast<size_t>(capacity)));
    if (!grown) return false;
    std::memset(grown + old, 0, sizeof(TMemRec) * static_cast<size_t>(capacity - old));
    rec = grown;
    cap.store(capacity, std::memory_order_relaxed);
    return true;
  }

  int NextSerial() {
    if (serial == serialEnd) {
      serial = gSerialSource.fetch_add(kSerialRun, std::memory_order_relaxed);
      serialEnd = serial + kSerialRun;
    }
    return serial++;
  }

  // The header of p when it may be read (its page holds a live header of this table), else
  // null; the slot of the page is kept for the release.
  Header* Readable(void* p) {
    if ((reinterpret_cast<uintptr_t>(p) & 15) != 0) return nullptr;  // every body is 16-aligned
    Header* h = HeaderOf(p);
    found = FindPage(PageOf(h));
    return found < 0 ? nullptr : h;
  }

  // Whether p is the body of a sound live block of this table: its header page is in the index,
  // its header holds the tag and an index in the table, and that record is the block's. Gives
  // the record index.
  bool Holds(void* p, int* index) {
    Header* h = Readable(p);
    if (!h) return false;
    const Header seen = ProbeHeader(h);
    const int32_t i = seen.index;
    if (seen.tag != kMemTag || i < 0 || i >= Count() || rec[i].block != h) return false;
    *index = i;
    return true;
  }

  // The checks shared by __delete__, __instance__ and __getinstancecount__, in their order,
  // for a pointer that no table holds as a sound live block: whether it is a live block of
  // this table whose header was damaged, by a search of the records (a refused pointer is
  // rare). Returns the negative code of the first failed check, 0 and the record index when
  // none fails, or kNotHeld when the pointer is no live body of this table.
  int CheckDamaged(void* p, int* index) {
    Header* h = Readable(p);
    if (!h) return kNotHeld;
    const int n = Count();
    int r = 0;
    while (r < n && rec[r].block != h) ++r;
    if (r == n) return kNotHeld;
    const int32_t i = LoadIndex(h);
    if (h->tag != kMemTag) return kMemTagMismatch;
    if (i == kMemReleased) return kMemAlreadyReleased;
    if (i < 0 || i >= n) return kMemIndexOutside;
    if (rec[i].block != h) return kMemOtherBlock;
    *index = i;
    return 0;
  }
};

constexpr int kShards = 16;
// Constant-initialised: the library's own static objects allocate while it loads, before any
// dynamic initialiser of this file could run.
constinit Shard gShards[kShards];

// Runs when the library unloads, after the static objects' destructors: the kept blocks go back
// to the heap, and releases made later go straight to it.
__attribute__((destructor)) void CloseCaches() {
  for (Shard& s : gShards) s.CloseCache();
}

// The library is loaded with the program, never opened later: its thread-local word can sit at
// a fixed offset from the thread pointer, read without a call.
constinit thread_local Shard* tOwn __attribute__((tls_model("initial-exec"))) = nullptr;

// A thread's place at its table, given up when the thread ends. The table keeps its live blocks
// for the thread that takes it next, and gives its kept ones back to the heap when no thread
// is left at it; a thread that still allocates after its place is given up (in a later
// thread-exit destructor) keeps using the table.
struct Seat {
  Shard* shard = nullptr;
  ~Seat() {
    if (shard && shard->threads.fetch_sub(1, std::memory_order_relaxed) == 1) shard->Vacate();
  }
};

// Gives the calling thread one of the tables with the fewest running threads, so that threads
// which come and go do not end up sharing the table of a thread that stays while others stand
// empty.
__attribute__((noinline)) Shard& Assign() {
  for (;;) {
    Shard* best = &gShards[0];
    int fewest = best->threads.load(std::memory_order_relaxed);
    for (Shard& s : gShards) {
      const int n = s.threads.load(std::memory_order_relaxed);
      if (n < fewest) best = &s, fewest = n;
    }
    if (!best->threads.compare_exchange_weak(fewest, fewest + 1, std::memory_order_relaxed)) continue;
    static thread_local Seat seat;
    seat.shard = best;
    tOwn = best;
    return *best;
  }
}

// The calling thread's table, given on its first use.
inline Shard& Own() {
  if (__builtin_expect(tOwn != nullptr, 1)) return *tOwn;
  return Assign();
}

// Locate's search of the other tables, for a pointer the caller's own table does not hold: out
// of line, so that the caller's own case stays short.
__attribute__((noinline)) Shard* LocateElsewhere(Shard& own, void* p, int* code, int* index) {
  for (Shard& s : gShards) {
    if (&s == &own) continue;
    s.Lock();
    if (s.Holds(p, index)) {
      *code = 0;
      return &s;
    }
    s.Unlock();
  }
  for (Shard& s : gShards) {
    s.Lock();
    if ((*code = s.CheckDamaged(p, index)) != kNotHeld) return &s;
    s.Unlock();
  }
  bool released = false;
  for (Shard& s : gShards) {
    s.Lock();
    released = s.RecentlyReleased(reinterpret_cast<uintptr_t>(p));
    s.Unlock();
    if (released) break;
  }
  *code = released ? kMemAlreadyReleased : kMemTagMismatch;
  return nullptr;
}

// Finds the table that holds p as a live block (the caller's own first) and returns it locked,
// with the result of its checks; a pointer no table holds live gives the code of the best
// answer (released lately in some table, else not ours) and no table.
// A release is counted in the caller's table (also a refused one).
inline __attribute__((always_inline)) Shard* Locate(void* p, int* code, int* index, bool countRelease) {
  Shard& own = Own();
  // The header is fetched while the lock is taken (a prefetch never faults, whatever p is).
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(p) - kMemHeaderSize));
  own.Lock();
  if (countRelease) {
    Shard::Bump(own.deletes);
    Shard::Bump(own.frameDeletes);
    // A release moves the last record and writes its block's header: fetched beside the
    // checks, which wait for the released block's header and record.
    if (const int n = own.Count(); n > 0) __builtin_prefetch(own.rec[n - 1].block, 1);
  }
  if (__builtin_expect(!p, 0)) {
    own.Unlock();
    *code = kMemNullPointer;
    return nullptr;
  }
  if (__builtin_expect(own.Holds(p, index), 1)) {
    *code = 0;
    return &own;
  }
  own.Unlock();
  return LocateElsewhere(own, p, code, index);
}

bool LogReady() { return LogAlive() && pLog->enabled == 1; }

// Messages of a refused pointer, by operation and by code (-1 to -5).
enum Operation { kOpDelete, kOpInstance, kOpCount };
constexpr const char* kRefusals[3][5] = {
    {"DELETE(NULL).", "DELETE(INVALIDE MEMORY HANDLE).", "DELETE(HANDLE ALREADY DELETED).",
     "DELETE(INVALID HANDLE,0).", "DELETE(UNKNOWN HANDLE %p)."},
    {"INSTANCE(NULL).", "INSTANCE(INVALIDE MEMORY HANDLE %p).", "INSTANCE(HANDLE ALREADY DELETED %p).",
     "INSTANCE(INVALID HANDLE,0 %p).", "INSTANCE(UNKNOWN HANDLE %p)."},
    {"GETINSTANCECOUNT(NULL).", "GETINSTANCECOUNT(INVALIDE MEMORY HANDLE %p).", "GETINSTANCECOUNT(HANDLE DELETED %p).",
     "GETINSTANCECOUNT(INVALID HANDLE,0 %p).", "GETINSTANCECOUNT(UNKNOWN HANDLE %p)."},
};
const char* Refusal(Operation op, int code) { return code < 0 ? kRefusals[op][-code - 1] : nullptr; }

// A zero-filled block from the heap for a small body: the heap's own block and the inline fill
// cost less than its zero-filling call, which hands small blocks to the string fill.
inline __attribute__((always_inline)) void* NewSmallBlock(size_t body) {
  void* block = std::malloc(body + kMemHeaderSize);
  if (block) Fill(block, 0, body);
  return block;
}

// One attempt to allocate a block of the body size and enter it in the caller's table; the
// call is counted once, on its first attempt. In line, as are the checks of a release, so
// that the calls cost no more than the work; growing the table and the index is out of line.
// A small block is taken under the lock (from the kept ones, whose headers the index still
// counts, else from the heap), a larger one from the heap before it.
inline __attribute__((always_inline)) void* TryNew(size_t body, bool count) {
  const bool small = body <= kMemCachedBodyMax;
  void* block = small ? nullptr : std::calloc(1, body + kMemHeaderSize);
  Shard& t = Own();
  t.Lock();
  if (count) {
    Shard::Bump(t.news);
    Shard::Bump(t.frameNews);
  }
  bool indexed = false;
  if (small) {
    block = t.TakeKept(body);
    indexed = block != nullptr;
    if (!indexed) block = NewSmallBlock(body);
  }
  const int n = t.Count();
  if (__builtin_expect(!block || (n == t.cap.load(std::memory_order_relaxed) && !t.GrowTable()) ||
                           (!indexed && !t.ReserveSlot()),
                       0)) {
    if (indexed) t.Keep(static_cast<Header*>(block), body);  // back where it came from, which has room
    t.Unlock();
    if (!indexed) std::free(block);
    return nullptr;
  }
  auto* h = static_cast<Header*>(block);
  h->tag = kMemTag;
  StoreIndex(h, n);
  t.rec[n] = TMemRec{0, n, 0, t.NextSerial(), body, block};
  t.SetCount(n + 1);
  t.bytes.store(t.bytes.load(std::memory_order_relaxed) + static_cast<int64_t>(body), std::memory_order_relaxed);
  if (!indexed) t.AddBlock(block);
  t.Unlock();
  return BodyOf(block);
}

}  // namespace

void* __new__(size_t size) {
  if (size > kMemMaxRequest) {
    Shard& t = Own();
    t.Lock();
    Shard::Bump(t.news);
    Shard::Bump(t.frameNews);
    t.Unlock();
    if (LogReady()) pLog->Error(0, "NEWINSUFICIENTMEMORY ( %zu )", size);
    return nullptr;
  }
  const size_t body = MemBodySize(size);
  if (void* p = TryNew(body, true)) return p;
  if (LogReady()) pLog->Error(0, "NEWINSUFICIENTMEMORY ( %zu )", body);
  if (!OnInsufficientMemory) std::exit(1);
  OnInsufficientMemory();
  return TryNew(body, false);
}

void __delete__(void* p) {
  int code = 0, i = -1;
  Shard* t = Locate(p, &code, &i, true);
  const char* message = Refusal(kOpDelete, code);
  if (!message && t->rec[i].index != i) message = "DELETE(INVALID HANDLE,1).";
  if (!message && t->rec[i].instances > 0) {
    --t->rec[i].instances;
    t->Unlock();
    return;
  }
  const int last = t ? t->Count() - 1 : 0;
  if (!message && i != last) {
    auto* lastHeader = static_cast<Header*>(t->rec[last].block);
    if (t->rec[last].index != LoadIndex(lastHeader)) message = "DELETE(INVALID HANDLE,2).";
  }
  if (message) {
    if (t) t->Unlock();
    if (LogReady()) pLog->Error(0, message, p);
    return;
  }
  const size_t body = t->rec[i].size;
  if (i != last) {
    // Moved through a copy: the moved block's address is then not read back from the stores
    // just made, which would wait for them.
    TMemRec moved = t->rec[last];
    moved.index = i;
    t->rec[i] = moved;
    StoreIndex(static_cast<Header*>(moved.block), i);
  }
  std::memset(&t->rec[last], 0, sizeof(TMemRec));
  t->bytes.store(t->bytes.load(std::memory_order_relaxed) - static_cast<int64_t>(body), std::memory_order_relaxed);
  t->SetCount(last);
  Header* h = HeaderOf(p);
  const bool kept = t->Keep(h, body);
  // The slot of the released block's page, found by the checks (nothing has moved it since).
  if (!kept) t->Release(static_cast<size_t>(t->found), p);
  t->Unlock();
  if (kept) return;
  // The block has left the table: a second release is refused by the ring of released bodies,
  // or by the block's own header while its page holds live blocks, so it is filled outside the lock.
  Scrub(h, body);
  std::free(h);
}

void* __instance__(void* p) {
  int code = 0, i = -1;
  Shard* t = Locate(p, &code, &i, false);
  const char* message = Refusal(kOpInstance, code);
  if (!message) {
    ++t->rec[i].instances;
    t->Unlock();
    return p;
  }
  if (t) t->Unlock();
  if (LogReady()) pLog->Error(0, message, p);
  return nullptr;
}

int __getinstancecount__(void* p) {
  int code = 0, i = -1;
  Shard* t = Locate(p, &code, &i, false);
  if (code == 0) {
    const int count = t->rec[i].instances;
    t->Unlock();
    return count;
  }
  if (t) t->Unlock();
  if (LogReady()) pLog->Error(0, Refusal(kOpCount, code), p);
  return code;
}

int CheckMemoryOverwrite(const char* tag) {
  constexpr int kReported = 64;
  struct Mismatch {
    int rec;
    void* block;
  } found[kReported];
  int count = 0;
  for (Shard& t : gShards) {
    t.Lock();
    for (int r = 0; r < t.Count(); ++r) {
      if (static_cast<Header*>(t.rec[r].block)->index == t.rec[r].index) continue;
      if (count < kReported) found[count] = {r, t.rec[r].block};
      ++count;
    }
    t.Unlock();
  }
  for (int k = 0; k < count && k < kReported; ++k) {
    KernelWarning("Main memory handle mismatch!/nSee morv.log for details.", "", __FILE__, __LINE__);
    if (LogReady())
      pLog->Error(0, "MAIN MEMORY HANDLE MISMATCH rec %d address %p (%s)", found[k].rec, found[k].block, tag);
  }
  return count;
}

void MemoryUpdate() {
  int handles = 0;
  for (Shard& t : gShards) {
    t.Lock();
    t.frameNews.store(0, std::memory_order_relaxed);
    t.frameDeletes.store(0, std::memory_order_relaxed);
    handles += t.Count();
    t.Unlock();
  }
  memhandles = handles;
  CheckMemoryOverwrite("MemoryUpdate");
}

void CheckMemoryCrc() {
  // Every table at once (locks always taken in table order), so the sum is of one moment.
  for (Shard& t : gShards) t.Lock();
  bool any = false;
  uint32_t sum = 0;
  for (Shard& t : gShards) {
    if (!t.rec) continue;
    any = true;
    const size_t words = sizeof(TMemRec) / 4 * static_cast<size_t>(t.cap.load(std::memory_order_relaxed));
    const auto* bytes = reinterpret_cast<const unsigned char*>(t.rec);
    for (size_t w = 0; w < words; ++w) {
      uint32_t v;
      std::memcpy(&v, bytes + 4 * w, 4);
      sum += v;
    }
  }
  for (Shard& t : gShards) t.Unlock();
  if (!any) return;
  const int crc = static_cast<int>(sum);
  const bool changed = MemCrc != -1 && MemCrc != crc;
  MemCrc = crc;
  if (changed && LogReady()) pLog->Add("Memory manager block check sum test failed.");
}

int64_t MemFigure(TMemFigureKind kind) {
  int64_t total = 0;
  for (const Shard& t : gShards) {
    switch (kind) {
      case TMemFigureKind::kRecords: total += t.n.load(std::memory_order_relaxed); break;
      case TMemFigureKind::kCapacity: total += t.cap.load(std::memory_order_relaxed); break;
      case TMemFigureKind::kBytes: total += t.bytes.load(std::memory_order_relaxed); break;
      case TMemFigureKind::kNews: total += t.news.load(std::memory_order_relaxed); break;
      case TMemFigureKind::kDeletes: total += t.deletes.load(std::memory_order_relaxed); break;
      case TMemFigureKind::kFrameNews: total += t.frameNews.load(std::memory_order_relaxed); break;
      case TMemFigureKind::kFrameDeletes: total += t.frameDeletes.load(std::memory_order_relaxed); break;
      case TMemFigureKind::kKept: total += t.cachedBlocks.load(std::memory_order_relaxed); break;
    }
  }
  return total;
}

const TMemRec& TMemTable::operator[](int i) const { return Own().rec[i]; }
int TMemTable::Count() const { return Own().Count(); }
