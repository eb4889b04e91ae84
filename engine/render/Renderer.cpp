/*
 * Draws one frame by clearing the viewport and running the mesh, sky and blended passes in that
 * order over the current scene. The passes share the texture cache and the FrameView built from
 * the main camera, and the mesh and blended passes add to the same stats. The order matters: the
 * sky relies on the depth the meshes wrote, and blended geometry needs everything behind it
 * already in place.
 */
#include "engine/render/Renderer.hpp"

#include <vector>

#include <epoxy/gl.h>

#include "engine/render/BlendedPass.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawableRegistry.hpp"
#include "engine/render/FrameView.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshPass.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SkyPass.hpp"
#include "engine/render/TextureCache.hpp"

namespace Engine {

Renderer::Renderer(std::filesystem::path contentRoot)
    : textures_(std::make_unique<TextureCache>(std::move(contentRoot))),
      meshes_(std::make_unique<MeshPass>()),
      sky_(std::make_unique<SkyPass>()),
      blended_(std::make_unique<BlendedPass>()) {}

Renderer::~Renderer() = default;

void Renderer::Render(const Viewport& viewport) {
    stats_ = {};
    // Runs before the size check, so the texture cache keeps up even on frames whose viewport is
    // empty.
    textures_->KeepUpWithReleases();
    if (viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The clear stays inside the viewport: the letterbox bars around it are not the scene's.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    // glClear obeys the colour and depth write masks, so a mask left off by earlier drawing would
    // leave old pixels or depths behind.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);

    const Material* sky = RenderSettings::skybox();
    // True only when sky is non-null, which the sky draws below rely on when they dereference it.
    const bool gradient = sky != nullptr && sky->isSky;
    const Color background = sky != nullptr ? sky->color : RenderSettings::backgroundColor();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Camera* camera = Camera::main();
    const DrawableRegistry* registry = DrawableRegistry::Find();
    if (camera != nullptr && registry != nullptr) {
        const FrameView frame =
            FrameView::Of(*camera, static_cast<float>(viewport.width) / static_cast<float>(viewport.height));
        // The setting holds the direction the light travels; negated, it points from the scene
        // towards the sun.
        const MeshPass::Lighting lighting{-RenderSettings::sunDirection(), RenderSettings::sunColor(),
                                          RenderSettings::ambientLight()};
        meshes_->Draw(frame, registry->All<MeshRenderer>(), *textures_, lighting, stats_);
        if (gradient) {
            sky_->Draw(sky->color, sky->skyTopColor);
            // SkyPass::Draw takes no stats, so its single triangle is counted here.
            stats_.drawCalls += 1;
            stats_.triangles += 1;
        }
        blended_->Draw(frame, registry->All<SpriteRenderer>(), registry->All<ParticleSystem>(),
                       registry->All<TrailRenderer>(), *textures_, stats_);
    } else if (gradient) {
        sky_->Draw(sky->color, sky->skyTopColor);
        stats_.drawCalls += 1;
        stats_.triangles += 1;
    }

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace Engine
