// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a long pixel loop reports how far it has come. The pixel functions
// know only this interface, so they run the same under the menus (the bar in
// status panel 1), in the batch tool (a bar on the terminal) and in benchmarks.
namespace ink {

class Progress {
 public:
  virtual ~Progress() = default;
  // The part of the work done, in percent; called after every column, row or block.
  virtual void report(double percent) = 0;
};

class NoProgress final : public Progress {
 public:
  void report(double) override {}
};

}  // namespace ink
