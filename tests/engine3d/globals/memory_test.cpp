#include "engine3d/globals/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "engine3d/engine_test_support.h"
#include "engine3d/system/log.h"

namespace {

int32_t& HeaderIndex(void* body) { return *reinterpret_cast<int32_t*>(static_cast<char*>(body) - 12); }

int Kept() { return static_cast<int>(MemFigure(TMemFigureKind::kKept)); }

// Takes every block the caller's table keeps for reuse (and one more of each size), so that
// the bounds leave room for the blocks a test releases; the test releases them at its end.
std::vector<void*> TakeAllKept() {
  std::vector<void*> taken;  // made beforehand: the list allocates itself
  taken.reserve(kMemCachedBytesMax / (MemBodySize(0) + kMemHeaderSize) + kMemCachedBodyMax / 8);
  for (size_t body = 8; body <= kMemCachedBodyMax; body += 8) {
    for (int before = Kept();; before = Kept()) {
      taken.push_back(__new__(body - 1));
      if (Kept() == before) break;
    }
  }
  return taken;
}

bool AllBytesAre(const void* p, size_t n, unsigned char byte) {
  const auto* c = static_cast<const unsigned char*>(p);
  for (size_t k = 0; k < n; ++k)
    if (c[k] != byte) return false;
  return true;
}

TEST(TrackedAllocator, BodySizesZeroFillAndAlignment) {
  struct Case {
    size_t request, body;
  } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {20, 24}, {100, 104}};
  for (const Case& c : cases) {
    const int64_t before = memallocated;
    const int records = nMemRec;
    auto* p = static_cast<unsigned char*>(__new__(c.request));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memallocated - before, static_cast<int64_t>(c.body)) << c.request;
    EXPECT_EQ(nMemRec, records + 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    const int i = HeaderIndex(p);
    ASSERT_GE(i, 0);
    EXPECT_EQ(MemRec[i].size, c.body);
    EXPECT_EQ(MemRec[i].index, i);
    for (size_t k = 0; k < c.body; ++k) EXPECT_EQ(p[k], 0) << c.request << " byte " << k;
    __delete__(p);
    EXPECT_EQ(memallocated, before);
    EXPECT_EQ(nMemRec, records);
  }
}

TEST(TrackedAllocator, OwnerCounts) {
  void* p = __new__(32);
  const int records = nMemRec;
  EXPECT_EQ(__getinstancecount__(p), 0);
  EXPECT_EQ(__instance__(p), p);
  EXPECT_EQ(__getinstancecount__(p), 1);
  __delete__(p);  // drops the extra owner; the block stays
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(__getinstancecount__(p), 0);
  __delete__(p);
  EXPECT_EQ(nMemRec, records - 1);
}

TEST(TrackedAllocator, ReleasingMovesTheLastRecord) {
  void* a = __new__(8);
  void* b = __new__(8);
  void* c = __new__(8);
  const int ia = HeaderIndex(a);
  ASSERT_EQ(HeaderIndex(c), nMemRec - 1);
  __delete__(a);
  EXPECT_EQ(HeaderIndex(c), ia);  // the last record took the freed slot
  EXPECT_EQ(MemRec[ia].index, ia);
  EXPECT_EQ(static_cast<char*>(MemRec[ia].block) + kMemHeaderSize, c);
  EXPECT_EQ(__getinstancecount__(c), 0);
  const int records = nMemRec;
  __delete__(c);  // the moved block is still released correctly
  __delete__(b);  // b was the last record: the table only shrinks
  EXPECT_EQ(nMemRec, records - 2);
}

