// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch tool's quick way for operations that read only the rows near
// each row: a plain BMP or JPEG file is read, worked on and written a band of rows
// at a time, the bands shared among the cores, so the picture is never held
// whole and no picture-sized memory is taken. Each band is worked on as if it
// were the whole picture, with as many rows above and below it as the
// operations reach; of those rows only the band's own are kept, so the
// pixels come out as the menu commands make them on the whole picture.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "effects/BandWork.h"
#include "filters/ProgressSink.h"
#include "surface/Colour.h"
#include "surface/Surface.h"

namespace ink {

class PictureRows;
class RowsEncoder;

struct BandPlan {
  std::vector<BandStep> steps;
  int reach = 0;               // the rows above and below a band the steps read, in all
  bool mirrorRows = false;     // an odd number of vertical flips (only among steps of reach 0)
  bool mirrorColumns = false;  // an odd number of horizontal flips (which are steps)
};

// The operations, by batch name and accepted value, as band work, built from
// their rows' band fields (effects/Operations.cpp); nothing when one of them
// needs the whole picture. left and right: the button colours.
std::optional<BandPlan> PlanBands(const std::vector<std::pair<std::string_view, std::string>>& steps, ColourValue left,
                                  ColourValue right);

// A JPEG or PNG file takes its rows in order, from the top: a band finished
// early waits until the bands above it are written. Bands may come from
// several threads.
class RowsInOrder {
 public:
  explicit RowsInOrder(RowsEncoder& encoder) : encoder_(encoder) {}
  // rows: `count` rows of `width` pixels, picture rows firstRow on.
  void write(int firstRow, const StoredPixel* rows, int width, int count);

 private:
  RowsEncoder& encoder_;
  std::mutex mutex_;
  std::condition_variable turn_;
  int next_ = 0;
  bool failed_ = false;
};

// Whether the plan's rows can go to output as they come: a JPEG or PNG file
// takes its rows from the top, which a vertical flip reads last.
bool BandsCanWrite(const BandPlan& plan, const std::string& output);

// Runs the plan on the input, read once from the top down, and writes the
// result to output (a file, not a device) in the format its name asks for
// (document/PictureEncoders.h); "" on success, otherwise what went wrong,
// for the person. Rows wider than partColumns, of an input that reads parts
// of rows (a plain BMP file) going to a BMP file, are worked a part at a
// time, each with the columns the steps reach beside it, so memory stays
// small however wide the picture is.
// rowsPerBand: 0 chooses; tests give small ones to make many bands, and
// small partColumns to make many parts.
inline constexpr int PartColumns = 1 << 16;
std::string RunBands(PictureRows& input, const BandPlan& plan, const std::string& output, Progress& progress,
                     int rowsPerBand = 0, int partColumns = PartColumns);

// Runs the plan on a picture already in memory (one decoded whole), in its
// own pixels: each band is worked on a copy with the rows the steps reach
// around it and goes back in its place, so no second picture is made.
// Consecutive bands go in runs, each run in order on one thread, the runs
// shared among the cores; the rows that meet at a run's edges are kept
// aside first, since the run on either side overwrites them.
// rowsPerBand and runs: 0 chooses; tests give small ones.
void RunBandsInPlace(Surface& picture, const BandPlan& plan, Progress& progress, int rowsPerBand = 0, int runs = 0);

}  // namespace ink
