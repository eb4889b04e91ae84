#pragma once

#include "game/screens/PressableButton.hpp"

// Pauses a running match. A dead bird, or one whose match has not started, cannot be paused: the
// press then sends nothing.
class PauseButtonManager : public PressableButton {
public:
    void OnPress() override;
};
