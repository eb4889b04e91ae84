#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// One vertex of a lit mesh, laid out as the vertex buffer holds it.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles as index triples. Seen from outside, Cross(b - a, c - a) points out of the shape.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace Engine
