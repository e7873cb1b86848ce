// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/RowBands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ink {

namespace {

inline void Pause() {
#if defined(__SSE2__)
  _mm_pause();
#endif
}

// About 128 KiB of pixels a band: small enough to share well and to keep the
// progress moving, large enough that handing out bands costs nothing.
constexpr long long PixelsPerBand = 32 * 1024;
// Below this a second thread costs more than it saves.
constexpr long long PixelsForThreads = 256 * 1024;

// One thread a core, at most 8; INKPANEL_PIXEL_THREADS sets another number (1: no helpers).
int HelperThreads() {
  static const int helpers = [] {
    int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    if (const char* wanted = std::getenv("INKPANEL_PIXEL_THREADS")) threads = std::clamp(std::atoi(wanted), 1, 8);
    return threads - 1;
  }();
  return helpers;
}

// Set on a thread while it works a share of rows for the pool: work that
// shares out rows itself then runs them on that thread alone, rather than
// handing the pool a second task while it runs the first.
thread_local bool sharingRows = false;

// Helper threads that live for the run and join in whatever work is open when
// they get to run. The caller never waits for a helper to start: it does all
// the work itself if need be, and then waits only for the pieces helpers have
// taken. On a machine whose cores are busy with other programs a helper may
// get its turn late; the work then simply goes on without it.
class HelperPool {
 public:
  static HelperPool& instance() {
    static HelperPool pool(HelperThreads());
    return pool;
  }

  // Runs helperTask on the free helpers while mainTask runs here. helperTask
  // must end by itself once no work is left, and may run on any number of
  // helpers, none included.
  void run(const std::function<void()>& helperTask, const std::function<void()>& mainTask) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      task_ = &helperTask;
      ++generation_;
    }
    wake_.notify_all();
    sharingRows = true;
    mainTask();
    sharingRows = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      task_ = nullptr;  // helpers that wake from now on find nothing to do
    }
    // A helper still at work is usually a band's time from its end: waiting
    // for it awake saves going to sleep, which on a busy machine can cost a
    // whole time slice before this thread gets its turn again.
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
    for (int spin = 1; running_.load(std::memory_order_acquire) != 0; ++spin) {
      if (spin % 64 == 0 && std::chrono::steady_clock::now() > until) break;
      Pause();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return running_.load(std::memory_order_relaxed) == 0; });
  }

  ~HelperPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
  }

 private:
  explicit HelperPool(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
  }
  void serve() {
    sharingRows = true;
    std::unique_lock<std::mutex> lock(mutex_);
    // Every helper starts before the first task is handed out, but may get to
    // run only after it was: a task is new to it from the first on.
    unsigned long long seen = 0;
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (task_ && generation_ != seen); });
      if (stop_) return;
      seen = generation_;
      const std::function<void()>* task = task_;
      running_.fetch_add(1, std::memory_order_relaxed);
      lock.unlock();
      (*task)();
      lock.lock();
      if (running_.fetch_sub(1, std::memory_order_release) == 1) finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void()>* task_ = nullptr;
  unsigned long long generation_ = 0;
  std::atomic<int> running_{0};
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

// Bands of rows and the first rows of them all finished, in order.
class Bands {
 public:
  Bands(int first, int last, int bandRows)
      : first_(first),
        last_(last),
        bandRows_(bandRows),
        count_((last - first + 1 + bandRows - 1) / bandRows),
        done_(std::make_unique<std::atomic<bool>[]>(count_)) {
    for (int band = 0; band < count_; ++band) done_[band].store(false, std::memory_order_relaxed);
  }
  int count() const { return count_; }
  int begin(int band) const { return first_ + band * bandRows_; }
  int end(int band) const { return std::min(first_ + (band + 1) * bandRows_, last_ + 1); }
  void markDone(int band) { done_[band].store(true, std::memory_order_release); }
  bool isDone(int band) const { return done_[band].load(std::memory_order_acquire); }
  // Calls rowsDone when the finished rows at the start have grown.
  void report(const std::function<void(int)>& rowsDone) {
    int before = frontier_;
    while (frontier_ < count_ && isDone(frontier_)) ++frontier_;
    if (frontier_ > before) rowsDone(end(frontier_ - 1) - first_);
  }

 private:
  int first_, last_, bandRows_, count_;
  std::unique_ptr<std::atomic<bool>[]> done_;
  int frontier_ = 0;  // used by the calling thread only
};

