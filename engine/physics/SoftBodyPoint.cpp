/*
 * Passes collision and trigger entries to the bound sink only while the weak body reference holds,
 * which guards the raw sink pointer.
 */
#include "engine/physics/SoftBodyPoint.hpp"

namespace Engine {

void SoftBodyPoint::Bind(Component& body, PhysicsCallbacks& sink) {
    body_ = Weak<Component>(&body);
    sink_ = &sink;
}

void SoftBodyPoint::OnCollisionEnter(const Collision& collision) {
    if (body_) {
        sink_->OnCollisionEnter(collision);
    }
}

void SoftBodyPoint::OnTriggerEnter(Collider& other) {
    if (body_) {
        sink_->OnTriggerEnter(other);
    }
}

}  // namespace Engine
