#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// A camera looking along its transform's forward axis (+z), up along its up axis. The viewport
// is (0, 0) bottom-left to (1, 1) top-right; its aspect is the screen's (9:16 by default). Only
// the transform's position and rotation place the view: its scale changes nothing.
class Camera : public Component {
public:
    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera, in the order they were enabled; nullptr when none is enabled.
    static Camera* main();
    // Cameras enabled on active objects in the current Runtime.
    static int allCamerasCount();

    bool orthographic = false;
    // Vertical field of view in degrees (perspective) and half the view height (orthographic).
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Width / height of the view.
    float aspect = 9.0f / 16.0f;
    // Slides the view across the image plane without turning the camera, in fractions of the
    // view's width (x) and height (y): y = -0.2 shows what lay a fifth of the view lower. A camera
    // that looks down by shifting instead of pitching keeps the world's vertical lines upright.
    Vector2 lensShift = Vector2::zero();

    // x, y in viewport units, z the distance in front of the camera in world units. A point behind
    // the camera (z < 0) comes out mirrored through the centre, as a projective division gives it;
    // a perspective point in the camera's own plane (z = 0) has no finite projection.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The inverse: the world point at viewport (x, y) and z world units in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's height at distance z in front of the camera.
    float HalfHeightAt(float z) const;
};

}  // namespace Engine
