/*
 * Reads and writes the multi-touch switch in the current Runtime's InputSettingsState, so the
 * value belongs to that Runtime.
 */
#include "engine/input/InputSettings.hpp"

namespace Engine {

bool InputSettings::multiTouchEnabled() {
    return Runtime::Current().GetSubsystem<InputSettingsState>().multiTouchEnabled;
}

void InputSettings::SetMultiTouchEnabled(bool enabled) {
    Runtime::Current().GetSubsystem<InputSettingsState>().multiTouchEnabled = enabled;
}

}  // namespace Engine
