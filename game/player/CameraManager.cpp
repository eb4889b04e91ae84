/*
 * Drives the camera from game events. Outside a match, two tweens made once in Start glide its
 * position and rotation to a menu or character pose. In a match three coroutines run side by side:
 * one places the ghost ahead of the bird, one restarts the position tween when the ghost has
 * moved, and one reports the death of a bird that left the view. Landings raise the limit that
 * holds the ghost back. Death, completion and exit kill the routines, and a resurrection starts
 * them again.
 */
#include "game/player/CameraManager.hpp"

#include <algorithm>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ActiveObjectEffectScriptable.hpp"
#include "game/model/CameraSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/save/UserSettings.hpp"

namespace {

// The out-of-view check leaves the bird this long after a start or a resume, then looks this often.
constexpr float viewCheckGrace = 0.5f;
constexpr float viewCheckInterval = 0.1f;

}  // namespace

// Each subscription has its counterpart in OnDestroy, so an event added here must be added there
// too.
void CameraManager::Awake() {
    ListenTo<&CameraManager::AnswerToMainMenu>(GameEvent::MenuViewOpened, this);
    ListenTo<&CameraManager::AnswerToCharacterViewOpened>(GameEvent::CharactersViewOpened, this);
    ListenTo<&CameraManager::AnswerTolevelLoad>(GameEvent::LevelLoad, this);
    ListenTo<&CameraManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    ListenTo<&CameraManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    ListenTo<&CameraManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
    ListenTo<&CameraManager::AnswerToPillarReached>(GameEvent::NormalLanding, this);
    ListenTo<&CameraManager::AnswerToPerfectLanding>(GameEvent::PerfectLanding, this);
    ListenTo<&CameraManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
    ListenTo<&CameraManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    ListenTo<&CameraManager::AnswerToPlayerDeath>(GameEvent::PlayerDeath, this);
    ListenTo<&CameraManager::AnswerToPlayerResurrect>(GameEvent::PlayerResurrectSuccess, this);
}

void CameraManager::Start() {
    sensibleDataOnClientSettings_ = GameplaySceneManager::sensibleDataOnClientSettings();
    Engine::GameObject* player = Engine::GameObject::FindWithTag("Player");
    if (player == nullptr) {
        throw Engine::InvalidOperationException("The camera has no object tagged \"Player\" to follow.");
    }
    playerTransform_ = &player->transform();
    const CameraSettings& settings = *cameraSettings;
    // Auto-kill is off because GlideTo and UpdateCameraTween retarget and restart this same tween
    // long after its first run has ended.
    cameraFollowTween_ = Engine::TransformTweens::Move(*cameraTransform, cameraTargetTransform->position(),
                                                       settings.lerpDuration)
                             .SetEase(settings.followEase)
                             .SetAutoKill(false);
    cameraCharacterSelectionRotationTween_ =
        Engine::TransformTweens::LocalRotate(
            *cameraTransform, cameraTargetCharacterSelectionTransform->rotation().eulerAngles(),
            settings.lerpDuration, Engine::RotateMode::Fast)
            .SetEase(settings.followEase)
            .SetAutoKill(false);
    SetSkyOfCurrentWorld();
    // Needs both tweens and the sky's client state, so it comes last.
    AnswerToMainMenu();
}

void CameraManager::OnDestroy() {
    // The routines go first, since FollowCameraGhost restarts the follow tween that is killed
    // next.
    KillMatchRoutines();
    cameraFollowTween_.Kill();
    cameraCharacterSelectionRotationTween_.Kill();
    StopListeningTo<&CameraManager::AnswerToMainMenu>(GameEvent::MenuViewOpened, this);
    StopListeningTo<&CameraManager::AnswerToCharacterViewOpened>(GameEvent::CharactersViewOpened, this);
    StopListeningTo<&CameraManager::AnswerTolevelLoad>(GameEvent::LevelLoad, this);
    StopListeningTo<&CameraManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    StopListeningTo<&CameraManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    StopListeningTo<&CameraManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
    StopListeningTo<&CameraManager::AnswerToPillarReached>(GameEvent::NormalLanding, this);
    StopListeningTo<&CameraManager::AnswerToPerfectLanding>(GameEvent::PerfectLanding, this);
    StopListeningTo<&CameraManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
    StopListeningTo<&CameraManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    StopListeningTo<&CameraManager::AnswerToPlayerDeath>(GameEvent::PlayerDeath, this);
    StopListeningTo<&CameraManager::AnswerToPlayerResurrect>(GameEvent::PlayerResurrectSuccess, this);
}

