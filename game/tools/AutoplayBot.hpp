#pragma once

#include <cstdint>
#include <vector>

#include "engine/bus/GameEventMessage.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {
class GameObject;
class SoftBody;
}  // namespace Engine
class GameContent;

// Plays like a strong player, seeing what a player sees: the bird and the spawned pillars,
// coins and obstacles. Before every frame it predicts, with a point-mass model of the tuned jump
// (gravity, pushes and speed clamps of the level), where the bird would come down if it tapped
// now or a few frames later, and taps now when now is the best moment: the one that lands
// closest to the centre of the next pillar without touching an obstacle. It learns the model's
// error from its own landings and corrects for it.
class AutoplayBot {
public:
    explicit AutoplayBot(const GameContent& content);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Call before each frame is stepped; it may push a tap for that frame.
    void BeforeFrame();

    int taps() const { return taps_; }

private:
    struct Body {
        Engine::Vector3 position;
        Engine::Vector3 velocity;
    };
    struct Jump {
        float gravity;
        float up;
        float front;
        float maxUp;
        float maxDown;
        float maxFront;
    };
    struct Target {
        float centreX;
        float halfWidth;
        float topY;
    };
    struct Plan {
        bool lands = false;
        float landingX = 0.0f;
        float score = 0.0f;
    };

    void OnEvent(const Engine::GameEventMessage& message);
    bool FindBird();
    Engine::Vector3 BirdVelocity() const;
    bool FindTarget(Target& target);
    Jump CurrentJump() const;
    // The landing of a jump with taps after firstTap and secondTap steps (max int: no tap).
    Plan Simulate(Body body, int firstTap, int secondTap, const Target& target, const Jump& jump) const;
    bool HitsObstacle(Engine::Vector3 position) const;
    void CollectObstacles();

    const GameContent& content_;
    Engine::Weak<Engine::GameObject> bird_;
    Engine::SoftBody* softBody_ = nullptr;
    float birdRadius_ = 1.0f;
    std::vector<Engine::Vector3> obstacles_;
    // Where the model expected the current jump to land, and its learned error.
    bool expecting_ = false;
    float expectedX_ = 0.0f;
    float correction_ = 0.0f;
    int taps_ = 0;
    int lastTapFrame_ = -1000;
    // What a tap really does to the bird's velocity (springs and clamps make it differ from the
    // settings), learned from the frames after each tap.
    bool measuring_ = false;
    Engine::Vector3 velocityBeforeTap_;
    float learnedUp_ = 0.0f;
    float learnedFront_ = 0.0f;
    bool learned_ = false;
};
