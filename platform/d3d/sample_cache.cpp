/*
 * Finds a span's stored samples by a hash of its key and takes each entry through three stages:
 * key only, recorded, replayed. Open picks the stage and points cur_ at the entry; the row and run
 * calls then work on that entry until Close ends the span. Close adds a key that was not found, or
 * marks a recording as complete and counts its words against the budget. NextFrame advances the
 * clock that ages entries.
 */
#include "platform/d3d/sample_cache.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/d3d/raster.h"

namespace d3dsw {

namespace {

std::atomic<bool>& ReuseSetting() {
  static std::atomic<bool> on{[] {
    const char* e = std::getenv("BW_D3D_REUSE");
    return !(e && std::strcmp(e, "0") == 0);
  }()};
  return on;
}

// Hash reads whole 8-byte words, so any other size would make its last read run past the key.
static_assert(sizeof(SampleKey) % 8 == 0, "hashed eight bytes at a time");

std::atomic<uint64_t> g_recorded{0}, g_replayed{0};

uint64_t Hash(const SampleKey& k) {
  uint64_t h = 0x9E3779B97F4A7C15u;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&k);
  for (size_t i = 0; i < sizeof k; i += 8) {
    uint64_t w;
    std::memcpy(&w, b + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDu;
    h ^= h >> 32;
  }
  return h;
}

}  // namespace

void SetSampleReuse(bool on) { ReuseSetting().store(on, std::memory_order_relaxed); }
bool SampleReuse() { return ReuseSetting().load(std::memory_order_relaxed); }

SampleReuseCounts SampleReuseSoFar() {
  return SampleReuseCounts{g_recorded.load(std::memory_order_relaxed), g_replayed.load(std::memory_order_relaxed)};
}

SampleCache::Use SampleCache::Open(const SampleKey& key) {
  cur_ = nullptr;
  use_ = Use::kNone;
  pending_ = false;
  hash_ = Hash(key);
  const auto it = map_.find(hash_);
  if (it == map_.end() || std::memcmp(&it->second.key, &key, sizeof key) != 0) {
    // Not found (or another span under the same hash, which a larger one replaces).
    key_ = key;
    pending_ = true;
    return use_;
  }
  Entry& e = it->second;
  e.used = frame_;
  cur_ = &e;
  row_at_ = data_at_ = 0;
  use_ = e.recorded ? Use::kReplay : Use::kRecord;
  if (use_ == Use::kRecord) {
    e.rows.clear();
    e.data.clear();
  } else {
    g_replayed.fetch_add(1, std::memory_order_relaxed);
  }
  return use_;
}

bool SampleCache::RecordRun(int words, const uint32_t* tex, bool zero) {
  Entry& e = *cur_;
  // The budget counts only closed recordings, so the words gathered so far for this entry are
  // added by hand. On refusal the entry keeps its key and can be recorded again later.
  if (budget_->load(std::memory_order_relaxed) + Words(e) + 1 + static_cast<size_t>(words) > kBudgetWords) {
    std::vector<int32_t>().swap(e.rows);
    std::vector<uint32_t>().swap(e.data);
    cur_ = nullptr;
    use_ = Use::kNone;
    return false;
  }
  e.data.push_back(zero ? 1u : 0u);
  if (!zero) e.data.insert(e.data.end(), tex, tex + words);
  return true;
}

bool SampleCache::Drop() {
  Uncount(*cur_);  // a replayed entry, recorded
  map_.erase(hash_);
  cur_ = nullptr;
  use_ = Use::kNone;
  return false;
}

void SampleCache::Close(int64_t pixels) {
  if (use_ == Use::kRecord && cur_) {
    cur_->recorded = true;
    Count(Words(*cur_));
    g_recorded.fetch_add(1, std::memory_order_relaxed);
  } else if (pending_ && pixels >= kMinPixels && (map_.size() < kMaxEntries || map_.count(hash_))) {
    Entry& e = map_[hash_];
    // A different key with the same hash may hold recorded samples here; their words must leave
    // the counts before the entry is reset.
    if (e.recorded) Uncount(e);
    e = Entry{};
    e.key = key_;
    e.used = frame_;
  }
  cur_ = nullptr;
  use_ = Use::kNone;
  pending_ = false;
}

void SampleCache::NextFrame() {
  ++frame_;
  for (auto it = map_.begin(); it != map_.end();) {
    // An entry last used in frame 10 survives while frame_ is 11 to 13 and goes when it becomes
    // 14.
    if (it->second.used + kKeepFrames < frame_) {
      if (it->second.recorded) Uncount(it->second);
      it = map_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace d3dsw
