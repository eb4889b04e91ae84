#pragma once

#include "game/screens/PressableButton.hpp"

// Back to the menu: from the pause view and the game-over view it simply opens the menu; from the
// level end (checkAndShowInterstitial) it first ends the match, and with autoIncreaseToNextLevel
// the menu then offers the next level.
class MenuButtonManager : public PressableButton {
public:
    bool autoIncreaseToNextLevel = false;
    bool checkAndShowInterstitial = false;

    void OnPress() override;
};
