/*
 * Vibration requests are logged and passed on to a callback that is kept per Runtime and skipped
 * while empty.
 */
#include "engine/platform/Handheld.hpp"

#include "engine/core/Log.hpp"

namespace Engine {

void Handheld::Vibrate() {
    Log::Info("Vibrate");
    if (const auto& rumble = Runtime::Current().GetSubsystem<HandheldState>().rumble) {
        rumble();
    }
}

void Handheld::SetRumble(std::function<void()> rumble) {
    Runtime::Current().GetSubsystem<HandheldState>().rumble = std::move(rumble);
}

}  // namespace Engine
