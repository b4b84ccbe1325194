// Tracked allocator: block table, owner counts, checks.
#include "engine3d/globals/memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine3d/globals/macros.h"
#include "engine3d/system/log.h"

TMemRec* MemRec = nullptr;
int nMemRec = 0;
int mMemRec = 0;
int64_t memallocated = 0;
int newcount = 0, deletecount = 0;
int newfcount = 0, deletefcount = 0;
int memhandles = 0;
int MemCrc = -1;
void (*OnInsufficientMemory)() = nullptr;

namespace {

constinit std::atomic<int> gLock{0};
int gSerial = 0;

// Test-and-set lock; a waiting thread gives up its time slice and tries again.
struct LockGuard {
  LockGuard() {
    while (gLock.exchange(1, std::memory_order_acquire) != 0) std::this_thread::yield();
  }
  ~LockGuard() { Release(); }
  void Release() {
    if (held) {
      gLock.store(0, std::memory_order_release);
      held = false;
    }
  }
  bool held = true;
};

struct Header {
  uint32_t tag;
  int32_t index;
  uint32_t zero[2];
};
static_assert(sizeof(Header) == kMemHeaderSize);

Header* HeaderOf(void* body) { return reinterpret_cast<Header*>(static_cast<char*>(body) - kMemHeaderSize); }
void* BodyOf(void* block) { return static_cast<char*>(block) + kMemHeaderSize; }

// Index of the bodies handed out: open addressing with linear probing, keyed by body address.
// A value >= 0 is the live block's table index; kMemReleased marks a recently released body.
struct Slot {
  uintptr_t key;
  int32_t value;
};
Slot* gSlots = nullptr;
size_t gSlotMask = 0;  // capacity - 1; capacity is a power of two
size_t gSlotUsed = 0;

// The last released bodies, oldest first, so that a second release is recognised.
constexpr size_t kReleasedRing = 4096;
uintptr_t gReleased[kReleasedRing];
size_t gReleasedHead = 0, gReleasedCount = 0;

size_t SlotHome(uintptr_t key) { return static_cast<size_t>((key >> 4) * 0x9E3779B97F4A7C15ull) & gSlotMask; }

Slot* FindSlot(uintptr_t key) {
  if (!gSlots) return nullptr;
  for (size_t i = SlotHome(key);; i = (i + 1) & gSlotMask) {
    if (gSlots[i].key == key) return &gSlots[i];
    if (gSlots[i].key == 0) return nullptr;
  }
}

bool GrowSlots() {
  size_t cap = gSlots ? (gSlotMask + 1) * 2 : 1024;
  Slot* fresh = static_cast<Slot*>(std::calloc(cap, sizeof(Slot)));
  if (!fresh) return false;
  Slot* old = gSlots;
  size_t oldCap = gSlots ? gSlotMask + 1 : 0;
  gSlots = fresh;
  gSlotMask = cap - 1;
  for (size_t i = 0; i < oldCap; ++i) {
    if (old[i].key == 0) continue;
    size_t j = SlotHome(old[i].key);
    while (gSlots[j].key != 0) j = (j + 1) & gSlotMask;
    gSlots[j] = old[i];
  }
  std::free(old);
  return true;
}

// Makes room for one more key; false when the index cannot grow.
bool ReserveSlot() { return (gSlotUsed + 1) * 2 <= (gSlots ? gSlotMask + 1 : 0) || GrowSlots(); }

void SetSlot(uintptr_t key, int32_t value) {
  if (Slot* s = FindSlot(key)) {
    s->value = value;
    return;
  }
  size_t i = SlotHome(key);
  while (gSlots[i].key != 0) i = (i + 1) & gSlotMask;
  gSlots[i] = {key, value};
  ++gSlotUsed;
}

void EraseSlot(Slot* s) {
  size_t i = static_cast<size_t>(s - gSlots);
  gSlots[i] = {0, 0};
  --gSlotUsed;
  // Backward shift: move later members of the probe run into the hole.
  for (size_t j = (i + 1) & gSlotMask; gSlots[j].key != 0; j = (j + 1) & gSlotMask) {
    size_t home = SlotHome(gSlots[j].key);
    bool movable = (j > i) ? (home <= i || home > j) : (home <= i && home > j);
    if (movable) {
      gSlots[i] = gSlots[j];
      gSlots[j] = {0, 0};
      i = j;
    }
  }
}

void RememberReleased(uintptr_t key) {
  if (gReleasedCount == kReleasedRing) {
    uintptr_t oldest = gReleased[gReleasedHead];
    if (Slot* s = FindSlot(oldest); s && s->value == kMemReleased) EraseSlot(s);
    gReleasedHead = (gReleasedHead + 1) % kReleasedRing;
    --gReleasedCount;
  }
  gReleased[(gReleasedHead + gReleasedCount) % kReleasedRing] = key;
  ++gReleasedCount;
}

bool LogReady() { return LogAlive() && pLog->enabled == 1; }

// The checks shared by __delete__, __instance__ and __getinstancecount__, in their order.
// Returns 0 and the record index, or the negative code of the first failed check.
int CheckPointer(void* p, int* index) {
  if (!p) return kMemNullPointer;
  Slot* s = FindSlot(reinterpret_cast<uintptr_t>(p));
  if (!s) return kMemTagMismatch;
  if (s->value == kMemReleased) return kMemAlreadyReleased;
  Header* h = HeaderOf(p);
  if (h->tag != kMemTag) return kMemTagMismatch;
  if (h->index == kMemReleased) return kMemAlreadyReleased;
  if (h->index < 0 || h->index >= nMemRec) return kMemIndexOutside;
  if (BodyOf(MemRec[h->index].block) != p) return kMemOtherBlock;
  *index = h->index;
  return 0;
}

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

// Grows the table to 2n + 2 records; the new part is zeroed.
bool GrowTable() {
  int cap = 2 * mMemRec + 2;
  auto* grown = static_cast<TMemRec*>(std::realloc(MemRec, sizeof(TMemRec) * static_cast<size_t>(cap)));
  if (!grown) return false;
  std::memset(grown + mMemRec, 0, sizeof(TMemRec) * static_cast<size_t>(cap - mMemRec));
  MemRec = grown;
  mMemRec = cap;
  return true;
}

void CountNew() {
  ++newcount;
  ++newfcount;
}

// One attempt to allocate a block of the body size and enter it in the table; the call is
// counted once, on its first attempt.
void* TryNew(size_t body, bool count) {
  void* block = std::malloc(body + kMemHeaderSize);
  if (block) std::memset(block, 0, body + kMemHeaderSize);
  LockGuard lock;
  if (count) CountNew();
  if (!block) return nullptr;
  if ((nMemRec == mMemRec && !GrowTable()) || !ReserveSlot()) {
    lock.Release();
    std::free(block);
    return nullptr;
  }
  auto* h = static_cast<Header*>(block);
  h->tag = kMemTag;
  h->index = nMemRec;
  MemRec[nMemRec] = TMemRec{0, nMemRec, 0, gSerial, body, block};
  ++gSerial;
  ++nMemRec;
  memallocated += static_cast<int64_t>(body);
  SetSlot(reinterpret_cast<uintptr_t>(BodyOf(block)), h->index);
  return BodyOf(block);
}

}  // namespace

