// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "filters/FilterTestSupport.h"
#include "filters/NeighbourhoodFilters.h"
#include "filters/Progress.h"
#include "support/SurfaceCompare.h"
#include "surface/Numbers.h"

namespace ink {
namespace {

// The standard engine's words, independent of the program's own engine.
class StandardRandom final : public RandomSource {
 public:
  void fillWords(std::uint32_t* out, std::size_t count) override {
    for (std::size_t i = 0; i < count; ++i) out[i] = engine_();
  }

 private:
  std::mt19937 engine_;
};

// Words from a list, over and over.
class ScriptedWords final : public RandomSource {
 public:
  explicit ScriptedWords(std::vector<std::uint32_t> words) : words_(std::move(words)) {}
  void fillWords(std::uint32_t* out, std::size_t count) override {
    for (std::size_t i = 0; i < count; ++i, ++next_) out[i] = words_[next_ % words_.size()];
  }
  // The values the words make, in the standard conversion.
  std::function<double()> values() const {
    return [words = words_, next = std::size_t{0}]() mutable {
      double low = words[next++ % words.size()], high = words[next++ % words.size()];
      return std::min(std::ldexp(low + high * 4294967296.0, -64), std::nextafter(1.0, 0.0));
    };
  }

 private:
  std::vector<std::uint32_t> words_;
  std::size_t next_ = 0;
};

// The standard engine through the standard conversion.
std::function<double()> StandardValues() {
  return [engine = std::mt19937()]() mutable { return std::generate_canonical<double, 53>(engine); };
}

// The filters as written: every visited pixel from the unchanged picture,
// in real arithmetic, one pixel at a time. Sources outside read the nearest pixel.
enum class Kind { Blur, BlurMore, Sharpen, SharpenMore, Emboss, Diffuse, DiffuseMore };

Surface AsWritten(Kind kind, const Surface& p, std::function<double()> draw = StandardValues()) {
  const int w = p.width(), h = p.height();
  Surface out = p;
  out.data();
  auto cell = [&](int x, int y, int c) {
    ColourValue v = p.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    return c == 0 ? RedOf(v) : c == 1 ? GreenOf(v) : BlueOf(v);
  };
  auto whole = [](double v) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), 0, 255)); };
  int border = kind == Kind::BlurMore || kind == Kind::Diffuse || kind == Kind::DiffuseMore ? 2 : 1;
  int lastRow = kind == Kind::BlurMore ? h - 3 : h - 2, lastColumn = kind == Kind::BlurMore ? w - 3 : w - 2;
  for (int y = border; y <= lastRow; ++y)
    for (int x = border; x <= lastColumn; ++x) {
      if (kind == Kind::Diffuse || kind == Kind::DiffuseMore) {
        double spread = kind == Kind::Diffuse ? 3 : 6, r[2];
        r[0] = draw();
        r[1] = draw();
        float dy = static_cast<float>(r[0] * spread - 2), dx = static_cast<float>(r[1] * spread - 2);
        int sx = static_cast<int>(RoundHalfEven(x + static_cast<double>(dx)));
        int sy = static_cast<int>(RoundHalfEven(y + static_cast<double>(dy)));
        out.setPixel(x, y, p.pixel(std::clamp(sx, 0, w - 1), std::clamp(sy, 0, h - 1)));
        continue;
      }
      int channel[3];
      for (int c = 0; c < 3; ++c) {
        double v = 0;
        switch (kind) {
          case Kind::Blur:
          case Kind::BlurMore: {
            int radius = kind == Kind::Blur ? 1 : 2, sum = 0;
            for (int dy = -radius; dy <= radius; ++dy)
              for (int dx = -radius; dx <= radius; ++dx) sum += cell(x + dx, y + dy, c);
            v = static_cast<double>(sum) / ((2 * radius + 1) * (2 * radius + 1));
            break;
          }
          case Kind::Sharpen:
          case Kind::SharpenMore: {
            double factor = kind == Kind::Sharpen ? 0.5 : 0.8;
            v = std::clamp(cell(x, y, c) + factor * (cell(x, y, c) - cell(x - 1, y - 1, c)), 0.0, 255.0);
            break;
          }
          default: v = std::abs(cell(x, y, c) - cell(x + 1, y + 1, c) + 128);
        }
        channel[c] = whole(v);
      }
      out.setPixel(x, y, Rgb(channel[0], channel[1], channel[2]));
    }
  return out;
}