TEST(TrackedAllocator, BadPointersAreRefusedWithTheirCodesAndMessages) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  int onStack = 0;
  char* block = static_cast<char*>(__new__(64));
  void* released = __new__(8);
  __delete__(released);

  EXPECT_EQ(__getinstancecount__(nullptr), kMemNullPointer);
  EXPECT_EQ(__getinstancecount__(&onStack), kMemTagMismatch);
  EXPECT_EQ(__getinstancecount__(block + 8), kMemTagMismatch);  // middle of a block
  EXPECT_EQ(__getinstancecount__(released), kMemAlreadyReleased);
  EXPECT_EQ(__instance__(nullptr), nullptr);
  EXPECT_EQ(__instance__(&onStack), nullptr);

  const int records = nMemRec;
  const int64_t bytes = memallocated;
  const int deletes = deletecount;
  __delete__(nullptr);
  __delete__(&onStack);
  __delete__(block + 8);
  __delete__(released);
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(memallocated, bytes);
  EXPECT_EQ(deletecount, deletes + 4);  // rejected releases count too

  // A damaged header: index outside the table, then the index of another block.
  const int own = HeaderIndex(block);
  HeaderIndex(block) = nMemRec + 5;
  EXPECT_EQ(__getinstancecount__(block), kMemIndexOutside);
  __delete__(block);
  HeaderIndex(block) = own == 0 ? 1 : 0;
  EXPECT_EQ(__getinstancecount__(block), kMemOtherBlock);
  __delete__(block);
  EXPECT_EQ(nMemRec, records);
  HeaderIndex(block) = own;
  __delete__(block);
  EXPECT_EQ(nMemRec, records - 1);

  for (const char* line : {"DELETE(NULL).", "DELETE(INVALIDE MEMORY HANDLE).", "DELETE(HANDLE ALREADY DELETED).",
                           "DELETE(INVALID HANDLE,0).", "GETINSTANCECOUNT(NULL).", "INSTANCE(NULL)."})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_NE(log.Text().find("DELETE(UNKNOWN HANDLE 0x"), std::string::npos);
}

TEST(TrackedAllocator, PointersAmongLiveBlocksAreToldApartByTheirHeaders) {
  // A pointer whose memory lies among live blocks has its header read; each case must still be
  // refused with its own code, and change nothing.
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  std::vector<char*> live;
  for (int k = 0; k < 256; ++k) live.push_back(static_cast<char*>(__new__(40)));
  char* const wide = static_cast<char*>(__new__(100));
  char* const heap = static_cast<char*>(std::calloc(1, 48));  // the heap's own block, not ours
  void* const freed = __new__(1000);  // given back to the heap, not kept
  static_assert(MemBodySize(1000) > kMemCachedBodyMax);
  __delete__(freed);
  char* const damaged = static_cast<char*>(__new__(40));
  *reinterpret_cast<uint32_t*>(damaged - kMemHeaderSize) = 0;  // its tag overwritten
  struct Case {
    void* p;
    int code;
  } cases[] = {
      {wide + 16, kMemTagMismatch},  // 16-aligned, in the middle of a block
      {wide + 32, kMemTagMismatch},
      {live[100] + 4, kMemTagMismatch},
      {heap, kMemTagMismatch},
      {freed, kMemAlreadyReleased},
      {damaged, kMemTagMismatch},  // a live block of ours with a damaged header
  };
  const int records = nMemRec;
  const int64_t bytes = memallocated;
  for (const Case& c : cases) {
    EXPECT_EQ(__getinstancecount__(c.p), c.code) << c.p;
    EXPECT_EQ(__instance__(c.p), nullptr);
    __delete__(c.p);
  }
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(memallocated, bytes);
  for (char* p : live) EXPECT_EQ(__getinstancecount__(p), 0);
  *reinterpret_cast<uint32_t*>(damaged - kMemHeaderSize) = kMemTag;
  __delete__(damaged);
  __delete__(wide);
  for (char* p : live) __delete__(p);
  std::free(heap);
  EXPECT_EQ(nMemRec, records - 258);
  EXPECT_EQ(CheckMemoryOverwrite("among live blocks"), 0);
}

