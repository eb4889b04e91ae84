#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/ReachabilityWatcher.hpp"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// A stand-in for the system's interfaces: the answer the test sets, and how often it was asked.
struct FakeInterfaces {
    std::atomic<NetworkReachability> answer{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::atomic<int> asked{0};

    ReachabilityWatcher::Probe Probe() {
        return [this] {
            ++asked;
            return answer.load();
        };
    }
};

// Reads the watcher until it gives the wanted answer or a generous while has passed.
bool Reaches(const ReachabilityWatcher& watcher, NetworkReachability wanted) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (watcher.current() != wanted && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
    }
    return watcher.current() == wanted;
}

TEST(ReachabilityWatcher, ReadingTheAnswerNeverAsksTheSystem) {
    FakeInterfaces interfaces;
    // An hour between looks: within the test only the first one, at creation, happens.
    const ReachabilityWatcher watcher(interfaces.Probe(), 1h);
    EXPECT_EQ(interfaces.asked.load(), 1) << "the first answer is taken at creation";
    for (int frame = 0; frame < 10'000; ++frame) {
        ASSERT_EQ(watcher.current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    EXPECT_EQ(interfaces.asked.load(), 1);
}

TEST(ReachabilityWatcher, FollowsTheInterfacesBothWays) {
    const NetworkReachability changes[] = {
        NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
        NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork};
    FakeInterfaces interfaces;
    const ReachabilityWatcher watcher(interfaces.Probe(), 1ms);
    for (const NetworkReachability change : changes) {
        interfaces.answer = change;
        EXPECT_TRUE(Reaches(watcher, change)) << static_cast<int>(change);
    }
}

TEST(ReachabilityWatcher, EndingStopsTheThreadInTheMiddleOfItsWait) {
    FakeInterfaces interfaces;
    {
        // Were the stop not to wake the wait, this scope would last an hour.
        const ReachabilityWatcher watcher(interfaces.Probe(), 1h);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(interfaces.asked.load(), 1) << "no look after the watcher ended";
}

}  // namespace
