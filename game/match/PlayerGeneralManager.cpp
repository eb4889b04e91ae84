/*
 * Drives the bird's soft body from bus events and from one routine that runs each frame. Awake
 * registers the answers; Start fetches the published game state, sets up the menu and launches the
 * routine, which turns presses into pushes and clamps velocities. The answers and the routine meet
 * in the shared game state, where inputAvailable decides whether a press counts. LevelLoad sets
 * the physics and MatchStarted then places the bird, so the first pillar's record must exist by
 * that time.
 */
#include "game/match/PlayerGeneralManager.hpp"

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/routines/Timing.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/PlayerGeneralSettings.hpp"
#include "game/model/SensibleData.hpp"

namespace {

// The lower bound is tested first, so crossed authored bounds give the lower one (std::clamp would be
// undefined there).
float Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

// The bird's own plane, where it is put on a course pillar.
constexpr float birdPlaneZ = 20.0f;

}  // namespace

void PlayerGeneralManager::Awake() {
    ListenTo<&PlayerGeneralManager::AnswerToMainMenu>(GameEvent::MenuViewOpened, this);
    ListenTo<&PlayerGeneralManager::AnswerToCharacterViewOpened>(GameEvent::CharactersViewOpened, this);
    ListenTo<&PlayerGeneralManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    ListenTo<&PlayerGeneralManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    ListenTo<&PlayerGeneralManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    ListenTo<&PlayerGeneralManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
    ListenTo<&PlayerGeneralManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    ListenTo<&PlayerGeneralManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
    ListenTo<&PlayerGeneralManager::AnswerToPlayerDeath>(GameEvent::PlayerDeath, this);
    ListenTo<&PlayerGeneralManager::AnswerToPlayerResurrect>(GameEvent::PlayerResurrectSuccess, this);
}

void PlayerGeneralManager::Start() {
    // Fetched here and not in Awake, because GameplaySceneManager publishes it in its own Awake.
    // AnswerToMainMenu below already writes to it.
    sensibleDataOnClientSettings_ = GameplaySceneManager::sensibleDataOnClientSettings();
    // Sampled once: the pushes keep these directions however the transform turns later.
    upDirection_ = transform().up();
    frontDirection_ = transform().right();
    AnswerToMainMenu();
    inputDetection_ =
        Engine::Timing::RunCoroutine(InputDetection(), Engine::Segment::Update, "Input Detection");
}

void PlayerGeneralManager::OnDestroy() {
    // The bus and the scheduler outlive the scene: leave nothing behind that points here.
    Engine::Timing::KillCoroutines(inputDetection_);
    // These removals mirror the registrations in Awake one for one; a listener added there needs
    // its counterpart here.
    StopListeningTo<&PlayerGeneralManager::AnswerToMainMenu>(GameEvent::MenuViewOpened, this);
    StopListeningTo<&PlayerGeneralManager::AnswerToCharacterViewOpened>(GameEvent::CharactersViewOpened,
                                                                        this);
    StopListeningTo<&PlayerGeneralManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    StopListeningTo<&PlayerGeneralManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    StopListeningTo<&PlayerGeneralManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    StopListeningTo<&PlayerGeneralManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
    StopListeningTo<&PlayerGeneralManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    StopListeningTo<&PlayerGeneralManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
    StopListeningTo<&PlayerGeneralManager::AnswerToPlayerDeath>(GameEvent::PlayerDeath, this);
    StopListeningTo<&PlayerGeneralManager::AnswerToPlayerResurrect>(GameEvent::PlayerResurrectSuccess, this);
}

