#pragma once

#include "game/screens/PressableButton.hpp"

// Opens the levels view, from the menu or an end screen. With checkAndShowInterstitial the match
// is left first ("Match Exit"), and with autoIncreaseToNextLevel as well the saved level moves on
// to the next playable one, so the view opens on it.
class LevelsButtonManager : public PressableButton {
public:
    bool autoIncreaseToNextLevel = false;
    bool checkAndShowInterstitial = false;

    void OnPress() override;
};
