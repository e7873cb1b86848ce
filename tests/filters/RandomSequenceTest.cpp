// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/Random.h"

namespace ink {
namespace {

// Holds RandomSequence to a default-seeded std::mt19937, word for word and value for value. The
// generators run on from round to round, so one extra or lost word would upset what follows.
TEST(RandomSequence, IsTheStandardEnginesSequenceOneByOneAndInBulk) {
  std::mt19937 standard;
  RandomSequence single, bulk;
  std::vector<double> block(1001);  // odd sizes split pairs across the engine's blocks
  for (int round = 0; round < 700; ++round) {
    bulk.fill(block.data(), block.size());
    for (double value : block) {
      double expected = std::generate_canonical<double, 53>(standard);
      ASSERT_EQ(single.uniform(), expected) << round;
      ASSERT_EQ(value, expected) << round;
      ASSERT_GE(value, 0.0);
      ASSERT_LT(value, 1.0);
    }
  }
  // The exact quotient (2^64 - 1) / 2^64 would round to 1 as a double, hence the largest double
  // below 1.
  EXPECT_EQ(RandomSequence::Uniform(0xFFFFFFFFu, 0xFFFFFFFFu), 0x1.fffffffffffffp-1);  // never 1
}

TEST(RandomSequence, WordsAreTheStandardEnginesWordsInAnyPortions) {
  std::mt19937 standard;
  RandomSequence sequence;
  // One value uses two 32-bit words, so the standard engine skips two.
  sequence.uniform();  // starts part-way into a block
  standard();
  standard();
  std::vector<std::uint32_t> words;
  for (std::size_t size : {1, 623, 624, 625, 1248, 3, 5000, 2}) {
    words.assign(size, 0);
    sequence.fillWords(words.data(), size);
    for (std::uint32_t word : words) ASSERT_EQ(word, standard()) << size;
  }
  // Values and words draw on one position in the sequence.
  EXPECT_EQ(sequence.uniform(), (std::generate_canonical<double, 53>(standard)));
}

}  // namespace
}  // namespace ink
