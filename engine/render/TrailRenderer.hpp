#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/Gradient.hpp"

namespace Engine {

// A ribbon left behind the moving object: points older than `time` seconds drop off.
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
    const std::vector<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Point> points_;
};

}  // namespace Engine