TEST(TrackedAllocator, FiguresAndRefusalsHoldAfterReleasesInRandomOrders) {
  // Many live blocks of a few sizes (so that pages hold several headers, and lose them one by
  // one), released in random order in rounds: the figures, the frame's handle count and the
  // checks stay exact, and each released block is refused as released while the rest are held.
  // The test's own lists are made first (the program's allocations count too), and the log is
  // quiet: a line written for a refusal allocates, and may take a released block again.
  std::mt19937 rng(29);
  constexpr int kBlocks = 20000;
  std::vector<unsigned char*> blocks(kBlocks);
  const int quiet = LogAlive() ? std::exchange(pLog->enabled, 0) : 0;
  const int records = nMemRec;
  const int64_t bytes = memallocated;
  const int news = newcount, deletes = deletecount;
  int64_t body = 0;
  for (unsigned char*& b : blocks) {
    const size_t n = std::array<size_t, 4>{8, 24, 250, 600}[rng() % 4];
    b = static_cast<unsigned char*>(__new__(n));
    ASSERT_TRUE(AllBytesAre(b, MemBodySize(n), 0));
    std::memset(b, 0x33, MemBodySize(n));
    body += static_cast<int64_t>(MemBodySize(n));
  }
  EXPECT_EQ(nMemRec, records + kBlocks);
  EXPECT_EQ(memallocated - bytes, body);
  std::shuffle(blocks.begin(), blocks.end(), rng);
  for (int round = 0; round < 4; ++round) {
    // The second half of the list is released; the first half is held.
    const size_t keep = blocks.size() / 2;
    const std::span<unsigned char*> released(blocks.begin() + static_cast<ptrdiff_t>(keep), blocks.end());
    for (unsigned char* p : released) {
      body -= static_cast<int64_t>(MemRec[HeaderIndex(p)].size);
      __delete__(p);
    }
    EXPECT_EQ(nMemRec, records + static_cast<int>(keep)) << round;
    EXPECT_EQ(memallocated - bytes, body) << round;
    MemoryUpdate();
    EXPECT_EQ(memhandles, nMemRec);
    EXPECT_EQ(CheckMemoryOverwrite("random order"), 0);
    for (size_t k = 0; k < keep; ++k) {
      ASSERT_EQ(__getinstancecount__(blocks[k]), 0);
      ASSERT_EQ(blocks[k][0], 0x33);
    }
    // The last releases are remembered (the kept ones, and the ring's 4096).
    for (size_t k = released.size() > 4096 ? released.size() - 4096 : 0; k < released.size(); ++k)
      ASSERT_EQ(__getinstancecount__(released[k]), kMemAlreadyReleased) << round;
    blocks.resize(keep);  // shrinking keeps the list's storage
  }
  for (unsigned char* p : blocks) __delete__(p);
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(memallocated, bytes);
  EXPECT_EQ(newcount - news, kBlocks);
  EXPECT_EQ(deletecount - deletes, kBlocks);
  if (LogAlive()) pLog->enabled = quiet;
}

TEST(TrackedAllocator, OversizedRequestsAreRefused) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  for (size_t size : {SIZE_MAX, SIZE_MAX - 3, SIZE_MAX - 16, kMemMaxRequest + 1}) EXPECT_EQ(__new__(size), nullptr);
  EXPECT_NE(log.Text().find("NEWINSUFICIENTMEMORY"), std::string::npos);
}

TEST(TrackedAllocator, OverwriteAndChecksumChecks) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  EXPECT_EQ(CheckMemoryOverwrite("test"), 0);
  void* p = __new__(8);
  const int own = HeaderIndex(p);
  HeaderIndex(p) = own + 1000;
  EXPECT_EQ(CheckMemoryOverwrite("test"), 1);
  HeaderIndex(p) = own;
  EXPECT_NE(log.Text().find("MAIN MEMORY HANDLE MISMATCH rec "), std::string::npos);

  CheckMemoryCrc();
  CheckMemoryCrc();
  EXPECT_FALSE(log.Contains("Memory manager block check sum test failed."));
  __delete__(p);
  CheckMemoryCrc();
  EXPECT_TRUE(log.Contains("Memory manager block check sum test failed."));

  MemoryUpdate();
  EXPECT_EQ(newfcount, 0);
  EXPECT_EQ(deletefcount, 0);
  EXPECT_EQ(memhandles, nMemRec);
}

