/*
 * Keeps the strip under the course dressed and long enough. A level load gives it the current
 * world's material and its starting length, and each landing then lengthens it. The first frame
 * and an account switch fetch the game state again and go through the same level-load path, so the
 * strip is prepared in one place.
 */
#include "game/level/DeathZoneManager.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"

namespace {

// Length of the strip at a level load, and what each landing adds to it.
constexpr float startingLength = 900.0f;
// Three landings after a level load the strip is 900 + 3 * 50 = 1050 long.
constexpr float lengthPerLanding = 50.0f;

}  // namespace

// Paired with OnDestroy and not with enable and disable, so a disabled strip still follows the
// events.
void DeathZoneManager::Awake() {
    ListenTo<&DeathZoneManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    ListenTo<&DeathZoneManager::AnswerToPillarReached>(GameEvent::NormalLanding2, this);
    ListenTo<&DeathZoneManager::AnswerToPillarReached>(GameEvent::PerfectLanding2, this);
    ListenTo<&DeathZoneManager::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
}

void DeathZoneManager::OnDestroy() {
    StopListeningTo<&DeathZoneManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    StopListeningTo<&DeathZoneManager::AnswerToPillarReached>(GameEvent::NormalLanding2, this);
    StopListeningTo<&DeathZoneManager::AnswerToPillarReached>(GameEvent::PerfectLanding2, this);
    StopListeningTo<&DeathZoneManager::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
}

void DeathZoneManager::Start() {
    InitializeSession();
}

void DeathZoneManager::InitializeSession() {
    // Fetched even when a pointer is already held, unlike in AnswerToLevelLoad, so that an account
    // switch replaces the old one.
    sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    AnswerToLevelLoad();
}

void DeathZoneManager::AnswerToLevelLoad() {
    // A level load may come before this component's first frame.
    if (sensibleDataOnClientSettings == nullptr) {
        sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    }
    ownRenderer->SetSharedMaterial(
        sensibleDataOnClientSettings->currentMaterialEnvironment->deathZoneMaterial);
    // Only x is set; the height and depth given to the strip are kept.
    Engine::Vector3 scale = ownTransform->localScale();
    scale.x = startingLength;
    ownTransform->SetLocalScale(scale);
}

void DeathZoneManager::AnswerToPillarReached() {
    ownTransform->SetLocalScale(ownTransform->localScale() + Engine::Vector3(lengthPerLanding, 0.0f, 0.0f));
}
