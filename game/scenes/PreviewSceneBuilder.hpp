#pragma once

#include "game/model/PreviewRequest.hpp"

namespace Engine {
class Scene;
}
class GameContent;

// Assembles the designers' development scene: the level's objects, the bird and its camera and
// the event sounds, with a SceneToolManager in place of the boot, the save and the screens (the
// match's too: no view opens between two matches). The tool comes first of all objects, so its progress is
// live before the GameplaySceneManager prepares the level.
class PreviewSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const GameContent& content, const PreviewRequest& opening,
                      float startDelay);

    // std::invalid_argument naming what the content does not have: the world or level of a level
    // preview, the logic unit or backdrop world of the others.
    static void Check(const GameContent& content, const PreviewRequest& request);
};
