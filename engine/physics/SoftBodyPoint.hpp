#pragma once

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsCallbacks.hpp"

namespace Engine {

// Sits on each reference point of a soft body and passes the point's contacts on to the body,
// which reports each touched collider once.
class SoftBodyPoint : public Component, public PhysicsCallbacks {
public:
    void Bind(Component& body, PhysicsCallbacks& sink);

    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    Weak<Component> body_;
    PhysicsCallbacks* sink_ = nullptr;
};

}  // namespace Engine
