// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchTool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>

#include "core/Editor.h"
#include "core/Version.h"
#include "document/PictureEncoders.h"
#include "document/FileReplacement.h"
#include "document/PictureFile.h"
#include "effects/Rotate.h"
#include "cli/RotatedSave.h"
#include "cli/BandedBatch.h"
#include "cli/HeadlessPlatform.h"
#include "effects/Operations.h"
#include "filters/ProgressSink.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

constexpr const char* Program = "inkpanel-filter";
constexpr const char* Usage =
    "usage: inkpanel-filter [--left-colour #RRGGBB] [--right-colour #RRGGBB] [--] INPUT OUTPUT OPERATION...";

struct Step {
  const Operation* operation;
  std::string text;   // as given
  std::string value;  // after "="
};

struct Request {
  ColourValue left = Black, right = White;
  std::string input, output;
  std::vector<Step> steps;
};

void PrintHelp(std::ostream& out) {
  out << Usage << "\n\n"
      << "Reads the picture INPUT (BMP, JPEG, PNG and the other formats the program opens),\n"
      << "applies each OPERATION in order as the menu command of that name does, and\n"
      << "writes the result to OUTPUT: a JPEG file when its name ends in .jpg or .jpeg,\n"
      << "a PNG file for .png, and a 24-bit BMP file for any other name.\n\n"
      << "Options:\n"
      << "  --left-colour #RRGGBB   left button colour (default #000000); also\n"
      << "                          written --left-colour=#RRGGBB\n"
      << "  --right-colour #RRGGBB  right button colour (default #FFFFFF); also\n"
      << "                          written --right-colour=#RRGGBB\n"
      << "  --help                  show this help (as the first argument only)\n"
      << "  --version               show the version (as the first argument only)\n"
      << "  --                      the options end: INPUT may then start with \"--\"\n\n"
      << "Operations:\n";
  for (const Operation& op : Operations()) {
    if (op.batchName.empty()) continue;
    std::string name(op.batchName);
    if (op.value) name.append("=").append(op.value->name);
    out << "  " << std::left << std::setw(28) << name << op.caption;
    if (op.value) out << " (" << op.value->name << ": " << op.value->rule << ")";
    out << "\n";
  }
  out << "\nA value the menu command would refuse leaves the picture as it is, and the\n"
      << "tool says so; a value with more than a number (brightness=50abc) is an error.\n"
      << "Exit status: 0 when OUTPUT was written, 2 on an error (nothing is written then).\n";
}

std::optional<ColourValue> ParseColour(std::string text) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6) return std::nullopt;
  ColourValue rgb = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    rgb = rgb * 16 + digit;
  }
  return Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);  // #RRGGBB to red-lowest
}

// The reason OUTPUT cannot be written, or "" when it looks writable. A
// symbolic link is written through: the file it leads to is what counts.
std::string OutputProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::string loop;
  const std::string destination = SaveDestination(path, loop);
  if (!loop.empty()) return loop;
  std::error_code error;
  const fs::path target = fs::absolute(destination, error);
  if (error) return error.message();
  if (fs::is_directory(target, error)) return "it is a folder";
  const fs::path folder = target.parent_path();
  if (!fs::is_directory(folder, error)) return "no such folder";
  if (access(folder.c_str(), W_OK) != 0) return "the folder is not writable";
  if (fs::exists(target, error) && access(target.c_str(), W_OK) != 0) return "permission denied";
  return {};
}

