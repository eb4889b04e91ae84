/*
 * Draws sprites, particle systems and trails together, blended over what is already in the frame.
 * Draw clears last frame's lists, Gather turns each visible sprite, non-empty system and drawable
 * trail into one Item, and the items are then sorted by view depth and drawn in that order.
 * Particles and trails share one vertex list, uploaded once, and their items remember ranges in
 * it. Both shaders output colour already multiplied by alpha, which the blend function relies on.
 */
#include "engine/render/BlendedPass.hpp"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/core/Transform.hpp"
#include "engine/render/BillboardBuilder.hpp"
#include "engine/render/FrameView.hpp"
#include "engine/render/GlMesh.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/GlTexture.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/StreamBuffer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace Engine {

namespace {

// The uv is at location 2 here but at 1 in the particle shader, so the quad's vertex array and the
// stream's are not interchangeable.
constexpr const char* kSpriteVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModelViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// The texel's colour is not multiplied by its own alpha here, so textures must hold premultiplied
// colour. The tint has straight alpha: its alpha scales all four channels, fading colour and
// coverage together.
constexpr const char* kSpriteFragmentSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(texel.rgb * uTint.rgb, texel.a) * uTint.a;
}
)";

constexpr const char* kParticleVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Distance is 0 at the centre, 1 at the middle of each side and about 1.41 at the corners, so the
// corners are fully clear. Opacity is full up to 0.45 and half at 0.725.
constexpr const char* kParticleFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // A soft round spot: solid in the middle, fading out to the edge of its square.
    float distance = length(vUv - vec2(0.5)) * 2.0;
    float alpha = clamp(vColor.a, 0.0, 1.0) * (1.0 - smoothstep(0.45, 1.0, distance));
    fragColor = vec4(clamp(vColor.rgb, 0.0, 1.0) * alpha, alpha);
}
)";

// Room for a busy match's particles and trails before the stream has to grow.
constexpr std::size_t kReservedVertices = 16384;

// The longest of the three axes, as a scale for bounding spheres. Squared lengths are compared so
// that one square root is enough.
float LargestAxis(const Matrix4x4& model) {
    return std::sqrt(std::max({model.GetColumn(0).sqrMagnitude(), model.GetColumn(1).sqrMagnitude(),
                               model.GetColumn(2).sqrMagnitude()}));
}

// The view depth of the middle of the vertices from `first` on.
float DepthOfRange(const FrameView& frame, const std::vector<BlendVertex>& vertices, std::size_t first) {
    // There must be at least one vertex from first on, or the division is by zero; Gather skips
    // empty systems and trails too short to draw. The mean gives a whole system or trail a single
    // depth, so its parts are not sorted against other items.
    Vector3 sum;
    for (std::size_t i = first; i < vertices.size(); ++i) {
        sum += vertices[i].position;
    }
    const Vector3 middle = sum / static_cast<float>(vertices.size() - first);
    return frame.view.MultiplyPoint(middle).z;
}

}  // namespace

BlendedPass::BlendedPass()
    : spriteProgram_(std::make_unique<GlProgram>("sprite", kSpriteVertexSource, kSpriteFragmentSource)),
      particleProgram_(
          std::make_unique<GlProgram>("particle", kParticleVertexSource, kParticleFragmentSource)),
      quad_(std::make_unique<GlMesh>(MeshBuilder::Quad())),
      stream_(std::make_unique<StreamBuffer>(kReservedVertices)) {
    // Uniform locations are looked up once here and reused for every draw.
    spriteMvpLocation_ = spriteProgram_->Uniform("uModelViewProjection");
    spriteTintLocation_ = spriteProgram_->Uniform("uTint");
    spriteTextureLocation_ = spriteProgram_->Uniform("uTexture");
    particleViewProjectionLocation_ = particleProgram_->Uniform("uViewProjection");
    // 16384 vertices hold 2730 particles at six each. Reserving here lets ordinary frames fill the
    // list without allocating, since clearing keeps the room.
    vertices_.reserve(kReservedVertices);
    items_.reserve(512);
}

// Defaulted in this file because destroying the owned objects needs their complete types.
BlendedPass::~BlendedPass() = default;

