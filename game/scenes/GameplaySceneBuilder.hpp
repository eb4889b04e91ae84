#pragma once

namespace Engine {
class Scene;
}
class SensibleDataOnClientSettings;

// Assembles the gameplay scene. The scene manager comes first of all objects: every other
// component may rely on its creation step having published the game state.
class GameplaySceneBuilder {
public:
    static void Build(Engine::Scene& scene, SensibleDataOnClientSettings& gameState);
};
