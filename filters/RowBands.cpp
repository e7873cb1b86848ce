#include "filters/RowBands.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace ink {

namespace {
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
}  // namespace

void ForRowBands(int first, int last, int rowWidth, const std::function<void(int, int)>& work,
                 const std::function<void(int)>& rowsDone) {
  const int rows = last - first + 1;
  if (rows <= 0) return;
  const long long width = std::max(rowWidth, 1);
  const int bandRows = static_cast<int>(std::clamp<long long>(PixelsPerBand / width, 1, rows));
  const int bands = (rows + bandRows - 1) / bandRows;
  auto bandBegin = [&](int band) { return first + band * bandRows; };
  auto bandEnd = [&](int band) { return std::min(first + (band + 1) * bandRows, last + 1); };

  const int helpers = std::min(HelperThreads(), bands - 1);
  if (helpers <= 0 || width * rows < PixelsForThreads) {
    for (int band = 0; band < bands; ++band) {
      work(bandBegin(band), bandEnd(band));
      rowsDone(bandEnd(band) - first);
    }
    return;
  }

  std::atomic<int> next{0};
  auto finished = std::make_unique<std::atomic<bool>[]>(bands);
  for (int band = 0; band < bands; ++band) finished[band].store(false, std::memory_order_relaxed);
  // Returns false when no band is left.
  auto takeBand = [&] {
    int band = next.fetch_add(1, std::memory_order_relaxed);
    if (band >= bands) return false;
    work(bandBegin(band), bandEnd(band));
    finished[band].store(true, std::memory_order_release);
    return true;
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < helpers; ++i) threads.emplace_back([&] { while (takeBand()) {} });
  // The calling thread works too, and reports the rows finished so far in order.
  int frontier = 0;
  auto reportFinished = [&] {
    int before = frontier;
    while (frontier < bands && finished[frontier].load(std::memory_order_acquire)) ++frontier;
    if (frontier > before) rowsDone(bandEnd(frontier - 1) - first);
  };
  while (takeBand()) reportFinished();
  for (auto& thread : threads) thread.join();
  reportFinished();
}

int PreparedBandRows(int rows, int rowWidth) {
  return static_cast<int>(std::clamp<long long>(PixelsPerBand / std::max(rowWidth, 1), 1, std::max(rows, 1)));
}

void PrepareAndWork(int first, int last, int rowWidth, int slots,
                    const std::function<void(int, int, int)>& prepare,
                    const std::function<void(int, int, int)>& work, const std::function<void(int)>& rowsDone) {
  const int rows = last - first + 1;
  if (rows <= 0) return;
  const int bandRows = PreparedBandRows(rows, rowWidth);
  const int bands = (rows + bandRows - 1) / bandRows;
  auto bandBegin = [&](int band) { return first + band * bandRows; };
  auto bandEnd = [&](int band) { return std::min(first + (band + 1) * bandRows, last + 1); };

  if (HelperThreads() == 0 || bands < 2 || static_cast<long long>(std::max(rowWidth, 1)) * rows < PixelsForThreads) {
    for (int band = 0; band < bands; ++band) {
      prepare(bandBegin(band), bandEnd(band), 0);
      work(bandBegin(band), bandEnd(band), 0);
      rowsDone(bandEnd(band) - first);
    }
    return;
  }

  std::atomic<int> prepared{0}, worked{0};
  std::thread worker([&] {
    for (int band = 0; band < bands; ++band) {
      for (int seen = prepared.load(std::memory_order_acquire); seen <= band;
           seen = prepared.load(std::memory_order_acquire))
        prepared.wait(seen, std::memory_order_acquire);
      work(bandBegin(band), bandEnd(band), band % slots);
      worked.store(band + 1, std::memory_order_release);
      worked.notify_one();
    }
  });
  int reported = 0;
  auto reportWorked = [&](int count) {
    if (count > reported) rowsDone(bandEnd(count - 1) - first);
    reported = std::max(reported, count);
  };
  for (int band = 0; band < bands; ++band) {
    // Wait until the band that last used this slot is done.
    for (int done = worked.load(std::memory_order_acquire); done < band - slots + 1;
         done = worked.load(std::memory_order_acquire)) {
      reportWorked(done);
      worked.wait(done, std::memory_order_acquire);
    }
    prepare(bandBegin(band), bandEnd(band), band % slots);
    prepared.store(band + 1, std::memory_order_release);
    prepared.notify_one();
    reportWorked(worked.load(std::memory_order_acquire));
  }
  for (int done = worked.load(std::memory_order_acquire); done < bands; done = worked.load(std::memory_order_acquire)) {
    reportWorked(done);
    worked.wait(done, std::memory_order_acquire);
  }
  worker.join();
  reportWorked(bands);
}

void StepProgress::reachFraction(double fraction) {
  int target = fraction >= 1.0 ? steps_ : std::clamp(static_cast<int>(fraction * steps_), 0, steps_);
  for (; reported_ < target; ++reported_) sink_.report(value_(reported_));
}

}  // namespace ink