void CameraManager::SetSkyOfCurrentWorld() const {
    Engine::RenderSettings::SetSkybox(
        sensibleDataOnClientSettings_->currentWorld->environmentMaterialScriptable->skyboxMaterial);
}

// The true argument takes the camera's present pose as the new start, so a glide interrupted
// halfway turns to the new pose without a jump.
void CameraManager::GlideTo(const Engine::Transform& pose) {
    cameraFollowTween_.ChangeEndValue(pose.position(), true).Restart();
    cameraCharacterSelectionRotationTween_.ChangeEndValue(pose.rotation().eulerAngles(), true).Restart();
}

void CameraManager::AnswerToMainMenu() {
    GlideTo(*cameraTargetTransform);
}

void CameraManager::AnswerToCharacterViewOpened() {
    GlideTo(*cameraTargetCharacterSelectionTransform);
}

// Sets only the starting limit; AnswerToMatchStarted copies it, so another start of the same level
// begins at 44 again, whatever the last run had added.
void CameraManager::AnswerTolevelLoad() {
    SetSkyOfCurrentWorld();
    startingCurrentXReachable_ = startingReachableX;
}

void CameraManager::AnswerToMatchStarted() {
    cameraTransform->SetPosition(cameraSettings->startMatchPosition);
    maxCurrentXReachable_ = startingCurrentXReachable_;
    lastMarginX_ = 0.0f;
    // Set to the camera's own start position, so FollowCameraGhost begins no glide until the ghost
    // stands somewhere else.
    lastCameraTargetPosition_ = cameraSettings->startMatchPosition;
    // The handles are overwritten by the next call, so routines still running from an earlier
    // start must be killed before they become unreachable.
    KillMatchRoutines();
    StartMatchRoutines();
}

void CameraManager::KillMatchRoutines() {
    Engine::Timing::KillCoroutines(updateCameraGhostPosition_);
    Engine::Timing::KillCoroutines(followCameraGhost_);
    Engine::Timing::KillCoroutines(checkPlayerInsideView_);
}

void CameraManager::StartMatchRoutines() {
    // The ghost moves before the camera looks at it, in every frame.
    updateCameraGhostPosition_ = Engine::Timing::RunCoroutine(UpdateCameraGhostPosition());
    followCameraGhost_ = Engine::Timing::RunCoroutine(FollowCameraGhost());
    checkPlayerInsideView_ = Engine::Timing::RunCoroutine(CheckPlayerInsideView());
}

