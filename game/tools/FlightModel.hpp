#pragma once

#include <array>

#include "engine/core/Vector3.hpp"

// The bird as a player judges it: one body pulled by gravity, thrown by taps and held under
// the speeds the controls allow. It starts from the level's tuning and learns from each tap
// what a tap really does. A round bird spins when tapped, and its per-point speed limits then
// cut its speed below the tuning's; a bird folded flat (its ring's points fallen past each
// other) does not spin and flies at the limits: each shape learns on its own.
class FlightModel {
public:
    struct Tuning {
        float gravity = 0.0f;
        float upForce = 0.0f;
        float frontForce = 0.0f;
        float maxUp = 0.0f;
        float maxDown = 0.0f;
        float maxFront = 0.0f;
    };
    enum class Shape { Round, Folded };

    // The level's tuning and the bird's radius; what was learned before is forgotten.
    void Reset(const Tuning& tuning, float radius);

    float gravity() const { return tuning_.gravity; }
    float radius() const { return radius_; }
    // How far past the model's landing place the bird really comes down (learned).
    float landingBias() const { return landingBias_; }
    // A tap reaching the body, in the physics step it is applied in.
    Engine::Vector3 AfterTap(Shape shape, Engine::Vector3 velocity) const;
    // One physics step of free flight.
    Engine::Vector3 AfterStep(Engine::Vector3 velocity, float deltaTime) const;
    // The speed limits, applied once a frame as the controls do.
    Engine::Vector3 Limited(Shape shape, Engine::Vector3 velocity) const;

    // Velocities seen around one tap: right before it reached the body (at the end of the frame
    // that took it) and some frames after, with the physics steps in each of those frames. The
    // difference from what the model expected tunes the model for that shape.
    struct TapSeen {
        Shape shape = Shape::Round;
        Engine::Vector3 before;
        Engine::Vector3 after;
    };
    void Learn(const TapSeen& tap, const int* stepsPerFrame, int frames, float deltaTime);
    int tapsLearned(Shape shape) const { return Of(shape).taps; }
    // A landing: where the model put it (bias not included) and where the bird came down.
    void LearnLanding(float expectedX, float actualX);

private:
    // What a tap adds forwards and the upward speed it launches at, and the speeds a tapped bird settles
    // under (learned).
    struct Response {
        float tapFront = 0.0f;
        float tapUp = 0.0f;
        float capFront = 0.0f;
        float capUp = 0.0f;
        int taps = 0;
    };

    // The velocity that many frames after a tap, from the velocity right before it.
    Engine::Vector3 Fly(Shape shape, Engine::Vector3 velocity, const int* stepsPerFrame, int frames,
                        float deltaTime, bool& frontLimited, bool& upLimited) const;
    const Response& Of(Shape shape) const { return responses_[static_cast<std::size_t>(shape)]; }
    Response& Of(Shape shape) { return responses_[static_cast<std::size_t>(shape)]; }

    Tuning tuning_;
    std::array<Response, 2> responses_{};
    float radius_ = 0.0f;
    float landingBias_ = 0.0f;
};
