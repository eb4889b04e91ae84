#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Matrix4x4.hpp"
#include "engine/render/Mesh.hpp"

namespace Engine {

class GlMesh;
class GlProgram;
class MeshRenderer;
class TextureCache;
struct FrameView;
struct RenderStats;

// The opaque meshes, lit by one sun and an ambient term. Lighting runs in linear space and is
// written out gamma-encoded, so an authored colour lit by full light shows as authored.
// Diffuse is wrapped (half-Lambert, squared) so the shaded side stays soft rather than black, a
// gentle rim brightens silhouettes, and the emission is added unlit. Pillars and coins get their own
// surface on top of that (MeshShape::Pillar, MeshShape::Coin). Needs a current context.
//
// A renderer's mesh is drawn with its first shared material: the procedural meshes have one
// submesh, so further materials have nothing to cover. One without a material is drawn white.
class MeshPass {
public:
    struct Lighting {
        // Unit vector from the surface towards the sun.
        Vector3 toSun;
        Color sunColor;
        Color ambient;
    };

    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Draws the visible renderers, sorted by mesh (pillars, the largest, first) and then nearest
    // first (fewer state changes, and near surfaces hide far ones before they are shaded).
    void Draw(const FrameView& frame, const std::vector<MeshRenderer*>& renderers, TextureCache& textures,
              const Lighting& lighting, RenderStats& stats);

private:
    struct Item {
        const GlMesh* mesh;
        const Material* material;
        Matrix4x4 model;
        float depth;
        int shape;
        int drawOrder;
    };

    struct Locations {
        int model = -1;
        int normalMatrix = -1;
        int viewProjection = -1;
        int color = -1;
        int emission = -1;
        int textured = -1;
        int texture = -1;
        int toSun = -1;
        int sunColor = -1;
        int ambient = -1;
        int cameraPosition = -1;
        int cameraForward = -1;
        int orthographic = -1;
    };
    struct Program {
        std::unique_ptr<GlProgram> program;
        Locations locations;
    };

    // One program per surface: plain, pillar, coin.
    std::array<Program, 3> programs_;
    std::array<std::unique_ptr<GlMesh>, 8> meshes_;
    std::vector<Item> items_;
    Material unassigned_;
};

}  // namespace Engine
