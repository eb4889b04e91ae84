#pragma once

#include <cstddef>

namespace Engine {
class GameObject;
class ObjectPool;
class ObjectTemplate;
}  // namespace Engine
class CourseTemplateSettings;
class GameContent;

// Adds the level's scene-long objects to the scene being built: the environment loader with one
// filled pool per course template, the parallax loader with its three tile pools, the death
// strip and the menu pillar. Call it after the GameplaySceneManager is created.
class LevelSceneBuilder {
public:
    static void Build(const GameContent& content);

    // A pool object under owner, at owner's origin, named after the template and filled with
    // capacity objects made from it.
    static Engine::ObjectPool& BuildPool(Engine::GameObject& owner,
                                         const Engine::ObjectTemplate& objectTemplate,
                                         const CourseTemplateSettings& shapes, std::size_t capacity);

    // The single course-template asset of the content; ContentError when there is not one.
    static const CourseTemplateSettings& CourseTemplates(const GameContent& content);
};
