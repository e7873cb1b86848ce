#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/Random.h"

namespace ink {
namespace {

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
  EXPECT_EQ(RandomSequence::Uniform(0xFFFFFFFFu, 0xFFFFFFFFu), 0x1.fffffffffffffp-1);  // never 1
}

}  // namespace
}  // namespace ink
