#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/BlendVertex.hpp"

namespace Engine {

// A vertex buffer rewritten every frame with the blended geometry (particles and trails), with
// its vertex array. Its storage is reserved up front and only grows when a frame needs more, so
// a steady frame only orphans and refills it. Needs a current context for its whole life.
class StreamBuffer {
public:
    explicit StreamBuffer(std::size_t reservedVertices);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Replaces the contents with these vertices (and leaves the vertex array bound).
    void Upload(const std::vector<BlendVertex>& vertices);
    void Bind() const;
    std::size_t capacity() const { return capacity_; }

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace Engine
