// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sharing the rows of a picture among the cores. Each row's result must depend
// on the source alone, never on another row's result, so the picture comes out
// the same however the rows are shared.
#include <functional>

#include "filters/ProgressSink.h"

namespace ink {

// Runs work(begin, end) over consecutive bands of the rows first..last
// (inclusive, end exclusive in each call), on several threads when the picture
// is large. rowsDone(count) is called on the calling thread, in order, each
// time the first `count` rows are finished; the last call has every row.
void ForRowBands(int first, int last, int rowWidth, const std::function<void(int begin, int end)>& work,
                 const std::function<void(int count)>& rowsDone);

// For work whose bands need something prepared strictly in order (the random
// draws of "Diffuse"): prepare(begin, end, slot) runs on the calling thread,
// band after band, while work(begin, end, slot) runs the bands prepared
// before on another thread, so the two overlap. Up to `slots` bands are
// prepared ahead; a band's slot is free again once its work is done.
// rowsDone as for ForRowBands. Small pictures run on the calling thread alone.
void PrepareAndWork(int first, int last, int rowWidth, int slots,
                    const std::function<void(int begin, int end, int slot)>& prepare,
                    const std::function<void(int begin, int end, int slot)>& work,
                    const std::function<void(int count)>& rowsDone);
// The rows in each band PrepareAndWork hands out, for sizing the slots.
int PreparedBandRows(int rows, int rowWidth);

// Reports the progress values of a loop's steps in their order, as a share of
// the work gets done: for loops whose steps do not match the order in which
// the pixels are actually computed (the colour filters go by columns).
class StepProgress {
 public:
  StepProgress(Progress& sink, int steps, std::function<double(int step)> value)
      : sink_(sink), steps_(steps), value_(std::move(value)) {}
  void reachFraction(double fraction);  // 0..1 of the work done
  void finish() { reachFraction(1.0); }

 private:
  Progress& sink_;
  int steps_;
  int reported_ = 0;
  std::function<double(int)> value_;
};

}  // namespace ink
