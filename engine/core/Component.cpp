/*
 * Answers a component's questions from its GameObject and reports its enabling to the ObjectWorld.
 * The forwards dereference gameObject_, which starts null, so the component must already be
 * attached.
 */
#include "engine/core/Component.hpp"

#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"

namespace Engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before reconciling, so the ObjectWorld sees the new value.
    enabled_ = enabled;
    Runtime::Current().Objects().ReconcileComponent(*this);
}

void Component::EnableUpdate() {
    Runtime::Current().Objects().RegisterForUpdate(*this);
}

}  // namespace Engine