TEST(TrackedAllocator, ConcurrentAllocationAndReleaseKeepTheTableSound) {
  const int records = nMemRec;
  const int64_t bytes = memallocated;
  std::atomic<int> faults{0};
  auto worker = [&faults](unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<unsigned char*> live;
    for (int step = 0; step < 20000; ++step) {
      if (live.size() < 64 && (live.empty() || rng() % 3 != 0)) {
        size_t n = rng() % 200;
        auto* p = static_cast<unsigned char*>(__new__(n));
        if (!p || p[0] != 0 || p[n] != 0) ++faults;
        if (p) std::memset(p, static_cast<int>(seed), n + 1);
        if (p && rng() % 4 == 0) {  // a second owner held by this thread, released twice below
          __instance__(p);
          live.push_back(p);
        }
        if (p) live.push_back(p);
      } else {
        size_t k = rng() % live.size();
        if (__getinstancecount__(live[k]) < 0 || live[k][0] != static_cast<unsigned char>(seed)) ++faults;
        __delete__(live[k]);
        live[k] = live.back();
        live.pop_back();
      }
    }
    for (unsigned char* p : live) __delete__(p);
  };
  {
    std::vector<std::thread> threads;
    for (unsigned t = 1; t <= 8; ++t) threads.emplace_back(worker, t);
    for (auto& t : threads) t.join();
  }
  EXPECT_EQ(faults.load(), 0);
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(memallocated, bytes);
  EXPECT_EQ(CheckMemoryOverwrite("stress"), 0);
}

TEST(TrackedAllocator, AReleaseStaysKnownWhileItsAddressIsUsedAgain) {
  // The allocator remembers the last 4096 releases of the blocks it gives back to the heap (the
  // blocks here are too large to be kept); fill that memory with older ones first.
  constexpr size_t kOther = 1024, kOwn = 1100;
  static_assert(MemBodySize(kOther) > kMemCachedBodyMax);
  static void* others[4096];
  for (void*& o : others) o = __new__(kOther);
  for (void* o : others) __delete__(o);
  // Released, made again at the same address by the heap, and released again. The heap may hand
  // out other free memory first: blocks are made (and held) until one comes at the address of
  // one of a few blocks released before.
  std::vector<void*> first(64), held;
  for (void*& f : first) f = __new__(kOwn);
  for (void* f : first) __delete__(f);
  void* p = nullptr;
  while (!p && held.size() < 4096) {
    void* q = __new__(kOwn);
    if (std::find(first.begin(), first.end(), q) != first.end())
      p = q;
    else
      held.push_back(q);
  }
  for (void* h : held) __delete__(h);
  if (!p) GTEST_SKIP() << "the heap gave no released address again";
  __delete__(p);
  // 4095 releases later the first release of p is forgotten, its second is not.
  for (int k = 0; k < 4095; ++k) others[k] = __new__(kOther);
  for (int k = 0; k < 4095; ++k) __delete__(others[k]);
  EXPECT_EQ(__getinstancecount__(p), kMemAlreadyReleased);
}

