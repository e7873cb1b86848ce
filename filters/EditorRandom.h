// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one random sequence as the source of the diffuse filters.
#include "core/Editor.h"
#include "filters/NeighbourhoodFilters.h"

namespace ink {

class EditorRandom final : public RandomSource {
 public:
  explicit EditorRandom(Editor& editor) : editor_(editor) {}
  void fillWords(std::uint32_t* out, std::size_t count) override { editor_.FillRandomWords(out, count); }

 private:
  Editor& editor_;
};

}  // namespace ink
