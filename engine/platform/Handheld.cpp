#include "engine/platform/Handheld.hpp"

#include "engine/core/Log.hpp"

namespace Engine {

void Handheld::Vibrate() {
    Log::Info("Vibrate");
}

}  // namespace Engine
