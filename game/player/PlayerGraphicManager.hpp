#pragma once

#include <map>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/model/CharacterPartType.hpp"
#include "game/model/GameEvent.hpp"

namespace Engine {
class GameObject;
class SoftBody;
class TrailRenderer;
}  // namespace Engine
class PlayerSceneSettings;
class SensibleDataOnClientSettings;

// Dresses the bird as the character selected in the characters view (parts, trail), hides it
// when it dies and shows it again on revive, level load or leaving a match. The trail draws only
// the bird's flights: it is held (emptied, not emitting) whenever the bird is put in place and
// while it drops straight onto its first pillar, and it starts at the next tap.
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
    void AnswerToTapPressed();
    // Empties the trail and stops it emitting until the next tap.
    void HoldTrail();

    // The trail made for the current character, or null.
    Engine::GameObject* currentTrailEffect() const { return currentTrailEffect_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The events after which the bird stands somewhere new, moved there rather than flown.
    static constexpr GameEvent birdPlacements[] = {GameEvent::LevelLoad,   GameEvent::MatchStarted,
                                                   GameEvent::PlayerDeath, GameEvent::PlayerResurrectSuccess,
                                                   GameEvent::MatchExit,   GameEvent::MatchCompleted};

    Engine::TrailRenderer* CurrentTrail() const;
    void SetRenderersEnabled(bool enabled) const;

    SensibleDataOnClientSettings* sensibleDataOnClientSettings_ = nullptr;
    Engine::Weak<Engine::GameObject> currentTrailEffect_;
};
