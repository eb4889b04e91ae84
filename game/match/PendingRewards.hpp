#pragma once

#include <vector>

#include "engine/core/Runtime.hpp"

// Rewards already earned but still to reach the saved progress: the Story level end pays its coin
// bonuses only as its animation plays. Before the progress is saved (the application pausing,
// losing the focus or quitting) every holder settles what it holds, so a player who leaves during
// the animation keeps the coins. One list per Runtime; holders add themselves while they hold
// something and remove themselves before they go away.
class PendingRewards : public Engine::Subsystem {
public:
    class Holder {
    public:
        // Pays what is held now, once; true when something was held.
        virtual bool SettlePendingRewards() = 0;

    protected:
        ~Holder() = default;
    };

    explicit PendingRewards(Engine::Runtime& /*runtime*/) {}

    static void Add(Holder& holder);
    static void Remove(Holder& holder);
    // Settles every holder; true when any held something.
    static bool SettleAll();

private:
    static PendingRewards& Current();

    std::vector<Holder*> holders_;
};
