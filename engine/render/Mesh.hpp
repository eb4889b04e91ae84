#pragma once

#include "engine/assets/Asset.hpp"

namespace Engine {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, RoundedBox };

// A procedural mesh: a unit shape, scaled by the transform that draws it.
class Mesh : public Asset {
public:
    MeshShape shape = MeshShape::Box;
};

}  // namespace Engine
