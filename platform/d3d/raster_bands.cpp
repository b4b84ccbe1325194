// Batches of primitives drawn in bands of rows on several threads. Each band is drawn by one
// thread with its own copy of the prepared pipeline, clipped to the band's rows, taking the
// band's primitives in the order they were submitted; bands are handed out as threads come free.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/d3d/raster_internal.h"
#include "platform/kernel/environment.h"
#include "platform/d3d/sample_cache.h"

namespace d3dsw {

namespace {
constexpr int kBandRows = 16;  // a multiple of the 8-row groups the pixel rules are made in
static_assert(kBandRows % 8 == 0);
constexpr int kMaxThreads = 64;

int DefaultThreads() {
  if (const auto n = platform::EnvironmentNumber("BW_D3D_THREADS", 1, kMaxThreads)) return static_cast<int>(*n);
  const unsigned hw = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(hw, 1u, 8u));
}
std::atomic<int>& ThreadSetting() {
  static std::atomic<int> threads{DefaultThreads()};
  return threads;
}
}  // namespace

void SetRasterThreads(int threads) { ThreadSetting().store(std::clamp(threads, 1, kMaxThreads)); }
int RasterThreads() { return ThreadSetting().load(); }

constexpr int kSpins = 2000;
inline void Pause() {
#if defined(__SSE2__)
  _mm_pause();
#endif
}

// Runs a job on the calling thread and on those of a fixed set of worker threads that join in
// time. The job shares its work out itself (the caller alone can do all of it); a worker that
// wakes after the caller has run out of work does not join, so a run never waits for a thread the
// machine has not scheduled yet, only for those that are doing a part of it.
class BandPool {
 public:
  explicit BandPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { Work(i); });
  }
  ~BandPool() {
    stop_.store(true);
    generation_.fetch_add(1);
    generation_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  // job(i) runs on the caller with i = 0 and on each joining worker with its own i.
  void Run(const std::function<void(int)>& job) {
    job_.store(&job, std::memory_order_relaxed);
    open_.store(true);
    generation_.fetch_add(1);
    generation_.notify_all();
    job(0);
    // The caller found no work left: late workers now stay out, those inside finish their part.
    open_.store(false);
    for (int inside, spins = 0; (inside = active_.load()) != 0; ++spins) {
      if (spins < kSpins) Pause();
      else active_.wait(inside);
    }
  }

 private:
  void Work(int index) {
    uint32_t seen = 0;
    for (;;) {
      // Draws of a frame follow each other closely: a short spin catches the next one without
      // the cost of going to sleep and being woken.
      for (int spins = 0; generation_.load() == seen; ++spins) {
        if (spins == kSpins) {
          generation_.wait(seen);
          break;
        }
        Pause();
      }
      seen = generation_.load();
      if (stop_.load()) return;
      // Entering before looking at open_ (both in one total order) means the caller either sees
      // this thread inside or this thread sees the run closed.
      active_.fetch_add(1);
      if (open_.load()) (*job_.load(std::memory_order_relaxed))(index);
      if (active_.fetch_sub(1) == 1) active_.notify_all();
    }
  }

  std::vector<std::thread> workers_;
  std::atomic<const std::function<void(int)>*> job_{nullptr};  // published by open_
  std::atomic<uint32_t> generation_{0};
  std::atomic<bool> open_{false};
  std::atomic<int> active_{0};
  std::atomic<bool> stop_{false};
};

Rasterizer::Rasterizer() : p_(new Pipeline), sample_budget_(new std::atomic<size_t>{0}) {
  for (int i = 0; i < kChunk; ++i) p_->white[i] = 0xFFFFFFFFu;
  p_->samples = new SampleCache(sample_budget_);
}
Rasterizer::~Rasterizer() {
  delete pool_;
  for (Pipeline* w : workers_) delete w;
  for (SampleCache* c : band_samples_) delete c;
  delete p_->samples;
  delete p_;
  delete sample_budget_;
}

void Rasterizer::NextFrame() {
  p_->samples->NextFrame();
  for (SampleCache* c : band_samples_) c->NextFrame();
}

namespace {
// Rows a vertex may reach, rounded outwards; far coordinates are left to the primitive's own checks.
int RowBelow(float y) { return FloorToInt(y) - 1; }
int RowAbove(float y) { return FloorToInt(y) + 2; }
}  // namespace

void Rasterizer::TriangleFlat(const SVertex& a, const SVertex& b, const SVertex& c, const SVertex& flat) {
  if (!batching_) return DrawTriangle(*p_, a, b, c, flat);
  if (!p_->drawable) return;
  const float lo = std::min({a.y, b.y, c.y}), hi = std::max({a.y, b.y, c.y});
  batch_.push_back(Prim{0, false, RowBelow(lo), RowAbove(hi), {&a, &b, &c, &flat}});
}

void Rasterizer::Line(const SVertex& a, const SVertex& b, bool last_pixel) {
  if (!batching_) return DrawLine(*p_, a, b, last_pixel);
  if (!p_->drawable) return;
  batch_.push_back(Prim{1, last_pixel, RowBelow(std::min(a.y, b.y)), RowAbove(std::max(a.y, b.y)), {&a, &b, &b, &b}});
}

