#pragma once

#include <string>

#include "game/screens/PressableButton.hpp"

// Sends one authored bus name when pressed ("Match Resumed" from the pause view's resume button,
// "Options View Opened" from an options button); the navigation does the rest.
class EventButton : public PressableButton {
public:
    std::string busName;

    void OnPress() override;
};
