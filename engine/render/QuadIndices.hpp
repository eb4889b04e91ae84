#pragma once

#include <epoxy/gl.h>

namespace Engine {

// The element buffer of a vertex array that draws quads as two triangles each (0 1 2, 2 3 0 on
// every four vertices). Grows to at least `quads` quads, doubling from 64, and returns the number
// it now holds; `held` is what it held before, and a buffer big enough is left alone.
int GrowQuadIndices(GLuint vertexArray, int held, int quads);

}  // namespace Engine
