/*
 * Keeps the sprite listed in the DrawableRegistry while enabled; leaving does nothing when no
 * registry is found.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/render/DrawableRegistry.hpp"

namespace Engine {

void SpriteRenderer::OnEnable() {
    DrawableRegistry::Current().Add(*this);
}

void SpriteRenderer::OnDisable() {
    if (DrawableRegistry* registry = DrawableRegistry::Find()) {
        registry->Remove(*this);
    }
}

}  // namespace Engine
