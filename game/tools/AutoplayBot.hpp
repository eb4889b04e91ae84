#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bus/GameEventMessage.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector3.hpp"
#include "game/tools/CourseForecast.hpp"
#include "game/tools/FlightModel.hpp"
#include "game/tools/JumpPlanner.hpp"
#include "game/tools/MotionTrack.hpp"

namespace Engine {
class GameObject;
class SoftBody;
}  // namespace Engine
class GameContent;
class LevelScriptable;

// Plays like a strong player, seeing what a player sees: the bird, the spawned pillars and
// obstacles, the score and whether the controls answer. It watches how course objects move,
// foresees the next seconds of the course, weighs jumps of up to three taps through a model of
// the tuned flight and taps when the best jump wants a tap now. The jump it settles on is
// flown again from the bird's real state every frame and refined, so the model's small errors
// are taken up by the later taps; the model itself learns from every tap and every landing.
// Everything it does follows from the game's state: the same run gives the same taps.
class AutoplayBot {
public:
    explicit AutoplayBot(const GameContent& content);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Call before each frame is stepped; it may push a tap for that frame.
    void BeforeFrame();

    int taps() const { return taps_; }
    // The course as foreseen in the last frame the bot weighed a jump.
    const CourseForecast& forecast() const { return forecast_; }

    // Plays from the menu as a player would (see PressMenus); off, it only plays the match it is
    // given and leaves its end as it is.
    bool pressesMenus = false;
    // Takes the one revive a match offers, also when it does not press through the other views.
    bool acceptsRevive = false;

private:
    // The pillars from the bird's own to a few ahead, and the obstacles in play (each killing
    // part of one is watched on its own).
    static constexpr int pillarsWatched = 6;
    static constexpr int obstaclesWatched = static_cast<int>(CourseForecast::maxObstacles);
    // Frames after a tap at which its effect is measured.
    static constexpr int measuredFrames = 8;

    struct PillarSlot {
        int index = -1;
        Engine::Weak<Engine::GameObject> object;
        Engine::Vector3 scale;
        MotionTrack track;
    };
    struct ObstacleSlot {
        Engine::Weak<Engine::GameObject> part;
        float radius = 0.0f;
        bool seen = false;
        MotionTrack track;
    };
    // A tap being measured: the velocity when the game took it, then the frames after.
    struct TapMeasure {
        bool active = false;
        bool started = false;
        FlightModel::TapSeen seen;
        std::array<int, measuredFrames> steps{};
        int frames = 0;
    };

    void OnEvent(const Engine::GameEventMessage& message);
    // Outside a running match, presses what a player would on the view shown: the revive once
    // a match, the coin offer, the next level, play on the menu, a retry after a game over.
    void PressMenus(std::int64_t frame);
    // In the levels view, where Story sends the bot when the next world is not bought: it buys the
    // world on display when it can pay for it, then plays that world's first level; when it cannot,
    // it goes back to the page of the world it has been playing and replays that world from its
    // first level, for the coins. False when the view is not up or nothing could be pressed.
    bool PressLevelsView();
    bool FindBird();
    Engine::Vector3 BirdVelocity() const;
    FlightModel::Tuning CurrentTuning() const;
    void Forget();
    void WatchPillars(int reached);
    void WatchObstacles();
    PillarSlot* FindPillar(int index);
    void Measure(Engine::Vector3 velocity, FlightModel::Shape shape, int steps);
    void BuildForecast(const PillarSlot& target, const PillarSlot& current, Engine::Vector3 bird);
    // How far the bird will reach below its centre and to either side in the air, and its shape.
    void Reach(Engine::Vector3 centre, bool standing, JumpPlanner::Start& start) const;
    bool Supported(const PillarSlot& current, Engine::Vector3 centre, Engine::Vector3 velocity) const;
    // Whether the bird stands on that pillar's top.
    bool Resting(const PillarSlot& pillar, Engine::Vector3 centre) const;
    void Decide(const JumpPlanner::Start& start, int target, std::int64_t frame);

    // Frames between two presses, so a view that is going away is not pressed again.
    static constexpr int menuPressSpacing = 30;
    std::int64_t lastMenuPressFrame_ = -menuPressSpacing;
    bool revivedThisMatch_ = false;
    // The name of the levels view's element to press, built in place.
    std::string levelsElement_;
    const GameContent& content_;
    Engine::Weak<Engine::GameObject> bird_;
    Engine::SoftBody* softBody_ = nullptr;
    const LevelScriptable* tunedFor_ = nullptr;
    bool tuned_ = false;
    FlightModel model_;
    CourseForecast forecast_;
    std::vector<PillarSlot> pillars_;
    std::vector<ObstacleSlot> obstacles_;
    // The course objects found this frame: kept, so watching allocates nothing once it has held
    // the most there were (the pools hold fewer than this).
    static constexpr std::size_t foundReserved = 256;
    std::vector<Engine::GameObject*> found_;

    // The jump settled on: taps in frames from planFrame_, aimed at pillar planTarget_.
    bool planned_ = false;
    JumpPlanner::Plan plan_;
    std::int64_t planFrame_ = 0;
    int planTarget_ = -1;
    std::int64_t lastSearchFrame_ = -1000;
    // Since when the bird stands on its pillar without a jump that lands.
    std::int64_t standingSince_ = -1;
    // When the bird last came onto a pillar: a landing, the match start, a revive.
    std::int64_t arrivedFrame_ = 0;

    int taps_ = 0;
    std::int64_t lastTapFrame_ = -1000;
    // A tap taken by the game reaches the body in the first physics step after it.
    bool tapPending_ = false;
    float tapTakenAt_ = 0.0f;
    // The fixed clock at the last frame, and the physics steps of the last frames (oldest
    // first): the frames to come repeat their pattern.
    float lastFixedTime_ = 0.0f;
    CourseForecast::StepPattern recentSteps_{1, 1, 1, 1, 1, 0};
    TapMeasure measure_;
    int measuredFrom_ = -1;
    // Where the model put the landing of the jump under way, for the model to learn its error.
    bool expecting_ = false;
    float expectedX_ = 0.0f;
};