TEST(TrackedAllocator, AKeptBlockIsRefusedAsReleasedAndComesBackAsANewBlock) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  const std::vector<void*> drained = TakeAllKept();
  for (size_t request : {size_t{0}, size_t{20}, size_t{40}, size_t{100}, size_t{200}, size_t{512}}) {
    const size_t body = MemBodySize(request);
    void* p = __new__(request);
    std::memset(p, 0x5A, body);
    const int serial = MemRec[HeaderIndex(p)].serial;
    const int kept = Kept();
    __delete__(p);
    ASSERT_EQ(Kept(), kept + 1) << request;
    // Kept, it is filled as a released block and refused as one, without being kept twice.
    EXPECT_TRUE(AllBytesAre(static_cast<char*>(p) - kMemHeaderSize, 4, 0xFE)) << request;
    EXPECT_EQ(HeaderIndex(p), kMemReleased);
    EXPECT_TRUE(AllBytesAre(static_cast<char*>(p) - 8, body + 8, 0xFE)) << request;
    EXPECT_EQ(__getinstancecount__(p), kMemAlreadyReleased);
    EXPECT_EQ(__instance__(p), nullptr);
    const int records = nMemRec;
    const int64_t bytes = memallocated;
    const int news = newcount, deletes = deletecount;
    __delete__(p);
    EXPECT_EQ(Kept(), kept + 1);
    EXPECT_EQ(deletecount, deletes + 1);
    // The next block of that body size is the kept one, made anew: zeroed, last in the table,
    // with a later serial, counted as any other.
    auto* q = static_cast<unsigned char*>(__new__(request));
    EXPECT_EQ(q, p) << request;
    EXPECT_EQ(Kept(), kept);
    EXPECT_TRUE(AllBytesAre(q, body, 0)) << request;
    EXPECT_EQ(*reinterpret_cast<uint32_t*>(q - kMemHeaderSize), kMemTag);
    EXPECT_EQ(HeaderIndex(q), records);
    EXPECT_EQ(MemRec[records].size, body);
    EXPECT_GT(MemRec[records].serial, serial);
    EXPECT_EQ(__getinstancecount__(q), 0);
    EXPECT_EQ(nMemRec, records + 1);
    EXPECT_EQ(memallocated - bytes, static_cast<int64_t>(body));
    EXPECT_EQ(newcount, news + 1);
    void* other = __new__(request);  // the block released twice was kept once
    EXPECT_NE(other, q);
    __delete__(other);
    __delete__(q);
    EXPECT_EQ(nMemRec, records);
    EXPECT_EQ(memallocated, bytes);
  }
  EXPECT_TRUE(log.Contains("DELETE(HANDLE ALREADY DELETED)."));
  EXPECT_NE(log.Text().find("GETINSTANCECOUNT(HANDLE DELETED 0x"), std::string::npos);
  EXPECT_EQ(CheckMemoryOverwrite("kept"), 0);
  for (void* d : drained) __delete__(d);
}

TEST(TrackedAllocator, BlocksBeyondTheBoundsGoBackToTheHeap) {
  // More blocks of one body size than are kept: the first ones released are kept, the rest go
  // back to the heap and are still refused as released.
  std::vector<void*> blocks(kMemCachedPerSize + 8);
  for (void*& b : blocks) b = __new__(8);
  int kept = Kept();
  for (void* b : blocks) __delete__(b);
  EXPECT_EQ(Kept(), kept + kMemCachedPerSize);
  EXPECT_EQ(__getinstancecount__(blocks.back()), kMemAlreadyReleased);

  // Bodies above the kept sizes always go back.
  kept = Kept();
  __delete__(__new__(kMemCachedBodyMax));
  EXPECT_EQ(Kept(), kept);

  // Full rows of the largest kept sizes together pass the bound of a table's kept bytes.
  constexpr int kRows = 8;
  const size_t block = kMemCachedBodyMax + kMemHeaderSize;
  static_assert(kRows * kMemCachedPerSize * (kMemCachedBodyMax - 8 * kRows) > kMemCachedBytesMax);
  std::vector<void*> rows;
  for (int r = 0; r < kRows; ++r)
    for (int k = 0; k < kMemCachedPerSize; ++k) rows.push_back(__new__(kMemCachedBodyMax - 1 - 8 * static_cast<size_t>(r)));
  kept = Kept();
  for (void* b : rows) __delete__(b);
  EXPECT_LE(static_cast<size_t>(Kept() - kept) * (block - 8 * kRows), kMemCachedBytesMax);
  EXPECT_GT(Kept(), kept);
}

