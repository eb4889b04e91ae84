#pragma once

#include <cstdint>

namespace Engine {

// What the window reported since the last poll, beyond the pointer and the actions (those go
// straight to Input).
struct PlatformEvents {
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    bool minimized = false;
    bool restored = false;
    // F11 or Alt+Enter.
    bool toggleFullscreen = false;
    // SDL's id of a playback device that went away (unplugged), or 0.
    std::uint32_t removedAudioDevice = 0;
};

}  // namespace Engine
