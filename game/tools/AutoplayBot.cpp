#include "game/tools/AutoplayBot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/LevelScriptable.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/player/PlayerGeneralSettings.hpp"

namespace {

constexpr float step = 0.02f;
// How far ahead a plan looks: taps within the next second and a half, landings within four.
constexpr int latestTapStep = 75;
constexpr int horizonSteps = 200;
constexpr float obstacleClearance = 2.2f;
constexpr float restingSpeed = 0.6f;
constexpr float landingHeightOffset = -0.8f;
constexpr float airborneTapMargin = 0.25f;
constexpr int minimumFramesBetweenTaps = 6;
constexpr int measureAfterFrames = 3;
// How quickly the learned landing error follows new landings.
constexpr float learningRate = 0.3f;

SensibleDataOnClientSettings* State() {
    return GameplaySceneManager::sensibleDataOnClientSettings;
}

}  // namespace

AutoplayBot::AutoplayBot(const GameContent& content) : content_(content) {
    Engine::UIEventBus::AddObserver<&AutoplayBot::OnEvent>(this);
    obstacles_.reserve(32);
}

AutoplayBot::~AutoplayBot() {
    Engine::UIEventBus::RemoveObserver<&AutoplayBot::OnEvent>(this);
}

void AutoplayBot::OnEvent(const Engine::GameEventMessage& message) {
    const bool landed = message.name == "Pillar Reached" || message.name == "Perfect Landing";
    if (landed && expecting_ && softBody_ != nullptr && bird_) {
        const float error = softBody_->centre().x - expectedX_;
        correction_ += learningRate * (error - correction_);
        expecting_ = false;
    }
    if (message.name == "Level Load" || message.name == "Match Started") {
        expecting_ = false;
    }
}

Engine::Vector3 AutoplayBot::BirdVelocity() const {
    // The mean over the whole body: the core alone swings on its springs after a push.
    Engine::Vector3 sum;
    float mass = 0.0f;
    for (const Engine::Rigidbody* point : softBody_->referencePoints()) {
        sum += point->velocity() * point->mass();
        mass += point->mass();
    }
    return mass > 0.0f ? sum / mass : softBody_->core().velocity();
}

bool AutoplayBot::FindBird() {
    if (bird_) {
        return true;
    }
    Engine::GameObject* bird = Engine::GameObject::FindWithTag("Player");
    if (bird == nullptr) {
        return false;
    }
    softBody_ = bird->GetComponent<Engine::SoftBody>();
    if (softBody_ == nullptr) {
        return false;
    }
    bird_ = bird;
    birdRadius_ = softBody_->settings().radius + softBody_->settings().pointRadius;
    return true;
}

AutoplayBot::Jump AutoplayBot::CurrentJump() const {
    const PlayerGeneralSettings& settings = content_.playerSettings();
    const LevelScriptable* level = State()->currentLevel;
    if (level != nullptr && level->customPhysics) {
        return {level->gravity,
                level->upForceModule,
                level->frontForceModule,
                level->maxUpVelocityValue,
                level->maxDownVelocityValue,
                level->maxFrontVelocityValue};
    }
    return {settings.gravity,
            settings.upForceModule,
            settings.frontForceModule,
            settings.maxUpVelocityValue,
            settings.maxDownVelocityValue,
            settings.maxFrontVelocityValue};
}

bool AutoplayBot::FindTarget(Target& target) {
    const SensibleDataOnClientSettings& state = *State();
    if (!state.currentPillarCollection) {
        return false;
    }
    const int next = state.pillarReached + 1;
    if (next >= static_cast<int>(state.currentPillarCollection->size())) {
        return false;
    }
    // The spawned pillar, as the player sees it (it may be moving).
    Engine::GameObject* pillar = Engine::GameObject::Find("Pillar " + std::to_string(next));
    if (pillar == nullptr) {
        return false;
    }
    const Engine::Transform& transform = pillar->transform();
    target.centreX = transform.position().x;
    target.halfWidth = 0.5f * transform.localScale().x;
    // Judged a little below the real top: the soft bird reaches a pillar's landing trigger with its
    // lowest points while the model's round body would still be above it (found by playing).
    target.topY = transform.position().y + 0.5f * transform.localScale().y + landingHeightOffset;
    return true;
}

void AutoplayBot::CollectObstacles() {
    obstacles_.clear();
    for (Engine::GameObject* obstacle : Engine::GameObject::FindGameObjectsWithTag("Obstacle")) {
        obstacles_.push_back(obstacle->transform().position());
    }
}

bool AutoplayBot::HitsObstacle(Engine::Vector3 position) const {
    for (const Engine::Vector3& obstacle : obstacles_) {
        const float dx = position.x - obstacle.x;
        const float dy = position.y - obstacle.y;
        if (dx * dx + dy * dy < (obstacleClearance + birdRadius_) * (obstacleClearance + birdRadius_)) {
            return true;
        }
    }
    return false;
}

