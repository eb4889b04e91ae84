#pragma once

#include "engine/render/MeshGeometry.hpp"

namespace Engine {

// A mesh uploaded once into GPU buffers (a vertex array with its vertex and index buffers),
// owned: deleted with the object. Needs a current context for its whole life.
class GlMesh {
public:
    explicit GlMesh(const MeshGeometry& geometry);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws every triangle with the bound program.
    void Draw() const;
    int indexCount() const { return indexCount_; }
    int triangleCount() const { return indexCount_ / 3; }
    // The mesh fits in a sphere of this radius around its origin (for culling).
    float boundingRadius() const { return boundingRadius_; }
    unsigned vertexArray() const { return vertexArray_; }

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexCount_ = 0;
    float boundingRadius_ = 0.0f;
};

}  // namespace Engine
