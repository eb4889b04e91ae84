#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.hpp"
#include "game/tools/MotionTrack.hpp"

// The course as the bot expects it over the coming frames: where the pillar the bird stands on
// and the pillar it jumps to will be after each frame, the room each obstacle sweeps in each
// frame, and how many physics steps each frame will run. Built from what was watched (MotionTrack), once
// a frame, and read by every plan the bot weighs in that frame.
class CourseForecast {
public:
    // Frames ahead: the longest wait for a moving pillar's moment and a flight after it.
    static constexpr int horizon = 420;
    // Room for every obstacle part the bot watches, so adding them allocates nothing.
    static constexpr std::size_t maxObstacles = 64;

    struct Pillar {
        float centreX = 0.0f;
        float top = 0.0f;
        float halfWidth = 0.0f;
    };
    // A capsule around everywhere the obstacle was seen. One whose motion was seen to repeat
    // (or that keeps still) is followed frame by frame instead: it sweeps only the stretch
    // between where it is at the start and at the end of a frame.
    struct Obstacle {
        Engine::Vector3 from;
        Engine::Vector3 to;
        float radius = 0.0f;
        bool foreseen = false;
    };

    CourseForecast();

    // Physics steps in each of a few successive frames.
    using StepPattern = std::array<int, 6>;

    // The coming frames run the steps of the last ones again, in the same order (oldest first):
    // 50 steps a second in 60 frames of exactly 1/60 s repeat every six frames.
    void Schedule(const StepPattern& lastFrames, float frameTime, float stepTime);
    // scale: the pillar's scale (its width and height).
    void SetTarget(const MotionTrack& track, Engine::Vector3 scale);
    void SetCurrent(const MotionTrack& track, Engine::Vector3 scale);
    void ClearObstacles();
    void AddObstacle(const MotionTrack& track, float radius);

    // After that many frames (0: now; beyond the horizon, the last one).
    const Pillar& target(int frame) const { return target_[Index(frame)]; }
    const Pillar& current(int frame) const { return current_[Index(frame)]; }
    int steps(int frame) const { return steps_[Index(frame)]; }
    float stepTime() const { return stepTime_; }
    float frameTime() const { return frameTime_; }
    const std::vector<Obstacle>& obstacles() const { return obstacles_; }
    // Where obstacle i is after that many frames (0: now; beyond the horizon, the last one);
    // only for a foreseen one.
    Engine::Vector3 obstacleAt(std::size_t obstacle, int frame) const {
        return obstaclePoses_[obstacle * (horizon + 1) + Index(frame)];
    }
    // Whether waiting can change a jump: either pillar, or an obstacle, moves in a way that was
    // seen to repeat.
    bool worthWaiting() const { return targetRepeats_ || currentRepeats_ || obstaclesRepeat_; }
    // Whether the target's motion is known well enough to jump at it from a standstill.
    bool targetForeseen() const { return targetForeseen_; }
    // Whether every obstacle in play is followed frame by frame (none only roughly known).
    bool obstaclesForeseen() const { return obstaclesForeseen_; }

private:
    static std::size_t Index(int frame);
    static void Fill(std::vector<Pillar>& poses, const MotionTrack& track, Engine::Vector3 scale);

    std::vector<Pillar> target_;
    std::vector<Pillar> current_;
    std::vector<std::uint8_t> steps_;
    std::vector<Obstacle> obstacles_;
    // horizon + 1 places for each obstacle, in the order added.
    std::vector<Engine::Vector3> obstaclePoses_;
    float stepTime_ = 0.02f;
    float frameTime_ = 1.0f / 60.0f;
    bool targetRepeats_ = false;
    bool currentRepeats_ = false;
    bool targetForeseen_ = false;
    bool obstaclesRepeat_ = false;
    bool obstaclesForeseen_ = true;
};
