/*
 * Fills a vertex array's element buffer with indices that turn every four vertices into two
 * triangles. The caller keeps the returned capacity and passes it back as `held`, which is the
 * only record of the buffer's size.
 */
#include "engine/render/QuadIndices.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace Engine {

int GrowQuadIndices(GLuint vertexArray, int held, int quads) {
    if (quads <= held) {
        return held;
    }
    int capacity = std::max(held, 64);
    // From 0 held, a request for 100 quads tries 64 and settles on 128.
    while (capacity < quads) {
        capacity *= 2;
    }
    std::vector<GLuint> indices(static_cast<std::size_t>(capacity) * 6);
    for (int quad = 0; quad < capacity; ++quad) {
        const auto first = static_cast<GLuint>(quad * 4);
        const GLuint pattern[6] = {first, first + 1, first + 2, first + 2, first + 3, first};
        std::copy(std::begin(pattern), std::end(pattern), indices.begin() + quad * 6);
    }
    // The element buffer binding belongs to the vertex array.
    glBindVertexArray(vertexArray);
    // This fills whatever element buffer the vertex array already has attached, so the caller must
    // have bound one to it beforehand.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return capacity;
}

}  // namespace Engine