// A bar on standard error for operations that run over a second.
class TerminalProgress final : public Progress {
 public:
  explicit TerminalProgress(std::ostream& err) : err_(err) {}
  void begin(const std::string& name) {
    name_ = name;
    start_ = Clock::now();
    lastDrawn_ = start_;
    shown_ = false;
    lastWhole_ = -1;
  }
  void end() {
    if (shown_) err_ << '\r' << std::string(name_.size() + 48, ' ') << '\r' << std::flush;
    shown_ = false;
  }
  void report(double percent) override {
    // Loops report every column or row: the clock is read only when the
    // whole percentage moves.
    const int whole = static_cast<int>(std::clamp(percent, 0.0, 100.0));
    if (whole == lastWhole_) return;
    lastWhole_ = whole;
    auto now = Clock::now();
    if (now - start_ < std::chrono::seconds(1)) return;
    if (shown_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
    lastDrawn_ = now;
    shown_ = true;
    int done = whole * 30 / 100;
    err_ << '\r' << name_ << " [" << std::string(done, '#') << std::string(30 - done, '.') << "] " << std::setw(3)
         << whole << '%' << std::flush;
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  std::string name_;
  Clock::time_point start_, lastDrawn_;
  bool shown_ = false;
  int lastWhole_ = -1;
};

// The part of a value (between commas) that has more after its number,
// which the menu command would silently drop: "50abc", "3x", "0x10". "" when
// there is none.
std::string TrailingText(const std::string& value) {
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(',', start);
    std::string part = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (HasTextAfterLeadingNumber(part)) return part;
    if (comma == std::string::npos) return {};
    start = comma + 1;
  }
}

// Checks the arguments; the error text, or "" when they can be run.
std::string ParseRequest(const std::vector<std::string>& args, Request& request) {
  std::size_t i = 0;
  for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
    const std::string& option = args[i];
    if (option == "--") {  // the options end here: INPUT may start with "--"
      ++i;
      break;
    }
    // The value follows as the next argument or after "=": --left-colour=#FF0000.
    const std::size_t equals = option.find('=');
    const std::string name = option.substr(0, equals);
    if (name != "--left-colour" && name != "--right-colour") return "unknown option " + name;
    if (equals == std::string::npos && i + 1 >= args.size()) return name + " needs a colour #RRGGBB";
    const std::string value = equals == std::string::npos ? args[++i] : option.substr(equals + 1);
    auto colour = ParseColour(value);
    if (!colour) return name + ": \"" + value + "\" is not a colour #RRGGBB";
    (name == "--left-colour" ? request.left : request.right) = *colour;
  }
  if (args.size() - i < 2) return "INPUT and OUTPUT are missing";
  request.input = args[i++];
  request.output = args[i++];
  if (i == args.size()) return "no OPERATION given";
  for (; i < args.size(); ++i) {
    const std::string& text = args[i];
    std::size_t equals = text.find('=');
    std::string name = text.substr(0, equals);
    const Operation* op = FindBatchOperation(name);
    if (!op) return "unknown operation \"" + text + "\"";
    if (op->value && equals == std::string::npos)
      return name + " needs a value: " + name + "=" + std::string(op->value->name);
    if (!op->value && equals != std::string::npos) return name + " takes no value";
    if (op->value)
      if (std::string part = TrailingText(text.substr(equals + 1)); !part.empty())
        return text + ": \"" + part + "\" has more than a number (" + std::string(op->value->name) + ": " +
               std::string(op->value->rule) + ")";
    request.steps.push_back({op, text, equals == std::string::npos ? "" : text.substr(equals + 1)});
  }
  return {};
}

}  // namespace

int RunBatchTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal) {
  // Help and version only as the first argument: later, "--help" may be a file's name.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    PrintHelp(out);
    return BatchOk;
  }
  if (!args.empty() && args[0] == "--version") {
    out << VersionLine() << "\n";
    return BatchOk;
  }
  Request request;
  if (std::string problem = ParseRequest(args, request); !problem.empty()) {
    err << Program << ": " << problem << " (" << Program << " --help shows how to use it)\n";
    return BatchError;
  }
  if (std::string problem = OutputProblem(request.output); !problem.empty()) {
    err << Program << ": cannot write " << request.output << ": " << problem << "\n";
    return BatchError;
  }
  // A refused value leaves the picture as it is, and the tool says so.
  std::vector<const Step*> accepted;
  for (const Step& step : request.steps) {
    if (step.operation->value && !step.operation->value->accepts(step.value)) {
      err << Program << ": " << step.text << " rejected (" << step.operation->value->name << ": "
          << step.operation->value->rule << "); the picture is left as it was\n";
    } else {
      accepted.push_back(&step);
    }
  }
  TerminalProgress bar(err);
  NoProgress quiet;
  Progress& shown = terminal ? static_cast<Progress&>(bar) : quiet;

  // Operations that read only nearby rows, from a plain BMP or JPEG file to
  // a file (a device is written in order): a band at a time.
  std::vector<std::pair<std::string_view, std::string>> named;
  for (const Step* step : accepted) named.emplace_back(step->operation->batchName, step->value);
  struct stat target {};
  const bool device = stat(request.output.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
  PictureReader reader(request.input);  // opened once, whichever way it is read
  auto plan = device ? std::nullopt : PlanBands(named, request.left, request.right);
  if (plan && BandsCanWrite(*plan, request.output)) {
    if (auto file = reader.bandRows()) {
      std::string all;
      for (const Step* step : accepted) all += (all.empty() ? "" : " ") + step->text;
      bar.begin(all);
      std::string problem = RunBands(*file, *plan, request.output, shown);
      bar.end();
      if (!problem.empty()) {
        err << Program << ": " << problem << "\n";
        return BatchError;
      }
      return BatchOk;
    }
  }

  LoadedPicture loaded = reader.load();
  if (!loaded.ok()) {
    err << Program << ": cannot read " << request.input << ": " << loaded.error << "\n";
    return BatchError;
  }

  HeadlessPlatform platform(&err);
  Editor editor(platform);
  editor.document.keepHistory = false;  // nothing is undone here
  // The canvas at exactly the picture's size, with the drawing state of a fresh start.
  // As the kept image only: an assigned picture would keep a second copy alive.
  editor.canvas.setImage(loaded.picture);
  loaded.picture = Surface();
  editor.canvas.DrawWidth = 1;
  editor.canvas.DrawStyle = DrawSolid;
  editor.canvas.FillStyle = FillTransparent;
  editor.colours.left = request.left;
  editor.colours.right = request.right;
  if (terminal) editor.filters.observer = &bar;

  // A last Rotate is written to the file as it is computed: no second
  // canvas (into a JPEG or PNG file, half of one for the rows below the
  // centre, which come with the rows above it).
  const Step* turnLast =
      !device && !accepted.empty() && accepted.back()->operation->batchName == "rotate" ? accepted.back() : nullptr;
  if (turnLast) accepted.pop_back();

  for (std::size_t first = 0; first < accepted.size();) {
    // The longest run of operations from here that works in bands reworks
    // the picture in its own pixels, a band at a time: no second picture.
    std::optional<BandPlan> inPlace;
    std::size_t end = first;
    for (std::size_t last = first; last < accepted.size(); ++last) {
      auto longer = PlanBands(
          {named.begin() + static_cast<std::ptrdiff_t>(first), named.begin() + static_cast<std::ptrdiff_t>(last) + 1},
          request.left, request.right);
      if (!longer) break;
      inPlace = std::move(longer);
      end = last + 1;
    }
    if (inPlace) {
      std::string all;
      for (std::size_t i = first; i < end; ++i) all += (all.empty() ? "" : " ") + accepted[i]->text;
      bar.begin(all);
      RunBandsInPlace(editor.canvas.image(), *inPlace, shown);
      bar.end();
      first = end;
      continue;
    }
    const Step* step = accepted[first++];
    bar.begin(step->text);
    if (step->operation->batchRun) {
      step->operation->batchRun(editor, step->value);
    } else {
      if (step->operation->value) platform.answers.push_back(step->value);
      editor.run(step->operation->command);
    }
    bar.end();
    platform.answers.clear();
    // Nothing is undone here: let go of the history's copies of the picture,
    // and of an assigned picture that shares the image's pixels, which the
    // next write would copy.
    for (Surface& slot : editor.document.undoSnapshots) slot = Surface();
    editor.document.redoSnapshot = Surface();
    editor.filters.filterSource = Surface();
    editor.canvas.clearPicture();
  }

  std::string problem;
  if (turnLast) {
    bar.begin(turnLast->text);
    problem = SaveRotated(editor.canvas.image(), RotateAngle, request.output, shown);
    bar.end();
  } else {
    problem = SavePicture(editor.canvas.image(), request.output, SaveSync::Cached);
  }
  if (!problem.empty()) {
    err << Program << ": cannot write " << request.output << ": " << problem << "\n";
    return BatchError;
  }
  return BatchOk;
}

}  // namespace ink
