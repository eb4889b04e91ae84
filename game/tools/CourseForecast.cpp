/*
 * Turns watched motion into tables with one entry per frame, from 0 (now) to horizon, so a plan
 * looks a future position up by index instead of predicting it again. Schedule, SetTarget and
 * SetCurrent each overwrite a whole table that the constructor sized. Obstacles add up instead, so
 * ClearObstacles has to come before a new round of AddObstacle.
 */
#include "game/tools/CourseForecast.hpp"

#include <algorithm>
#include <cmath>

namespace {

// A motion not seen to repeat is carried on as it went for this long at most, then held.
constexpr int extrapolatedFrames = 30;
constexpr int motionSampleFrames = 6;

}  // namespace

CourseForecast::CourseForecast()
    : target_(horizon + 1),
      current_(horizon + 1),
      steps_(horizon + 1),
      obstacles_(),
      obstaclePoses_(maxObstacles * (horizon + 1)) {
    obstacles_.reserve(maxObstacles);
}

std::size_t CourseForecast::Index(int frame) {
    // A negative frame reads entry 0 and one past the end reads entry 420, so the accessors stay
    // inside their tables.
    return static_cast<std::size_t>(std::clamp(frame, 0, horizon));
}

void CourseForecast::Schedule(const StepPattern& lastFrames, float frameTime, float stepTime) {
    frameTime_ = frameTime;
    stepTime_ = stepTime;
    // Frame 8 takes lastFrames[8 % 6], the third oldest.
    for (int frame = 0; frame <= horizon; ++frame) {
        steps_[static_cast<std::size_t>(frame)] =
            static_cast<std::uint8_t>(lastFrames[static_cast<std::size_t>(frame) % lastFrames.size()]);
    }
}

void CourseForecast::Fill(std::vector<Pillar>& poses, const MotionTrack& track, Engine::Vector3 scale) {
    const bool unknown = track.motion() == MotionTrack::Motion::Unknown;
    const Engine::Vector3 drift = unknown ? track.RecentMotion(motionSampleFrames) : Engine::Vector3::zero();
    for (int frame = 0; frame <= horizon; ++frame) {
        // A drift of 0.1 a frame reaches 3.0 at frame 30 and stays there up to the horizon.
        const Engine::Vector3 position =
            unknown ? track.latest() + drift * static_cast<float>(std::min(frame, extrapolatedFrames))
                    : track.Predict(frame);
        // The tracked position is taken as the pillar's centre: y 2 with a height of 3 puts the
        // top at 3.5.
        poses[static_cast<std::size_t>(frame)] = {position.x, position.y + 0.5f * scale.y, 0.5f * scale.x};
    }
}

void CourseForecast::SetTarget(const MotionTrack& track, Engine::Vector3 scale) {
    Fill(target_, track, scale);
    const MotionTrack::Motion motion = track.motion();
    targetForeseen_ = motion == MotionTrack::Motion::Still || motion == MotionTrack::Motion::Periodic;
    targetRepeats_ = motion == MotionTrack::Motion::Periodic;
}

void CourseForecast::SetCurrent(const MotionTrack& track, Engine::Vector3 scale) {
    Fill(current_, track, scale);
    currentRepeats_ = track.motion() == MotionTrack::Motion::Periodic;
}

void CourseForecast::ClearObstacles() {
    obstacles_.clear();
    obstaclesRepeat_ = false;
    obstaclesForeseen_ = true;
}

void CourseForecast::AddObstacle(const MotionTrack& track, float radius) {
    // obstaclePoses_ has places for maxObstacles only; one more would be written past its end.
    if (obstacles_.size() == maxObstacles) {
        return;
    }
    const MotionTrack::Motion motion = track.motion();
    const bool foreseen = motion == MotionTrack::Motion::Still || motion == MotionTrack::Motion::Periodic;
    obstacles_.push_back({track.lowest(), track.highest(), radius, foreseen});
    obstaclesForeseen_ = obstaclesForeseen_ && foreseen;
    // Its block of poses keeps whatever it held before, hence obstacleAt is for foreseen obstacles
    // only.
    if (!foreseen) {
        return;
    }
    obstaclesRepeat_ = obstaclesRepeat_ || motion == MotionTrack::Motion::Periodic;
    // Obstacle 2 starts at 2 * 421 = 842, the layout obstacleAt reads.
    const std::size_t first = (obstacles_.size() - 1) * (horizon + 1);
    for (int frame = 0; frame <= horizon; ++frame) {
        obstaclePoses_[first + static_cast<std::size_t>(frame)] = track.Predict(frame);
    }
}