Engine::Routine CameraManager::UpdateCameraGhostPosition() {
    for (;;) {
        const Engine::Vector3 bird = playerTransform_->position();
        Engine::Vector3 ghost = cameraTargetTransform->position();
        // With the limit at 44 and a front distance of 10, a bird at 30 puts the ghost at 40, but
        // a bird at 38 leaves it at 44 instead of 48.
        ghost.x = std::min(bird.x + cameraSettings->frontDistanceToKeep, maxCurrentXReachable_);
        if (cameraSettings->verticalDistanceEnabled) {
            ghost.y = bird.y + cameraSettings->verticalDistanceToKeep;
        }
        cameraTargetTransform->SetPosition(ghost);
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

Engine::Routine CameraManager::FollowCameraGhost() {
    for (;;) {
        // Vector equality is the engine's approximate one: a ghost that has not really moved
        // does not restart the glide.
        co_yield Engine::Timing::WaitUntilFalse(
            [this] { return cameraTargetTransform->position() == lastCameraTargetPosition_; });
        UpdateCameraTween();
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

void CameraManager::UpdateCameraTween() {
    const Engine::Vector3 target = cameraTargetTransform->position();
    cameraFollowTween_.ChangeEndValue(target, true).Restart();
    // Without this the wait in FollowCameraGhost would end at once in every frame, and the glide
    // would keep restarting for a ghost that stands still.
    lastCameraTargetPosition_ = target;
}

Engine::Routine CameraManager::CheckPlayerInsideView() {
    co_yield Engine::Timing::WaitForSeconds(viewCheckGrace);
    for (;;) {
        if (sensibleDataOnClientSettings_->isPlayerAlive && IsPlayerOnDeathMargins()) {
            sensibleDataOnClientSettings_->SetPreEventLaunchConditions(GameEvent::PlayerDeath);
            // One report ends the routine; a resume or a resurrection starts a new one.
            co_return;
        }
        co_yield Engine::Timing::WaitForSeconds(viewCheckInterval);
    }
}

bool CameraManager::IsPlayerOnDeathMargins() const {
    const Engine::Vector3 view = cameraComponent->WorldToViewportPoint(playerTransform_->position());
    const CameraSettings& settings = *cameraSettings;
    // No left margin: the bird may fall behind the camera's glide without dying.
    return view.x > settings.deathRightBound || view.y > settings.deathTopBound ||
           view.y < settings.deathBottomBound;
}

// Lets the ghost advance as far as the far edge of the next pillar allows. It takes pillarReached
// as the pillar stood on, and adds only the stretch between the edge counted at the previous
// landing and the new one. On the last pillar there is no next one, and both the limit and the
// margin stay as they are.
void CameraManager::RaiseReachableLimit() {
    const SensibleDataOnClientSettings& state = *sensibleDataOnClientSettings_;
    const int i = state.pillarReached;
    const auto& pillars = *state.currentPillarCollection;
    if (i + 1 >= static_cast<int>(pillars.size())) {
        return;
    }
    const PillarLevelSaveData& next = pillars[static_cast<std::size_t>(i + 1)];
    float margin = 0.5f * next.xzDimension;
    float farEdge = state.GetPillarPosition(i + 1) + margin;
    // A pillar that moves from the match start will stand further on when the bird gets there.
    if (next.onMatchStartedEffect != nullptr && next.onMatchStartedEffect->objectTweenData.moveEffect) {
        // Counted in the margin as well as in the edge, so that the next landing subtracts the
        // same move again.
        const float move = next.onMatchStartedEffect->objectTweenData.moveTweenData.value.x;
        margin += move;
        farEdge += move;
    }
    // Example: landing on a pillar at 20 with a last margin of 3, the next one at 30 and 4 wide.
    // The margin is 2 and the far edge 32, so the limit grows by 32 - 23 = 9, from 44 to 53. The
    // next landing subtracts 30 + 2 = 32, the same edge, so the steps join without gap or overlap
    // while the pillar's position reads the same.
    maxCurrentXReachable_ += farEdge - (state.GetPillarPosition(i) + lastMarginX_);
    lastMarginX_ = margin;
}

void CameraManager::AnswerToPillarReached() {
    RaiseReachableLimit();
}

void CameraManager::AnswerToPerfectLanding() {
    // Raised before the reduced-motion test, so that setting drops the shake but never holds the
    // camera back.
    RaiseReachableLimit();
    if (UserSettings::Current().reducedMotion) {
        return;
    }
    const CameraSettings& settings = *cameraSettings;
    Engine::TransformTweens::ShakeRotation(*cameraTransform, settings.shakeDuration, settings.shakeStrength,
                                           settings.shakeVibration, settings.shakeRandomness, true)
        .Play();
}

// Only the view check stops; the ghost and follow routines are left in place.
void CameraManager::AnswerToMatchPaused() {
    Engine::Timing::KillCoroutines(checkPlayerInsideView_);
}

void CameraManager::AnswerToMatchResumed() {
    // A resume without a pause before it would otherwise leave two checks running. The new routine
    // begins with the half-second grace again.
    Engine::Timing::KillCoroutines(checkPlayerInsideView_);
    checkPlayerInsideView_ = Engine::Timing::RunCoroutine(CheckPlayerInsideView());
}

// Stops new glides only: a follow tween already under way is not killed and may still run to its
// end.
void CameraManager::AnswerToPlayerDeath() {
    KillMatchRoutines();
}

void CameraManager::AnswerToMatchCompleted() {
    KillMatchRoutines();
}

// Unlike a match start, this keeps the limit and the last margin, so the ghost goes on from the
// pillars already reached.
void CameraManager::AnswerToPlayerResurrect() {
    KillMatchRoutines();
    StartMatchRoutines();
}

void CameraManager::AnswerToMatchExit() {
    KillMatchRoutines();
    // Puts back the menu pose that the match moved away, for AnswerToMainMenu to glide to. The
    // routines must be dead by now, or the next ghost update would overwrite it.
    cameraTargetTransform->SetPosition(cameraSettings->menuPosition);
    cameraTargetTransform->SetEulerAngles(cameraSettings->startMatchRotation);
}
