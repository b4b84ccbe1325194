// Texture samples of the one-pass effect spans kept from one frame to the next. A full-screen
// pass whose triangles, texture coordinates and texture stay the same from frame to frame (a
// light map under colours that change) samples the same texels at every pixel each time: the
// samples of such a span are stored once and read back in later frames instead of computed.
//
// A span is known by everything its samples depend on (SampleKey: the sample step, the texture
// level and its generation, the texture planes and their origin, the rows), and its stored pixel
// ranges are checked row by row as it is drawn again. A span that was not found is remembered
// (when large), one found that way is recorded, one recorded is replayed: spans that change
// every frame (particles, moving fog) cost a look-up and are never stored. Entries not used for
// a few frames are dropped, and the stored samples stay within a budget.
//
// One cache serves one pipeline, or one band of rows of batches drawn on several threads, used by
// one thread at a time; the caches of a rasteriser share one budget.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace d3dsw {

// Compared and hashed as bytes: made with memset before its fields are set.
struct SampleKey {
  uintptr_t sampler;  // the sample step: filter, address modes, loops
  const uint32_t* texels;
  uint64_t generation;  // never 0
  int32_t pitch, width, height;
  uint32_t alpha_or;
  float q[3], u[3], v[3];  // the planes' a0, dx, dy
  float ox, oy;
  int32_t y0, y1;  // the span's rows
};

// Spans recorded and replayed so far, by every cache (for tests).
struct SampleReuseCounts {
  uint64_t recorded = 0, replayed = 0;
};
SampleReuseCounts SampleReuseSoFar();

class SampleCache {
 public:
  static constexpr int kMinRows = 8;           // spans of fewer rows are not looked up
  static constexpr int64_t kMinPixels = 512;  // nor remembered with fewer pixels
  static constexpr size_t kBudgetWords = size_t{1} << 20;  // 4 MB of stored samples and rows
  static constexpr uint32_t kKeepFrames = 3;  // unused entries go after this many frames
  static constexpr size_t kMaxEntries = 4096;  // beyond which no other span is remembered

  enum class Use : uint8_t { kNone, kRecord, kReplay };

  // The words stored by a set of caches, within kBudgetWords.
  using Budget = std::atomic<size_t>;

  // shared: the budget of several caches (else the cache has one of its own).
  explicit SampleCache(Budget* shared = nullptr) : budget_(shared ? shared : &own_) {}
  SampleCache(const SampleCache&) = delete;
  SampleCache& operator=(const SampleCache&) = delete;

  // Starts a span; until Close, its rows and runs are recorded or replayed in drawing order.
  Use Open(const SampleKey& key);

  // Replaying: false when the row's pixels differ from the stored ones (the entry is dropped,
  // and the rest of the span is computed).
  bool ReplayRow(int x0, int x1) {
    if (row_at_ >= cur_->rows.size() || cur_->rows[row_at_] != x0 || cur_->rows[row_at_ + 1] != x1) return Drop();
    row_at_ += 2;
    return true;
  }
  // The next run's `words` samples; null when they are all 0.
  const uint32_t* ReplayRun(int words) {
    const uint32_t* at = cur_->data.data() + data_at_;
    if (at[0] != 0) {
      data_at_ += 1;
      return nullptr;
    }
    data_at_ += 1 + static_cast<size_t>(words);
    return at + 1;
  }

  // Recording: the rows' pixel ranges and each run's samples, computed for all of its pixels.
  void RecordRow(int x0, int x1) {
    cur_->rows.push_back(x0);
    cur_->rows.push_back(x1);
  }
  // False when the budget is spent (nothing of the span is kept).
  bool RecordRun(int words, const uint32_t* tex, bool zero);

  // Ends the span, which drew `pixels` pixels.
  void Close(int64_t pixels);

  // Ends a frame: entries unused in the last kKeepFrames frames are dropped.
  void NextFrame();

  size_t words() const { return words_; }  // this cache's
  size_t entries() const { return map_.size(); }

 private:
  struct Entry {
    SampleKey key;
    uint32_t used = 0;  // frame of the last use
    bool recorded = false;
    std::vector<int32_t> rows;  // x0, x1 of each row
    std::vector<uint32_t> data;  // per run: 1 if its samples are 0, else 0 and its samples
  };
  bool Drop();
  static size_t Words(const Entry& e) { return e.rows.size() + e.data.size(); }
  void Count(size_t words) {
    words_ += words;
    budget_->fetch_add(words, std::memory_order_relaxed);
  }
  void Uncount(const Entry& e) {
    words_ -= Words(e);
    budget_->fetch_sub(Words(e), std::memory_order_relaxed);
  }

  std::unordered_map<uint64_t, Entry> map_;
  Entry* cur_ = nullptr;
  Use use_ = Use::kNone;
  bool pending_ = false;  // Close remembers the key, which was not found
  SampleKey key_{};
  uint64_t hash_ = 0;
  size_t row_at_ = 0, data_at_ = 0;
  size_t words_ = 0;  // stored in recorded entries
  Budget own_{0};
  Budget* budget_;
  uint32_t frame_ = 0;
};

}  // namespace d3dsw
