#pragma once

#include "engine/core/Component.hpp"

// Opens the menu on the gameplay scene's first frame, when the run starts on the menu rather than
// straight into a match.
class MenuStartManager : public Engine::Component {
protected:
    void Start() override;
};
