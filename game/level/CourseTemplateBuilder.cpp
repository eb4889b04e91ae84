/*
 * Assembles the objects that fill the course pools. Build picks a builder by the template's kind;
 * that builder makes an inactive object, adds its body, boxes and renderers, and adds a manager
 * whose pointers are wired by hand to the components just made. What differs from spawn to spawn,
 * such as materials and effects, is left unset here for the loader. ObstacleReach stands apart: it
 * measures the authored obstacle parts without making any object.
 */
#include "game/level/CourseTemplateBuilder.hpp"

#include <algorithm>

#include "engine/assets/ContentError.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/ObstacleManager.hpp"
#include "game/level/PillarManager.hpp"
#include "game/model/CourseTemplateSettings.hpp"

namespace {

// Made inactive so the components wake (and read what is set on them here) at the first spawn.
Engine::GameObject& CreateInactive(const std::string& name, Engine::Transform& parent) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &parent);
    object.SetActive(false);
    return object;
}

// Course objects are moved by their tweens only.
Engine::Rigidbody& AddKinematicBody(Engine::GameObject& object) {
    Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return body;
}

Engine::BoxCollider& AddBox(Engine::GameObject& object, const CourseTemplateSettings::Box& box,
                            bool trigger) {
    Engine::BoxCollider& collider = object.AddComponent<Engine::BoxCollider>();
    collider.SetCenter(box.center);
    collider.SetSize(box.size);
    collider.SetIsTrigger(trigger);
    return collider;
}

Engine::MeshRenderer& AddRenderer(Engine::GameObject& object, Engine::Mesh* mesh) {
    Engine::MeshRenderer& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.mesh = mesh;
    return renderer;
}

}  // namespace

// The kind is compared as plain text, exactly and with its case. Only the parallax tile takes
// nothing from the settings, so its builder is not given them.
Engine::GameObject& CourseTemplateBuilder::Build(const Engine::ObjectTemplate& objectTemplate,
                                                 const CourseTemplateSettings& settings,
                                                 Engine::Transform& parent) {
    if (objectTemplate.kind == "pillar") {
        return BuildPillar(objectTemplate, settings, parent);
    }
    if (objectTemplate.kind == "obstacle") {
        return BuildObstacle(objectTemplate, settings, parent);
    }
    if (objectTemplate.kind == "coin") {
        return BuildCoin(objectTemplate, settings, parent);
    }
    if (objectTemplate.kind == "parallaxTile") {
        return BuildParallaxTile(objectTemplate, parent);
    }
    // The pointer names the kind field inside the template's source, so whoever edits the content
    // is led to the wrong value itself and not just to the file.
    throw Engine::ContentError(objectTemplate.sourceFile(), objectTemplate.sourcePointer() + "/kind",
                               "'" + objectTemplate.kind +
                                   "' is not a course object (pillar, obstacle, coin, "
                                   "parallaxTile), so '" +
                                   objectTemplate.name() + "' cannot fill a course pool");
}

Engine::GameObject& CourseTemplateBuilder::BuildPillar(const Engine::ObjectTemplate& objectTemplate,
                                                       const CourseTemplateSettings& settings,
                                                       Engine::Transform& parent) {
    const CourseTemplateSettings::PillarShape& shape = settings.pillar;
    Engine::GameObject& pillar = CreateInactive(objectTemplate.name(), parent);
    pillar.SetTag("Pillar");
    Engine::Rigidbody& body = AddKinematicBody(pillar);
    AddBox(pillar, shape.collider, false);
    // Templates are matched by address, so the list must point at the very template objects used
    // for the pools; an equal name is not enough. A listed pillar gets its solid box but no
    // landing trigger.
    const bool landable =
        std::find(shape.templatesWithoutLandingZone.begin(), shape.templatesWithoutLandingZone.end(),
                  &objectTemplate) == shape.templatesWithoutLandingZone.end();
    // On the pillar's own object: the bird asks the trigger's object for its PillarManager.
    Engine::BoxCollider* landingZone = landable ? &AddBox(pillar, shape.landingZone, true) : nullptr;
    AddRenderer(pillar, shape.mesh);
    PillarManager& manager = pillar.AddComponent<PillarManager>();
    manager.ownRigidbody = &body;
    // Null for a pillar without a landing zone, so the manager has to allow for that.
    manager.landingZoneTrigger = landingZone;
    return pillar;
}

