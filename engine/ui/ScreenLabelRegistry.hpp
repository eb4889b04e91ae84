#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Runtime.hpp"

namespace Engine {

class ScreenLabel;

// The enabled screen labels of one Runtime, in the order they were enabled, which is the order they
// are drawn in (later ones on top). Labels join in OnEnable and leave in OnDisable (which also runs
// before a destruction), so drawing never searches the scene.
class ScreenLabelRegistry : public Subsystem {
public:
    explicit ScreenLabelRegistry(Runtime& runtime);

    void Add(ScreenLabel& label);
    void Remove(const ScreenLabel& label);

    const std::vector<Weak<ScreenLabel>>& labels() const { return labels_; }

private:
    std::vector<Weak<ScreenLabel>> labels_;
};

}  // namespace Engine
