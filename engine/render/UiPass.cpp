/*
 * Draws the UI's draw list with one shader, one vertex buffer and one index buffer. The
 * constructor sets up what stays the same between frames; Render has UiSystem fill the list,
 * uploads its vertices and then issues the batches in list order. With the depth test off, that
 * order alone decides what covers what.
 */
#include "engine/render/UiPass.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Runtime.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/GlTexture.hpp"
#include "engine/render/QuadIndices.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

namespace {

// Maps canvas units from 0 to uCanvasSize onto clip space from -1 to 1: x = 270 on a canvas 1080
// wide gives 0.25 * 2 - 1 = -0.5. The mode arrives as a float, so 0.5 is added before the cut to
// int, and it is passed flat so that it is not interpolated across the quad.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float mode;
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
    gl_Position = vec4(position / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vColor = color;
    vMode = int(mode + 0.5);
}
)";

// Modes as UiDrawList gives them: 0 flat colour, 1 the sprite texture, 2 text from the distance-field
// font atlas (its edge at uOnEdge, one screen pixel of softness). Output is premultiplied.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uSprite;
uniform sampler2D uFont;
uniform float uOnEdge;
out vec4 fragColor;
void main() {
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vMode == 1) {
        fragColor = texture(uSprite, vUv) * color;
    } else if (vMode == 2) {
        float distance = texture(uFont, vUv).r - uOnEdge;
        float coverage = clamp(distance / max(fwidth(distance), 1e-4) + 0.5, 0.0, 1.0);
        fragColor = color * coverage;
    } else {
        fragColor = color;
    }
}
)";

}  // namespace

UiPass::UiPass(const std::filesystem::path& contentRoot, const FontAtlas* font)
    : font_(font), textures_(std::make_unique<TextureCache>(contentRoot)) {
    program_ = std::make_unique<GlProgram>("ui", kVertexShader, kFragmentShader);
    program_->Use();
    // Uniform values stay with the program between frames, so the texture units and the edge are
    // set only here. glUniform writes to the program in use, hence Use before and the reset after.
    glUniform1i(program_->Uniform("uSprite"), 0);
    glUniform1i(program_->Uniform("uFont"), 1);
    glUniform1f(program_->Uniform("uOnEdge"), FontAtlas::onEdge());
    canvasSizeUniform_ = program_->Uniform("uCanvasSize");
    glUseProgram(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = std::make_unique<GlTexture>(1, 1, white);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    if (font_ != nullptr) {
        // The atlas has one byte a pixel and unpadded rows. Under an alignment of 4 a row of 510
        // bytes would be read as 512 and the glyphs would shear; the former value is put back for
        // other uploads.
        GLint unpackAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->width(), font_->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font_->pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    } else {
        // Without a font every text sample reads zero, below a positive edge, so the coverage
        // clamps to 0.
        const std::uint8_t empty = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
    }
    // Only level 0 exists; the default minifying filter wants mipmaps and would leave the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The index buffer's binding is part of the vertex array's state, so it is made while the
    // array is bound and must not be undone before the array is unbound. The vertex buffer is
    // instead captured by each glVertexAttribPointer call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    using Vertex = UiDrawList::Vertex;
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    // Not normalised, unlike the colour: a mode byte of 2 must reach the shader as 2.0, not as 2 /
    // 255.
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Room for a busy screen; both grow when a bigger one comes.
    GrowIndices(1024);
    // Four vertices a quad, matching the 1024 quads above.
    list_.vertices.reserve(4096);
    list_.batches.reserve(64);
}

UiPass::~UiPass() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &fontTexture_);
}

void UiPass::GrowIndices(int quads) {
    indexQuads_ = GrowQuadIndices(vertexArray_, indexQuads_, quads);
}

void UiPass::Render(const Viewport& viewport) {
    drawCalls_ = 0;
    Runtime* runtime = Runtime::TryCurrent();
    UiSystem* ui = runtime != nullptr ? runtime->FindSubsystem<UiSystem>() : nullptr;
    if (ui == nullptr) {
        // Otherwise drawList() would go on showing the UI of an earlier frame.
        list_.Clear();
        return;
    }
    // Pruning comes before the batches ask for textures, so none found in the loop below can be
    // dropped while in use.
    textures_->KeepUpWithReleases();
    ui->Build(list_, font_);
    if (list_.batches.empty()) {
        return;
    }
    GrowIndices(list_.quadCount());
    const Vector2 canvas = CanvasScaler::canvasSize();
    const std::size_t bytes = list_.vertices.size() * sizeof(UiDrawList::Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (bytes > bufferBytes_) {
        // At least doubles, and never shrinks: with 40000 bytes held, a need of 41000 gives 80000
        // and a need of 100000 gives 100000.
        bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
    }
    // A fresh store each frame, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list_.vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The source factor is one because the shader's output is already multiplied by alpha;
    // GL_SRC_ALPHA would apply it twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    glUniform2f(canvasSizeUniform_, canvas.x, canvas.y);
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Unit 0 is made active last, as the loop binds to the active unit; left on unit 1 it would
    // replace the font.
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawList::Batch& batch : list_.batches) {
        // Find may load the picture right here, on its first draw, so the bind follows it.
        const GlTexture* texture = batch.texture != nullptr ? textures_->Find(*batch.texture) : nullptr;
        glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->id() : white_->id());
        // The last argument is a byte offset into the index buffer: firstQuad 10 starts at 10 * 6
        // * 4 = 240.
        glDrawElements(
            GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(GLuint)));
        ++drawCalls_;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

}  // namespace Engine
