#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"

namespace Engine {
class Toggle;
}

// The options' reduced-motion switch: shows the setting on its first frame, and a flip is written
// to the settings file at once (no camera shake or flashes while on).
class ReducedMotionToggle : public Engine::Component {
public:
    Engine::Weak<Engine::Toggle> toggle;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Signal<bool>::Id connection_{};
    bool connected_ = false;
};
