/*
 * Turns a player asset into PlayerSceneSettings: the soft body, the starting position, the camera
 * rig, the tap effect and the trail looks, which are keyed by their template.
 * ReadPlayerSceneSettings is the function given to the database, and it passes nested objects to
 * small readers that each return a filled value. Limits on a single number come from the reader
 * call chosen for it, such as PositiveFloat or IntAtLeast. The checks written out here cover what
 * one such call cannot, like the order of gradient keys or the two clip planes.
 */
#include "game/content/PlayerContentTypes.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "game/model/PlayerSceneSettings.hpp"

using Engine::AssetReader;

namespace {

Engine::Gradient ReadGradient(const AssetReader& reader, std::string_view key) {
    Engine::Gradient gradient;
    // Starting at 0 lets the order test below refuse a negative first time as well.
    float previous = 0.0f;
    for (const AssetReader& keyReader : reader.Array(key)) {
        const float time = keyReader.Float("time");
        // Equal times are allowed: 0, 0.5, 0.5, 1 passes, while 0, 0.6, 0.4 fails at its third
        // key.
        if (time < previous || time > 1.0f) {
            keyReader.Fail("time", "gradient keys go from 0 to 1 in increasing order");
        }
        previous = time;
        gradient.keys.push_back({time, keyReader.ColorValue("color")});
    }
    // An empty array never enters the loop, so it needs a test of its own.
    if (gradient.keys.empty()) {
        reader.Fail(key, "a gradient needs at least one key");
    }
    return gradient;
}

Engine::SoftBody::Settings ReadSoftBody(const AssetReader& reader) {
    Engine::SoftBody::Settings body;
    // Three points are the fewest that can enclose an area.
    body.pointCount = reader.IntAtLeast("pointCount", 3);
    body.radius = reader.PositiveFloat("radius");
    body.pointRadius = reader.PositiveFloat("pointRadius");
    body.pointMass = reader.PositiveFloat("pointMass");
    body.coreMass = reader.PositiveFloat("coreMass");
    body.stiffness = reader.PositiveFloat("stiffness");
    body.damping = reader.NonNegativeFloat("damping");
    body.coreRadius = reader.PositiveFloat("coreRadius");
    body.uprightRate = reader.NonNegativeFloat("uprightRate");
    body.restingSpeed = reader.NonNegativeFloat("restingSpeed");
    body.restingSpinDamping = reader.NonNegativeFloat("restingSpinDamping");
    return body;
}

PlayerSceneSettings::CameraRig ReadCameraRig(const AssetReader& reader) {
    PlayerSceneSettings::CameraRig rig;
    rig.position = reader.Vector3Value("position");
    rig.rotation = reader.Vector3Value("rotation");
    rig.fieldOfView = reader.PositiveFloat("fieldOfView");
    rig.lensShift = reader.Vector2Value("lensShift");
    rig.nearClipPlane = reader.PositiveFloat("nearClipPlane");
    // Read as a plain float because the next test already puts it above a near plane that is
    // itself positive. Equal planes fail: 0.3 and 0.3 is refused.
    rig.farClipPlane = reader.Float("farClipPlane");
    if (!(rig.farClipPlane > rig.nearClipPlane)) {
        reader.Fail("farClipPlane", "the far clip plane lies beyond the near one");
    }
    rig.characterSelectionPosition = reader.Vector3Value("characterSelectionPosition");
    rig.characterSelectionRotation = reader.Vector3Value("characterSelectionRotation");
    return rig;
}

PlayerSceneSettings::TapEffect ReadTapEffect(const AssetReader& reader) {
    PlayerSceneSettings::TapEffect effect;
    effect.particles = Engine::ParticleSystemSettings::Read(reader.Object("particles"));
    effect.followOffset = reader.Vector3Value("followOffset");
    effect.toBeStopped = reader.Bool("toBeStopped");
    effect.stopAfter = reader.NonNegativeFloat("stopAfter");
    effect.onPlace = reader.Bool("onPlace");
    effect.onPlaceOffset = reader.Vector3Value("onPlaceOffset");
    return effect;
}

void ReadPlayerSceneSettings(PlayerSceneSettings& settings, const AssetReader& reader) {
    settings.softBody = ReadSoftBody(reader.Object("softBody"));
    settings.startingPosition = reader.Vector3Value("startingPosition");
    settings.cameraRig = ReadCameraRig(reader.Object("cameraRig"));
    settings.tapEffect = ReadTapEffect(reader.Object("tapEffect"));
    for (const AssetReader& trailReader : reader.Array("trailCollection")) {
        const auto* trailTemplate = trailReader.Reference<Engine::ObjectTemplate>("template");
        PlayerSceneSettings::TrailLook look;
        look.time = trailReader.PositiveFloat("time");
        look.startWidth = trailReader.NonNegativeFloat("startWidth");
        look.endWidth = trailReader.NonNegativeFloat("endWidth");
        look.color = ReadGradient(trailReader, "color");
        // A trail needs two points to span even one segment.
        look.maxPoints = trailReader.IntAtLeast("maxPoints", 2);
        look.followOffset = trailReader.Vector3Value("followOffset");
        // On a repeated template emplace keeps the first look and reports false. The new look may
        // have been moved from either way, so it must not be read after this call.
        if (!settings.trailCollection.emplace(trailTemplate, std::move(look)).second) {
            trailReader.Fail("template", "a second look for '" + trailTemplate->name() + "'");
        }
    }
}

}  // namespace

void RegisterPlayerContentTypes(Engine::AssetDatabase& database) {
    database.RegisterType<PlayerSceneSettings>("PlayerSceneSettings", ReadPlayerSceneSettings);
}
