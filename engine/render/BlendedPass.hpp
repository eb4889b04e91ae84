#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/render/BlendVertex.hpp"
#include "engine/render/Matrix4x4.hpp"

namespace Engine {

class GlMesh;
class GlProgram;
class GlTexture;
class ParticleSystem;
class SpriteRenderer;
class StreamBuffer;
class TextureCache;
class TrailRenderer;
struct FrameView;
struct RenderStats;

// Everything drawn see-through after the opaque meshes and the sky: sprites, particles and
// trails, sorted together back to front by their distance along the view, tested against the
// depth of the opaque scene but not writing it. Colours blend premultiplied in the gamma-encoded
// colours as authored (the sprites' textures are premultiplied as stored). Particles and trails
// are built on the CPU and streamed in one upload a frame; each particle system and each trail
// is one draw call, each sprite one more. Needs a current context.
class BlendedPass {
public:
    BlendedPass();
    ~BlendedPass();
    BlendedPass(const BlendedPass&) = delete;
    BlendedPass& operator=(const BlendedPass&) = delete;

    void Draw(const FrameView& frame, const std::vector<SpriteRenderer*>& sprites,
              const std::vector<ParticleSystem*>& particles, const std::vector<TrailRenderer*>& trails,
              TextureCache& textures, RenderStats& stats);

private:
    enum class Kind { Sprite, Particles, Trail };
    struct Item {
        Kind kind;
        float depth;
        // Breaks depth ties in the order the items were gathered, so equal depths never flicker.
        int order;
        // Sprites.
        Matrix4x4 model;
        const GlTexture* texture;
        Color tint;
        // Particles and trails: their range in the stream.
        int firstVertex;
        int vertexCount;
    };

    void Gather(const FrameView& frame, const std::vector<SpriteRenderer*>& sprites,
                const std::vector<ParticleSystem*>& particles, const std::vector<TrailRenderer*>& trails,
                TextureCache& textures);

    std::unique_ptr<GlProgram> spriteProgram_;
    std::unique_ptr<GlProgram> particleProgram_;
    std::unique_ptr<GlMesh> quad_;
    std::unique_ptr<StreamBuffer> stream_;
    std::vector<BlendVertex> vertices_;
    std::vector<Item> items_;
    int spriteMvpLocation_ = -1;
    int spriteTintLocation_ = -1;
    int spriteTextureLocation_ = -1;
    int particleViewProjectionLocation_ = -1;
};

}  // namespace Engine