struct Filter {
  Command command;
  Kind kind;
  std::function<void(const Surface&, Surface&, Progress&)> run;
};

std::vector<Filter> AllFilters() {
  auto withRandom = [](auto f) {
    return [f](const Surface& s, Surface& t, Progress& p) {
      StandardRandom random;
      f(s, t, random, p);
    };
  };
  return {{Command::Blur, Kind::Blur, Blur},
          {Command::BlurMore, Kind::BlurMore, BlurMore},
          {Command::Sharpen, Kind::Sharpen, Sharpen},
          {Command::SharpenMore, Kind::SharpenMore, SharpenMore},
          {Command::Emboss, Kind::Emboss, Emboss},
          {Command::Diffuse, Kind::Diffuse, withRandom(Diffuse)},
          {Command::DiffuseMore, Kind::DiffuseMore, withRandom(DiffuseMore)}};
}

TEST(NeighbourhoodFilters, EveryPixelFollowsTheWrittenRules) {
  // Tiny pictures where the visited range is empty or one pixel, and one large
  // enough to be shared among threads.
  for (auto [width, height] : {std::pair{1, 1}, {2, 5}, {5, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 7}, {23, 9}, {613, 487}})
    for (const Filter& filter : AllFilters()) {
      Surface source = NoisePicture(width, height, width * 31 + height);
      Surface target = source;
      target.data();
      NoProgress none;
      filter.run(source, target, none);
      EXPECT_TRUE(SameSurface(AsWritten(filter.kind, source), target))
          << filter.command << " " << width << "x" << height;
    }
}

// Worst cases of each rule's arithmetic: every pair of a byte and its neighbour.
TEST(NeighbourhoodFilters, EveryPairOfValuesFollowsTheWrittenRules) {
  Surface source(258, 258);
  for (int y = 0; y < 258; ++y)
    for (int x = 0; x < 258; ++x) {
      int v = std::clamp(x - 1, 0, 255), u = std::clamp(y - 1, 0, 255);
      source.setPixel(x, y, Rgb(v, u, (v + u) & 255));
    }
  // Upper-left and lower-right neighbours of (x, y) differ by one in both values.
  for (const Filter& filter : AllFilters()) {
    if (filter.kind == Kind::Diffuse || filter.kind == Kind::DiffuseMore) continue;
    Surface target = source;
    target.data();
    NoProgress none;
    filter.run(source, target, none);
    EXPECT_TRUE(SameSurface(AsWritten(filter.kind, source), target)) << filter.command;
  }
}

using NeighbourhoodCommands = EditorFixture;

TEST_F(NeighbourhoodCommands, AFlatPictureStaysFlatAndEmbossTurnsItGrey) {
  for (const Filter& filter : AllFilters()) {
    Surface flat(9, 8, Rgb(10, 200, 77));
    setCanvas(flat);
    editor.run(filter.command);
    if (filter.kind != Kind::Emboss) {
      EXPECT_TRUE(SameSurface(flat, canvas())) << filter.command;
      continue;
    }
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 9; ++x) {
        bool ring = x == 0 || y == 0 || x == 8 || y == 7;
        EXPECT_EQ(canvas().pixel(x, y), ring ? Rgb(10, 200, 77) : Rgb(128, 128, 128)) << x << "," << y;
      }
  }
}

TEST_F(NeighbourhoodCommands, SharpenAndEmbossWorkedValues) {
  struct Case {
    Command command;
    int here, neighbour;
    int out;
  };
  // The neighbour is upper-left for sharpen, lower-right for emboss.
  for (Case c : {Case{Command::Sharpen, 200, 100, 250},
                 {Command::SharpenMore, 200, 100, 255},
                 {Command::Sharpen, 0, 255, 0},
                 {Command::Sharpen, 3, 0, 4},
                 {Command::Sharpen, 1, 0, 2},
                 {Command::Sharpen, 9, 0, 14},
                 {Command::Emboss, 100, 100, 128},
                 {Command::Emboss, 0, 128, 0},
                 {Command::Emboss, 0, 255, 127},
                 {Command::Emboss, 255, 0, 255}}) {
    Surface picture(3, 3, Rgb(c.neighbour, c.neighbour, c.neighbour));
    picture.setPixel(1, 1, Rgb(c.here, c.here, c.here));
    setCanvas(picture);
    editor.run(c.command);
    EXPECT_EQ(canvas().pixel(1, 1), Rgb(c.out, c.out, c.out)) << c.command << " " << c.here << " by " << c.neighbour;
  }
}