// The loop has no exit of its own, so it runs until OnDestroy kills its handle.
Engine::Routine PlayerGeneralManager::InputDetection() {
    for (;;) {
        // A press made while input is off is dropped, not kept for later.
        if (Engine::Input::GetPointerDown() && sensibleDataOnClientSettings_->inputAvailable) {
            // On the characters screen the whole screen hops the bird, buttons included.
            if (sensibleDataOnClientSettings_->onCharacterSelection || !Engine::Input::IsPointerOverUI()) {
                InputInstructions();
            }
        }
        // Outside the input test, so the speed limits also hold while input is off.
        ClampVelocities();
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

// Limits each axis on its own, so a clamped velocity can change direction. With x within -5 to 5,
// y within -12 to 8 and z at 0, (7, -15, 2) becomes (5, -12, 0).
void PlayerGeneralManager::ClampVelocities() const {
    for (Engine::Rigidbody* point : softBodyMesh->referencePoints()) {
        const Engine::Vector3 v = point->velocity();
        point->SetVelocity({Clamp(v.x, minVelocityValue_.x, maxVelocityValue_.x),
                            Clamp(v.y, minVelocityValue_.y, maxVelocityValue_.y),
                            Clamp(v.z, minVelocityValue_.z, maxVelocityValue_.z)});
    }
}

void PlayerGeneralManager::InputInstructions() {
    const PlayerGeneralSettings& settings = *playerGeneralSettings;
    // Has to come before the push, so that the old vertical speed neither adds to the hop nor eats
    // into it.
    CancelVerticalSpeed();
    softBodyMesh->AddForce(upDirection_ * currentUpForceModule_, settings.upForceMode);
    // On the characters screen there is no forward push and no torque, so the bird hops in place.
    if (sensibleDataOnClientSettings_->onCharacterSelection) {
        Engine::SoundGroupPlayer::PlaySound(settings.tapUiCharacterSound, 1.0f);
        // One hop: the bird has to touch the menu pillar again before the next one.
        sensibleDataOnClientSettings_->inputAvailable = false;
    } else {
        softBodyMesh->AddForce(frontDirection_ * currentFrontForceModule_, settings.frontForceMode);
        // The torque axis is read from the transform at this moment, unlike the push directions
        // kept since Start.
        softBodyMesh->AddTorque(-transform().forward() * settings.verticalTorqueModule,
                                settings.verticalTorqueMode);
        Engine::SoundGroupPlayer::PlaySound(settings.tapSound, 1.0f);
    }
    // Sent for both kinds of tap, once the pushes are made; after a characters screen hop,
    // listeners already find inputAvailable false.
    SendGameEvent(GameEvent::TapPressed);
}

// A tap launches the bird from a vertical standstill: the push then gives the same hop whether
// the bird is still bouncing from its landing or not, and a tap in the air starts a known arc
// from where the bird is.
void PlayerGeneralManager::CancelVerticalSpeed() const {
    for (Engine::Rigidbody* point : softBodyMesh->referencePoints()) {
        const Engine::Vector3 v = point->velocity();
        // Takes away only the part of the velocity along upDirection_, which must have length 1
        // for this. With up (0, 1, 0) and v (3, -6, 0) the dot product is -6 and (3, 0, 0)
        // remains, so the forward speed survives the tap.
        point->SetVelocity(v - upDirection_ * Engine::Vector3::Dot(v, upDirection_));
    }
}

PlayerGeneralManager::Physics PlayerGeneralManager::SettingsPhysics() const {
    const PlayerGeneralSettings& s = *playerGeneralSettings;
    // The values are matched to the members of Physics by position, and all are floats: a swapped
    // pair would compile unnoticed. The list in AnswerToLevelLoad follows the same order.
    return {s.gravity,          s.upForceModule,        s.maxUpVelocityValue, s.maxDownVelocityValue,
            s.frontForceModule, s.maxFrontVelocityValue};
}

void PlayerGeneralManager::ApplyPhysics(const Physics& physics) {
    // Gravity is set on the physics world, not on the bird alone. The front limit is used with
    // both signs: a maximum of 5 allows x speeds from -5 to 5.
    Engine::PhysicsWorld::SetGravity({0.0f, physics.gravity, 0.0f});
    // The lowest vertical speed is authored as it is (negative, downwards); z is held at 0 so the
    // bird stays in its plane.
    minVelocityValue_ = {-physics.maxFrontVelocityValue, physics.maxDownVelocityValue, 0.0f};
    maxVelocityValue_ = {physics.maxFrontVelocityValue, physics.maxUpVelocityValue, 0.0f};
    currentUpForceModule_ = physics.upForceModule;
    currentFrontForceModule_ = physics.frontForceModule;
}

// An index of 0 or more needs a filled currentPillarCollection, so it is valid only after a level
// has been prepared and its records added; -1 works at any time.
void PlayerGeneralManager::SetCharacterOnPosition(int pillarIndex) {
    Engine::Vector3 target;
    if (pillarIndex == -1) {
        target = startingPosition;
    } else if (pillarIndex >= 0) {
        const PillarLevelSaveData& record =
            sensibleDataOnClientSettings_->currentPillarCollection->at(static_cast<std::size_t>(pillarIndex));
        // The x comes from GetPillarPosition and not from the record, whose own xPosition lacks
        // the offset of its unit.
        target = {sensibleDataOnClientSettings_->GetPillarPosition(pillarIndex), record.BirdPlacementHeight(),
                  birdPlaneZ};
    }
    for (Engine::Rigidbody* point : softBodyMesh->referencePoints()) {
        point->transform().SetLocalRotation(Engine::Quaternion::identity());
    }
    softBodyMesh->MoveTo(target);
}

// Start also calls this directly to set up the first menu. Applying the settings' physics here
// undoes the custom physics of a level played before.
void PlayerGeneralManager::AnswerToMainMenu() {
    sensibleDataOnClientSettings_->inputAvailable = false;
    sensibleDataOnClientSettings_->onCharacterSelection = false;
    ApplyPhysics(SettingsPhysics());
    for (Engine::Rigidbody* point : softBodyMesh->referencePoints()) {
        point->SetMaxAngularVelocity(playerGeneralSettings->maxAngularVelocityValue);
    }
    SetCharacterOnPosition(-1);
    Engine::SoundGroupPlayer::ChangePlaylistByName("Main Menu Music", true);
}

// The two flags work together in InputDetection: the first lets presses count, the second lets
// them count over the UI too.
void PlayerGeneralManager::AnswerToCharacterViewOpened() {
    sensibleDataOnClientSettings_->inputAvailable = true;
    sensibleDataOnClientSettings_->onCharacterSelection = true;
}

void PlayerGeneralManager::AnswerToLevelLoad() {
    // SetPreEventLaunchConditions prepares the level before it sends LevelLoad, so currentLevel is
    // already the new one.
    const LevelScriptable* level = sensibleDataOnClientSettings_->currentLevel;
    if (level->customPhysics) {
        // Custom physics replaces the whole set; no single value falls back to the settings.
        ApplyPhysics({level->gravity, level->upForceModule, level->maxUpVelocityValue,
                      level->maxDownVelocityValue, level->frontForceModule, level->maxFrontVelocityValue});
    } else {
        ApplyPhysics(SettingsPhysics());
    }
    const bool endless =
        SensibleDataBaseClass::instanceData()->General()->currentGameType == GameType::Endless;
    Engine::SoundGroupPlayer::ChangePlaylistByName(endless ? "Endless Music" : "Game Ambient Music", true);
}

void PlayerGeneralManager::AnswerToMatchStarted() {
    // Placed before the simulation and the input are switched on, so neither acts on the bird at
    // its old spot.
    SetCharacterOnPosition(0);
    sensibleDataOnClientSettings_->isPlayerAlive = true;
    AnswerToMatchResumed();
    Engine::SoundGroupPlayer::RefillSoundGroupPool("Game Perfect Landing");
}

void PlayerGeneralManager::AnswerToMatchResumed() {
    softBodyMesh->SetSimulationEnabled(true);
    sensibleDataOnClientSettings_->inputAvailable = true;
}

// Also used by a death. It freezes the bird where it is, so a caller that wants it elsewhere moves
// it first.
void PlayerGeneralManager::AnswerToMatchPaused() {
    sensibleDataOnClientSettings_->inputAvailable = false;
    softBodyMesh->SetSimulationEnabled(false);
}

void PlayerGeneralManager::AnswerToPlayerDeath() {
    // The move to the pillar reached happens at death, not at the revive: AnswerToPlayerResurrect
    // merely unfreezes the bird where this left it.
    SetCharacterOnPosition(sensibleDataOnClientSettings_->pillarReached);
    AnswerToMatchPaused();
    Engine::SoundGroupPlayer::PlaySound(playerGeneralSettings->playerDeathSound, 1.0f);
    Engine::SoundGroupPlayer::RefillSoundGroupPool("Game Bird Bouncing");
}

void PlayerGeneralManager::AnswerToPlayerResurrect() {
    sensibleDataOnClientSettings_->isPlayerAlive = true;
    AnswerToMatchResumed();
}

void PlayerGeneralManager::AnswerToMatchExit() {
    sensibleDataOnClientSettings_->inputAvailable = false;
    // A match can be left while the bird is frozen by a pause or a death, and AnswerToMainMenu
    // does not switch the simulation back on.
    softBodyMesh->SetSimulationEnabled(true);
    SetCharacterOnPosition(-1);
}

void PlayerGeneralManager::AnswerToMatchCompleted() {
    sensibleDataOnClientSettings_->inputAvailable = false;
    // A finished level arrives here with the flag still set, since SetPreEventLaunchConditions
    // clears it for a death but not for a completion.
    sensibleDataOnClientSettings_->isPlayerAlive = false;
    SetCharacterOnPosition(-1);
    Engine::SoundGroupPlayer::RefillSoundGroupPool("Game Bird Bouncing");
}
