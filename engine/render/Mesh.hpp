#pragma once

#include "engine/assets/Asset.hpp"

namespace Engine {

// Pillar and Coin carry a surface of their own (see MeshPass): a pillar is a box drawn with a cap,
// bevelled edges and a grain; a coin is a struck disc with a raised rim and a star in relief.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, RoundedBox, Pillar, Coin };

// A procedural mesh: a unit shape, scaled by the transform that draws it.
class Mesh : public Asset {
public:
    MeshShape shape = MeshShape::Box;
};

}  // namespace Engine
