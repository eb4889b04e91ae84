#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

// Places the TextLabel of its object on the screen, over the 3D scene (the text overlay draws it).
// Sizes are given for a 960-pixel-high viewport and scale with the viewport's height. A label
// anchored in the world stands where the main camera sees its object instead: a hint beside a
// course object keeps its place on the course while the camera moves, at a size that reads the same
// on any screen.
class ScreenLabel : public Component {
public:
    Vector2 anchor{0.5f, 0.95f};  // viewport units, (0,0) bottom-left
    Vector2 pivot{0.5f, 0.5f};    // which point of the text's box sits on the anchor
    float fontSize = 48.0f;       // pixels on a 960-pixel-high viewport; scaled with the viewport
    Color color = Color::white();
    Color outlineColor{0, 0, 0, 0.6f};  // a soft shadow/outline so text reads on any sky; alpha 0 = none
    // On, anchor is not used: the object's world position, projected through Camera::main() when the
    // label is drawn (after every move and tween of the frame), is the anchor. Not drawn while that
    // point is nearer than the camera's near plane or no camera is enabled.
    bool anchoredInWorld = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
