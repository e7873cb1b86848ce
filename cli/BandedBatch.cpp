// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BandedBatch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "document/PictureEncoders.h"
#include "document/PictureFile.h"
#include "effects/Flip.h"
#include "effects/Operations.h"
#include "filters/RowBands.h"
#include "surface/HugePages.h"

namespace ink {

namespace {

// A band fills at least a huge page, so its memory is taken in huge pages,
// and has never fewer rows than this, unless its rows are so wide that it
// would pass the budget.
constexpr int FewestRowsPerBand = 16;
constexpr std::size_t BandBudgetBytes = 8 << 20;

int ChooseRowsPerBand(int width, int height) {
  const std::size_t rowSize = sizeof(StoredPixel) * static_cast<std::size_t>(width);
  const int fewest = static_cast<int>(std::clamp<std::size_t>(BandBudgetBytes / rowSize, 1, FewestRowsPerBand));
  return std::min(height, std::max<int>(fewest, static_cast<int>((HugePageBytes + rowSize - 1) / rowSize)));
}
// For work in place: a band with the rows it reaches around it fills whole
// huge pages, the fewest that hold FewestRowsPerBand rows of its own within
// the budget, so the band and its scratch surface take no more than that.
int InPlaceRowsPerBand(int width, int height, int reach) {
  const std::size_t rowSize = sizeof(StoredPixel) * static_cast<std::size_t>(width);
  const std::size_t around = 2 * static_cast<std::size_t>(reach);
  std::size_t bytes = HugePageBytes;
  while (bytes / rowSize < FewestRowsPerBand + around && bytes < BandBudgetBytes) bytes += HugePageBytes;
  const std::size_t rows = bytes / rowSize;
  return static_cast<int>(std::clamp<std::size_t>(rows > around ? rows - around : 1, 1, height));
}
// Bands read ahead of the ones being worked on.
constexpr int Slots = 3;
// The runs of bands a picture in memory is worked in: enough to keep every
// core busy, few enough that the rows kept aside at their edges stay few.
constexpr int InPlaceRuns = 32;

// A band's rows with the rows its steps reach above and below, the surface
// a neighbourhood filter writes, and the band's rows packed for the file:
// kept from band to band, since new memory costs more here than the work.
struct Slot {
  Surface band, scratch;
  HugePageBlock packed;
  std::size_t packedBytes = 0;
  int readTop = 0;  // the picture row band's first row holds
};

}  // namespace

std::optional<BandPlan> PlanBands(const std::vector<std::pair<std::string_view, std::string>>& steps, ColourValue left,
                                  ColourValue right) {
  BandPlan plan;
  for (const auto& [name, value] : steps) {
    const Operation* operation = FindBatchOperation(name);
    if (!operation || !operation->band.inBands) return std::nullopt;
    const BandWork& work = operation->band;
    if (work.step) {
      BandStep step = work.step({.value = value, .left = left, .right = right});
      if (!step) return std::nullopt;
      plan.steps.push_back(std::move(step));
    }
    plan.reach += work.reach;
    if (work.mirrorsRows) plan.mirrorRows = !plan.mirrorRows;
    if (work.mirrorsColumns) plan.mirrorColumns = !plan.mirrorColumns;
  }
  // A vertical flip moves rows past the others' neighbourhoods: only with point-wise steps.
  if (plan.mirrorRows && plan.reach > 0) return std::nullopt;
  return plan;
}

namespace {

// RunBands for rows wider than partColumns: each piece of work is a band of
// rows times a part of the columns, read from the file at its place with
// the rows and columns the steps reach around it, in any order.
std::string RunParts(PictureRows& input, const BandPlan& plan, Bitmap24Writer& writer, Progress& progress,
                     int rowsPerBand, int partColumns) {
  const int width = input.width(), height = input.height(), reach = plan.reach;
  if (rowsPerBand <= 0) rowsPerBand = ChooseRowsPerBand(partColumns, height);
  rowsPerBand = std::min(rowsPerBand, height);
  const int bands = (height + rowsPerBand - 1) / rowsPerBand, parts = (width + partColumns - 1) / partColumns;
  const long long pieces = static_cast<long long>(bands) * parts;
  if (pieces > std::numeric_limits<int>::max()) return "the picture has too many parts";
  std::atomic<bool> failed{false};
  ForRowBands(
      0, static_cast<int>(pieces) - 1, rowsPerBand * partColumns,
      [&](int begin, int end) {
        Surface band, scratch;
        std::vector<unsigned char> packed(3 * static_cast<std::size_t>(partColumns) +
                                          3);  // a part's bytes and the padding
        for (int piece = begin; piece < end && !failed.load(std::memory_order_relaxed); ++piece) {
          const int top = piece / parts * rowsPerBand, bottom = std::min(height, top + rowsPerBand);
          const int left = piece % parts * partColumns, right = std::min(width, left + partColumns);
          const int readTop = std::max(0, top - reach), readBottom = std::min(height, bottom + reach);
          const int readLeft = std::max(0, left - reach), readRight = std::min(width, right + reach);
          ResizeOwned(band, readRight - readLeft, readBottom - readTop);
          if (!input.readPart(readTop, readBottom - readTop, readLeft, readRight - readLeft, band.data())) {
            failed = true;
            return;
          }
          for (const BandStep& step : plan.steps) step(band, scratch);
          // Flipped, the part's columns lie mirrored in the band, and go to the mirrored place.
          const int keep = plan.mirrorColumns ? readRight - right : left - readLeft;
          const int to = plan.mirrorColumns ? width - right : left;
          const StoredPixel* first = band.row(plan.mirrorRows ? bottom - 1 - readTop : top - readTop) + keep;
          if (!writer.writePicturePartAt(plan.mirrorRows ? height - bottom : top, bottom - top, to, right - left, first,
                                         plan.mirrorRows ? -band.width() : band.width(), packed.data())) {
            failed = true;
            return;
          }
        }
      },
      [&](int done) { progress.report(100.0 * done / pieces); });
  // A write that failed is the writer's to report when it finishes.
  if (failed && !input.error().empty()) return "the picture could not be read: " + input.error();
  if (!failed && !input.finishParts()) return "the picture could not be read: " + input.error();
  return {};
}

}  // namespace

void RowsInOrder::write(int firstRow, const StoredPixel* rows, int width, int count) {
  std::unique_lock<std::mutex> lock(mutex_);
  turn_.wait(lock, [&] { return next_ == firstRow || failed_; });
  if (!failed_) failed_ = !encoder_.writeRows(rows, width, count);
  next_ = firstRow + count;
  lock.unlock();
  turn_.notify_all();
}

bool BandsCanWrite(const BandPlan& plan, const std::string& output) {
  return !plan.mirrorRows || SavedFormatOf(output) == SavedFormat::Bmp;
}

std::string RunBands(PictureRows& input, const BandPlan& plan, const std::string& output, Progress& progress,
                     int rowsPerBand, int partColumns) {
  const int width = input.width(), height = input.height(), reach = plan.reach;
  const SavedFormat format = SavedFormatOf(output);
  if (!BandsCanWrite(plan, output)) return "a vertical flip cannot be written a band at a time to " + output;
  // A BMP file takes its bands at their places, in any order; the other formats in order.
  std::optional<Bitmap24Writer> writer;
  std::unique_ptr<RowsEncoder> encoder;
  std::optional<RowsInOrder> inOrder;
  if (format == SavedFormat::Bmp) {
    writer.emplace(output, width, height);
    if (!writer->error().empty()) return "cannot write " + output + ": " + writer->error();
  } else {
    encoder = OpenRowsEncoder(format, output, width, height);
    if (!encoder->error().empty()) return "cannot write " + output + ": " + encoder->error();
    inOrder.emplace(*encoder);
  }
  // Very wide rows of a BMP file go a part of a row at a time, into a BMP file.
  if (writer && width > partColumns && input.readsParts()) {
    std::string problem = RunParts(input, plan, *writer, progress, rowsPerBand, partColumns);
    if (!problem.empty()) return problem;
    if (std::string why = writer->finish(SaveSync::Cached); !why.empty()) return "cannot write " + output + ": " + why;
    return {};
  }
  if (rowsPerBand <= 0) rowsPerBand = ChooseRowsPerBand(width, height);
  rowsPerBand = std::min(rowsPerBand, height);
  const int bands = (height + rowsPerBand - 1) / rowsPerBand;
  const std::size_t rowBytes = writer ? writer->rowBytes() : 0;

  Slot slots[Slots];
  // The input is read once, from the top down, on this thread: the rows a
  // band shares with the next one are carried over to it.
  std::vector<StoredPixel> carry;
  int read = 0;  // rows read so far
  std::string unreadable;
  std::atomic<bool> failed{false};

  // The work is handed out in runs of whole bands: [first, end) covers the
  // picture's rows first * rowsPerBand .. end * rowsPerBand - 1.
  auto rowsOf = [&](int first, int end) { return std::pair{first * rowsPerBand, std::min(height, end * rowsPerBand)}; };
  auto prepare = [&](int first, int end, int slotIndex) {
    if (failed.load(std::memory_order_relaxed)) return;
    const auto [top, bottom] = rowsOf(first, end);
    const int readTop = std::max(0, top - reach), readBottom = std::min(height, bottom + reach);
    Slot& slot = slots[slotIndex];
    ResizeOwned(slot.band, width, readBottom - readTop);
    slot.readTop = readTop;
    const std::size_t carried = static_cast<std::size_t>(read - readTop) * width;  // rows readTop .. read - 1
    std::copy(carry.end() - static_cast<std::ptrdiff_t>(carried), carry.end(), slot.band.data());
    if (!input.readNext(readBottom - read, slot.band.data() + carried)) {
      unreadable = input.error();
      failed.store(true, std::memory_order_relaxed);
      return;
    }
    read = readBottom;
    const int keep = std::min(2 * reach, readBottom - readTop);
    carry.assign(slot.band.row(readBottom - readTop - keep),
                 slot.band.row(readBottom - readTop - keep) + static_cast<std::size_t>(keep) * width);
  };

  auto work = [&](int first, int end, int slotIndex) {
    if (failed.load(std::memory_order_relaxed)) return;
    Slot& slot = slots[slotIndex];
    for (const BandStep& step : plan.steps) step(slot.band, slot.scratch);
    const auto [top, bottom] = rowsOf(first, end);
    if (inOrder) {
      inOrder->write(top, slot.band.row(top - slot.readTop), width, bottom - top);
      return;
    }
    if (slot.packedBytes < static_cast<std::size_t>(bottom - top) * rowBytes) {
      slot.packedBytes = static_cast<std::size_t>(bottom - top) * rowBytes;
      slot.packed = MakeHugePageBlock(slot.packedBytes);
    }
    // Mirrored, the rows read from the top are the picture's from the bottom.
    if (plan.mirrorRows)
      writer->writePictureRowsAt(height - bottom, bottom - top, slot.band.row(bottom - 1 - slot.readTop), -width,
                                 slot.packed.get());
    else
      writer->writePictureRowsAt(top, bottom - top, slot.band.row(top - slot.readTop), width, slot.packed.get());
  };

  PrepareAndWork(0, bands - 1, rowsPerBand * width, Slots, prepare, work,
                 [&](int bandsDone) { progress.report(100.0 * std::min(height, bandsDone * rowsPerBand) / height); });
  if (!unreadable.empty()) return "the picture could not be read: " + unreadable;
  const std::string why = writer ? writer->finish(SaveSync::Cached) : encoder->finish(SaveSync::Cached);
  if (!why.empty()) return "cannot write " + output + ": " + why;
  return {};
}

void RunBandsInPlace(Surface& picture, const BandPlan& plan, Progress& progress, int rowsPerBand, int runs) {
  const int width = picture.width(), height = picture.height(), reach = plan.reach;
  if (picture.empty()) return;
  if (reach == 0) {
    // Every row is reworked on its own: the whole picture is one band, and
    // a vertical flip only swaps rows.
    Surface unused;
    for (const BandStep& step : plan.steps) step(picture, unused);
    if (plan.mirrorRows) FlipVertical(picture);
    progress.report(100);
    return;
  }
  StoredPixel* const pixels = picture.data();
  auto rowAt = [pixels, width](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * width; };
  if (rowsPerBand <= 0) rowsPerBand = InPlaceRowsPerBand(width, height, reach);
  rowsPerBand = std::clamp(rowsPerBand, 1, height);
  const int bands = (height + rowsPerBand - 1) / rowsPerBand;
  runs = std::clamp(runs <= 0 ? InPlaceRuns : runs, 1, bands);
  auto runTop = [&](int run) {
    return run >= runs ? height : static_cast<int>(static_cast<long long>(run) * bands / runs) * rowsPerBand;
  };
  // The rows within reach of each run's top, as they are before anything is
  // written: the run above and this one read them, and each writes its own.
  struct Edge {
    int first = 0;
    std::vector<StoredPixel> rows;
  };
  std::vector<Edge> edges(runs + 1);
  for (int run = 1; run < runs; ++run) {
    const int top = runTop(run);
    edges[run].first = std::max(0, top - reach);
    edges[run].rows.assign(rowAt(edges[run].first), rowAt(std::min(height, top + reach)));
  }
  // Rows first..last - 1 as they were, into `to`: from the picture inside the
  // run, which writes a row only once it has read it, and from the rows kept
  // aside beyond its edges.
  auto original = [&](int run, int first, int last, StoredPixel* to) {
    const int runBegin = runTop(run), runEnd = runTop(run + 1);
    for (int y = first; y < last;) {
      const Edge* edge = y < runBegin ? &edges[run] : y >= runEnd ? &edges[run + 1] : nullptr;
      const int until = y < runBegin ? std::min(last, runBegin) : y >= runEnd ? last : std::min(last, runEnd);
      const StoredPixel* from =
          edge ? edge->rows.data() + static_cast<std::ptrdiff_t>(y - edge->first) * width : rowAt(y);
      to = std::copy_n(from, static_cast<std::size_t>(until - y) * width, to);
      y = until;
    }
  };
  auto workRuns = [&](int begin, int end) {
    Surface band, scratch;
    std::vector<StoredPixel> above;  // the original rows just above the next band
    for (int run = begin; run < end; ++run) {
      const int runEnd = runTop(run + 1);
      for (int top = runTop(run); top < runEnd; top += rowsPerBand) {
        const int bottom = std::min(runEnd, top + rowsPerBand);
        const int readTop = std::max(0, top - reach), readBottom = std::min(height, bottom + reach);
        ResizeOwned(band, width, readBottom - readTop);
        StoredPixel* rows = band.data();
        auto bandRow = [&](int y) { return rows + static_cast<std::ptrdiff_t>(y - readTop) * width; };
        if (top == runTop(run))
          original(run, readTop, readBottom, rows);
        else
          original(run, top, readBottom, std::copy(above.begin(), above.end(), rows));
        const int nextReadTop = std::max(0, bottom - reach);
        above.assign(bandRow(nextReadTop), bandRow(bottom));
        for (const BandStep& step : plan.steps) step(band, scratch);
        // A step may leave its result in the other surface: read the band afresh.
        std::copy_n(band.data() + static_cast<std::ptrdiff_t>(top - readTop) * width,
                    static_cast<std::size_t>(bottom - top) * width, rowAt(top));
      }
    }
  };
  // A run a share: each worked in order by one thread.
  const long long pixelsPerRun = static_cast<long long>(width) * height / runs;
  ForRowBands(0, runs - 1, static_cast<int>(std::clamp<long long>(pixelsPerRun, 1, 1 << 30)), workRuns,
              [&](int runsDone) { progress.report(100.0 * runsDone / runs); });
}

}  // namespace ink
