#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/platform/NetworkReachability.hpp"

namespace Engine {

// Keeps the device's reachability fresh off the frame path. Asking the system walks every
// network interface (a netlink dump, tens of microseconds), so a thread of the watcher's own asks
// once per interval and the frame only reads the last answer. The first answer is taken when the
// watcher is made; the thread is stopped and joined when the watcher ends, at once, even in the
// middle of its wait.
class ReachabilityWatcher {
public:
    using Probe = std::function<NetworkReachability()>;

    ReachabilityWatcher(Probe probe, std::chrono::milliseconds interval);
    ReachabilityWatcher(const ReachabilityWatcher&) = delete;
    ReachabilityWatcher& operator=(const ReachabilityWatcher&) = delete;

    NetworkReachability current() const { return answer_.load(std::memory_order_relaxed); }

private:
    void Watch(const std::stop_token& stop);

    Probe probe_;
    std::chrono::milliseconds interval_;
    std::atomic<NetworkReachability> answer_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    // Last, so it starts once the rest is made and is stopped and joined before the rest ends.
    std::jthread thread_;
};

}  // namespace Engine