AutoplayBot::Plan AutoplayBot::Simulate(Body body, int firstTap, int secondTap, const Target& target,
                                        const Jump& jump) const {
    Plan plan;
    for (int i = 0; i < horizonSteps; ++i) {
        if (i == firstTap || i == secondTap) {
            body.velocity.x += learned_ ? learnedFront_ : jump.front;
            body.velocity.y += learned_ ? learnedUp_ : jump.up;
        }
        body.velocity.y += jump.gravity * step;
        body.velocity.x = std::clamp(body.velocity.x, -jump.maxFront, jump.maxFront);
        body.velocity.y = std::clamp(body.velocity.y, jump.maxDown, jump.maxUp);
        const Engine::Vector3 previous = body.position;
        body.position += body.velocity * step;
        if (HitsObstacle(body.position)) {
            plan.score = -1000.0f;
            return plan;
        }
        const float bottom = body.position.y - birdRadius_;
        const bool descending = body.velocity.y < 0.0f;
        if (descending && previous.y - birdRadius_ >= target.topY && bottom < target.topY) {
            const float landingX = body.position.x + correction_;
            if (std::fabs(landingX - target.centreX) <= target.halfWidth) {
                plan.lands = true;
                plan.landingX = landingX;
                // 1 at the centre, 0 at the edge, as the game judges a landing.
                plan.score = 1.0f - std::fabs(landingX - target.centreX) / target.halfWidth;
                return plan;
            }
        }
        // Below the top and against the pillar: a side hit, which loses the controls.
        if (bottom < target.topY &&
            std::fabs(body.position.x - target.centreX) < target.halfWidth + birdRadius_) {
            plan.score = -500.0f;
            return plan;
        }
        if (bottom < target.topY - 40.0f) {
            break;
        }
    }
    // A miss: the nearer the landing height's crossing to the pillar, the better.
    plan.score = -std::fabs(body.position.x - target.centreX);
    return plan;
}

void AutoplayBot::BeforeFrame() {
    SensibleDataOnClientSettings* state = State();
    if (state == nullptr || !state->isPlayerAlive || !state->inputAvailable || !FindBird()) {
        return;
    }
    Target target{};
    if (!FindTarget(target)) {
        return;
    }
    CollectObstacles();
    const Body now{softBody_->centre(), BirdVelocity()};
    const Jump jump = CurrentJump();
    const std::int64_t frame = Engine::Time::frameCount();
    if (measuring_ && frame - lastTapFrame_ >= measureAfterFrames) {
        // Velocity gained by the tap, without what gravity took meanwhile.
        const float elapsed = static_cast<float>(frame - lastTapFrame_) / 60.0f;
        const Engine::Vector3 gained = now.velocity - velocityBeforeTap_;
        const float up = gained.y - jump.gravity * elapsed;
        const float front = gained.x;
        if (!learned_) {
            learnedUp_ = up;
            learnedFront_ = front;
            learned_ = true;
        } else {
            learnedUp_ += learningRate * (up - learnedUp_);
            learnedFront_ += learningRate * (front - learnedFront_);
        }
        measuring_ = false;
    }
    constexpr int never = std::numeric_limits<int>::max();
    Plan best = Simulate(now, never, never, target, jump);
    int bestTap = -1;
    // Resting on a pillar, waiting changes nothing: the question is whether to jump now (with a
    // second tap in the air when one is not enough). In the air, also whether to tap later.
    const bool resting = now.velocity.magnitude() < restingSpeed;
    // Another tap in the air must be clearly better than the jump already under way: the model
    // is not exact, and chasing its noise makes a good jump bad.
    // In the air, a jump that already lands is left alone: corrections near the pillar are where the
    // model's small errors turn into side hits.
    if (!resting && best.lands) {
        return;
    }
    const float margin = resting ? 1e-4f : airborneTapMargin;
    const auto consider = [&](int firstTap, int secondTap) {
        const Plan plan = Simulate(now, firstTap, secondTap, target, jump);
        // Strictly better only: among equal plans the earliest tap wins.
        if (plan.score > best.score + (firstTap == 0 ? margin : 1e-4f)) {
            best = plan;
            bestTap = firstTap;
        }
    };
    for (int tap = 0; tap <= (resting ? 0 : latestTapStep); ++tap) {
        consider(tap, never);
    }
    for (int second = 1; second <= latestTapStep; ++second) {
        consider(0, second);
    }
    if (bestTap == 0 && frame - lastTapFrame_ > minimumFramesBetweenTaps) {
        Engine::Input::PushTap();
        ++taps_;
        lastTapFrame_ = static_cast<int>(frame);
        expecting_ = best.lands;
        expectedX_ = best.landingX - correction_;
        // Only a tap from a steady speed says cleanly what a tap does.
        measuring_ = now.velocity.magnitude() < restingSpeed * 4.0f && now.velocity.x < jump.maxFront * 0.5f;
        velocityBeforeTap_ = now.velocity;
    }
}
