#pragma once

#include "engine/core/Component.hpp"

// Fixes the frame rate and turns multi-touch off on its first frame.
class AppInitializer : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

protected:
    void Start() override;
};
