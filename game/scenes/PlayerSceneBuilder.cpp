/*
 * Creates the player's side of the gameplay scene and wires it together: the bird with its soft
 * body and visible parts, the camera with its target poses, and a particle effect placed relative
 * to the bird. Components are linked by plain pointers to each other and to settings inside the
 * content, so the content has to outlive the scene. The bird is built before the tap effect, which
 * starts from its position and keeps its transform; the camera rig does not depend on the bird.
 */
#include "game/scenes/PlayerSceneBuilder.hpp"

#include <string>
#include <vector>

#include "engine/assets/ContentError.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PositionConstraint.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/PlayerGeneralManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/match/TapInLoopManager.hpp"
#include "game/model/CameraSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/PlayerSceneSettings.hpp"
#include "game/player/CameraManager.hpp"
#include "game/player/PlayerGraphicManager.hpp"
#include "game/player/PlayerPhysicsManager.hpp"

using Engine::GameObject;

namespace {

// Checked when the content loaded: one settings asset, a look for every character's trail.
const PlayerSceneSettings& SceneSettings(const GameContent& content) {
    return content.playerSceneSettings();
}

GameObject& BuildBird(const GameContent& content, const PlayerSceneSettings& settings) {
    GameObject& bird = GameObject::Create("Player");
    bird.SetTag("Player");
    bird.transform().SetPosition(settings.startingPosition);
    auto& body = bird.AddComponent<Engine::SoftBody>();
    body.Configure(settings.softBody);

    auto& graphic = bird.AddComponent<PlayerGraphicManager>();
    graphic.softBodyMesh = &body;
    graphic.playerSceneSettings = &settings;
    // Each entry of the name table becomes a child object named after it, with a renderer that
    // gets no mesh here. The body and the graphic manager refer to the same child, so a part added
    // to the table is created, attached and registered without a change to this loop.
    for (const auto& [type, name] : EnumNames::PartTypes) {
        GameObject& part = GameObject::Create(std::string(name), &bird.transform());
        part.AddComponent<Engine::MeshRenderer>();
        body.Attach(part.transform());
        graphic.characterPartCollection[type] = &part;
    }

    auto& general = bird.AddComponent<PlayerGeneralManager>();
    general.softBodyMesh = &body;
    // The same value the transform was given above, so the bird's first place and the start the
    // manager knows agree.
    general.startingPosition = settings.startingPosition;
    // Shared with the physics manager below: both point to one settings object, so their values
    // cannot drift apart.
    general.playerGeneralSettings = &content.playerSettings();

    auto& physics = bird.AddComponent<PlayerPhysicsManager>();
    physics.softBodyMesh = &body;
    physics.playerGeneralSettings = &content.playerSettings();
    return bird;
}

void BuildCameraRig(const GameContent& content, const PlayerSceneSettings& settings) {
    const PlayerSceneSettings::CameraRig& rig = settings.cameraRig;
    const CameraSettings& cameraSettings = content.cameraSettings();

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(rig.position);
    cameraObject.transform().SetEulerAngles(rig.rotation);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.fieldOfView = rig.fieldOfView;
    camera.lensShift = rig.lensShift;
    camera.nearClipPlane = rig.nearClipPlane;
    camera.farClipPlane = rig.farClipPlane;

    // The ghost starts on the menu pose it returns to whenever a match is left.
    GameObject& ghost = GameObject::Create("Camera Target");
    ghost.transform().SetPosition(cameraSettings.menuPosition);
    ghost.transform().SetEulerAngles(cameraSettings.startMatchRotation);

    // A bare pose with no component of its own: the camera manager is given only its transform, as
    // with the ghost.
    GameObject& characterPose = GameObject::Create("Camera Target Character Selection");
    characterPose.transform().SetPosition(rig.characterSelectionPosition);
    characterPose.transform().SetEulerAngles(rig.characterSelectionRotation);

    auto& manager = GameObject::Create("Camera Manager").AddComponent<CameraManager>();
    manager.cameraComponent = &camera;
    manager.cameraTransform = &cameraObject.transform();
    manager.cameraTargetTransform = &ghost.transform();
    manager.cameraTargetCharacterSelectionTransform = &characterPose.transform();
    manager.cameraSettings = &cameraSettings;
}

void BuildTapEffect(const PlayerSceneSettings& settings, GameObject& bird) {
    const PlayerSceneSettings::TapEffect& effect = settings.tapEffect;
    GameObject& tap = GameObject::Create("Tap Effect");
    // Starts at the bird plus the offset: a bird at (0, 2, 0) with an offset of (0, -1, 0) gives
    // (0, 1, 0). The constraint below gets the same offset, so the starting place and the followed
    // place agree.
    tap.transform().SetPosition(bird.transform().position() + effect.followOffset);

    auto& particles = tap.AddComponent<Engine::ParticleSystem>();
    effect.particles.ApplyTo(particles);

    auto& constraint = tap.AddComponent<Engine::PositionConstraint>();
    constraint.translationOffset = effect.followOffset;

    auto& manager = tap.AddComponent<TapInLoopManager>();
    manager.positionConstraint = &constraint;
    manager.ownParticleSystem = &particles;
    manager.toBeStopped = effect.toBeStopped;
    manager.stopAfter = effect.stopAfter;
    // The constraint was given only its offset; the transform to follow goes to the manager
    // instead.
    manager.transformToConsider = &bird.transform();
    manager.onPlace = effect.onPlace;
    manager.onPlaceOffset = effect.onPlaceOffset;
}

}  // namespace

void PlayerSceneBuilder::Build(const GameContent& content) {
    const PlayerSceneSettings& settings = SceneSettings(content);
    GameObject& bird = BuildBird(content, settings);
    BuildCameraRig(content, settings);
    BuildTapEffect(settings, bird);
}
