#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// Keeps the object at the weighted average of its sources' world positions plus a world offset,
// every frame in the component update (after physics and the routines). Destroyed sources are
// skipped; when the live weights sum to zero the object stays where it is.
class PositionConstraint : public Component {
public:
    struct Source {
        Weak<GameObject> source;
        float weight = 1.0f;
    };

    bool constraintActive = true;
    Vector3 translationOffset;

    // Replaces the source at index; index == sourceCount() adds one (so an empty constraint can
    // take its first source). Throws ArgumentOutOfRangeException beyond that.
    void SetSource(std::size_t index, GameObject& source, float weight);
    std::size_t AddSource(GameObject& source, float weight);
    // Throws ArgumentOutOfRangeException when index >= sourceCount().
    const Source& GetSource(std::size_t index) const;
    void RemoveSource(std::size_t index);
    std::size_t sourceCount() const { return sources_.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Source> sources_;
};

}  // namespace Engine
