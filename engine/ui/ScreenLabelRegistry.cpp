/*
 * Keeps weak references to labels in the order added; adding one twice leaves its first place
 * unchanged.
 */
#include "engine/ui/ScreenLabelRegistry.hpp"

#include <algorithm>

#include "engine/ui/ScreenLabel.hpp"

namespace Engine {

ScreenLabelRegistry::ScreenLabelRegistry(Runtime& /*runtime*/) {}

void ScreenLabelRegistry::Add(ScreenLabel& label) {
    if (std::find(labels_.begin(), labels_.end(), &label) == labels_.end()) {
        labels_.emplace_back(label);
    }
}

void ScreenLabelRegistry::Remove(const ScreenLabel& label) {
    // Also sweeps out entries whose label is gone.
    std::erase_if(labels_, [&](const Weak<ScreenLabel>& entry) { return !entry || entry.get() == &label; });
}

}  // namespace Engine
