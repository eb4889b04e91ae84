#pragma once

#include <map>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/model/CharacterPartType.hpp"

namespace Engine {
class GameObject;
class SoftBody;
}  // namespace Engine
class PlayerSceneSettings;
class SensibleDataOnClientSettings;

// Dresses the bird as the character selected in the characters view (parts, trail), hides it
// when it dies and shows it again on revive, level load or leaving a match.
class PlayerGraphicManager : public Engine::Component {
public:
    // Authored.
    Engine::SoftBody* softBodyMesh = nullptr;
    // The bird's part object for each type; each carries a MeshRenderer (mesh and material).
    std::map<CharacterPartType, Engine::GameObject*> characterPartCollection;
    // How each trail template is built.
    const PlayerSceneSettings* playerSceneSettings = nullptr;

    void InitializeSession();
    void AnswerToCharacterSelected();
    void AnswerToPlayerDeath();
    void AnswerToPlayerResurrection();

    // The trail made for the current character, or null.
    Engine::GameObject* currentTrailEffect() const { return currentTrailEffect_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetRenderersEnabled(bool enabled) const;

    SensibleDataOnClientSettings* sensibleDataOnClientSettings_ = nullptr;
    Engine::Weak<Engine::GameObject> currentTrailEffect_;
};