TEST(TrackedAllocator, ThousandsOfReleasedBlocksOfOneSizeAreKeptAndComeBackZeroFilled) {
  __getinstancecount__(nullptr);  // the log may allocate for good on its first refusal
  const std::vector<void*> drained = TakeAllKept();
  constexpr int kMany = 4096;
  constexpr size_t kRequest = 40, kBody = MemBodySize(kRequest);
  static_assert(kMany <= kMemCachedPerSize && kMany * (kBody + kMemHeaderSize) <= kMemCachedBytesMax);
  std::vector<void*> blocks(kMany), again(kMany);
  for (void*& b : blocks) {
    b = __new__(kRequest);
    std::memset(b, 0x5A, kBody);
  }
  std::vector<void*> order = blocks;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  const int records = nMemRec;
  const int kept = Kept();
  for (void* b : order) __delete__(b);
  EXPECT_EQ(Kept(), kept + kMany);
  EXPECT_EQ(nMemRec, records - kMany);
  for (int k = 0; k < kMany; k += 97) {
    auto* b = static_cast<unsigned char*>(blocks[k]);
    EXPECT_EQ(HeaderIndex(b), kMemReleased);
    EXPECT_TRUE(AllBytesAre(b - 8, kBody + 8, 0xFE)) << k;
    EXPECT_EQ(__getinstancecount__(b), kMemAlreadyReleased) << k;
    // Memory inside a kept block is no block (the code tells a foreign pointer or one that
    // once was a body released to the heap).
    EXPECT_LT(__getinstancecount__(b + 16), kMemNullPointer) << k;
  }
  // They come back, the last released first, zero-filled and sound.
  int faults = 0;
  for (int k = 0; k < kMany; ++k) {
    again[k] = __new__(kRequest);
    if (again[k] != order[kMany - 1 - k] || !AllBytesAre(again[k], kBody, 0) || __getinstancecount__(again[k]) != 0) ++faults;
  }
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(Kept(), kept);
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(CheckMemoryOverwrite("many kept"), 0);
  for (void* b : again) __delete__(b);
  for (void* d : drained) __delete__(d);
}

TEST(TrackedAllocator, BlocksReleasedOnOtherThreadsAreKeptAndReusedSoundly) {
  // Producers allocate and fill blocks, consumers check and release them: a block is kept by
  // the table that made it while its maker allocates from that table at the same time. The
  // figures are taken while the threads wait, after their start and before their end, which
  // allocate and release on their own.
  constexpr int kPairs = 4, kBlocks = 20000;
  std::atomic<int> faults{0};
  // Each pair hands its blocks over through a list made beforehand, so that the hand-over
  // allocates nothing itself.
  struct HandOver {
    std::vector<unsigned char*> items = std::vector<unsigned char*>(kBlocks);
    std::atomic<int> published{0};
  } lists[kPairs];
  auto producer = [&](int pair) {
    std::mt19937 rng(static_cast<unsigned>(pair));
    for (int k = 0; k < kBlocks; ++k) {
      const size_t n = rng() % 300;
      auto* p = static_cast<unsigned char*>(__new__(n));
      if (!AllBytesAre(p, MemBodySize(n), 0)) ++faults;
      std::memset(p, pair + 1, MemBodySize(n));
      lists[pair].items[k] = p;
      lists[pair].published.store(k + 1, std::memory_order_release);
    }
  };
  auto consumer = [&](int pair) {
    for (int done = 0; done < kBlocks;) {
      const int ready = lists[pair].published.load(std::memory_order_acquire);
      if (ready == done) std::this_thread::yield();
      for (; done < ready; ++done) {
        unsigned char* p = lists[pair].items[done];
        if (__getinstancecount__(p) != 0 || p[0] != pair + 1) ++faults;
        __delete__(p);
      }
    }
  };
  std::atomic<int> arrived{0}, phase{0};
  auto awaitArrivals = [&arrived](int count) {
    while (arrived.load() != count) std::this_thread::yield();
  };
  auto run = [&](auto work, int pair) {
    ++arrived;
    while (phase.load() == 0) std::this_thread::yield();
    work(pair);
    ++arrived;
    while (phase.load() == 1) std::this_thread::yield();
  };
  std::vector<std::thread> threads;
  for (int k = 0; k < kPairs; ++k) {
    threads.emplace_back(run, producer, k);
    threads.emplace_back(run, consumer, k);
  }
  const int threadCount = 2 * kPairs;
  awaitArrivals(threadCount);
  const int records = nMemRec;
  const int64_t bytes = memallocated;
  const int news = newcount, deletes = deletecount;
  phase.store(1);
  awaitArrivals(2 * threadCount);
  EXPECT_EQ(faults.load(), 0);
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(memallocated, bytes);
  EXPECT_EQ(newcount - news, kPairs * kBlocks);
  EXPECT_EQ(deletecount - deletes, kPairs * kBlocks);
  EXPECT_EQ(CheckMemoryOverwrite("kept across threads"), 0);
  phase.store(2);
  for (auto& t : threads) t.join();
}

