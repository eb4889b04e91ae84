/*
 * Moves an object to the weighted average of other objects' positions, plus an offset. Sources are
 * held weakly, so the list may contain destroyed ones, which Update passes over.
 */
#include "engine/render/PositionConstraint.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"

namespace Engine {

namespace {

void CheckIndex(std::size_t index, std::size_t limit) {
    if (index >= limit) {
        throw ArgumentOutOfRangeException("index", std::to_string(index));
    }
}

}  // namespace

void PositionConstraint::SetSource(std::size_t index, GameObject& source, float weight) {
    // The extra one lets an index equal to the count through, which appends below.
    CheckIndex(index, sources_.size() + 1);
    if (index == sources_.size()) {
        sources_.push_back({Weak<GameObject>(source), weight});
    } else {
        sources_[index] = {Weak<GameObject>(source), weight};
    }
}

std::size_t PositionConstraint::AddSource(GameObject& source, float weight) {
    sources_.push_back({Weak<GameObject>(source), weight});
    return sources_.size() - 1;
}

const PositionConstraint::Source& PositionConstraint::GetSource(std::size_t index) const {
    CheckIndex(index, sources_.size());
    return sources_[index];
}

void PositionConstraint::RemoveSource(std::size_t index) {
    CheckIndex(index, sources_.size());
    // Later sources move down by one, so indices AddSource returned for them no longer match.
    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PositionConstraint::Awake() {
    EnableUpdate();
}

void PositionConstraint::Update() {
    if (!constraintActive) {
        return;
    }
    Vector3 weighted;
    float totalWeight = 0.0f;
    for (const Source& entry : sources_) {
        // A destroyed source adds to neither sum, so the remaining weights still average
        // correctly.
        if (const GameObject* source = entry.source.get()) {
            weighted += source->transform().position() * entry.weight;
            totalWeight += entry.weight;
        }
    }
    if (totalWeight == 0.0f) {
        return;
    }
    // Sources at x = 0 and x = 10 with weights 1 and 3 give 30 / 4 = 7.5. The offset is added
    // after the division, so weights do not scale it.
    transform().SetPosition(weighted / totalWeight + translationOffset);
}

}  // namespace Engine
