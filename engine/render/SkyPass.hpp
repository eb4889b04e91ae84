#pragma once

#include <memory>

#include "engine/core/Color.hpp"

namespace Engine {

class GlProgram;

// The sky: a vertical gradient over the whole viewport, bottom colour to top colour (both as
// authored), drawn at the far plane after the opaque meshes so it only fills what they left
// uncovered. A fine dither keeps the long gradient from banding. Needs a current context.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // One triangle covering the viewport; depth test on, depth writes off.
    void Draw(Color bottom, Color top) const;

private:
    std::unique_ptr<GlProgram> program_;
    // Core profile draws need a vertex array even when the vertices come from gl_VertexID.
    unsigned emptyVertexArray_ = 0;
    int bottomLocation_ = -1;
    int topLocation_ = -1;
};

}  // namespace Engine
