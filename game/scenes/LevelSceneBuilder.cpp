/*
 * Builds the parts of a level that stay for the whole scene: two loader objects with their pooled
 * course and backdrop pieces, the death strip and the menu pillar. One set of shape settings is
 * read from the content and passed to each step, while the two loaders also have settings of their
 * own. The loaders' pools are filled by BuildPool while the scene is being built, and a loader
 * keeps plain pointers to its pools, which are children of its object.
 */
#include "game/scenes/LevelSceneBuilder.hpp"

#include "engine/assets/ContentError.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/CourseTemplateBuilder.hpp"
#include "game/level/DeathZoneManager.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/level/MainMenuPillarManager.hpp"
#include "game/level/ParallaxLoader.hpp"
#include "game/model/CourseTemplateSettings.hpp"
#include "game/model/EnvironmentLoaderSettings.hpp"
#include "game/model/ParallaxLoaderSettings.hpp"

namespace {

void BuildEnvironmentLoader(const GameContent& content, const CourseTemplateSettings& shapes) {
    const EnvironmentLoaderSettings& settings = content.environmentLoaderSettings();
    Engine::GameObject& object = Engine::GameObject::Create("Environment Loader");
    // The pools are children of this object, so they inherit its depth: with coursePlaneZ = 2, a
    // pool at local zero stands at world z = 2.
    object.transform().SetLocalPosition({0.0f, 0.0f, shapes.coursePlaneZ});
    EnvironmentLoader& loader = object.AddComponent<EnvironmentLoader>();
    loader.spawnRelativeOffset = settings.spawnRelativeOffset;
    loader.deSpawnRelativeOffset = settings.deSpawnRelativeOffset;
    loader.pillarInitialTemplate = settings.pillarInitialTemplate;
    loader.obstacleSpecialMaterial = settings.obstacleSpecialMaterial;
    loader.obstacleCeiling = settings.obstacleCeiling;
    // Computed from the shapes instead of being read from the loader's settings, so the reach
    // follows a change to the shapes.
    loader.obstacleReach = CourseTemplateBuilder::ObstacleReach(shapes);
    for (const EnvironmentLoaderSettings::Pool& pool : settings.poolerCollection) {
        // Pairs the template with a pool filled from it. The template pointer is dereferenced, so
        // it must be set, and the capacity must not be negative: the cast would wrap it to a huge
        // count.
        loader.poolerCollection.push_back(
            {pool.objectTemplate, &LevelSceneBuilder::BuildPool(object, *pool.objectTemplate, shapes,
                                                                static_cast<std::size_t>(pool.capacity))});
    }
}

void BuildParallaxLoader(const GameContent& content, const CourseTemplateSettings& shapes) {
    const ParallaxLoaderSettings& settings = content.parallaxLoaderSettings();
    Engine::GameObject& object = Engine::GameObject::Create("Parallax Loader");
    ParallaxLoader& loader = object.AddComponent<ParallaxLoader>();
    loader.spawnRelativeOffset = settings.spawnRelativeOffset;
    loader.deSpawnRelativeOffset = settings.deSpawnRelativeOffset;
    for (const auto& [layer, pool] : settings.poolerCollection) {
        // Assigning by layer keeps one pool pointer per layer. These pools get no depth of their
        // own here, as this loader's object is not moved the way the environment loader's is.
        loader.poolerCollection[layer] = &LevelSceneBuilder::BuildPool(
            object, *pool.tileTemplate, shapes, static_cast<std::size_t>(pool.capacity));
    }
}

void BuildDeathZone(const CourseTemplateSettings& shapes) {
    Engine::GameObject& strip = Engine::GameObject::Create("Death Zone");
    strip.transform().SetLocalPosition(shapes.deathZone.position);
    strip.transform().SetLocalScale(shapes.deathZone.scale);
    Engine::MeshRenderer& renderer = strip.AddComponent<Engine::MeshRenderer>();
    renderer.mesh = shapes.deathZone.mesh;
    DeathZoneManager& manager = strip.AddComponent<DeathZoneManager>();
    // The renderer reference is used after another component was added to the strip, so adding a
    // component must not move the existing ones.
    manager.ownRenderer = &renderer;
    manager.ownTransform = &strip.transform();
}

void BuildMenuPillar(const CourseTemplateSettings& shapes) {
    Engine::GameObject& pillar = Engine::GameObject::Create("Menu Pillar");
    pillar.SetTag("PillarMenu");
    pillar.transform().SetLocalPosition(shapes.menuPillar.position);
    pillar.transform().SetLocalScale(shapes.menuPillar.scale);
    Engine::BoxCollider& collider = pillar.AddComponent<Engine::BoxCollider>();
    collider.SetCenter(shapes.menuPillar.collider.center);
    collider.SetSize(shapes.menuPillar.collider.size);
    Engine::MeshRenderer& renderer = pillar.AddComponent<Engine::MeshRenderer>();
    renderer.mesh = shapes.menuPillar.mesh;
    pillar.AddComponent<MainMenuPillarManager>().ownRenderer = &renderer;
}

}  // namespace

// Pools stand at their loader's origin, and the loaders at the world's x = 0 and y = 0: the
// course's and the bird's x are then compared directly.
Engine::ObjectPool& LevelSceneBuilder::BuildPool(Engine::GameObject& owner,
                                                 const Engine::ObjectTemplate& objectTemplate,
                                                 const CourseTemplateSettings& shapes, std::size_t capacity) {
    Engine::GameObject& poolObject =
        Engine::GameObject::Create(objectTemplate.name() + " Pool", &owner.transform());
    Engine::ObjectPool& pool = poolObject.AddComponent<Engine::ObjectPool>();
    // The factory holds references to the template and the shapes, not copies, so both must live
    // as long as it is in use. They belong to the content, which outlives the scene.
    pool.Fill(
        [&objectTemplate, &shapes](Engine::Transform& parent) -> Engine::GameObject& {
            return CourseTemplateBuilder::Build(objectTemplate, shapes, parent);
        },
        capacity);
    return pool;
}

const CourseTemplateSettings& LevelSceneBuilder::CourseTemplates(const GameContent& content) {
    return content.courseTemplateSettings();
}

void LevelSceneBuilder::Build(const GameContent& content) {
    const CourseTemplateSettings& shapes = CourseTemplates(content);
    BuildEnvironmentLoader(content, shapes);
    BuildParallaxLoader(content, shapes);
    BuildDeathZone(shapes);
    BuildMenuPillar(shapes);
}
