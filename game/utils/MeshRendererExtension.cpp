/*
 * Tests a renderer's bounds against a camera's frustum, after checking the renderer and then the
 * camera for null.
 */
#include "game/utils/MeshRendererExtension.hpp"

#include "engine/core/Exceptions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GeometryUtility.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace VeltranUtils::MeshRenderer {

bool MeshRendererExtension::CTIsVisibleFrom(const Engine::MeshRenderer* renderer,
                                            const Engine::Camera* camera) {
    if (renderer == nullptr) {
        throw Engine::ArgumentNullException("renderer");
    }
    if (camera == nullptr) {
        throw Engine::ArgumentNullException("camera");
    }
    // The planes are worked out anew on each call, so testing many renderers against one camera
    // repeats that work every time.
    return Engine::GeometryUtility::TestPlanesAABB(Engine::GeometryUtility::CalculateFrustumPlanes(*camera),
                                                   renderer->bounds());
}

}  // namespace VeltranUtils::MeshRenderer
