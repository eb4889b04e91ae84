#pragma once

#include <filesystem>
#include <memory>

namespace Engine {

class BlendedPass;
class MeshPass;
class SkyPass;
class TextureCache;

// Pixels, GL's bottom-left origin.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the last Render drew.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

// The 3D pass over OpenGL 3.3 core: the current Runtime's scene seen from Camera::main().
// Drawing only reads the scene. A frame allocates nothing once its lists have grown to the
// scene's size; pictures are read the first time they are drawn.
//
// Order: the viewport is cleared (to the sky's bottom colour, else to
// RenderSettings::backgroundColor()); the opaque meshes are drawn nearest first; the sky fills
// what they left (only a sky material, isSky, paints the gradient; another skybox material is
// its flat colour); then sprites, particles and trails are blended back to front. The projection
// takes the viewport's width / height as its aspect (the game keeps the camera's aspect equal
// to it), so a point lands where Camera::WorldToViewportPoint says. Without a camera only the
// background and the sky are drawn.
//
// GL state left behind: depth test, blending, culling and the scissor test off, depth writes
// on, the default winding (counter-clockwise), no program or vertex array bound.
class Renderer {
public:
    // Needs a current OpenGL 3.3 core context (for its whole life); compiles the shaders
    // (std::runtime_error with GL's log if one fails) and builds the procedural meshes.
    // Textures (sprites' PNGs) are loaded from contentRoot on first use and kept.
    explicit Renderer(std::filesystem::path contentRoot);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the current Runtime's scene, seen from Camera::main(), into the bound framebuffer's
    // viewport: sky, opaque meshes, sprites, particles, trails. Clears the viewport first.
    void Render(const Viewport& viewport);
    const RenderStats& stats() const { return stats_; }

private:
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<BlendedPass> blended_;
    RenderStats stats_;
};

}  // namespace Engine
