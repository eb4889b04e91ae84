/*
 * Keeps the bird's looks in step with the game: it copies the selected character's mesh, material
 * and pose onto the part objects, replaces the trail object, and switches renderers and trail
 * emission as events arrive. OnDestroy has to undo the same registrations that Awake makes.
 * InitializeSession must run before a character is applied, since it fetches the settings object
 * that holds the collection and the selected index. The trail is held by a weak reference, so each
 * use asks for it again and accepts null.
 */
#include "game/player/PlayerGraphicManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/player/TrailTemplateBuilder.hpp"

void PlayerGraphicManager::Awake() {
    ListenTo<&PlayerGraphicManager::AnswerToCharacterSelected>(GameEvent::CharacterSelected, this);
    ListenTo<&PlayerGraphicManager::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
    ListenTo<&PlayerGraphicManager::AnswerToPlayerDeath>(GameEvent::PlayerDeath, this);
    ListenTo<&PlayerGraphicManager::AnswerToPlayerResurrection>(GameEvent::PlayerResurrectSuccess, this);
    ListenTo<&PlayerGraphicManager::AnswerToPlayerResurrection>(GameEvent::MatchExit, this);
    ListenTo<&PlayerGraphicManager::AnswerToPlayerResurrection>(GameEvent::LevelLoad, this);
    ListenTo<&PlayerGraphicManager::AnswerToTapPressed>(GameEvent::TapPressed, this);
    for (const GameEvent placement : birdPlacements) {
        ListenTo<&PlayerGraphicManager::HoldTrail>(placement, this);
    }
}

void PlayerGraphicManager::Start() {
    InitializeSession();
}

void PlayerGraphicManager::OnDestroy() {
    StopListeningTo<&PlayerGraphicManager::AnswerToCharacterSelected>(GameEvent::CharacterSelected, this);
    StopListeningTo<&PlayerGraphicManager::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
    StopListeningTo<&PlayerGraphicManager::AnswerToPlayerDeath>(GameEvent::PlayerDeath, this);
    StopListeningTo<&PlayerGraphicManager::AnswerToPlayerResurrection>(GameEvent::PlayerResurrectSuccess,
                                                                       this);
    StopListeningTo<&PlayerGraphicManager::AnswerToPlayerResurrection>(GameEvent::MatchExit, this);
    StopListeningTo<&PlayerGraphicManager::AnswerToPlayerResurrection>(GameEvent::LevelLoad, this);
    StopListeningTo<&PlayerGraphicManager::AnswerToTapPressed>(GameEvent::TapPressed, this);
    for (const GameEvent placement : birdPlacements) {
        StopListeningTo<&PlayerGraphicManager::HoldTrail>(placement, this);
    }
}

void PlayerGraphicManager::InitializeSession() {
    sensibleDataOnClientSettings_ = GameplaySceneManager::sensibleDataOnClientSettings();
    AnswerToCharacterSelected();
}

void PlayerGraphicManager::AnswerToCharacterSelected() {
    // The simulation stays off while the parts are moved and the attach points refitted, so the
    // soft body does not step with a half-dressed bird.
    softBodyMesh->SetSimulationEnabled(false);
    const SensibleDataOnClientSettings& state = *sensibleDataOnClientSettings_;
    const CharacterScriptable& character =
        *state.characterCollection.at(static_cast<std::size_t>(state.currentOnUiSelectedCharacter));
    for (const auto& [type, part] : characterPartCollection) {
        const auto data = character.characterPartCollection.find(type);
        if (data == character.characterPartCollection.end()) {
            // A character need not define a part for each type: one it lacks is switched off, and
            // a later character that has it switches it on again below.
            part->SetActive(false);
            continue;
        }
        part->SetActive(true);
        auto& renderer = part->GetRequiredComponent<Engine::MeshRenderer>();
        renderer.mesh = data->second.mesh;
        renderer.SetSharedMaterial(data->second.material);
        Engine::Transform& pose = part->transform();
        pose.SetLocalPosition(data->second.position);
        pose.SetLocalEulerAngles(data->second.rotation);
        pose.SetLocalScale(data->second.scale);
    }
    // The old trail goes first, or each change of character would leave another ribbon following
    // the bird. The weak reference gives null when there is no trail yet or it was already
    // destroyed.
    if (Engine::GameObject* previous = currentTrailEffect_.get()) {
        Engine::Destroy(*previous);
    }
    currentTrailEffect_ =
        &TrailTemplateBuilder::Instantiate(*character.trailTemplate, *playerSceneSettings, gameObject());
    HoldTrail();
    // The parts changed shape and place: the body takes them up again before it moves on.
    softBodyMesh->RefitAttachPoints();
    softBodyMesh->SetSimulationEnabled(true);
}

Engine::TrailRenderer* PlayerGraphicManager::CurrentTrail() const {
    Engine::GameObject* trail = currentTrailEffect_.get();
    return trail != nullptr ? trail->GetComponent<Engine::TrailRenderer>() : nullptr;
}

void PlayerGraphicManager::HoldTrail() {
    if (Engine::TrailRenderer* trail = CurrentTrail()) {
        // Emission stops before the points are cleared, so the emptied ribbon gets no new ones
        // until a tap.
        trail->emitting = false;
        trail->Clear();
    }
}

void PlayerGraphicManager::AnswerToTapPressed() {
    if (Engine::TrailRenderer* trail = CurrentTrail()) {
        trail->emitting = true;
    }
}

// Works on the renderers and leaves the objects' active state alone, so a part switched off
// because the character lacks it stays off when the bird is shown again.
void PlayerGraphicManager::SetRenderersEnabled(bool enabled) const {
    for (const auto& [type, part] : characterPartCollection) {
        part->GetComponent<Engine::MeshRenderer>()->SetEnabled(enabled);
    }
}

void PlayerGraphicManager::AnswerToPlayerDeath() {
    SetRenderersEnabled(false);
}

void PlayerGraphicManager::AnswerToPlayerResurrection() {
    SetRenderersEnabled(true);
}
