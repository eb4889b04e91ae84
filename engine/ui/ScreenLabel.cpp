/*
 * Enters the label in the current Runtime's registry while enabled; on disable, a registry that is
 * not found is simply skipped.
 */
#include "engine/ui/ScreenLabel.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/ui/ScreenLabelRegistry.hpp"

namespace Engine {

void ScreenLabel::OnEnable() {
    Runtime::Current().GetSubsystem<ScreenLabelRegistry>().Add(*this);
}

void ScreenLabel::OnDisable() {
    if (ScreenLabelRegistry* registry = Runtime::Current().FindSubsystem<ScreenLabelRegistry>()) {
        registry->Remove(*this);
    }
}

}  // namespace Engine
