/*
 * Turns the soft body's contacts into game consequences. Awake binds two callbacks that sort the
 * touched objects by tag: triggers lead to landings, collectibles and obstacle hits, while solid
 * collisions detect side strikes and allow another hop on the menu pillar. A landing short of the
 * last pillar runs two routines at once, one that holds input off for a moment and one that counts
 * the landing and sends its events. The shared inputAvailable flag ties these paths together: a
 * side hit clears it and starts a watch, which ends once the flag is set again.
 */
#include "game/player/PlayerPhysicsManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/platform/Handheld.hpp"
#include "engine/routines/Timing.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/ObstacleManager.hpp"
#include "game/level/PillarManager.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/PlayerGeneralSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/utils/SaturatingAdd.hpp"

namespace {

constexpr int longestPerfectStreak = 5;

// The instance is looked up on each call, so a routine that resumes after the saved progress was
// replaced writes to the current object and not to an old one.
SensibleDataGeneral& SavedGeneral() {
    return *SensibleDataBaseClass::instanceData()->General();
}

// Vibration counts as off when the feedback collection is absent or has no entry for it.
bool VibrationSwitchedOn() {
    const auto& feedback = SensibleDataBaseClass::instanceData()->UserFeedbackCollection();
    if (!feedback) {
        return false;
    }
    const auto found = feedback->find(UserFeedbackType::Vibration);
    return found != feedback->end() && found->second;
}

}  // namespace

void PlayerPhysicsManager::Awake() {
    softBodyMesh->onCollisionEnter = [this](const Engine::Collision& collision) {
        OnCollisionEnter(collision);
    };
    softBodyMesh->onTriggerEnter = [this](Engine::Collider& other) { OnTriggerEnter(other); };
    ListenTo<&PlayerPhysicsManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
}

void PlayerPhysicsManager::Start() {
    sensibleDataOnClientSettings_ = GameplaySceneManager::sensibleDataOnClientSettings();
}

void PlayerPhysicsManager::OnDestroy() {
    // The callbacks capture this component, so they are cleared before it goes. The routines are
    // ended for the same reason, as they resume into its members.
    softBodyMesh->onCollisionEnter = nullptr;
    softBodyMesh->onTriggerEnter = nullptr;
    Engine::Timing::KillCoroutines(landingRoutineTag);
    Engine::Timing::KillCoroutines(stillWithoutInput_);
    StopListeningTo<&PlayerPhysicsManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
}

void PlayerPhysicsManager::AnswerToMatchExit() {
    Engine::Timing::KillCoroutines(stillWithoutInput_);
}

void PlayerPhysicsManager::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Pillar")) {
        // The pillar turns its landing trigger off: one landing per pillar.
        touched.GetComponent<PillarManager>()->AnswerToTriggerWithPlayer();
        ExecutePillarLandingLogic(touched.transform());
    } else if (touched.CompareTag("Collectible")) {
        touched.GetComponent<CollectibleManager>()->AnswerToTriggerWithPlayer();
        ExecuteCollectibleTakenLogic();
    } else if (touched.CompareTag("Obstacle")) {
        // Further contacts of a dead bird are ignored, so the next obstacle does not raise the
        // same death again.
        if (sensibleDataOnClientSettings_->isPlayerAlive) {
            touched.transform()
                .parent()
                ->gameObject()
                .GetComponent<ObstacleManager>()
                ->AnswerToCollisionWithPlayer();
            ExecuteObstacleHitLogic();
        }
    } else {
        Engine::Log::Warning("Collided with trigger " + touched.name() + " (GameObject)" +
                             "\nPlease Improve Layer System\n \n");
    }
}

