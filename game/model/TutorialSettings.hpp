#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {
class Sprite;
}

// The hints of the first level, in list order: when each fades in and out, where on the course it
// stands and what it shows. The gameplay scene builds one TutorialPart from each. A hint stands
// beside a pillar given by its course index, so it follows the course whatever units the level
// draws; its pictures and texts are placed from the middle of that pillar's top front edge (the
// edge facing the camera), in world units.
class TutorialSettings : public Engine::Asset {
public:
    // A picture standing in the world, on its own x-y plane turned by eulerAngles (degrees): a
    // whole picture file, as world sprites draw their file whole.
    struct Picture {
        Engine::Sprite* sprite = nullptr;
        Engine::Vector2 size;
        Engine::Vector3 offset;
        Engine::Vector3 eulerAngles;
        Engine::Color color;
    };

    // A keyed text of the language table, "[EL]" a line break, drawn at a fixed size on the screen
    // (pixels of a 960-pixel-high view) with its pivot on its point of the world.
    struct Text {
        std::string textKey;
        float fontSize = 0.0f;
        Engine::Vector3 offset;
        Engine::Vector2 pivot;
        Engine::Color color;
        Engine::Color outlineColor;
    };

    struct Hint {
        // Names the hint's object in the scene.
        std::string name;
        int pillarReachedFadeInTrigger = 0;
        float fadeInTime = 0.0f;
        int pillarReachedFadeOutTrigger = 0;
        float fadeOutTime = 0.0f;
        int pillarIndex = 0;
        std::vector<Picture> pictures;
        std::vector<Text> texts;
    };

    std::vector<Hint> tutorialPartCollection;
};
