#pragma once

#include "game/screens/PressableButton.hpp"

// Starts the current level again. From the pause view (withDeathIncluded) the running match first
// ends with a death sent straight on the bus, so no game-over view opens and no revive is counted.
class RestartButtonManager : public PressableButton {
public:
    bool withDeathIncluded = false;

    void OnPress() override;
};
