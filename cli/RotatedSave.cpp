// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RotatedSave.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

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

}  // namespace

std::string SaveRotated(const Surface& canvas, double theta, const std::string& path, Progress& progress,
                        int rowsPerBand) {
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
  std::mutex mutex;
  std::vector<std::unique_ptr<Workspace>> spare;
  auto work = [&](int first, int end) {
    std::unique_ptr<Workspace> space;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (!spare.empty()) {
        space = std::move(spare.back());
        spare.pop_back();
      }
    }
    if (!space)
      space = std::make_unique<Workspace>(theta, std::max(turned.reach(), 0), width, rowsPerBand, writer.rowBytes());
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
    std::lock_guard<std::mutex> lock(mutex);
    spare.push_back(std::move(space));
  };
  if (bands > 0)
    ForRowBands(0, bands - 1, 2 * rowsPerBand * width, work, [&](int done) { progress.report(100.0 * done / bands); });
  progress.report(100);
  return writer.finish(SaveSync::Cached);
}

}  // namespace ink
