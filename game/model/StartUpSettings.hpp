#pragma once

#include "engine/assets/Asset.hpp"

// The authored values of the boot scene.
class StartUpSettings : public Engine::Asset {
public:
    // Seconds between two network reachability checks.
    float connectionCheckFrequency = 0.0f;
    // Failed readings of the save file (one a frame) before the game goes on with the default
    // progress, keeping the unreadable file aside.
    int saveReadAttempts = 0;
};
