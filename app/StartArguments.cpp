// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartArguments.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/HelpAndVersion.h"

namespace ink {

namespace {

// Sorts the command line into the program's own options, names already known to be pictures, and
// arguments Qt must see first. QApplication is to be built on qtArgc() and qtArgv() before
// pictures() is called, since pictures() takes what Qt left there and merges it with the known
// names by place on the line.
bool Exists(const char* path) {
  struct stat info {};
  // lstat() looks at the name itself, so a symbolic link whose target is gone still counts as
  // existing.
  return lstat(path, &info) == 0;
}

}  // namespace

StartArguments::StartArguments(int argc, char** argv) {
  forQt_.push_back(argv[0]);
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (optionsEnded || (!argument.empty() && argument[0] == '-' && Exists(argv[i]))) {
      files_.emplace_back(i, argument);
    } else if (IsHelpOrVersionOption(argument)) {
      helpOrVersion_.push_back(argument);
    } else {  // Qt takes its options (and their values) and leaves the rest
      forQt_.push_back(argv[i]);
      positions_.emplace_back(argv[i], i);
    }
  }
  qtArgc_ = static_cast<int>(forQt_.size());
  // The null end is left out of qtArgc_, as with argv in main().
  forQt_.push_back(nullptr);
}

std::vector<std::string> StartArguments::pictures() const {
  std::vector<std::pair<int, std::string>> all = files_;
  for (int i = 1; i < qtArgc_; ++i)
    for (const auto& [argument, place] : positions_)
      if (argument == forQt_[i]) all.emplace_back(place, argument);
  // The place comes first in each pair, so sorting restores the order of the command line.
  std::sort(all.begin(), all.end());
  std::vector<std::string> pictures;
  for (auto& [place, text] : all) pictures.push_back(std::move(text));
  return pictures;
}

std::string OnePictureAtATime(const std::vector<std::string>& pictures) {
  if (pictures.size() < 2) return {};
  std::string text = "inkpanel: only one picture is open at a time; opening " + pictures.front() + ", not";
  // Three pictures a, b and c end the text with "opening a, not b, c".
  for (std::size_t i = 1; i < pictures.size(); ++i) text += (i == 1 ? " " : ", ") + pictures[i];
  return text;
}

}  // namespace ink
