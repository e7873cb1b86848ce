#include "filters/BandedBatch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "document/PictureFile.h"
#include "effects/Flip.h"
#include "filters/ColourFilters.h"
#include "filters/FilterValues.h"
#include "filters/NeighbourhoodFilters.h"
#include "filters/RowBands.h"
#include "surface/HugePages.h"

namespace ink {

namespace {

// s with that size and pixels of its own, its buffer kept when it has them already.
void Resize(Surface& s, int width, int height) {
  if (s.width() != width || s.height() != height || s.sharesPixels()) s = Surface::Unfilled(width, height);
}

// A neighbourhood filter reads the unchanged band and writes the pixels it
// visits into a copy of it, as its menu command does with the canvas.
BandStep Neighbourhood(void (*filter)(const Surface&, Surface&, Progress&)) {
  return [filter](Surface& band, Surface& result) {
    Resize(result, band.width(), band.height());
    std::copy_n(band.data(), static_cast<std::size_t>(band.width()) * band.height(), result.data());
    NoProgress quiet;
    filter(band, result, quiet);
    std::swap(band, result);
  };
}

BandStep Colour(void (*filter)(Surface&, Progress&)) {
  return [filter](Surface& band, Surface&) {
    NoProgress quiet;
    filter(band, quiet);
  };
}

// A band's rows and the surface a neighbourhood filter writes, kept from
// band to band: new memory costs more here than the work done on it.
struct Workspace {
  Surface band, result;
};
class Workspaces {
 public:
  std::unique_ptr<Workspace> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) return std::make_unique<Workspace>();
    auto space = std::move(free_.back());
    free_.pop_back();
    return space;
  }
  void give(std::unique_ptr<Workspace> space) {
    std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(std::move(space));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<Workspace>> free_;
};

// A band fills at least a huge page, so its memory is taken in huge pages,
// and has never fewer rows than this.
constexpr int FewestRowsPerBand = 16;
// The rows written at once: a few mebibytes of the file.
constexpr std::size_t BytesPerWrite = 4 << 20;

}  // namespace

std::optional<BandPlan> PlanBands(const std::vector<std::pair<std::string_view, std::string>>& steps,
                                  ColourValue left, ColourValue right) {
  struct ColourStep {
    std::string_view name;
    void (*filter)(Surface&, Progress&);
  };
  static constexpr ColourStep ColourSteps[] = {
      {"grey-scale", GreyScale}, {"aqua", Aqua}, {"black-and-white", BlackAndWhite}};
  struct NeighbourhoodStep {
    std::string_view name;
    int reach;  // rows above and below a pixel it reads
    void (*filter)(const Surface&, Surface&, Progress&);
  };
  static constexpr NeighbourhoodStep NeighbourhoodSteps[] = {{"blur", 1, Blur},
                                                             {"blur-more", 2, BlurMore},
                                                             {"sharpen", 1, Sharpen},
                                                             {"sharpen-more", 1, SharpenMore},
                                                             {"emboss", 1, Emboss}};

  BandPlan plan;
  for (const auto& [name, value] : steps) {
    auto colour = std::find_if(std::begin(ColourSteps), std::end(ColourSteps),
                               [&name = name](const ColourStep& s) { return s.name == name; });
    auto neighbourhood = std::find_if(std::begin(NeighbourhoodSteps), std::end(NeighbourhoodSteps),
                                      [&name = name](const NeighbourhoodStep& s) { return s.name == name; });
    if (colour != std::end(ColourSteps)) {
      plan.steps.push_back(Colour(colour->filter));
    } else if (neighbourhood != std::end(NeighbourhoodSteps)) {
      plan.steps.push_back(Neighbourhood(neighbourhood->filter));
      plan.reach += neighbourhood->reach;
    } else if (name == "invert") {
      plan.steps.push_back([](Surface& band, Surface&) { InvertColours(band); });
    } else if (name == "brightness") {
      auto factor = BrightnessFactor(value);
      if (!factor) return std::nullopt;
      plan.steps.push_back([factor = *factor](Surface& band, Surface&) {
        NoProgress quiet;
        Brightness(band, factor, quiet);
      });
    } else if (name == "flip-horizontal") {
      plan.steps.push_back([](Surface& band, Surface&) { FlipHorizontal(band); });
    } else if (name == "flip-vertical") {
      plan.mirrorRows = !plan.mirrorRows;  // the point-wise steps do not mind where a row is
    } else if (name == "replace-individual-colour") {
      // It leaves the picture's outer ring alone: one row beyond a band tells
      // whether the band's edge is the picture's.
      plan.reach += 1;
      plan.steps.push_back([left, right](Surface& band, Surface&) {
        NoProgress quiet;
        ReplaceIndividualColour(band, left, right, quiet);
      });
    } else {
      return std::nullopt;
    }
  }
  // A vertical flip moves rows past the others' neighbourhoods: only with point-wise steps.
  if (plan.mirrorRows && plan.reach > 0) return std::nullopt;
  return plan;
}

