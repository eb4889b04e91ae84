#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/Gradient.hpp"

namespace Engine {

// A ribbon left behind the moving object: every frame (component update, scaled time) the points
// age, those older than `time` seconds drop off, and the object's world position is added while
// emitting. The buffer is reserved for maxPoints at Awake (and again only in the frame after
// maxPoints changes); when it is full the oldest point makes room, so the ribbon does not
// allocate while it runs.
class TrailRenderer : public Component {
public:
    float time = 0.5f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Gradient color;
    bool emitting = true;
    // The fixed capacity of the ribbon (points kept at most).
    int maxPoints = 64;

    struct Point {
        Vector3 position;
        float age;
    };
    // Oldest first: one contiguous strip for the renderer.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

protected:
    void Awake() override;
    void Update() override;
    // Joins and leaves the Runtime's DrawableRegistry.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyCapacity();

    std::vector<Point> points_;
    std::size_t capacity_ = 0;
};

}  // namespace Engine
