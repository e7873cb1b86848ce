// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SaneScanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/Platform.h"
#include "document/PictureFile.h"
#include "document/SaneConfig.h"
#include "surface/Surface.h"

namespace ink {

namespace {

// No frame may need more memory than this (a hand scanner does not say how long it is).
constexpr std::size_t MaxFrameBytes = std::size_t{1} << 30;
constexpr std::size_t ReadChunk = 64 * 1024;

// Looks an option up by name and skips those that are inactive or cannot be set, so a caller can
// go straight on to setting it. index is written only when an option is found; the descriptor
// still belongs to the backend.
const SANE_Option_Descriptor* FindOption(SANE_Handle handle, const char* name, SANE_Int& index) {
  SANE_Int count = 0;
  if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return nullptr;
  // Option 0 holds the number of options, itself included, so the search starts at 1.
  for (SANE_Int i = 1; i < count; ++i) {
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
    if (option && option->name && std::strcmp(option->name, name) == 0 && SANE_OPTION_IS_ACTIVE(option->cap) &&
        SANE_OPTION_IS_SETTABLE(option->cap)) {
      index = i;
      return option;
    }
  }
  return nullptr;
}

bool CaseInsensitiveContains(std::string text, std::string part) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  return lower(std::move(text)).find(lower(std::move(part))) != std::string::npos;
}

// Asks for colour if the device offers a list of modes; otherwise its own setting stays.
void ChooseColourMode(SANE_Handle handle) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, SANE_NAME_SCAN_MODE, index);
  if (!option || option->type != SANE_TYPE_STRING || option->constraint_type != SANE_CONSTRAINT_STRING_LIST) return;
  const char* colour = nullptr;
  for (const SANE_String_Const* mode = option->constraint.string_list; *mode; ++mode) {
    if (std::strcmp(*mode, SANE_VALUE_SCAN_MODE_COLOR) == 0) colour = *mode;
    // A mode that merely looks like colour is a fallback, and the first such one is kept. The
    // exact name replaces it wherever it stands: from "Gray", "24bit Color", "Color" the last is
    // chosen.
    if (!colour && (CaseInsensitiveContains(*mode, "colo") || CaseInsensitiveContains(*mode, "rgb"))) colour = *mode;
  }
  if (!colour || option->size <= 0) return;
  // The backend may read option->size bytes, so the buffer has that full size. It starts as zeros
  // and the copy stops one short, which keeps the text terminated.
  std::vector<char> value(static_cast<std::size_t>(option->size), '\0');
  std::strncpy(value.data(), colour, value.size() - 1);
  sane_control_option(handle, index, SANE_ACTION_SET_VALUE, value.data(), nullptr);
}

// Sets a one-word numeric option to the offered value nearest the wanted one.
void SetNearest(SANE_Handle handle, const char* name, double wanted) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, name, index);
  // Leaves out options that are arrays of words; only one value is passed below.
  if (!option || option->size != sizeof(SANE_Word)) return;
  const bool fixed = option->type == SANE_TYPE_FIXED;
  if (!fixed && option->type != SANE_TYPE_INT) return;
  // SANE keeps fractions as fixed-point words, so the comparing is done in double and turned back
  // at the end.
  auto toDouble = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : static_cast<double>(w); };
  auto toWord = [fixed](double d) { return fixed ? SANE_FIX(d) : static_cast<SANE_Word>(std::lround(d)); };
  SANE_Word value = toWord(wanted);
  if (option->constraint_type == SANE_CONSTRAINT_RANGE) {
    const SANE_Range* range = option->constraint.range;
    double v = std::clamp(wanted, toDouble(range->min), toDouble(range->max));
    if (range->quant > 0) {
      double quant = toDouble(range->quant), min = toDouble(range->min);
      // Steps count from the minimum, not from zero: with minimum 75 and step 100, a wanted 150
      // becomes 175.
      v = min + std::round((v - min) / quant) * quant;
      // Rounding can pass the maximum: for 0 to 250 in steps of 100, a wanted 300 is first held to
      // 250, rounds to 300 and is brought back to 200.
      if (v > toDouble(range->max)) v -= quant;
    }
    value = toWord(v);
  } else if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
    const SANE_Word* list = option->constraint.word_list;
    if (list[0] <= 0) return;
    // list[0] is the number of values, so the values begin at list[1]. For a wanted 8 and the list
    // 3, 1, 8, 16 the result is 8; on a tie the earlier value stays.
    value = list[1];
    for (SANE_Word i = 2; i <= list[0]; ++i)
      if (std::abs(toDouble(list[i]) - wanted) < std::abs(toDouble(value) - wanted)) value = list[i];
  }
  sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &value, nullptr);
}

