/*
 * Holds the seeded generator to fixed output, so that a seed replays the same numbers, and checks
 * its range limits. Each sequence starts from a newly built generator, because every draw advances
 * the state.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/SystemRandom.hpp"

using Engine::SystemRandom;

namespace {

TEST(SystemRandom, SeedFortyTwoGivesThePlatformsSequence) {
    SystemRandom first(42);
    EXPECT_EQ(first.Next(), 1434747710);
    // A new generator is needed since Next() used up the first draw. That draw, 1434747710, is
    // about 0.668 of the integer range, which scaled to 100 gives the 66 below.
    SystemRandom second(42);
    const int expected[] = {66, 14, 12, 52, 16};
    for (const int value : expected) {
        EXPECT_EQ(second.Next(0, 100), value);
    }
}

TEST(SystemRandom, LargeSeedsWrapAsThePlatformDoes) {
    // Seeds near the ends of the range overflow the seeding arithmetic; it must wrap, not trap.
    for (const std::int32_t seed :
         {1999999999, 1473022946, -2147483647, std::numeric_limits<std::int32_t>::min()}) {
        SystemRandom random(seed);
        for (int i = 0; i < 100; ++i) {
            const int value = random.Next(0, 10);
            EXPECT_GE(value, 0);
            EXPECT_LT(value, 10);
        }
    }
}

TEST(SystemRandom, RangesAndEdges) {
    SystemRandom random(-7);
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Next(3, 9);
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 9);
    }
    // An empty range returns its lower bound, but a reversed one throws.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_THROW(random.Next(6, 5), Engine::ArgumentOutOfRangeException);
    SystemRandom a(123);
    SystemRandom b(123);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.Next(), b.Next());
    }
}

}  // namespace
