#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"

namespace Engine {
class SoftBody;
}
class PlayerGeneralSettings;
class SensibleDataOnClientSettings;

// Turns taps into the bird's jumps and moves the bird through the states of a match: resting on
// the menu pillar, hopping in place on the characters screen, placed on the first pillar at the
// start, frozen while paused or dead, put back on its pillar for a revive, returned to the menu.
// Applies the jump physics of the settings (or of the level) and picks the music playlist.
class PlayerGeneralManager : public Engine::Component {
public:
    // Authored.
    Engine::SoftBody* softBodyMesh = nullptr;
    // Where the bird rests in the menus (on the menu pillar).
    Engine::Vector3 startingPosition;
    const PlayerGeneralSettings* playerGeneralSettings = nullptr;

    // Puts the bird, still and upright, on the course pillar of that index (-1: at
    // startingPosition; below -1: at the origin).
    void SetCharacterOnPosition(int pillarIndex);
    // One acted-on tap: the pushes, the sound, "Tap Pressed".
    void InputInstructions();

    void AnswerToMainMenu();
    void AnswerToCharacterViewOpened();
    void AnswerToLevelLoad();
    void AnswerToMatchStarted();
    void AnswerToMatchPaused();
    void AnswerToMatchResumed();
    void AnswerToMatchCompleted();
    void AnswerToMatchExit();
    void AnswerToPlayerDeath();
    void AnswerToPlayerResurrect();

    // Per-axis clamp of every reference point's velocity, applied every frame.
    Engine::Vector3 minVelocityValue() const { return minVelocityValue_; }
    Engine::Vector3 maxVelocityValue() const { return maxVelocityValue_; }
    float currentUpForceModule() const { return currentUpForceModule_; }
    float currentFrontForceModule() const { return currentFrontForceModule_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Physics {
        float gravity;
        float upForceModule;
        float maxUpVelocityValue;
        float maxDownVelocityValue;
        float frontForceModule;
        float maxFrontVelocityValue;
    };

    // Runs for the life of the scene under the tag "Input Detection".
    Engine::Routine InputDetection();
    void ClampVelocities() const;
    void CancelVerticalSpeed() const;
    void ApplyPhysics(const Physics& physics);
    Physics SettingsPhysics() const;

    Engine::Vector3 minVelocityValue_;
    Engine::Vector3 maxVelocityValue_;
    float currentFrontForceModule_ = 0.0f;
    float currentUpForceModule_ = 0.0f;
    // The bird's up and right axes on its first frame.
    Engine::Vector3 upDirection_;
    Engine::Vector3 frontDirection_;
    SensibleDataOnClientSettings* sensibleDataOnClientSettings_ = nullptr;
    Engine::CoroutineHandle inputDetection_;
};
