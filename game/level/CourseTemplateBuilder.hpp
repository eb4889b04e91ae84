#pragma once

namespace Engine {
class GameObject;
class ObjectTemplate;
class Transform;
}  // namespace Engine
class CourseTemplateSettings;

// Makes the pooled objects of the course templates, by the template's kind:
//   "pillar"       - kinematic body, solid box and landing trigger (both tagged "Pillar"), box
//                    renderer, PillarManager;
//   "obstacle"     - kinematic body on the root with an ObstacleManager; one child per authored
//                    part with its renderer and, for killing parts, a trigger tagged "Obstacle"
//                    (the bird asks the trigger's parent, the root, for the manager);
//   "coin"         - kinematic body, trigger tagged "Collectible", glitter, CollectibleManager on
//                    the root, its drawn body a child;
//   "parallaxTile" - a sprite renderer.
// The object is named after the template; the loaders rename, scale and dress it at each spawn.
class CourseTemplateBuilder {
public:
    // ContentError (naming the template) for a kind that is not one of the four.
    static Engine::GameObject& Build(const Engine::ObjectTemplate& objectTemplate,
                                     const CourseTemplateSettings& settings, Engine::Transform& parent);

    static Engine::GameObject& BuildPillar(const Engine::ObjectTemplate& objectTemplate,
                                           const CourseTemplateSettings& settings, Engine::Transform& parent);
    static Engine::GameObject& BuildObstacle(const Engine::ObjectTemplate& objectTemplate,
                                             const CourseTemplateSettings& settings,
                                             Engine::Transform& parent);
    static Engine::GameObject& BuildCoin(const Engine::ObjectTemplate& objectTemplate,
                                         const CourseTemplateSettings& settings, Engine::Transform& parent);
    static Engine::GameObject& BuildParallaxTile(const Engine::ObjectTemplate& objectTemplate,
                                                 Engine::Transform& parent);

    // The farthest point of an obstacle's drawn parts from its origin, at scale 1: how high it can
    // reach however it is turned. Parts without a mesh draw nothing and reach nowhere.
    static float ObstacleReach(const CourseTemplateSettings& settings);
};