// Values right at and beside the ones whose offset falls half-way between two
// pixels (r = 1/2 gives -0.5 for Command::Diffuse), at each end, and at every
// twelfth, where the offsets change.
TEST(NeighbourhoodFilters, DiffuseRoundsEveryBorderValueAsWritten) {
  std::vector<std::uint32_t> words;
  auto add = [&](std::uint64_t v) {
    words.push_back(static_cast<std::uint32_t>(v));
    words.push_back(static_cast<std::uint32_t>(v >> 32));
  };
  for (std::uint64_t k = 0; k <= 12; ++k) {
    std::uint64_t border = k == 12 ? ~0ULL : static_cast<std::uint64_t>(std::ldexp(static_cast<double>(k) / 12, 64));
    for (std::uint64_t d : {0ULL, 1ULL, 2ULL, 0x7FFULL, 0x800ULL, 0x801ULL, 1ULL << 20, 1ULL << 36, 1ULL << 40})
      for (std::uint64_t v : {border - d, border + d}) add(v);
  }
  for (std::uint64_t quarter : {1ULL << 62, 1ULL << 63, 3ULL << 62})
    for (std::uint64_t d = 0; d < 64; ++d) {
      add(quarter - d);
      add(quarter + d);
    }
  for (std::uint32_t high = 0; high < 4096; ++high) add(static_cast<std::uint64_t>(high) << 52);  // every top 12 bits
  if (words.size() % 4 == 0) add(1);  // each value serves rows and columns in turn
  using RandomFilter = void (*)(const Surface&, Surface&, RandomSource&, Progress&);
  for (auto filter : {std::pair<Kind, RandomFilter>{Kind::Diffuse, Diffuse}, {Kind::DiffuseMore, DiffuseMore}}) {
    Surface source = NoisePicture(101, 97, 5);
    Surface target = source;
    target.data();
    ScriptedWords random(words);
    NoProgress none;
    filter.second(source, target, random, none);
    EXPECT_TRUE(SameSurface(AsWritten(filter.first, source, random.values()), target));
  }
}

// Worked in the picture's own pixels, the diffuse filters give what they give
// from a copy with the same draws: tiny pictures, bands shared among the
// cores, and bands of one row, fewer than a source lies above its pixel.
TEST(NeighbourhoodFilters, DiffuseInThePicturesOwnPixelsGivesWhatItGivesFromACopy) {
  using FromCopy = void (*)(const Surface&, Surface&, RandomSource&, Progress&);
  using InPlace = void (*)(Surface&, RandomSource&, Progress&);
  struct Pair {
    FromCopy fromCopy;
    InPlace inPlace;
  };
  for (Pair filter : {Pair{Diffuse, DiffuseInPlace}, Pair{DiffuseMore, DiffuseMoreInPlace}})
    for (auto [width, height] :
         {std::pair{4, 4}, std::pair{3, 10}, std::pair{101, 97}, std::pair{2000, 700}, std::pair{262150, 12}}) {
      const Surface source = NoisePicture(width, height, 9);
      Surface expected = source.flattened(), worked = source.flattened();
      StandardRandom forCopy, forPlace;
      NoProgress none;
      filter.fromCopy(source, expected, forCopy, none);
      const StoredPixel* pixels = worked.data();
      filter.inPlace(worked, forPlace, none);
      EXPECT_TRUE(SameSurface(expected, worked)) << width << " x " << height;
      EXPECT_EQ(std::as_const(worked).data(), pixels);
    }
}

