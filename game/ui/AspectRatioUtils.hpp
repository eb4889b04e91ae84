#pragma once

#include "game/ui/AspectRatioGameobjectData.hpp"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

// Compares and copies the per-shape placements, for the tools that author them. An object is a
// UI element when its object carries a RectTransform.
class AspectRatioUtils {
public:
    AspectRatioUtils() = delete;

    // How far a value may be from the recorded one and still count as the same.
    static constexpr float tolerance = 0.01f;

    // True as soon as one compared value is more than tolerance from the record: the local
    // position (x and y only for a plain transform; a UI element's place is its anchored position),
    // the local rotation's x, y, z, the local scale, then for a UI element its anchored position,
    // anchors and size delta.
    static bool FindDifference(const AspectRatioGameobjectData& aspectRatioGameobjectData,
                               const Engine::Transform& transform);
    // True unless the camera's framing is within tolerance of the saved value: its orthographic
    // size, or for a perspective camera the field of view the resolver gives it in its place.
    static bool FindDifference(float cameraSavedOrtographicValue, const Engine::Camera& camera);
    // The record takes the transform's local position, rotation and scale and, for a UI element,
    // its anchored position, anchors and size delta.
    static void CopyByTransform(AspectRatioGameobjectData& aspectRatioGameobjectData,
                                const Engine::Transform& transform);
    // The reverse, except that a UI element keeps its local position: its anchored position
    // places it.
    static void CopyByData(Engine::Transform& transform,
                           const AspectRatioGameobjectData& aspectRatioGameobjectData);
};