struct Frame {
  SANE_Parameters params{};
  std::vector<std::uint8_t> data;
};

int SamplesPerPixel(SANE_Frame format) { return format == SANE_FRAME_RGB ? 3 : 1; }

// Guards the arithmetic that follows: scan divides by bytes_per_line, and Sample trusts the depth
// and the row length. A line count of -1 means the length is not known beforehand and is allowed.
bool Plausible(const SANE_Parameters& p) {
  if (p.depth != 1 && p.depth != 8 && p.depth != 16) return false;
  if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || p.lines == 0 || p.lines < -1) return false;
  if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB && p.format != SANE_FRAME_RED &&
      p.format != SANE_FRAME_GREEN && p.format != SANE_FRAME_BLUE)
    return false;
  std::size_t bitsPerLine = static_cast<std::size_t>(p.pixels_per_line) * SamplesPerPixel(p.format) * p.depth;
  // Rounds up to whole bytes: 10 one-bit grey pixels need 2 bytes, 10 eight-bit RGB pixels need
  // 30. A longer line is fine, as rows are stepped by bytes_per_line.
  return static_cast<std::size_t>(p.bytes_per_line) >= (bitsPerLine + 7) / 8;
}

// One sample as 0..255; a one-bit grey sample that is set is black.
int Sample(const std::uint8_t* row, int index, int depth) {
  switch (depth) {
    case 8: return row[index];
    case 16: {
      std::uint16_t v;
      std::memcpy(&v, row + 2 * static_cast<std::size_t>(index), sizeof v);  // host byte order
      // Keeps the high byte, so 65535 becomes 255 and 4660 becomes 18.
      return v >> 8;
    }
    // The leftmost pixel is the highest bit: index 10 is in byte 1, shifted right by 5. A set bit
    // gives 255 here; Compose turns it round for grey.
    default: return ((row[index / 8] >> (7 - index % 8)) & 1) ? 255 : 0;
  }
}

// Lays one frame into the picture: all channels for grey and RGB frames, one for the others.
void Compose(const Frame& frame, Surface& picture) {
  const SANE_Parameters& p = frame.params;
  // The division drops an unfinished last line, and the smaller of the two heights keeps a later
  // frame that is longer than the first inside the picture.
  const int lines = std::min(picture.height(), static_cast<int>(frame.data.size() / p.bytes_per_line));
  const int width = std::min(picture.width(), p.pixels_per_line);
  for (int y = 0; y < lines; ++y) {
    const std::uint8_t* row = frame.data.data() + static_cast<std::size_t>(y) * p.bytes_per_line;
    StoredPixel* out = picture.row(y);
    for (int x = 0; x < width; ++x) {
      // Starts from the pixel already there, so a red, green or blue frame changes its own channel
      // and keeps what earlier frames laid down.
      ColourValue c = FromStored(out[x]);
      switch (p.format) {
        case SANE_FRAME_GRAY: {
          int v = Sample(row, x, p.depth);
          if (p.depth == 1) v = 255 - v;
          c = Rgb(v, v, v);
          break;
        }
        case SANE_FRAME_RGB:
          c = Rgb(Sample(row, 3 * x, p.depth), Sample(row, 3 * x + 1, p.depth), Sample(row, 3 * x + 2, p.depth));
          break;
        case SANE_FRAME_RED: c = Rgb(Sample(row, x, p.depth), GreenOf(c), BlueOf(c)); break;
        case SANE_FRAME_GREEN: c = Rgb(RedOf(c), Sample(row, x, p.depth), BlueOf(c)); break;
        default: c = Rgb(RedOf(c), GreenOf(c), Sample(row, x, p.depth)); break;
      }
      out[x] = ToStored(c);
    }
  }
}

// Ties the progress display to a scope, so it is ended on every way out of the scan loop. step
// returns false once the person has cancelled.
class ScanProgress {
 public:
  explicit ScanProgress(Platform& window) : window_(window) { window_.beginCancellableProgress("Scanning..."); }
  ~ScanProgress() { window_.endCancellableProgress(); }
  ScanProgress(const ScanProgress&) = delete;
  ScanProgress& operator=(const ScanProgress&) = delete;
  bool step(int percent) { return window_.cancellableProgressStep(percent); }

