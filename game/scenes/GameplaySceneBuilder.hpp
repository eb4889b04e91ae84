#pragma once

#include <optional>

#include "game/model/MatchRequest.hpp"

namespace Engine {
class Scene;
}
class GameContent;
class SensibleDataGeneral;

// Assembles the gameplay scene. The scene manager comes first of all objects: every other
// component may rely on its creation step having published the game state.
class GameplaySceneBuilder {
public:
    // With a match request the match starts on the scene's first frame; without one the menu opens.
    // A saved start outside the content is first replaced by defaultStart's, with a warning.
    static void Build(Engine::Scene& scene, const GameContent& content,
                      const SensibleDataGeneral& defaultStart, const std::optional<MatchRequest>& match);

private:
    static void BuildSound(const GameContent& content);
};
