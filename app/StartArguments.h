// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: the program's own options (--help,
// --version), the options for Qt (-style, -platform, ...) and the pictures
// to open. Qt takes its options from what it is given and
// leaves the rest, which are pictures; but an argument that starts with "-"
// and names an existing file is a picture, never given to Qt, and after
// "--" every argument is. File names are kept as the bytes given, whatever
// their encoding.
#include <string>
#include <utility>
#include <vector>

namespace ink {

class StartArguments {
 public:
  StartArguments(int argc, char** argv);
  StartArguments(const StartArguments&) = delete;
  StartArguments& operator=(const StartArguments&) = delete;

  // What QApplication is given, and takes its own options out of.
  int& qtArgc() { return qtArgc_; }
  char** qtArgv() { return forQt_.data(); }
  // Once Qt has taken its options: the pictures, in the order given, with
  // whatever Qt left (an option it does not know is tried as a file name).
  std::vector<std::string> pictures() const;
  // The program's own options given (before "--", and not the name of an
  // existing file), which Qt never sees: see app/HelpAndVersion.h.
  const std::vector<std::string>& helpOrVersion() const { return helpOrVersion_; }

 private:
  std::vector<char*> forQt_;  // the program's name, then the options; null-ended
  int qtArgc_ = 0;
  std::vector<std::pair<char*, int>> positions_;  // each option for Qt and its place on the line
  std::vector<std::pair<int, std::string>> files_;
  std::vector<std::string> helpOrVersion_;
};

// What the program says on standard error when given several pictures: it
// opens the first. Empty for one picture or none.
std::string OnePictureAtATime(const std::vector<std::string>& pictures);

}  // namespace ink
