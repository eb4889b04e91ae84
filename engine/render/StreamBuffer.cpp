/*
 * Manages a vertex array and a vertex buffer for blended geometry that is replaced as a whole on
 * each upload. The constructor records the attribute layout once; Upload later reallocates storage
 * under the same buffer name, so that layout stays valid. Capacity is counted in vertices and
 * never shrinks.
 */
#include "engine/render/StreamBuffer.hpp"

#include <algorithm>

#include <epoxy/gl.h>

namespace Engine {

StreamBuffer::StreamBuffer(std::size_t reservedVertices)
    : capacity_(std::max<std::size_t>(reservedVertices, 1)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BlendVertex)), nullptr,
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(BlendVertex));
    glEnableVertexAttribArray(0);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so the
    // buffer must be bound before these calls.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BlendVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BlendVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BlendVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void StreamBuffer::Upload(const std::vector<BlendVertex>& vertices) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (vertices.size() > capacity_) {
        // With a capacity of 1000, 1001 vertices grow it to 2000, while 5000 vertices grow it
        // straight to 5000.
        capacity_ = std::max(vertices.size(), 2 * capacity_);
    }
    // Orphaning the old storage lets the driver keep drawing from it while this frame's data lands.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BlendVertex)), nullptr,
                 GL_STREAM_DRAW);
    // An empty upload still replaces the storage, but there is nothing to copy into it.
    if (!vertices.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(BlendVertex)),
                        vertices.data());
    }
}

void StreamBuffer::Bind() const {
    glBindVertexArray(vertexArray_);
}

}  // namespace Engine