void Rasterizer::Point(const SVertex& a) {
  if (!batching_) return DrawPoint(*p_, a);
  if (!p_->drawable) return;
  batch_.push_back(Prim{2, false, RowBelow(a.y), RowAbove(a.y), {&a, &a, &a, &a}});
}

void Rasterizer::BeginBatch() {
  batching_ = true;
  batch_.clear();
}

void Rasterizer::EndBatch() {
  batching_ = false;
  if (!batch_.empty()) DrawBatch();
  batch_.clear();
}

void Rasterizer::DrawBatch() {
  const int threads = RasterThreads();
  Pipeline& p = *p_;
  if (threads == 1) {
    for (const Prim& q : batch_) {
      switch (q.kind) {
        case 0: DrawTriangle(p, *q.v[0], *q.v[1], *q.v[2], *q.v[3]); break;
        case 1: DrawLine(p, *q.v[0], *q.v[1], q.last_pixel); break;
        default: DrawPoint(p, *q.v[0]); break;
      }
    }
    return;
  }
  // Bands of the clip rectangle, on rows that are multiples of kBandRows.
  const int cy0 = p.st.clip_y0, cy1 = p.st.clip_y1;
  const int first_band = cy0 / kBandRows, bands = (cy1 - 1) / kBandRows - first_band + 1;
  // Primitives of each band, in submission order: counted, then placed.
  bin_start_.assign(static_cast<size_t>(bands) + 1, 0);
  auto range = [&](const Prim& q, int* b0, int* b1) {
    const int y0 = std::max(q.y0, cy0), y1 = std::min(q.y1, cy1);
    if (y0 >= y1) return false;
    *b0 = y0 / kBandRows - first_band;
    *b1 = (y1 - 1) / kBandRows - first_band;
    return true;
  };
  int b0, b1;
  for (const Prim& q : batch_)
    if (range(q, &b0, &b1))
      for (int b = b0; b <= b1; ++b) ++bin_start_[static_cast<size_t>(b) + 1];
  for (int b = 0; b < bands; ++b) bin_start_[static_cast<size_t>(b) + 1] += bin_start_[static_cast<size_t>(b)];
  bin_items_.resize(bin_start_[static_cast<size_t>(bands)]);
  std::vector<uint32_t> fill(bin_start_.begin(), bin_start_.end() - 1);
  for (uint32_t i = 0; i < batch_.size(); ++i)
    if (range(batch_[i], &b0, &b1))
      for (int b = b0; b <= b1; ++b) bin_items_[fill[static_cast<size_t>(b)]++] = i;

  BandPool& pool = Pool(threads);
  if (static_cast<int>(workers_.size()) < threads) {
    while (static_cast<int>(workers_.size()) < threads) workers_.push_back(new Pipeline);
    copied_ = 0;
  }
  if (copied_ != prepared_) {
    for (int i = 0; i < threads; ++i) {
      *workers_[static_cast<size_t>(i)] = p;
      workers_[static_cast<size_t>(i)]->samples = nullptr;  // (set for each band)
    }
    copied_ = prepared_;
  }
  // Each band keeps its samples in a cache of its own, which one thread at a time draws.
  while (band_samples_.size() < static_cast<size_t>(first_band + bands)) band_samples_.push_back(new SampleCache(sample_budget_));
  std::atomic<int> next{0};
  const std::function<void(int)> job = [&](int index) {
    Pipeline& w = *workers_[static_cast<size_t>(index)];
    for (int b; (b = next.fetch_add(1, std::memory_order_relaxed)) < bands;) {
      w.st.clip_y0 = std::max(cy0, (first_band + b) * kBandRows);
      w.st.clip_y1 = std::min(cy1, (first_band + b + 1) * kBandRows);
      w.samples = band_samples_[static_cast<size_t>(first_band + b)];
      for (uint32_t k = bin_start_[static_cast<size_t>(b)]; k < bin_start_[static_cast<size_t>(b) + 1]; ++k) {
        const Prim& q = batch_[bin_items_[k]];
        switch (q.kind) {
          case 0: DrawTriangle(w, *q.v[0], *q.v[1], *q.v[2], *q.v[3]); break;
          case 1: DrawLine(w, *q.v[0], *q.v[1], q.last_pixel); break;
          default: DrawPoint(w, *q.v[0]); break;
        }
      }
    }
  };
  pool.Run(job);
}

BandPool& Rasterizer::Pool(int threads) {
  if (!pool_ || pool_threads_ != threads) {
    delete pool_;
    pool_ = new BandPool(threads);
    pool_threads_ = threads;
  }
  return *pool_;
}

void Rasterizer::ForEachPart(size_t count, const std::function<void(size_t, size_t)>& part) {
  constexpr size_t kPiece = 256;
  const int threads = RasterThreads();
  if (threads == 1 || count < 2 * kPiece) {
    if (count) part(0, count);
    return;
  }
  const size_t pieces = (count + kPiece - 1) / kPiece;
  std::atomic<size_t> next{0};
  const std::function<void(int)> job = [&](int) {
    for (size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < pieces;)
      part(k * kPiece, std::min(count, (k + 1) * kPiece));
  };
  Pool(threads).Run(job);
}

}  // namespace d3dsw
