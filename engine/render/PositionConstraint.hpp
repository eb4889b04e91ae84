#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

class Transform;

// Keeps the object at the weighted average of its sources' positions (plus an offset), every
// frame after the routines and component updates.
class PositionConstraint : public Component {
public:
    struct Source {
        Weak<GameObject> source;
        float weight = 1.0f;
    };

    bool constraintActive = true;
    Vector3 translationOffset;

    void SetSource(std::size_t index, GameObject& source, float weight);
    std::size_t sourceCount() const { return sources_.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Source> sources_;
};

}  // namespace Engine
