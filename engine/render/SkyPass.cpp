/*
 * Paints a vertical two-colour gradient behind whatever has already been drawn, using one
 * oversized triangle generated in the vertex shader. Draw sets the GL state it needs but restores
 * none of it, so the caller has to clean up.
 */
#include "engine/render/SkyPass.hpp"

#include <epoxy/gl.h>

#include "engine/render/GlProgram.hpp"

namespace Engine {

namespace {

// Vertex ids 0, 1 and 2 land at clip positions (-1, -1), (3, -1) and (-1, 3), so vHeight runs from
// 0 to 1 across the visible part. With z equal to w, every fragment has depth 1.
constexpr const char* kVertexSource = R"(#version 330 core
out float vHeight;
void main() {
    // Corners (0, 0), (2, 0), (0, 2): one triangle over the whole viewport.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* kFragmentSource = R"(#version 330 core
in float vHeight;
uniform vec3 uBottom;
uniform vec3 uTop;
out vec4 fragColor;
void main() {
    vec3 color = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0));
    // Interleaved gradient noise: under one 8-bit step, enough to break up bands.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() : program_(std::make_unique<GlProgram>("sky", kVertexSource, kFragmentSource)) {
    glGenVertexArrays(1, &emptyVertexArray_);
    bottomLocation_ = program_->Uniform("uBottom");
    topLocation_ = program_->Uniform("uTop");
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

void SkyPass::Draw(Color bottom, Color top) const {
    program_->Use();
    glUniform3f(bottomLocation_, bottom.r, bottom.g, bottom.b);
    glUniform3f(topLocation_, top.r, top.g, top.b);
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared depth of 1, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace Engine
