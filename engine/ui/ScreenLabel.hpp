#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

// Places the TextLabel of its object on the screen, over the 3D scene (the text overlay draws it).
// Sizes are given for a 960-pixel-high viewport and scale with the viewport's height.
class ScreenLabel : public Component {
public:
    Vector2 anchor{0.5f, 0.95f};  // viewport units, (0,0) bottom-left
    Vector2 pivot{0.5f, 0.5f};    // which point of the text's box sits on the anchor
    float fontSize = 48.0f;       // pixels on a 960-pixel-high viewport; scaled with the viewport
    Color color = Color::white();
    Color outlineColor{0, 0, 0, 0.6f};  // a soft shadow/outline so text reads on any sky; alpha 0 = none

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
