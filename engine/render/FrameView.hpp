#pragma once

#include "engine/core/Vector2.hpp"
#include "engine/render/BillboardBuilder.hpp"
#include "engine/render/Matrix4x4.hpp"

namespace Engine {

class Camera;
class Transform;

// How one frame sees the world: a camera's matrices for a viewport's shape, its axes, and the
// frustum test that keeps off-screen objects from being drawn. The projection is the one
// Camera::WorldToViewportPoint describes, with the viewport's width / height as the aspect.
struct FrameView {
    static FrameView Of(const Camera& camera, float aspect);

    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    bool orthographic = false;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    // Half the view's size: at distance 1 in perspective, everywhere in orthographic.
    float halfWidth = 1.0f;
    float halfHeight = 1.0f;
    // The camera's lens shift, in fractions of the view's width and height.
    Vector2 shift = Vector2::zero();

    // A sphere (centre in the camera frame) that might show: false only when it lies wholly
    // outside the view's frustum.
    bool SphereVisible(Vector3 viewCentre, float radius) const;
    BillboardBuilder::View Billboard() const { return {position, right, up, forward, orthographic}; }

    // The full local-to-world matrix of a transform, composed down its hierarchy.
    static Matrix4x4 LocalToWorld(const Transform& transform);
};

}  // namespace Engine
