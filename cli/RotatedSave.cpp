// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RotatedSave.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "cli/BandedBatch.h"
#include "document/PictureEncoders.h"
#include "document/PictureFile.h"
#include "effects/Rotate.h"
#include "filters/RowBands.h"

namespace ink {

namespace {

// What a thread needs for a band: its own offset table and the band's rows.
struct Workspace {
  Workspace(double theta, int reach, int width, int rows, std::size_t rowBytes)
      : table(theta, reach),
        below(static_cast<std::size_t>(width) * rows),
        above(static_cast<std::size_t>(width) * rows),
        packed(rowBytes * rows) {}
  RotationOffsetTable table;
  std::vector<StoredPixel> below, above;
  std::vector<unsigned char> packed;
};

// The bands' workspaces, each made once and handed from band run to band run.
class WorkspacePool {
 public:
  WorkspacePool(double theta, int reach, int width, int rows, std::size_t rowBytes)
      : theta_(theta), reach_(std::max(reach, 0)), width_(width), rows_(rows), rowBytes_(rowBytes) {}
  std::unique_ptr<Workspace> take() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!spare_.empty()) {
        std::unique_ptr<Workspace> space = std::move(spare_.back());
        spare_.pop_back();
        return space;
      }
    }
    return std::make_unique<Workspace>(theta_, reach_, width_, rows_, rowBytes_);
  }
  void give(std::unique_ptr<Workspace> space) {
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(space));
  }

 private:
  double theta_;
  int reach_, width_, rows_;
  std::size_t rowBytes_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Workspace>> spare_;
};

// Into a file that takes its rows from the top (JPEG, PNG): the bands go
// from the farthest in, so the rows above the centre go out as they come,
// and the rows below it, computed with them, wait in half a picture until
// the centre row has gone out.
std::string SaveRotatedInOrder(const Surface& canvas, double theta, const std::string& path, Progress& progress,
                               int rowsPerBand) {
  const int width = canvas.width(), height = canvas.height();
  std::unique_ptr<RowsEncoder> encoder = OpenRowsEncoder(SavedFormatOf(path), path, width, height);
  if (!encoder->error().empty()) return encoder->error();
  const TurnedRows turned(canvas, theta);
  const int cy = turned.centreRow();
  rowsPerBand = std::max(1, rowsPerBand);
  const int farthest = std::max(cy, height - 1 - cy);
  const int bands = (farthest + rowsPerBand - 1) / rowsPerBand;
  std::vector<StoredPixel> lower(static_cast<std::size_t>(width) * (height - 1 - cy));  // rows cy + 1 on
  RowsInOrder upper(*encoder);
  WorkspacePool pool(theta, turned.reach(), width, rowsPerBand, 0);
  auto work = [&](int first, int end) {
    std::unique_ptr<Workspace> space = pool.take();
    for (int i = first; i < end; ++i) {
      const int band = bands - 1 - i;  // the farthest first
      const int a = 1 + band * rowsPerBand, b = std::min(farthest, a + rowsPerBand - 1), rows = b - a + 1;
      turned.rowsAround(space->table, a, b, space->below.data(), space->above.data());
      // Below: rows cy + a .. cy + b, as many as the picture has.
      const int belowCount = std::min(rows, height - cy - a);
      if (belowCount > 0)
        std::copy_n(space->below.data(), static_cast<std::size_t>(belowCount) * width,
                    lower.data() + static_cast<std::ptrdiff_t>(a - 1) * width);
      // Above: rows cy - b .. cy - a, those from row 0 on.
      const int unseen = std::max(0, b - cy);
      if (rows > unseen)
        upper.write(cy - b + unseen, space->above.data() + static_cast<std::ptrdiff_t>(unseen) * width, width,
                    rows - unseen);
    }
    pool.give(std::move(space));
  };
  if (bands > 0)
    ForRowBands(0, bands - 1, 2 * rowsPerBand * width, work, [&](int done) { progress.report(100.0 * done / bands); });
  upper.write(cy, turned.middleRow().data(), width, 1);
  if (height - 1 - cy > 0) upper.write(cy + 1, lower.data(), width, height - 1 - cy);
  progress.report(100);
  return encoder->finish(SaveSync::Cached);
}

}  // namespace

std::string SaveRotated(const Surface& canvas, double theta, const std::string& path, Progress& progress,
                        int rowsPerBand) {
  if (SavedFormatOf(path) != SavedFormat::Bmp) return SaveRotatedInOrder(canvas, theta, path, progress, rowsPerBand);
  const int width = canvas.width(), height = canvas.height();
  Bitmap24Writer writer(path, width, height);
  if (!writer.error().empty()) return writer.error();
  const TurnedRows turned(canvas, theta);
  const int cy = turned.centreRow();
  std::vector<unsigned char> middle(writer.rowBytes());
  writer.writePictureRowsAt(cy, 1, turned.middleRow().data(), width, middle.data());

  // Band k holds the rows a = 1 + k * rowsPerBand .. b below the centre and
  // their mirror images above it, which share their offsets.
  rowsPerBand = std::max(1, rowsPerBand);
  const int farthest = std::max(cy, height - 1 - cy);
  const int bands = (farthest + rowsPerBand - 1) / rowsPerBand;
  WorkspacePool pool(theta, turned.reach(), width, rowsPerBand, writer.rowBytes());
  auto work = [&](int first, int end) {
    std::unique_ptr<Workspace> space = pool.take();
    for (int band = first; band < end; ++band) {
      const int a = 1 + band * rowsPerBand, b = std::min(farthest, a + rowsPerBand - 1), rows = b - a + 1;
      turned.rowsAround(space->table, a, b, space->below.data(), space->above.data());
      // Below: rows cy + a .. cy + b, as many as the picture has.
      writer.writePictureRowsAt(cy + a, std::min(rows, height - cy - a), space->below.data(), width,
                                space->packed.data());
      // Above: rows cy - b .. cy - a, those from row 0 on.
      const int unseen = std::max(0, b - cy);
      writer.writePictureRowsAt(cy - b + unseen, rows - unseen,
                                space->above.data() + static_cast<std::ptrdiff_t>(unseen) * width, width,
                                space->packed.data());
    }
    pool.give(std::move(space));
  };
  if (bands > 0)
    ForRowBands(0, bands - 1, 2 * rowsPerBand * width, work, [&](int done) { progress.report(100.0 * done / bands); });
  progress.report(100);
  return writer.finish(SaveSync::Cached);
}

}  // namespace ink