bool WorthHelpers(long long rowWidth, int rows, int bands) {
  return HelperThreads() > 0 && !sharingRows && bands > 1 && std::max(rowWidth, 1LL) * rows >= PixelsForThreads;
}

}  // namespace

void ForRowBands(int first, int last, int rowWidth, const std::function<void(int, int)>& work,
                 const std::function<void(int)>& rowsDone) {
  const int rows = last - first + 1;
  if (rows <= 0) return;
  if (sharingRows) {  // already a share of larger work: this thread does it all, in one piece
    work(first, last + 1);
    rowsDone(rows);
    return;
  }
  Bands bands(first, last, PreparedBandRows(rows, rowWidth));
  if (!WorthHelpers(rowWidth, rows, bands.count())) {
    for (int band = 0; band < bands.count(); ++band) {
      work(bands.begin(band), bands.end(band));
      bands.markDone(band);
      bands.report(rowsDone);
    }
    return;
  }
  std::atomic<int> next{0};
  auto takeBand = [&] {
    int band = next.fetch_add(1, std::memory_order_relaxed);
    if (band >= bands.count()) return false;
    work(bands.begin(band), bands.end(band));
    bands.markDone(band);
    return true;
  };
  HelperPool::instance().run(
      [&] {
        while (takeBand()) {
        }
      },
      [&] {
        while (takeBand()) bands.report(rowsDone);
      });
  bands.report(rowsDone);
}

int PreparedBandRows(int rows, int rowWidth) {
  return static_cast<int>(std::clamp<long long>(PixelsPerBand / std::max(rowWidth, 1), 1, std::max(rows, 1)));
}

void PrepareAndWork(int first, int last, int rowWidth, int slots, const std::function<void(int, int, int)>& prepare,
                    const std::function<void(int, int, int)>& work, const std::function<void(int)>& rowsDone) {
  const int rows = last - first + 1;
  if (rows <= 0) return;
  Bands bands(first, last, PreparedBandRows(rows, rowWidth));
  const int count = bands.count();
  if (!WorthHelpers(rowWidth, rows, count)) {
    for (int band = 0; band < count; ++band) {
      prepare(bands.begin(band), bands.end(band), 0);
      work(bands.begin(band), bands.end(band), 0);
      bands.markDone(band);
      bands.report(rowsDone);
    }
    return;
  }

  std::atomic<int> prepared{0}, claimed{0}, finished{0};
  // Works the oldest prepared band nobody has taken; false when there is none now.
  auto workOne = [&] {
    int band = claimed.load(std::memory_order_relaxed);
    do {
      if (band >= prepared.load(std::memory_order_acquire)) return false;
    } while (!claimed.compare_exchange_weak(band, band + 1, std::memory_order_relaxed));
    work(bands.begin(band), bands.end(band), band % slots);
    bands.markDone(band);
    finished.fetch_add(1, std::memory_order_release);
    finished.notify_all();
    return true;
  };
  auto helper = [&] {
    for (;;) {
      if (claimed.load(std::memory_order_relaxed) >= count) return;
      int ready = prepared.load(std::memory_order_acquire);
      if (!workOne()) {
        if (ready >= count) return;
        prepared.wait(ready, std::memory_order_acquire);
      }
    }
  };
  auto main = [&] {
    for (int band = 0; band < count; ++band) {
      // The band's slot is free once the band that used it before is done;
      // meanwhile this thread works too, so it never waits on a helper that
      // has not started.
      while (band >= slots && !bands.isDone(band - slots)) {
        if (!workOne()) {
          int seen = finished.load(std::memory_order_acquire);
          if (!bands.isDone(band - slots)) finished.wait(seen, std::memory_order_acquire);
        }
        bands.report(rowsDone);
      }
      prepare(bands.begin(band), bands.end(band), band % slots);
      prepared.store(band + 1, std::memory_order_release);
      prepared.notify_all();
      bands.report(rowsDone);
    }
    while (workOne()) bands.report(rowsDone);
  };
  HelperPool::instance().run(helper, main);
  bands.report(rowsDone);
}

void StepProgress::reachFraction(double fraction) {
  int target = fraction >= 1.0 ? steps_ : std::clamp(static_cast<int>(fraction * steps_), 0, steps_);
  for (; reported_ < target; ++reported_) sink_.report(value_(reported_));
}

}  // namespace ink
