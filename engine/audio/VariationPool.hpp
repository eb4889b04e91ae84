#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace Engine {

// Which take of a sound group plays next. The pool holds the takes not played since the last
// refill; a play takes the first free one, and only a play that happened removes it. Ours because
// the no-repeat refill rule below is the sound-group player's own.
//
// Refill puts every take back, shuffles a random pool (Fisher–Yates), and, for a random pool of
// three takes or more, moves the take played last away from the front to a random place 1..n-2,
// so a refill never repeats the take just heard. An empty pool refills itself.
class VariationPool {
public:
    VariationPool(int count, bool randomized, std::uint32_t seed);

    // The first take in the pool that is not busy (tried in pool order); when every take left is
    // busy, the pool is refilled once and tried again. -1 when every take is busy.
    template <class Busy>
    int Choose(const Busy& busy) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (const int take : pool_) {
                if (!busy(take)) {
                    return take;
                }
            }
            Refill();
        }
        return -1;
    }

    // The chosen take played: it leaves the pool (which refills when that empties it).
    void Played(int take);
    void Refill();

    const std::vector<int>& pool() const { return pool_; }
    int lastPlayed() const { return lastPlayed_; }

private:
    int count_;
    bool randomized_;
    std::mt19937 random_;
    std::vector<int> pool_;
    int lastPlayed_ = -1;
};

}  // namespace Engine
