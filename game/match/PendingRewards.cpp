/*
 * Keeps one list of non-owned holder pointers per Runtime, without duplicates, and has them pay in
 * one pass.
 */
#include "game/match/PendingRewards.hpp"

#include <algorithm>

PendingRewards& PendingRewards::Current() {
    return Engine::Runtime::Current().GetSubsystem<PendingRewards>();
}

void PendingRewards::Add(Holder& holder) {
    std::vector<Holder*>& holders = Current().holders_;
    if (std::find(holders.begin(), holders.end(), &holder) == holders.end()) {
        holders.push_back(&holder);
    }
}

void PendingRewards::Remove(Holder& holder) {
    std::vector<Holder*>& holders = Current().holders_;
    holders.erase(std::remove(holders.begin(), holders.end(), &holder), holders.end());
}

bool PendingRewards::SettleAll() {
    bool settled = false;
    // A holder removes itself as it settles: work on a copy.
    const std::vector<Holder*> holders = Current().holders_;
    for (Holder* holder : holders) {
        // The call stands left of the || on purpose: the other way round, the holders after the
        // first that paid would be skipped.
        settled = holder->SettlePendingRewards() || settled;
    }
    return settled;
}