 private:
  Platform& window_;
};

enum class ReadResult { Done, Failed, Cancelled };

// Collects one frame until the backend reports its end. That end counts as success even with fewer
// bytes than announced, because scan works out the height from what arrived.
ReadResult ReadFrame(SANE_Handle handle, ScanProgress& progress, int frameIndex, int frameCount, Frame& frame) {
  const SANE_Parameters& p = frame.params;
  // 0 stands for a length not known beforehand; the progress then stays at the start of the frame.
  const std::size_t expected = p.lines > 0 ? static_cast<std::size_t>(p.bytes_per_line) * p.lines : 0;
  if (expected > MaxFrameBytes) return ReadResult::Failed;
  frame.data.reserve(expected);
  std::vector<std::uint8_t> chunk(ReadChunk);
  for (;;) {
    SANE_Int length = 0;
    SANE_Status status = sane_read(handle, chunk.data(), static_cast<SANE_Int>(chunk.size()), &length);
    if (status == SANE_STATUS_EOF) return ReadResult::Done;
    if (status != SANE_STATUS_GOOD) return ReadResult::Failed;
    // The reported length is held to the chunk's size before it is used as a range.
    frame.data.insert(frame.data.end(), chunk.begin(), chunk.begin() + std::clamp<SANE_Int>(length, 0, ReadChunk));
    // The check before the loop sees only the announced size; this one also stops a frame of
    // unknown length.
    if (frame.data.size() > MaxFrameBytes) return ReadResult::Failed;
    double done = expected ? std::min(1.0, static_cast<double>(frame.data.size()) / expected) : 0.0;
    // Spreads the percentage over all frames: halfway through the second of three gives (1 + 0.5)
    // * 100 / 3 = 50.
    int percent = static_cast<int>((frameIndex + done) * 100 / frameCount);
    if (!progress.step(percent)) return ReadResult::Cancelled;
  }
}

}  // namespace

SaneScanner::~SaneScanner() {
  // The search runs on another thread and uses this object and the library, so it must end before
  // sane_exit.
  if (search_.valid()) search_.wait();
  std::lock_guard<std::mutex> lock(calls_);
  if (state_ == State::Ready) sane_exit();
}

// Starts the library on the first call and remembers the outcome. The answer is 1 only if that
// worked and the configuration lists a backend too.
int SaneScanner::isAvailable() {
  if (state_ == State::Untried) {
    std::lock_guard<std::mutex> lock(calls_);
    SANE_Int version = 0;
    state_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD ? State::Ready : State::Failed;
    backendListed_ = SaneConfigListsABackend(SaneConfigFolders(std::getenv("SANE_CONFIG_DIR")));
  }
  return state_ == State::Ready && backendListed_ ? 1 : 0;
}

namespace {
template <typename Result>
bool InFlight(const std::shared_future<Result>& search) {
  // A wait of zero seconds only asks, without blocking. No search begun at all counts as not in
  // flight.
  return search.valid() && search.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}
}  // namespace

void SaneScanner::awaitSearch(Platform& window) {
  if (!InFlight(search_)) return;
  std::shared_future<std::vector<Device>> search = search_;
  window.runWhileBusy("Looking for scanners...", [search] { search.wait(); });
}

std::vector<SaneScanner::Device> SaneScanner::devices(Platform& window, bool searchAgain) {
  if (!isAvailable()) return {};
  // A scan under way holds the library: the last list stands meanwhile.
  if (scanning_ || (searched_ && !searchAgain && !InFlight(search_))) return found_;
  // The window waits, responsive, while the backends look (a network backend
  // asks every host it knows). A request made meanwhile (the note closed,
  // Select Source chosen again) waits for the search in flight.
  if (!InFlight(search_)) {
    // Runs on its own thread and takes calls_ there, which keeps it from overlapping a scan's use
    // of the library.
    search_ = std::async(std::launch::async, [this] {
                std::vector<Device> out;
                std::lock_guard<std::mutex> lock(calls_);
                const SANE_Device** list = nullptr;
                if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return out;
                for (; *list; ++list) {
                  const SANE_Device& d = **list;
                  if (!d.name) continue;
                  std::string label = std::string(d.vendor ? d.vendor : "") + " " + (d.model ? d.model : "");
                  // Names are copied into strings, since the list belongs to the library and lasts
                  // only until it is asked again.
                  out.push_back({d.name, label + " (" + d.name + ")"});
                }
                return out;
              }).share();
  }
  // The lambda holds its own copy of the shared future, so the result stays alive even if search_
  // is replaced meanwhile.
  std::shared_future<std::vector<Device>> search = search_;
  window.runWhileBusy("Looking for scanners...", [search] { search.wait(); });
  searched_ = true;
  found_ = search.get();
  return found_;
}

