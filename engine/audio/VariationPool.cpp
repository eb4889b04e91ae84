/*
 * Keeps the takes still to be played in order, drops each as it is reported played, and rebuilds
 * the list when it runs out.
 */
#include "engine/audio/VariationPool.hpp"

#include <algorithm>

namespace Engine {

VariationPool::VariationPool(int count, bool randomized, std::uint32_t seed)
    : count_(count), randomized_(randomized), random_(seed) {
    pool_.reserve(static_cast<std::size_t>(count));
    Refill();
}

void VariationPool::Played(int take) {
    const auto found = std::find(pool_.begin(), pool_.end(), take);
    if (found == pool_.end()) {
        return;
    }
    pool_.erase(found);
    // Set before the refill, which compares the new front with it. A take outside the pool returns
    // earlier and leaves it unchanged.
    lastPlayed_ = take;
    if (pool_.empty()) {
        Refill();
    }
}

void VariationPool::Refill() {
    pool_.clear();
    for (int take = 0; take < count_; ++take) {
        pool_.push_back(take);
    }
    if (randomized_) {
        for (int i = 0; i + 1 < count_; ++i) {
            std::uniform_int_distribution<int> pick(i, count_ - 1);
            std::swap(pool_[static_cast<std::size_t>(i)], pool_[static_cast<std::size_t>(pick(random_))]);
        }
        if (count_ >= 3 && pool_.front() == lastPlayed_) {
            // With takes 0 to 2 and 2 last played, a shuffled 2, 0, 1 becomes 0, 2, 1.
            std::uniform_int_distribution<int> place(1, count_ - 2);
            const int moved = pool_.front();
            pool_.erase(pool_.begin());
            pool_.insert(pool_.begin() + place(random_), moved);
        }
    }
}

}  // namespace Engine