void PlayerPhysicsManager::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject& touched = *collision.gameObject;
    if (touched.CompareTag("Pillar")) {
        // Without input there is nothing left to lose. This covers the pause after a landing and
        // the later contacts of a bird that already struck a side.
        if (!sensibleDataOnClientSettings_->inputAvailable) {
            return;
        }
        // The sign of normal.x + normal.y separates the cases: a push straight back, (-1, 0),
        // gives -1 and may be a side hit, while a push straight up, (0, 1), gives 1 and is not.
        // The height limit lies a tenth of the top's height below the top: for a top at 10 the
        // bird must be at 9 or lower. The fabs keeps the limit below a negative top as well, so
        // -10 gives -11.
        const Engine::Vector3 normal = collision.GetContact(0).normal;
        const float top = touched.GetComponent<PillarManager>()->ReturnOwnHighestY();
        // Pushed back or down while still below the top's rim: the bird struck the side.
        const bool sideHit =
            normal.x + normal.y < 0.0f && transform().localPosition().y <= top - std::fabs(top / 10.0f);
        if (sideHit) {
            sensibleDataOnClientSettings_->inputAvailable = false;
            Engine::Log::Info("Player Collider with Pillar by Side => Input Lost\n \n");
            // The bird is not killed here: without input it falls out of the camera's view, or comes
            // to rest and is judged still.
            SendGameEvent(GameEvent::InputLost);
            // An earlier watch is ended first, so that two do not run side by side.
            Engine::Timing::KillCoroutines(stillWithoutInput_);
            stillWithoutInput_ = Engine::Timing::RunCoroutine(CheckPlayerStillWithoutInput());
        }
    } else if (touched.CompareTag("PillarMenu")) {
        // Back on the menu pillar after a hop on the characters screen: it may hop again.
        if (!sensibleDataOnClientSettings_->inputAvailable &&
            sensibleDataOnClientSettings_->onCharacterSelection) {
            sensibleDataOnClientSettings_->inputAvailable = true;
        }
    }
}

// The bird's motion is stopped first, then the end of the course is checked before a sound is
// played or a landing routine started, so the last pillar is not counted by those routines.
void PlayerPhysicsManager::ExecutePillarLandingLogic(const Engine::Transform& pillar) {
    // The bird stops its forward drift and its spin on the pillar.
    for (Engine::Rigidbody* point : softBodyMesh->referencePoints()) {
        // The vertical speed is kept, so the bird can still settle or bounce on the top.
        const Engine::Vector3 velocity = point->velocity();
        point->SetVelocity({0.0f, velocity.y, velocity.z});
        point->SetAngularVelocity(Engine::Vector3::zero());
    }
    SensibleDataOnClientSettings& state = *sensibleDataOnClientSettings_;
    // This landing is not yet counted in pillarReached. With 10 pillars and 8 reached so far, 8 +
    // 2 equals 10 and the match is complete; with 7 reached, the landing goes on below.
    if (static_cast<int>(state.currentPillarCollection->size()) == state.pillarReached + 2) {
        // The last pillar of the course: the match is complete, no landing is announced.
        state.SetPreEventLaunchConditions(GameEvent::MatchCompleted);
        return;
    }
    // This routine and the one chosen below run side by side under one tag. The input pause is
    // timed in seconds and the announcements in frames, and neither waits for the other.
    Engine::Timing::RunCoroutine(DisablingInputOnLanding(), Engine::Segment::Update, landingRoutineTag);
    Engine::SoundGroupPlayer::PlaySound(playerGeneralSettings->pillarReachedSound, 1.0f);
    Engine::SoundGroupPlayer::RefillSoundGroupPool("Game Bird Bouncing");
    const float centredness = CalculatePerfectLandinPercent(transform().position().x, pillar);
    // The comparison is strict: a landing exactly at the threshold is a normal one and resets the
    // streak.
    if (centredness > playerGeneralSettings->perfectLandingMinPercent) {
        Engine::Timing::RunCoroutine(PerfectLandingCo(), Engine::Segment::Update, landingRoutineTag);
    } else {
        Engine::Timing::RunCoroutine(NormalLandingCo(), Engine::Segment::Update, landingRoutineTag);
    }
}

// Each half of the pillar is measured on its own. For a pillar centred at 10 with an x scale of 4,
// halfWidth is 2: landing at 11 gives 1 - 0.5 = 0.5, landing at 9 gives 0.5, and landing at 10
// takes the second path and gives 1.
float PlayerPhysicsManager::CalculatePerfectLandinPercent(float landingX, const Engine::Transform& pillar) {
    // The pillars' parents (the pools) sit at the origin unrotated and unscaled, so the pillar's
    // local x is its world x.
    const float centre = pillar.localPosition().x;
    const float halfWidth = 0.5f * pillar.localScale().x;
    if (landingX > centre) {
        return 1.0f - Engine::Mathf::InverseLerp(centre, centre + halfWidth, landingX);
    }
    return Engine::Mathf::InverseLerp(centre - halfWidth, centre, landingX);
}

void PlayerPhysicsManager::ExecuteCollectibleTakenLogic() {
    Engine::SoundGroupPlayer::PlaySound(playerGeneralSettings->collectibleTakenSound, 1.0f);
    sensibleDataOnClientSettings_->SetPreEventLaunchConditions(GameEvent::CollectibleTaken);
}

void PlayerPhysicsManager::ExecuteObstacleHitLogic() {
    sensibleDataOnClientSettings_->SetPreEventLaunchConditions(GameEvent::PlayerDeath);
}

