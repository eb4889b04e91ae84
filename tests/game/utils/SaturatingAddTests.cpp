/*
 * Runs AddSaturating over a table of sums and checks that the counter stops at either int limit
 * instead of overflowing.
 */
#include <limits>

#include <gtest/gtest.h>

#include "game/utils/SaturatingAdd.hpp"

namespace {

constexpr int most = std::numeric_limits<int>::max();
constexpr int least = std::numeric_limits<int>::min();

TEST(SaturatingAdd, StopsAtEitherLimitAndAddsPlainlyBetween) {
    const struct {
        int counter, amount, sum;
    } cases[] = {
        {0, 1, 1},
        {-40, 5, -35},
        {7, -7, 0},
        {most - 1, 1, most},
        {most, 1, most},
        {most, 5, most},
        {most - 2, most, most},
        {most, -1, most - 1},
        {least, -1, least},
        {least + 1, -5, least},
        {least, most, -1},
    };
    for (const auto& c : cases) {
        int counter = c.counter;
        // The sum is written back into the first argument, so each row works on a copy and
        // c.counter keeps its starting value for the failure message.
        AddSaturating(counter, c.amount);
        EXPECT_EQ(counter, c.sum) << c.counter << " + " << c.amount;
    }
}

}  // namespace