std::string RunBands(const PlainBmpFile& input, const BandPlan& plan, const std::string& output, Progress& progress,
                     int rowsPerBand) {
  const int width = input.width(), height = input.height();
  Bitmap24Writer writer(output, width, height);
  if (!writer.error().empty()) return "cannot write " + output + ": " + writer.error();
  if (rowsPerBand <= 0) {
    const std::size_t rowSize = sizeof(StoredPixel) * static_cast<std::size_t>(width);
    rowsPerBand = std::max<int>(FewestRowsPerBand, static_cast<int>((HugePageBytes + rowSize - 1) / rowSize));
  }
  rowsPerBand = std::min(rowsPerBand, height);
  const std::size_t rowBytes = writer.rowBytes();
  const int bandsPerWrite = static_cast<int>(std::max<std::size_t>(1, BytesPerWrite / (rowBytes * rowsPerBand)));
  const int rowsPerWrite = std::min(height, bandsPerWrite * rowsPerBand);
  HugePageBlock rows = MakeHugePageBlock(static_cast<std::size_t>(rowsPerWrite) * rowBytes);
  Workspaces workspaces;
  std::mutex readFailure;
  std::string unreadable;  // why the input could not be read, once it could not

  // The file holds the bottom row first: its rows [first, first + count) are
  // the picture's rows height - first - count .. height - first - 1.
  for (int first = 0; first < height; first += rowsPerWrite) {
    const int count = std::min(rowsPerWrite, height - first);
    const int bands = (count + rowsPerBand - 1) / rowsPerBand;
    ForRowBands(0, bands - 1, rowsPerBand * width, [&](int firstBand, int endBand) {
      for (int b = firstBand; b < endBand; ++b) {
        const int bottom = height - first - b * rowsPerBand;  // the band's picture rows [top, bottom)
        const int top = std::max(bottom - rowsPerBand, height - first - count);
        const int readTop = std::max(0, top - plan.reach), readBottom = std::min(height, bottom + plan.reach);
        std::unique_ptr<Workspace> space = workspaces.take();
        Surface& band = space->band;
        Resize(band, width, readBottom - readTop);
        // Mirrored, the band's rows are the input's height - readBottom .. height - readTop - 1.
        const int inputTop = plan.mirrorRows ? height - readBottom : readTop;
        if (!input.readRows(inputTop, inputTop + band.height(), band.data())) {
          std::lock_guard<std::mutex> lock(readFailure);
          if (unreadable.empty()) unreadable = std::strerror(errno);
        }
        if (plan.mirrorRows) FlipVertical(band);
        for (const BandStep& step : plan.steps) step(band, space->result);
        for (int y = top; y < bottom; ++y)
          writer.packRow(band.row(y - readTop), rows.get() + static_cast<std::size_t>(height - 1 - y - first) * rowBytes);
        workspaces.give(std::move(space));
      }
    });
    if (!unreadable.empty()) return "the picture could not be read: " + unreadable;
    if (!writer.writeRows(rows.get(), count)) break;
    progress.report(100.0 * (first + count) / height);
  }
  if (std::string why = writer.finish(SaveSync::Cached); !why.empty()) return "cannot write " + output + ": " + why;
  return {};
}

}  // namespace ink
