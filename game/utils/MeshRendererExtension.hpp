#pragma once

namespace Engine {
class Camera;
class MeshRenderer;
}  // namespace Engine

namespace VeltranUtils::MeshRenderer {

class MeshRendererExtension {
public:
    MeshRendererExtension() = delete;

    // Whether the renderer's world box meets the camera's view frustum (its six planes); a box
    // that only touches a plane counts. A missing renderer or camera throws ArgumentNullException
    // naming "renderer" or "camera".
    static bool CTIsVisibleFrom(const Engine::MeshRenderer* renderer, const Engine::Camera* camera);
};

}  // namespace VeltranUtils::MeshRenderer
