#include "game/tools/FlightModel.hpp"

#include <algorithm>
#include <cmath>

namespace {

// How much of the last surprise a measured tap corrects: much while the model is new, then a
// steady share so that one odd tap does not throw it.
constexpr float firstTapsRate = 0.7f;
constexpr float laterTapsRate = 0.25f;
constexpr int firstTaps = 3;
// Far off, something else acted on the bird (a contact): nothing to learn.
constexpr float largestSurprise = 3.0f;
constexpr float landingRate = 0.15f;
// The landing place is judged by the model; what it learns of its error stays a correction.
constexpr float largestLandingBias = 1.0f;

}  // namespace

void FlightModel::Reset(const Tuning& tuning, float radius) {
    tuning_ = tuning;
    radius_ = radius;
    landingBias_ = 0.0f;
    for (Response& response : responses_) {
        response = {tuning.frontForce, tuning.upForce, tuning.maxFront, tuning.maxUp, 0};
    }
}

Engine::Vector3 FlightModel::AfterTap(Shape shape, Engine::Vector3 velocity) const {
    const Response& response = Of(shape);
    // A tap launches from a vertical standstill: it adds forwards but sets the upward speed.
    return {velocity.x + response.tapFront, response.tapUp, 0.0f};
}

Engine::Vector3 FlightModel::AfterStep(Engine::Vector3 velocity, float deltaTime) const {
    return {velocity.x, velocity.y + tuning_.gravity * deltaTime, 0.0f};
}

Engine::Vector3 FlightModel::Limited(Shape shape, Engine::Vector3 velocity) const {
    const Response& response = Of(shape);
    return {std::clamp(velocity.x, -response.capFront, response.capFront),
            std::clamp(velocity.y, tuning_.maxDown, response.capUp), 0.0f};
}

Engine::Vector3 FlightModel::Fly(Shape shape, Engine::Vector3 velocity, const int* stepsPerFrame, int frames,
                                 float deltaTime, bool& frontLimited, bool& upLimited) const {
    const Response& response = Of(shape);
    bool pending = true;
    frontLimited = upLimited = false;
    for (int frame = 0; frame < frames; ++frame) {
        for (int step = 0; step < stepsPerFrame[frame]; ++step) {
            if (pending) {
                velocity = AfterTap(shape, velocity);
                pending = false;
            }
            velocity = AfterStep(velocity, deltaTime);
        }
        frontLimited = frontLimited || velocity.x > response.capFront;
        upLimited = upLimited || velocity.y > response.capUp;
        velocity = Limited(shape, velocity);
    }
    return velocity;
}

void FlightModel::Learn(const TapSeen& tap, const int* stepsPerFrame, int frames, float deltaTime) {
    Response& response = Of(tap.shape);
    bool frontLimited = false;
    bool upLimited = false;
    const Engine::Vector3 expected =
        Fly(tap.shape, tap.before, stepsPerFrame, frames, deltaTime, frontLimited, upLimited);
    const Engine::Vector3 surprise = tap.after - expected;
    // Far off, something else acted on the bird (a contact): nothing to learn.
    if (std::fabs(surprise.x) > largestSurprise || std::fabs(surprise.y) > largestSurprise) {
        return;
    }
    // Where a limit held, the surprise is in the limit; elsewhere in what the tap adds.
    const float rate = response.taps < firstTaps ? firstTapsRate : laterTapsRate;
    (frontLimited ? response.capFront : response.tapFront) += rate * surprise.x;
    (upLimited ? response.capUp : response.tapUp) += rate * surprise.y;
    // However odd the taps seen, the model stays near the tuning.
    response.tapFront = std::clamp(response.tapFront, 0.5f * tuning_.frontForce, 1.1f * tuning_.frontForce);
    response.tapUp = std::clamp(response.tapUp, 0.5f * tuning_.upForce, 1.1f * tuning_.upForce);
    response.capFront = std::clamp(response.capFront, 0.7f * tuning_.maxFront, 1.05f * tuning_.maxFront);
    response.capUp = std::clamp(response.capUp, 0.7f * tuning_.maxUp, 1.05f * tuning_.maxUp);
    ++response.taps;
}

void FlightModel::LearnLanding(float expectedX, float actualX) {
    landingBias_ += landingRate * (actualX - expectedX - landingBias_);
    landingBias_ = std::clamp(landingBias_, -largestLandingBias, largestLandingBias);
}