TEST(TrackedAllocator, BlocksMadeOnOneThreadAreKnownAndReleasedOnAnother) {
  // No container here: the program's own allocations go through the allocator too.
  void* made[3] = {};
  std::thread([] {}).join();  // a thread's first start may allocate for good
  __getinstancecount__(nullptr);  // and the log its file, on its first refusal
  const int records = nMemRec;
  const int64_t bytes = memallocated;
  std::thread([&made] {
    const size_t sizes[3] = {8, 100, 3000};
    for (int k = 0; k < 3; ++k) made[k] = __new__(sizes[k]);
  }).join();
  // The other thread's blocks count in the figures and in the frame's handle count.
  EXPECT_EQ(nMemRec, records + 3);
  EXPECT_EQ(memallocated - bytes, static_cast<int64_t>(MemBodySize(8) + MemBodySize(100) + MemBodySize(3000)));
  MemoryUpdate();
  EXPECT_EQ(memhandles, records + 3);

  EXPECT_EQ(__instance__(made[0]), made[0]);
  EXPECT_EQ(__getinstancecount__(made[0]), 1);
  for (void* p : made) __delete__(p);
  EXPECT_EQ(__getinstancecount__(made[0]), 0) << "one of two owners dropped";
  __delete__(made[0]);
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(memallocated, bytes);
  EXPECT_EQ(__getinstancecount__(made[1]), kMemAlreadyReleased);

  // Released from a third thread twice: the second release is refused, nothing changes.
  void* again = nullptr;
  std::thread([&again] { again = __new__(16); }).join();
  std::thread([again] { __delete__(again); }).join();
  const int deletes = deletecount;
  const int live = nMemRec;
  __delete__(again);
  EXPECT_EQ(deletecount, deletes + 1);
  EXPECT_EQ(nMemRec, live);
  EXPECT_EQ(CheckMemoryOverwrite("threads"), 0);
}

TEST(TrackedAllocator, BlocksStayKnownWhileTheIndexOfTheirPagesGrowsAndShrinks) {
  // Blocks too large to be kept, each on pages of its own, made by the thousand and released
  // in random order down to a few, twice: the index of their pages grows and shrinks again, and
  // every held block is still known and every released one refused, at each step.
  std::mt19937 rng(7);
  const int quiet = LogAlive() ? std::exchange(pLog->enabled, 0) : 0;
  std::vector<void*> blocks(3000);
  std::vector<void*> held;
  held.reserve(blocks.size());
  int faults = 0;
  for (int round = 0; round < 2; ++round) {
    for (void*& b : blocks) b = __new__(4000);
    std::shuffle(blocks.begin(), blocks.end(), rng);
    for (size_t k = 0; k < blocks.size(); ++k) {
      if (k % 500 == 499) held.push_back(blocks[k]);
      else __delete__(blocks[k]);
      if (__getinstancecount__(blocks[k]) != (k % 500 == 499 ? 0 : kMemAlreadyReleased)) ++faults;
      if (k % 97 == 0)
        for (void* h : held)
          if (__getinstancecount__(h) != 0) ++faults;
    }
  }
  EXPECT_EQ(faults, 0);
  alignas(16) static unsigned char foreign[64];
  EXPECT_EQ(__getinstancecount__(foreign + kMemHeaderSize), kMemTagMismatch);
  for (void* h : held) __delete__(h);
  for (void* h : held) EXPECT_EQ(__getinstancecount__(h), kMemAlreadyReleased);
  if (LogAlive()) pLog->enabled = quiet;
}

