#pragma once

#include "engine/core/Component.hpp"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine
class SensibleDataOnClientSettings;

// The strip under the course, in the world's death-zone look, that grows with every landing
// so it always reaches past the bird. Listens for the whole scene, from creation.
class DeathZoneManager : public Engine::Component {
public:
    Engine::MeshRenderer* ownRenderer = nullptr;
    Engine::Transform* ownTransform = nullptr;
    SensibleDataOnClientSettings* sensibleDataOnClientSettings = nullptr;

    // Takes the game state again and prepares the strip as for a level load.
    void InitializeSession();
    // The world's look, and the strip back to its starting length.
    void AnswerToLevelLoad();
    void AnswerToPillarReached();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
