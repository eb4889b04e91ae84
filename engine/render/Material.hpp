#pragma once

#include "engine/assets/Asset.hpp"
#include "engine/core/Color.hpp"

namespace Engine {

class Sprite;

// How a surface looks: a base colour lit by the sun and the ambient light, plus an emissive
// colour that glows without light. Shared by every renderer that uses it.
class Material : public Asset {
public:
    Color color = Color::white();
    Color emission = Color::black();
    // Multiplies the base colour when set (its picture is drawn opaque over the UVs of the mesh).
    Sprite* texture = nullptr;
    // A sky material paints the background as a vertical gradient from color (bottom) to
    // skyTopColor (top) instead of lighting a mesh.
    bool isSky = false;
    Color skyTopColor = Color::white();
};

}  // namespace Engine
