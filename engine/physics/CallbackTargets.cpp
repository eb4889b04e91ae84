#include "engine/physics/CallbackTargets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsCallbacks.hpp"

namespace Engine {

bool CallbackTargets::IsStale(const GameObject& object) const {
    // Components only join or leave an object: an unchanged count with no dead entry means
    // nothing left, hence nothing joined either.
    if (!built_ || object.componentCount() != componentCount_) {
        return true;
    }
    for (const Target& target : targets_) {
        if (!target.component) {
            return true;
        }
    }
    return false;
}

CallbackTargets::CallbackTargets() {
    // Room for the usual one or two, taken with the collider (before a match): the first contact,
    // which builds the list, then allocates nothing.
    targets_.reserve(2);
}

const std::vector<CallbackTargets::Target>& CallbackTargets::Refresh(const GameObject& object,
                                                                     std::vector<Component*>& scratch) {
    if (!IsStale(object)) {
        return targets_;
    }
    scratch.clear();
    object.GetComponents(scratch);
    targets_.clear();
    for (Component* component : scratch) {
        if (auto* callbacks = dynamic_cast<PhysicsCallbacks*>(component)) {
            targets_.push_back({Weak<Component>(component), callbacks});
        }
    }
    componentCount_ = object.componentCount();
    built_ = true;
    return targets_;
}

}  // namespace Engine
