/*
 * Probes once in the constructor, on the caller's thread, then after each interval on its own
 * thread, publishing every result through one atomic that current() reads without locking.
 */
#include "engine/platform/ReachabilityWatcher.hpp"

#include <utility>

namespace Engine {

ReachabilityWatcher::ReachabilityWatcher(Probe probe, std::chrono::milliseconds interval)
    : probe_(std::move(probe)),
      interval_(interval),
      answer_(probe_()),
      thread_([this](const std::stop_token& stop) { Watch(stop); }) {}

void ReachabilityWatcher::Watch(const std::stop_token& stop) {
    // The mutex guards no data; the condition variable needs a lock to wait with.
    std::unique_lock lock(mutex_);
    for (;;) {
        // Woken early only by the stop request.
        wake_.wait_for(lock, stop, interval_, [] { return false; });
        if (stop.stop_requested()) {
            return;
        }
        // Relaxed order is enough, since no other data is published along with the answer.
        answer_.store(probe_(), std::memory_order_relaxed);
    }
}

}  // namespace Engine