// Choosing the source is asking which devices there are now: it looks again.
void SaneScanner::chooseSource(Platform& window) {
  std::vector<Device> list = devices(window, true);
  if (list.empty()) {
    window.messageBox("No scanner was found", "Select Source", MessageButtons::Ok, MessageIcon::Information);
    return;
  }
  std::vector<std::string> labels;
  int current = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    labels.push_back(list[i].label);
    // Preselects the device chosen before; if it is no longer listed, the first one is
    // preselected.
    if (list[i].name == chosen_) current = static_cast<int>(i);
  }
  std::optional<int> choice = window.chooseFromList("Select Source", "Scan with:", labels, current);
  // Closing the list without a choice leaves chosen_ as it was.
  if (choice && *choice >= 0 && *choice < static_cast<int>(list.size())) chosen_ = list[*choice].name;
}

bool SaneScanner::scan(Platform& window, const std::string& device, Surface& picture) {
  // Must come before the lock: the search holds calls_ while it runs, and waiting for the mutex
  // here would freeze the window.
  awaitSearch(window);
  std::lock_guard<std::mutex> lock(calls_);
  scanning_ = true;
  // Clears scanning_ on every return. devices and scanToFile look at this flag first, so a request
  // that comes in during a scan is answered without waiting for calls_.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{scanning_};
  SANE_Handle handle = nullptr;
  if (sane_open(device.c_str(), &handle) != SANE_STATUS_GOOD || !handle) return false;
  // The mode comes first, because setting one option may change which others are active and what
  // they allow; SetNearest looks its option up afresh each time.
  ChooseColourMode(handle);
  SetNearest(handle, SANE_NAME_BIT_DEPTH, 8);
  SetNearest(handle, SANE_NAME_SCAN_RESOLUTION, PreferredDpi);

  ReadResult result = ReadResult::Failed;
  {
    ScanProgress progress(window);
    for (int frameIndex = 0;; ++frameIndex) {
      Frame frame;
      if (sane_start(handle) != SANE_STATUS_GOOD) break;
      if (sane_get_parameters(handle, &frame.params) != SANE_STATUS_GOOD || !Plausible(frame.params)) break;
      // RGB and grey arrive in one frame; otherwise red, green and blue each need their own
      // sane_start.
      const bool onePass = frame.params.format == SANE_FRAME_RGB || frame.params.format == SANE_FRAME_GRAY;
      const int frameCount = onePass ? 1 : 3;
      result = ReadFrame(handle, progress, frameIndex, frameCount, frame);
      if (result != ReadResult::Done) break;
      const int lines = static_cast<int>(frame.data.size() / frame.params.bytes_per_line);
      if (lines <= 0) {
        result = ReadResult::Failed;
        break;
      }
      // Made from the lines really received, so a scan of unknown length gets its true height.
      // Later colour frames are laid into this same picture.
      if (frameIndex == 0) picture = Surface(frame.params.pixels_per_line, lines, Black);
      Compose(frame, picture);
      // Stops after the third frame even if the device does not mark one as the last.
      if (frame.params.last_frame || frameIndex >= 2) break;
    }
  }
  // Ends the scan whether it finished, failed or the person pressed Cancel.
  sane_cancel(handle);
  sane_close(handle);
  return result == ReadResult::Done && !picture.empty();
}

// Returns 0 when the picture was written and 1 for everything else, cancelling included. Without a
// chosen source the first device found is used for this scan, and chosen_ stays empty.
int SaneScanner::scanToFile(Platform& window, const std::string& path) {
  if (!isAvailable() || scanning_) return 1;  // one scan at a time
  std::string device = chosen_;
  if (device.empty()) {
    std::vector<Device> list = devices(window, false);
    if (list.empty()) return 1;
    device = list.front().name;
  }
  Surface picture;
  if (!scan(window, device, picture)) return 1;
  if (!SaveBitmap24(picture, path).empty()) {
    std::error_code ignored;
    // Takes away whatever a failed save left at the path.
    std::filesystem::remove(path, ignored);
    return 1;
  }
  return 0;
}

}  // namespace ink
