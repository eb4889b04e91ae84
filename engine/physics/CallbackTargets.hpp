#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.hpp"

namespace Engine {

class Component;
class GameObject;
class PhysicsCallbacks;

// The components of one object that implement PhysicsCallbacks, cached so that delivering a
// contact neither allocates nor casts; refreshed when the object's components change.
class CallbackTargets {
public:
    struct Target {
        Weak<Component> component;
        PhysicsCallbacks* callbacks = nullptr;
    };

    CallbackTargets();

    // scratch: a list the caller keeps between calls, so that a rebuild allocates nothing either.
    const std::vector<Target>& Refresh(const GameObject& object, std::vector<Component*>& scratch);

private:
    bool IsStale(const GameObject& object) const;

    std::vector<Target> targets_;
    std::size_t componentCount_ = 0;
    bool built_ = false;
};

}  // namespace Engine
