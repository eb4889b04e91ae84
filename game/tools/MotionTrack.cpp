/*
 * Keeps an object's latest places in a ring buffer and decides after each new one whether it
 * rests, repeats or does neither. Observe stores the place and then calls Classify, whose verdict
 * and period Predict relies on. Periods are counted in observations, so a skipped or doubled frame
 * would shift them.
 */
#include "game/tools/MotionTrack.hpp"

#include <algorithm>
#include <cmath>

namespace {

bool Near(Engine::Vector3 a, Engine::Vector3 b) {
    return std::fabs(a.x - b.x) < MotionTrack::tolerance && std::fabs(a.y - b.y) < MotionTrack::tolerance &&
           std::fabs(a.z - b.z) < MotionTrack::tolerance;
}

}  // namespace

MotionTrack::MotionTrack() : history_(capacity) {}

// The old places and box corners stay in memory: with count_ at 0, Back gives a default vector and
// the next Observe starts the box anew.
void MotionTrack::Reset() {
    newest_ = -1;
    count_ = 0;
    motion_ = Motion::Unseen;
    period_ = 0;
}

void MotionTrack::Observe(Engine::Vector3 position) {
    newest_ = (newest_ + 1) % capacity;
    history_[static_cast<std::size_t>(newest_)] = position;
    if (count_ == 0) {
        lowest_ = highest_ = position;
    } else {
        lowest_ = {std::min(lowest_.x, position.x), std::min(lowest_.y, position.y),
                   std::min(lowest_.z, position.z)};
        highest_ = {std::max(highest_.x, position.x), std::max(highest_.y, position.y),
                    std::max(highest_.z, position.z)};
    }
    count_ = std::min(count_ + 1, capacity);
    Classify();
}

Engine::Vector3 MotionTrack::Back(int framesAgo) const {
    if (count_ == 0) {
        return {};
    }
    // % keeps the sign, hence the second one: newest_ 2 and 5 frames ago give -3, then 597.
    // framesAgo has to stay below count_ to land on a frame that was seen.
    const int index = ((newest_ - framesAgo) % capacity + capacity) % capacity;
    return history_[static_cast<std::size_t>(index)];
}

Engine::Vector3 MotionTrack::RecentMotion(int frames) const {
    // Four places seen hold three steps, so asking for 10 frames averages over 3.
    const int span = std::min(frames, count_ - 1);
    return span > 0 ? (Back(0) - Back(span)) / static_cast<float>(span) : Engine::Vector3::zero();
}

bool MotionTrack::StillFor(int frames) const {
    const Engine::Vector3 now = Back(0);
    for (int i = 1; i < frames; ++i) {
        if (!Near(Back(i), now)) {
            return false;
        }
    }
    return true;
}

bool MotionTrack::RepeatsAfter(int period) const {
    for (int i = 0; i < window; ++i) {
        if (!Near(Back(i), Back(i + period))) {
            return false;
        }
    }
    return true;
}

void MotionTrack::Classify() {
    if (count_ < window) {
        motion_ = Motion::Unseen;
        period_ = 0;
        return;
    }
    if (StillFor(window)) {
        motion_ = Motion::Still;
        period_ = 0;
        return;
    }
    // A known period is checked on the newest frame only; a broken one is looked for again.
    if (motion_ == Motion::Periodic && Near(Back(0), Back(period_))) {
        return;
    }
    motion_ = Motion::Unknown;
    period_ = 0;
    // Shortest first, so a motion repeating every 40 frames is found as 40 and not as 80. The
    // bound keeps the oldest place compared, candidate + window - 1 frames ago, among those seen.
    for (int candidate = shortestPeriod; candidate + window <= count_; ++candidate) {
        if (RepeatsAfter(candidate)) {
            motion_ = Motion::Periodic;
            period_ = candidate;
            return;
        }
    }
}

Engine::Vector3 MotionTrack::Predict(int frames) const {
    if (frames <= 0 || motion_ != Motion::Periodic) {
        return Back(0);
    }
    // Rounded up to whole periods: with a period of 40 and 50 frames asked, 2 periods make 80, and
    // the place 30 frames ago is the answer.
    const int periods = (frames + period_ - 1) / period_;
    return Back(periods * period_ - frames);
}
