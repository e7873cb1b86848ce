#pragma once
// How the effects report how far they are: the percentage done, once per
// column, row or ring. The menu commands forward it to the progress bar; the
// batch tool and the tests pass their own.
#include <functional>

namespace ink {

using PercentSink = std::function<void(double percent)>;

inline const PercentSink& IgnorePercent() {
  static const PercentSink none = [](double) {};
  return none;
}

}  // namespace ink
