#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {
class GameObject;
class TextLabel;
class Transform;
}  // namespace Engine

// Makes the text objects of the game's screens: a TextLabel placed on the screen by a ScreenLabel.
class ScreenTexts {
public:
    struct Placement {
        Engine::Vector2 anchor{0.5f, 0.5f};
        float fontSize = 48.0f;
        Engine::Color color = Engine::Color::white();
    };

    static Engine::TextLabel& Create(std::string_view name, Engine::Transform& parent,
                                     const Placement& placement, std::string_view text = {});
    // A label showing the keyed text of the language table in the saved language.
    static Engine::GameObject& CreateLocalised(std::string_view name, Engine::Transform& parent,
                                               const Placement& placement, std::string key);
};
