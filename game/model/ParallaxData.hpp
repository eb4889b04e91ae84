#pragma once

#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

// The geometry of one backdrop layer in one world.
struct ParallaxData {
    float xScale = 1.0f;
    float yScale = 1.0f;
    Engine::Vector3 firstElementPosition;
    // Width and height of one tile in the layer's own units (also its drawn size).
    Engine::Vector2 tileValue;
};