TEST(TrackedAllocator, ThreadsThatComeAndGoDoNotShareTheTableOfAThreadThatStays) {
  // Far more threads than tables start and end one after another while this thread holds a
  // block: each has a table of its own, not this thread's, whose records it can see.
  void* mine = __new__(24);
  const void* header = static_cast<char*>(mine) - kMemHeaderSize;
  int shared = 0;
  for (int k = 0; k < 48; ++k) {
    std::thread([&] {
      void* p = __new__(8);
      for (int r = 0; r < MemRec.Count(); ++r)
        if (MemRec[r].block == header) ++shared;
      __delete__(p);
    }).join();
  }
  EXPECT_EQ(shared, 0);
  // The calling thread still finds its own block in its table.
  const int r = HeaderIndex(mine);
  ASSERT_LT(r, MemRec.Count());
  EXPECT_EQ(MemRec[r].block, header);
  __delete__(mine);
}

TEST(TrackedAllocator, AnEndedThreadsKeptBlocksGoBackToTheHeapAndItsLiveBlocksStayKnown) {
  const int kept = Kept();
  const int records = nMemRec;
  void* left = nullptr;
  std::thread([&left] {
    std::vector<void*> made;
    made.reserve(300);
    for (int k = 0; k < 300; ++k) made.push_back(__new__(8 + k % 3 * 100));
    for (void* p : made) __delete__(p);
    EXPECT_GE(Kept(), 300) << "the thread's released blocks are kept while it runs";
    left = __new__(40);
  }).join();
  EXPECT_EQ(Kept(), kept);
  EXPECT_EQ(nMemRec, records + 1);
  EXPECT_EQ(__getinstancecount__(left), 0);
  __delete__(left);  // on this thread, from the ended thread's table: to the heap
  EXPECT_EQ(nMemRec, records);
  EXPECT_EQ(Kept(), kept);
  EXPECT_EQ(__getinstancecount__(left), kMemAlreadyReleased);
  EXPECT_EQ(CheckMemoryOverwrite("ended thread"), 0);
}

}  // namespace

namespace {

int gHandlerCalls = 0;

// A request the heap cannot serve (the sanitizer's heap stops the program on such sizes).
bool HeapRefusalTestable() {
#if defined(BW_ASAN) || defined(BW_TSAN)
  return false;
#else
  return true;
#endif
}

TEST(TrackedAllocatorDeathTest, HeapRefusalCallsTheHandlerOrEndsWithCodeOne) {
  if (!HeapRefusalTestable()) GTEST_SKIP() << "the sanitizers' heaps abort on impossible sizes";
  OnInsufficientMemory = [] { ++gHandlerCalls; };
  pLog->Add("memory test");  // the log opens its file on its first line, which allocates
  const int before = newcount;
  EXPECT_EQ(__new__(kMemMaxRequest), nullptr);
  EXPECT_EQ(gHandlerCalls, 1);
  EXPECT_EQ(newcount, before + 1);  // one call, counted once although it was tried twice
  OnInsufficientMemory = nullptr;
  EXPECT_EXIT(__new__(kMemMaxRequest), ::testing::ExitedWithCode(1), "");
}

}  // namespace
