#pragma once

namespace Engine {
class Scene;
}
class GameContent;

// Assembles the boot scene: the save keeper and the connection watcher on a persistent root
// (they live for the whole run), the start-up settings, the no-connection warning, and the
// loading screen whose synchroniser brings the gameplay scene in. The keeper comes before the
// synchroniser, whose first step asks it to read the save file.
class BootSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const GameContent& content);
};