void BlendedPass::Gather(const FrameView& frame, const std::vector<SpriteRenderer*>& sprites,
                         const std::vector<ParticleSystem*>& particles,
                         const std::vector<TrailRenderer*>& trails, TextureCache& textures) {
    for (const SpriteRenderer* sprite : sprites) {
        if (sprite->sprite == nullptr) {
            continue;
        }
        // The size is applied first, in the sprite's own space, so the object's rotation and scale
        // act on the already sized quad.
        Matrix4x4 model =
            FrameView::LocalToWorld(sprite->transform()) *
            Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), {sprite->size.x, sprite->size.y, 1.0f});
        const Vector3 centre = frame.view.MultiplyPoint(model.GetColumn(3));
        // The quad's corners lie within half its diagonal (sqrt(2) / 2 of a unit square).
        if (!frame.SphereVisible(centre, 0.7072f * LargestAxis(model))) {
            continue;
        }
        // Looked up after the visibility test, so culled sprites cost no lookup.
        const GlTexture* texture = textures.Find(*sprite->sprite);
        if (texture == nullptr) {
            continue;
        }
        Color tint = sprite->color;
        if (sprite->sharedMaterial != nullptr) {
            tint = tint * sprite->sharedMaterial->color;
        }
        // The item's place in the list becomes its order, which makes sprites precede particle
        // systems, and those precede trails, at equal depth.
        items_.push_back(
            {Kind::Sprite, centre.z, static_cast<int>(items_.size()), model, texture, tint, 0, 0});
    }
    const BillboardBuilder::View billboard = frame.Billboard();
    for (const ParticleSystem* system : particles) {
        if (system->particleCount() == 0) {
            continue;
        }
        // The range starts where the list ends now and its length is known only after appending.
        // Indices are stored, not pointers, because the vector may move as it grows.
        const std::size_t first = vertices_.size();
        BillboardBuilder::AppendParticles(*system, billboard, vertices_);
        items_.push_back({Kind::Particles,
                          DepthOfRange(frame, vertices_, first),
                          static_cast<int>(items_.size()),
                          {},
                          nullptr,
                          {},
                          static_cast<int>(first),
                          static_cast<int>(vertices_.size() - first)});
    }
    for (const TrailRenderer* trail : trails) {
        const std::size_t first = vertices_.size();
        // A trail of fewer than two points appends nothing, so skipping it leaves no gap in the
        // vertex list.
        if (BillboardBuilder::AppendTrail(*trail, billboard, vertices_) == 0) {
            continue;
        }
        items_.push_back({Kind::Trail,
                          DepthOfRange(frame, vertices_, first),
                          static_cast<int>(items_.size()),
                          {},
                          nullptr,
                          {},
                          static_cast<int>(first),
                          static_cast<int>(vertices_.size() - first)});
    }
}

void BlendedPass::Draw(const FrameView& frame, const std::vector<SpriteRenderer*>& sprites,
                       const std::vector<ParticleSystem*>& particles,
                       const std::vector<TrailRenderer*>& trails, TextureCache& textures,
                       RenderStats& stats) {
    items_.clear();
    vertices_.clear();
    Gather(frame, sprites, particles, trails, textures);
    if (items_.empty()) {
        return;
    }
    // Larger view depth is drawn first, so that nearer items blend over farther ones. The sort is
    // not stable by itself; comparing order at equal depth keeps such items from swapping between
    // frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    // A frame with only sprites has nothing to stream. Otherwise the upload must come before the
    // loop, whose draws read from the buffer.
    if (!vertices_.empty()) {
        stream_->Upload(vertices_);
    }

    // Items are still hidden by nearer depths already in the buffer, but write none themselves, so
    // one blended item cannot cut a hole in another. Culling is off so that flat quads and
    // twisting ribbons show from both sides.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is one because the shaders have already multiplied by alpha; using source
    // alpha here would darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // Program and vertex array are switched only when the kind of shader changes: sprite, sprite,
    // trail, particles takes two switches, as the last two share a program. Null forces the first
    // item to bind its own.
    const GlProgram* current = nullptr;
    for (const Item& item : items_) {
        if (item.kind == Kind::Sprite) {
            if (current != spriteProgram_.get()) {
                spriteProgram_->Use();
                glUniform1i(spriteTextureLocation_, 0);
                glBindVertexArray(quad_->vertexArray());
                current = spriteProgram_.get();
            }
            const Matrix4x4 modelViewProjection = frame.viewProjection * item.model;
            glUniformMatrix4fv(spriteMvpLocation_, 1, GL_FALSE, modelViewProjection.m.data());
            glUniform4f(spriteTintLocation_, item.tint.r, item.tint.g, item.tint.b, item.tint.a);
            glBindTexture(GL_TEXTURE_2D, item.texture->id());
            quad_->Draw();
            stats.triangles += quad_->triangleCount();
        } else {
            if (current != particleProgram_.get()) {
                particleProgram_->Use();
                // One matrix serves every streamed item, since their vertices are already in world
                // space.
                glUniformMatrix4fv(particleViewProjectionLocation_, 1, GL_FALSE,
                                   frame.viewProjection.m.data());
                stream_->Bind();
                current = particleProgram_.get();
            }
            const bool strip = item.kind == Kind::Trail;
            glDrawArrays(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, item.firstVertex, item.vertexCount);
            // A strip of n vertices makes n - 2 triangles, so a trail of 5 points has 10 vertices
            // and 8 triangles. A list makes one for every three, so 4 particles have 24 vertices
            // and also 8 triangles.
            stats.triangles += strip ? item.vertexCount - 2 : item.vertexCount / 3;
        }
        stats.drawCalls += 1;
    }
    glDisable(GL_BLEND);
    // Depth writing must come back on, since while it is off even clearing the depth buffer has no
    // effect.
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
