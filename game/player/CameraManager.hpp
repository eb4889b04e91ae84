#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/tween/Tweener.hpp"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine
class CameraSettings;
class SensibleDataOnClientSettings;

// Moves the camera between its menu pose, its characters-screen pose and its match behaviour,
// and ends a run when the bird leaves the view. In a match an invisible target (the ghost) runs
// ahead of the bird, never beyond a reachable limit that grows only on landings, and the camera
// glides after it with one restartable tween. Also sets the world's sky and shakes on perfect
// landings.
class CameraManager : public Engine::Component {
public:
    // The reachable limit of the ghost's x when a level is loaded.
    static constexpr float startingReachableX = 44.0f;

    // Authored.
    Engine::Camera* cameraComponent = nullptr;
    Engine::Transform* cameraTransform = nullptr;
    // The ghost; it also carries the menu pose.
    Engine::Transform* cameraTargetTransform = nullptr;
    Engine::Transform* cameraTargetCharacterSelectionTransform = nullptr;
    const CameraSettings* cameraSettings = nullptr;

    void AnswerToMainMenu();
    void AnswerToCharacterViewOpened();
    void AnswerTolevelLoad();
    void AnswerToMatchStarted();
    void AnswerToMatchPaused();
    void AnswerToMatchResumed();
    void AnswerToPillarReached();
    void AnswerToPerfectLanding();
    void AnswerToMatchExit();
    void AnswerToMatchCompleted();
    void AnswerToPlayerDeath();
    void AnswerToPlayerResurrect();

    // Restarts the glide towards the ghost's position from where the camera is now.
    void UpdateCameraTween();
    // The bird, projected into the view, is past the right, top or bottom margin.
    bool IsPlayerOnDeathMargins() const;

    float maxCurrentXReachable() const { return maxCurrentXReachable_; }
    const Engine::Tweener<Engine::Vector3>& cameraFollowTween() const { return cameraFollowTween_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine UpdateCameraGhostPosition();
    Engine::Routine FollowCameraGhost();
    Engine::Routine CheckPlayerInsideView();

    void GlideTo(const Engine::Transform& pose);
    void SetSkyOfCurrentWorld() const;
    void KillMatchRoutines();
    void StartMatchRoutines();
    void RaiseReachableLimit();

    Engine::Transform* playerTransform_ = nullptr;
    Engine::Tweener<Engine::Vector3> cameraFollowTween_;
    Engine::Tweener<Engine::Vector3> cameraCharacterSelectionRotationTween_;
    Engine::CoroutineHandle updateCameraGhostPosition_;
    Engine::CoroutineHandle followCameraGhost_;
    Engine::CoroutineHandle checkPlayerInsideView_;
    // The ghost position the last glide aimed at.
    Engine::Vector3 lastCameraTargetPosition_;
    float startingCurrentXReachable_ = 0.0f;
    float maxCurrentXReachable_ = 0.0f;
    // The margin added at the previous landing.
    float lastMarginX_ = 0.0f;
    SensibleDataOnClientSettings* sensibleDataOnClientSettings_ = nullptr;
};