Engine::Routine PlayerPhysicsManager::DisablingInputOnLanding() {
    sensibleDataOnClientSettings_->inputAvailable = false;
    co_yield Engine::Timing::WaitForSeconds(playerGeneralSettings->landingInputDisableTime);
    // Whatever happened meanwhile (a pause, a death), the pause after a landing ends here.
    sensibleDataOnClientSettings_->inputAvailable = true;
}

// Adds up the time spent at rest, frame by frame. A frame in which the bird is frozen, or moves at
// the rest speed or faster, sets the sum back to zero, so one unbroken rest is needed: with a rest
// time of 2 seconds, 1.5 seconds still, a nudge and 1 second still do not kill it.
Engine::Routine PlayerPhysicsManager::CheckPlayerStillWithoutInput() {
    const PlayerGeneralSettings& settings = *playerGeneralSettings;
    float stillFor = 0.0f;
    for (;;) {
        co_yield Engine::Timing::WaitForOneFrame;
        SensibleDataOnClientSettings& state = *sensibleDataOnClientSettings_;
        // A landing (or a resume) gave the input back, or the bird died meanwhile.
        if (state.inputAvailable || !state.isPlayerAlive) {
            co_return;
        }
        // A paused bird is frozen, not resting.
        const bool still = softBodyMesh->simulationEnabled() &&
                           softBodyMesh->core().velocity().magnitude() < settings.inputLostRestSpeed;
        stillFor = still ? stillFor + Engine::Time::deltaTime() : 0.0f;
        if (stillFor >= settings.inputLostRestTime) {
            Engine::Log::Info("Player Still Without Input => Player Death\n \n");
            state.SetPreEventLaunchConditions(GameEvent::PlayerDeath);
            co_return;
        }
    }
}

// The counters and the streak change before the first yield, so listeners of the three events
// already see this landing counted.
Engine::Routine PlayerPhysicsManager::NormalLandingCo() {
    SensibleDataOnClientSettings& state = *sensibleDataOnClientSettings_;
    AddSaturating(state.pillarReached, 1);
    AddSaturating(SavedGeneral().pillarsReached, 1);
    state.currentPerfectLandingStreak = 0;
    co_yield Engine::Timing::WaitForOneFrame;
    SendGameEvent(GameEvent::NormalLanding);
    co_yield Engine::Timing::WaitForOneFrame;
    SendGameEvent(GameEvent::NormalLanding2);
    co_yield Engine::Timing::WaitForOneFrame;
    SendGameEvent(GameEvent::NormalLanding3);
    co_yield Engine::Timing::WaitForOneFrame;
    Engine::SoundGroupPlayer::RefillSoundGroupPool("Game Perfect Landing");
}

Engine::Routine PlayerPhysicsManager::PerfectLandingCo() {
    SensibleDataOnClientSettings& state = *sensibleDataOnClientSettings_;
    AddSaturating(state.pillarReached, 1);
    AddSaturating(SavedGeneral().pillarsReached, 1);
    // The streak holds at 5 once reached: a sixth perfect landing gives min(6, 5) = 5, so six in a
    // row pay 1 + 2 + 3 + 4 + 5 + 5 = 20 coins.
    state.currentPerfectLandingStreak = std::min(state.currentPerfectLandingStreak + 1, longestPerfectStreak);
    co_yield Engine::Timing::WaitForOneFrame;
    AddSaturating(SavedGeneral().perfectLandingsDone, 1);
    co_yield Engine::Timing::WaitForOneFrame;
    // 1 coin for the first perfect landing of a streak, 2 for the second, ... at most 5.
    AddSaturating(SavedGeneral().currentCoins, state.currentPerfectLandingStreak);
    co_yield Engine::Timing::WaitForOneFrame;
    // The coins and totals are already updated here, so handlers of the perfect landing events can
    // read the new values.
    SendGameEvent(GameEvent::PerfectLanding);
    co_yield Engine::Timing::WaitForOneFrame;
    SendGameEvent(GameEvent::PerfectLanding2);
    co_yield Engine::Timing::WaitForOneFrame;
    SendGameEvent(GameEvent::PerfectLanding3);
    co_yield Engine::Timing::WaitForOneFrame;
    if (VibrationSwitchedOn()) {
        Engine::Handheld::Vibrate();
    }
    // The special sound plays for the fifth perfect landing in a row and for those after it, since
    // the capped streak stays at 5 until it is reset.
    Engine::SoundGroupPlayer::PlaySound(state.currentPerfectLandingStreak == longestPerfectStreak
                                            ? playerGeneralSettings->perfectLandingProSound
                                            : playerGeneralSettings->perfectLandingSound,
                                        1.0f);
}