Engine::GameObject& CourseTemplateBuilder::BuildObstacle(const Engine::ObjectTemplate& objectTemplate,
                                                         const CourseTemplateSettings& settings,
                                                         Engine::Transform& parent) {
    Engine::GameObject& obstacle = CreateInactive(objectTemplate.name(), parent);
    Engine::Rigidbody& body = AddKinematicBody(obstacle);
    // The manager goes on before the parts exist, because the loop below hands it their triggers
    // one by one.
    ObstacleManager& manager = obstacle.AddComponent<ObstacleManager>();
    manager.ownRigidbody = &body;
    for (const CourseTemplateSettings::ObstaclePart& shape : settings.obstacleParts) {
        // Parts are children with local poses, so moving, turning or scaling the root at a spawn
        // carries the whole obstacle along and keeps the parts in place relative to each other.
        Engine::GameObject& part = Engine::GameObject::Create(shape.name, &obstacle.transform());
        part.transform().SetLocalPosition(shape.localPosition);
        part.transform().SetLocalEulerAngles(shape.localEulerAngles);
        part.transform().SetLocalScale(shape.localScale);
        AddRenderer(part, shape.mesh);
        // A part that does not kill is drawn only: it gets no collider and no tag, and the manager
        // does not learn of it.
        if (shape.killing) {
            part.SetTag("Obstacle");
            manager.colliderCollection.push_back(&AddBox(part, shape.trigger, true));
        }
    }
    return obstacle;
}

Engine::GameObject& CourseTemplateBuilder::BuildCoin(const Engine::ObjectTemplate& objectTemplate,
                                                     const CourseTemplateSettings& settings,
                                                     Engine::Transform& parent) {
    const CourseTemplateSettings::CoinShape& shape = settings.coin;
    Engine::GameObject& coin = CreateInactive(objectTemplate.name(), parent);
    coin.SetTag("Collectible");
    Engine::Rigidbody& body = AddKinematicBody(coin);
    Engine::BoxCollider& trigger = AddBox(coin, shape.trigger, true);

    // The mesh sits on a child so that its turn and its scale stay off the trigger box and the
    // glitter, which belong to the root. CollectibleManager rewrites this child's rotation as the
    // coin turns.
    Engine::GameObject& drawn = Engine::GameObject::Create("Body", &coin.transform());
    drawn.transform().SetLocalEulerAngles(shape.bodyEulerAngles);
    drawn.transform().SetLocalScale(shape.bodyScale);
    Engine::MeshRenderer& renderer = AddRenderer(drawn, shape.mesh);

    Engine::ParticleSystem& particles = coin.AddComponent<Engine::ParticleSystem>();
    shape.glitter.ApplyTo(particles);

    CollectibleManager& manager = coin.AddComponent<CollectibleManager>();
    manager.ownRigidbody = &body;
    manager.ownParticleSystem = &particles;
    manager.ownRenderer = &renderer;
    manager.trigger = &trigger;
    // The resting angles are given to the manager as well as to the child: each pose replaces the
    // child's rotation outright, so the manager must build it anew from these angles plus the
    // turn.
    manager.bodyEulerAngles = shape.bodyEulerAngles;
    manager.turnDegreesPerSecond = shape.turnDegreesPerSecond;
    manager.turnLinger = shape.turnLinger;
    return coin;
}

Engine::GameObject& CourseTemplateBuilder::BuildParallaxTile(const Engine::ObjectTemplate& objectTemplate,
                                                             Engine::Transform& parent) {
    Engine::GameObject& tile = CreateInactive(objectTemplate.name(), parent);
    // The sprite stays unset; a tile has no body, collider or manager.
    tile.AddComponent<Engine::SpriteRenderer>();
    return tile;
}

// Takes the largest distance of any drawn vertex from the obstacle's origin. A distance does not
// change when the root turns, so the result holds for any rotation. With no parts, or none that
// has a mesh, it is 0.
float CourseTemplateBuilder::ObstacleReach(const CourseTemplateSettings& settings) {
    float reach = 0.0f;
    for (const CourseTemplateSettings::ObstaclePart& part : settings.obstacleParts) {
        if (part.mesh == nullptr) {
            continue;
        }
        const Engine::Quaternion turn = Engine::Quaternion::Euler(part.localEulerAngles);
        for (const Engine::MeshVertex& vertex : Engine::MeshBuilder::Build(part.mesh->shape).vertices) {
            // Scale, then turn, then shift, the order in which a child's transform acts. A vertex
            // at (0, 1, 0) with scale 2 and no turn, on a part placed at (0, 1, 0), ends up at
            // height 3, so the reach is at least 3.
            const Engine::Vector3 scaled = Engine::Vector3::Scale(vertex.position, part.localScale);
            reach = std::max(reach, (part.localPosition + turn * scaled).magnitude());
        }
    }
    return reach;
}
