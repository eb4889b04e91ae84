/*
 * Builds a trail object and ties it to the object it follows. The ribbon and the constraint are
 * added while the new object is inactive, and it is woken last, fully set up.
 */
#include "game/player/TrailTemplateBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/PositionConstraint.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/model/PlayerSceneSettings.hpp"

Engine::GameObject& TrailTemplateBuilder::Instantiate(const Engine::ObjectTemplate& trailTemplate,
                                                      const PlayerSceneSettings& settings,
                                                      Engine::GameObject& follow) {
    // The look is fetched before anything is created, so a template without one fails without
    // leaving an unfinished object behind.
    const PlayerSceneSettings::TrailLook& look = settings.TrailFor(trailTemplate);
    Engine::GameObject& trail = Engine::GameObject::Create(trailTemplate.name());
    // Held inactive while it is dressed: the ribbon reserves its buffer when it wakes.
    trail.SetActive(false);
    auto& renderer = trail.AddComponent<Engine::TrailRenderer>();
    renderer.time = look.time;
    renderer.startWidth = look.startWidth;
    renderer.endWidth = look.endWidth;
    renderer.color = look.color;
    renderer.maxPoints = look.maxPoints;
    auto& constraint = trail.AddComponent<Engine::PositionConstraint>();
    constraint.SetSource(0, follow, 1.0f);
    constraint.translationOffset = look.followOffset;
    // The constraint has the same offset; setting the position here as well puts the ribbon in
    // place before it wakes.
    trail.transform().SetPosition(follow.transform().position() + look.followOffset);
    trail.SetActive(true);
    return trail;
}