TEST_F(NeighbourhoodCommands, DiffuseTakesItsSourcesFromItsWindow) {
  // Each pixel's colour names its place, so the result shows where it came from.
  Surface places(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) places.setPixel(x, y, Rgb(x, y, 0));
  struct Case {
    Command command;
    int lowest, highest;
  };
  for (Case c : {Case{Command::Diffuse, -2, 1}, {Command::DiffuseMore, -2, 4}}) {
    setCanvas(places);
    editor.run(c.command);
    int moved = 0;
    for (int y = 2; y <= 28; ++y)
      for (int x = 2; x <= 38; ++x) {
        int dx = RedOf(canvas().pixel(x, y)) - x, dy = GreenOf(canvas().pixel(x, y)) - y;
        moved += dx != 0 || dy != 0;
        EXPECT_TRUE(dx >= c.lowest && dx <= c.highest && dy >= c.lowest && dy <= c.highest)
            << c.command << " " << x << "," << y;
        EXPECT_LE(x + dx, 39);  // beyond the edge: the nearest pixel inside
        EXPECT_LE(y + dy, 29);
      }
    EXPECT_GT(moved, 27 * 37 / 2) << c.command;
  }
}

TEST(NeighbourhoodRandom, DiffuseGivesTheSameResultAfterAFreshStart) {
  Surface picture = NoisePicture(50, 40);
  Surface results[2];
  for (Surface& result : results) {
    FakePlatform platform;
    Editor editor(platform);
    editor.canvas.setPicture(picture);
    editor.run(Command::Diffuse);
    result = editor.canvas.image();
  }
  EXPECT_TRUE(SameSurface(results[0], results[1]));
  EXPECT_FALSE(results[0].samePixels(picture));
  // and it is the result of the standard engine's sequence
  EXPECT_TRUE(SameSurface(AsWritten(Kind::Diffuse, picture), results[0]));
}

TEST_F(NeighbourhoodCommands, ProgressRunsFromLoadingToTheLastRow) {
  setCanvas(NoisePicture(4, 5));
  editor.run(Command::Blur);
  // loading: rows 0..4 give 0..50; then rows 1..3 give 50 + (100 y / 4) / 2.
  EXPECT_EQ(progress.values, (std::vector<double>{0, 12.5, 25, 37.5, 50, 62.5, 75, 87.5}));

  progress.values.clear();
  Surface twoHigh = NoisePicture(6, 2);
  setCanvas(twoHigh);
  editor.run(Command::Blur);  // no row to visit: unchanged, the indicator stands at 50
  EXPECT_TRUE(SameSurface(twoHigh, canvas()));
  EXPECT_EQ(progress.values, (std::vector<double>{0, 50}));
  EXPECT_EQ(editor.filters.drawnPercent, 50);
}

// The screen must follow at once: nothing else repaints the canvas after a menu closes.
TEST_F(NeighbourhoodCommands, TheResultIsShownAtOnceAndUndoRestores) {
  for (Command command : {Command::Blur, Command::BlurMore, Command::Sharpen, Command::SharpenMore, Command::Emboss,
                          Command::Diffuse, Command::DiffuseMore}) {
    SCOPED_TRACE(command);
    Surface before = NoisePicture(8, 8);
    setCanvas(before);
    editor.canvas.takeDirty();
    editor.run(command);
    EXPECT_EQ(editor.canvas.takeDirty(), (Rect{0, 0, 8, 8}));
    EXPECT_FALSE(canvas().samePixels(before));
    EXPECT_TRUE(SameSurface(before, editor.document.undoSnapshots[0]));
  }
}

TEST_F(NeighbourhoodCommands, TheSameResultWithTheProgressBarSwitchedOff) {
  Surface picture = NoisePicture(30, 20);
  setCanvas(picture);
  editor.run(Command::Sharpen);
  Surface shown = canvas();
  int repaints = platform.progressRepaints;
  EXPECT_GT(repaints, 0);

  editor.menu[Command::ProgressBar].checked = false;
  editor.progressPanelPicture = editor.progressBlank.image();
  setCanvas(picture);
  editor.run(Command::Sharpen);
  EXPECT_TRUE(SameSurface(shown, canvas()));
  EXPECT_EQ(platform.progressRepaints, repaints);
  EXPECT_TRUE(editor.progressPanelPicture.sharesPixelsWith(editor.progressBlank.image()));
}

}  // namespace
}  // namespace ink
