// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Random.h"

#include <algorithm>
#include <cstring>

#include "surface/WideVectors.h"

namespace ink {

namespace {
constexpr std::uint32_t Upper = 0x80000000u, Lower = 0x7FFFFFFFu, Matrix = 0x9908B0DFu;
constexpr std::size_t N = 624, M = 397;

inline std::uint32_t Twist(std::uint32_t here, std::uint32_t next, std::uint32_t far) {
  std::uint32_t y = (here & Upper) | (next & Lower);
  return far ^ (y >> 1) ^ ((y & 1u) * Matrix);
}

// The next 624 words: the state moves on, the tempered words go to `out`.
// The baseline instruction set has four lanes; the wider ones of the machine
// at hand, picked when the program starts, make the words two to four times
// as fast, and "Diffuse" spends much of its time here.
INK_WIDE_VECTORS void NextWords(std::uint32_t* __restrict mt, std::uint32_t* __restrict out) {
  // Three runs without dependencies closer than 227 words, so each vectorises.
  for (std::size_t i = 0; i < N - M; ++i) mt[i] = Twist(mt[i], mt[i + 1], mt[i + M]);
  for (std::size_t i = N - M; i < N - 1; ++i) mt[i] = Twist(mt[i], mt[i + 1], mt[i + M - N]);
  mt[N - 1] = Twist(mt[N - 1], mt[0], mt[M - 1]);
  for (std::size_t i = 0; i < N; ++i) {
    std::uint32_t y = mt[i];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    out[i] = y;
  }
}

}  // namespace

RandomSequence::RandomSequence() {
  state_[0] = 5489u;
  for (std::size_t i = 1; i < N; ++i)
    state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
}

void RandomSequence::refill() {
  NextWords(state_.data(), block_.data());
  used_ = 0;
}

void RandomSequence::fill(double* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // Whole pairs straight from the block; a pair split across blocks goes word by word.
    if (used_ + 1 < StateSize) {
      std::size_t pairs = std::min((StateSize - used_) / 2, count - done);
      const std::uint32_t* words = block_.data() + used_;
      for (std::size_t k = 0; k < pairs; ++k) out[done + k] = Uniform(words[2 * k], words[2 * k + 1]);
      used_ += 2 * pairs;
      done += pairs;
    } else {
      out[done++] = uniform();
    }
  }
}

void RandomSequence::fillWords(std::uint32_t* out, std::size_t count) {
  while (count > 0) {
    if (used_ == StateSize) {
      if (count >= StateSize) {  // a whole block: straight into place
        NextWords(state_.data(), out);
        out += StateSize;
        count -= StateSize;
        continue;
      }
      refill();
    }
    std::size_t n = std::min(count, StateSize - used_);
    std::memcpy(out, block_.data() + used_, n * sizeof(std::uint32_t));
    used_ += n;
    out += n;
    count -= n;
  }
}

}  // namespace ink
