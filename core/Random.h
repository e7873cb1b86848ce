// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one pseudo-random sequence: the 32-bit Mersenne Twister
// (MT19937, default seed 5489), and uniform values in [0, 1) made of two of
// its words exactly as std::generate_canonical<double, 53> makes them, so the
// sequence is that of the standard engine. Words come a block of 624 at a
// time, which the compiler vectorises; the standard engine's per-call
// arithmetic (a logarithm in long double each time) made it the bottleneck of
// "Diffuse".
#include <array>
#include <cstddef>
#include <cstdint>

namespace ink {

class RandomSequence {
 public:
  RandomSequence();

  std::uint32_t next() {
    if (used_ == StateSize) refill();
    return block_[used_++];
  }
  // The next value in [0, 1).
  double uniform() {
    std::uint32_t low = next();
    std::uint32_t high = next();
    return Uniform(low, high);
  }
  // The next `count` values in [0, 1), the same as `count` calls of uniform().
  void fill(double* out, std::size_t count);
  // The next `count` words of the engine, as uniform() and fill() would use
  // them: each value is made of two words, the lower first (see Uniform).
  void fillWords(std::uint32_t* out, std::size_t count);

  // A uniform value from two words in the order drawn: (low + high 2^32) / 2^64
  // with the sum rounded to double, just below 1 where it would round up to 1.
  static double Uniform(std::uint32_t low, std::uint32_t high) {
    double r = (static_cast<double>(low) + static_cast<double>(high) * 4294967296.0) * 0x1p-64;
    return r >= 1.0 ? 0x1.fffffffffffffp-1 : r;
  }

 private:
  static constexpr std::size_t StateSize = 624;
  void refill();  // the next 624 words into block_

  std::array<std::uint32_t, StateSize> state_;
  std::array<std::uint32_t, StateSize> block_;  // tempered words
  std::size_t used_ = StateSize;
};

}  // namespace ink
