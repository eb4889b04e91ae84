#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// A camera looking along its transform's forward axis (+z), up along its up axis. The viewport
// is (0, 0) bottom-left to (1, 1) top-right; its aspect is the screen's (9:16 by default).
class Camera : public Component {
public:
    static Camera* main();

    bool orthographic = false;
    // Vertical field of view in degrees (perspective) and half the view height (orthographic).
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Width / height of the view.
    float aspect = 9.0f / 16.0f;

    // x, y in viewport units, z the distance in front of the camera in world units.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
