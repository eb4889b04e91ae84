#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

class Material;
class Sprite;

// Draws a picture on the object's x-y plane, centred, at a given size in local units.
class SpriteRenderer : public Component {
public:
    Sprite* sprite = nullptr;
    Material* sharedMaterial = nullptr;
    Color color = Color::white();
    Vector2 size = Vector2::one();

protected:
    // Joins and leaves the Runtime's DrawableRegistry.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
