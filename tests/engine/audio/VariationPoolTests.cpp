/*
 * Checks the pool that decides which take plays next. Choose looks for a take that the given
 * function does not call busy, and Played then removes it, so a take that was chosen but not
 * played stays on offer. When no free take is left the pool fills up again by itself, shuffled or
 * from the top as the constructor's flag says.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/VariationPool.hpp"

using namespace Engine;

namespace {

const auto nothingBusy = [](int) { return false; };

// Plays the pool `cycles` times round: the takes of each cycle, in order.
std::vector<std::vector<int>> Cycles(VariationPool& pool, int count, int cycles) {
    std::vector<std::vector<int>> played(static_cast<std::size_t>(cycles));
    for (auto& cycle : played) {
        // Count plays use up count takes, so each round of this loop is one full cycle and the
        // refill falls between two rounds.
        for (int i = 0; i < count; ++i) {
            const int take = pool.Choose(nothingBusy);
            pool.Played(take);
            cycle.push_back(take);
        }
    }
    return played;
}

TEST(VariationPool, NoTakeRepeatsUntilThePoolIsUsedUpNorAcrossARefill) {
    for (const int count : {1, 2, 3, 4, 7}) {
        for (const std::uint32_t seed : {1U, 2U, 3U, 99U}) {
            VariationPool pool(count, true, seed);
            const auto cycles = Cycles(pool, count, 40);
            for (std::size_t c = 0; c < cycles.size(); ++c) {
                const std::set<int> distinct(cycles[c].begin(), cycles[c].end());
                EXPECT_EQ(distinct.size(), static_cast<std::size_t>(count)) << count << " takes, cycle " << c;
                // The join between two cycles is checked from three takes up; a single take has no
                // choice but to follow itself.
                if (count >= 3 && c > 0) {
                    EXPECT_NE(cycles[c].front(), cycles[c - 1].back()) << count << " takes, cycle " << c;
                }
            }
        }
    }
}

TEST(VariationPool, TheShuffleVariesFromCycleToCycle) {
    VariationPool pool(5, true, 7);
    const auto cycles = Cycles(pool, 5, 12);
    // The set drops equal orders, so twelve cycles must give at least four different ones of the
    // 120 that five takes allow.
    const std::set<std::vector<int>> orders(cycles.begin(), cycles.end());
    EXPECT_GT(orders.size(), 3U);
}

TEST(VariationPool, ATopToBottomPoolPlaysInOrderEveryTime) {
    VariationPool pool(4, false, 7);
    for (const auto& cycle : Cycles(pool, 4, 3)) {
        EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(VariationPool, ABusyTakeIsPassedOverAndOnlyAPlayRemovesATake) {
    VariationPool pool(3, false, 1);
    EXPECT_EQ(pool.Choose([](int take) { return take == 0; }), 1);
    EXPECT_EQ(pool.pool(), (std::vector<int>{0, 1, 2})) << "choosing alone leaves the pool as it was";
    pool.Played(1);
    pool.Played(2);
    EXPECT_EQ(pool.pool(), (std::vector<int>{0}));
    // Take 0, the only one left, is busy: the pool refills once and finds take 1.
    EXPECT_EQ(pool.Choose([](int take) { return take == 0; }), 1);
    // With all takes busy even a full pool has nothing to offer, so the search ends with -1
    // instead of refilling for ever.
    EXPECT_EQ(pool.Choose([](int) { return true; }), -1);
}

TEST(VariationPool, ARefillCalledEarlyStartsTheCycleAgain) {
    VariationPool pool(4, false, 1);
    pool.Played(pool.Choose(nothingBusy));
    pool.Played(pool.Choose(nothingBusy));
    // Takes 2 and 3 are still in the pool here. The refill must replace them, not add to them, or
    // they would be in it twice.
    pool.Refill();
    EXPECT_EQ(pool.pool(), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