void* __new__(size_t size) {
  if (size > kMemMaxRequest) {
    {
      LockGuard lock;
      CountNew();
    }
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
  LockGuard lock;
  ++deletecount;
  ++deletefcount;
  int i = -1;
  const char* message = Refusal(kOpDelete, CheckPointer(p, &i));
  if (!message && MemRec[i].index != i) message = "DELETE(INVALID HANDLE,1).";
  if (!message && MemRec[i].instances > 0) {
    --MemRec[i].instances;
    return;
  }
  const int last = nMemRec - 1;
  if (!message && i != last) {
    auto* lastHeader = static_cast<Header*>(MemRec[last].block);
    if (MemRec[last].index != lastHeader->index) message = "DELETE(INVALID HANDLE,2).";
  }
  if (message) {
    lock.Release();
    if (LogReady()) pLog->Error(0, message, p);
    return;
  }
  const size_t body = MemRec[i].size;
  if (i != last) {
    MemRec[i] = MemRec[last];
    MemRec[i].index = i;
    static_cast<Header*>(MemRec[i].block)->index = i;
    SetSlot(reinterpret_cast<uintptr_t>(BodyOf(MemRec[i].block)), i);
  }
  std::memset(&MemRec[last], 0, sizeof(TMemRec));
  memallocated -= static_cast<int64_t>(body);
  --nMemRec;
  SetSlot(reinterpret_cast<uintptr_t>(p), kMemReleased);
  RememberReleased(reinterpret_cast<uintptr_t>(p));
  lock.Release();
  // The block has left the table: a second release is refused by the index of released bodies
  // without touching it, so it is filled outside the lock.
  Header* h = HeaderOf(p);
  std::memset(h, 0xFE, body + kMemHeaderSize);
  h->index = kMemReleased;
  std::free(h);
}

void* __instance__(void* p) {
  LockGuard lock;
  int i = -1;
  const char* message = Refusal(kOpInstance, CheckPointer(p, &i));
  if (!message) {
    ++MemRec[i].instances;
    return p;
  }
  lock.Release();
  if (LogReady()) pLog->Error(0, message, p);
  return nullptr;
}

int __getinstancecount__(void* p) {
  LockGuard lock;
  int i = -1;
  const int code = CheckPointer(p, &i);
  if (code == 0) return MemRec[i].instances;
  lock.Release();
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
  {
    LockGuard lock;
    for (int r = 0; r < nMemRec; ++r) {
      if (static_cast<Header*>(MemRec[r].block)->index == MemRec[r].index) continue;
      if (count < kReported) found[count] = {r, MemRec[r].block};
      ++count;
    }
  }
  for (int k = 0; k < count && k < kReported; ++k) {
    KernelWarning("Main memory handle mismatch!/nSee morv.log for details.", "", __FILE__, __LINE__);
    if (LogReady())
      pLog->Error(0, "MAIN MEMORY HANDLE MISMATCH rec %d address %p (%s)", found[k].rec, found[k].block, tag);
  }
  return count;
}

void MemoryUpdate() {
  {
    LockGuard lock;
    newfcount = 0;
    deletefcount = 0;
    memhandles = nMemRec;
  }
  CheckMemoryOverwrite("MemoryUpdate");
}

void CheckMemoryCrc() {
  LockGuard lock;
  if (!MemRec) return;
  uint32_t sum = 0;
  const size_t words = sizeof(TMemRec) / 4 * static_cast<size_t>(mMemRec);
  const auto* bytes = reinterpret_cast<const unsigned char*>(MemRec);
  for (size_t w = 0; w < words; ++w) {
    uint32_t v;
    std::memcpy(&v, bytes + 4 * w, 4);
    sum += v;
  }
  const int crc = static_cast<int>(sum);
  const bool changed = MemCrc != -1 && MemCrc != crc;
  MemCrc = crc;
  lock.Release();
  if (changed && LogReady()) pLog->Add("Memory manager block check sum test failed.");
}
