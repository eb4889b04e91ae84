#pragma once

#include "engine/core/Component.hpp"

namespace Engine {
class MeshRenderer;
}
class SensibleDataOnClientSettings;

// The pillar the bird stands on in the menus, dressed in the current world's standard pillar
// look. Listens for the whole scene, from creation.
class MainMenuPillarManager : public Engine::Component {
public:
    Engine::MeshRenderer* ownRenderer = nullptr;
    SensibleDataOnClientSettings* sensibleDataOnClientSettings = nullptr;

    // Takes the game state again and applies the look.
    void InitializeSession();
    void AnswerToLevelLoad();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
