#pragma once

namespace Engine {
class GameObject;
class ObjectTemplate;
}  // namespace Engine
class PlayerSceneSettings;

// Builds the objects of the "trail" templates: a ribbon at the scene's root that follows the
// object it is made for.
class TrailTemplateBuilder {
public:
    // A new trail of that template's look (KeyNotFoundException when none is authored).
    static Engine::GameObject& Instantiate(const Engine::ObjectTemplate& trailTemplate,
                                           const PlayerSceneSettings& settings, Engine::GameObject& follow);
};
