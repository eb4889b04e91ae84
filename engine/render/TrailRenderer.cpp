/*
 * Keeps a list of past positions, oldest first, that Update ages, trims and extends. Enabling and
 * disabling only join and leave the DrawableRegistry; the points stay.
 */
#include "engine/render/TrailRenderer.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/DrawableRegistry.hpp"

namespace Engine {

void TrailRenderer::Awake() {
    EnableUpdate();
    ApplyCapacity();
}

void TrailRenderer::OnEnable() {
    DrawableRegistry::Current().Add(*this);
}

void TrailRenderer::OnDisable() {
    if (DrawableRegistry* registry = DrawableRegistry::Find()) {
        registry->Remove(*this);
    }
}

void TrailRenderer::ApplyCapacity() {
    // A negative maxPoints counts as 0, which drops all points and stops Update from adding any.
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, maxPoints));
    if (wanted == capacity_) {
        return;
    }
    capacity_ = wanted;
    if (points_.size() > wanted) {
        // The newest points stay.
        points_.erase(points_.begin(), points_.end() - static_cast<std::ptrdiff_t>(wanted));
    }
    points_.reserve(wanted);
}

void TrailRenderer::Update() {
    ApplyCapacity();
    const float deltaTime = Time::deltaTime();
    for (Point& point : points_) {
        point.age += deltaTime;
    }
    // Oldest first, so the expired points are a prefix.
    auto firstKept =
        std::find_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age <= time; });
    points_.erase(points_.begin(), firstKept);
    if (!emitting || capacity_ == 0) {
        return;
    }
    if (points_.size() == capacity_) {
        // Makes room before the push: with capacity 3, a b c becomes b c and then b c d. Pushing
        // first would outgrow the reserved storage and reallocate.
        points_.erase(points_.begin());
    }
    points_.push_back({transform().position(), 0.0f});
}

}  // namespace Engine
