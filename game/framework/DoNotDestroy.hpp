#pragma once

#include "engine/core/Component.hpp"

// Keeps its object, with everything below it, alive across scene loads. It belongs on a root
// object: persistence is judged by the root alone.
class DoNotDestroy : public Engine::Component {
public:
    // True when the root of the component's object carries a DoNotDestroy.
    static bool IsPersistent(const Engine::Component& component);

protected:
    void Awake() override;
};
