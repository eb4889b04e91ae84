#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// A vertex of the streamed, blended geometry (particles and trails): a world position, where it
// lies on its soft round sprite ((0.5, 0.5) is the centre, the edge is 0.5 away), and its colour
// as authored, with straight alpha.
struct BlendVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

}  // namespace Engine
