#pragma once

#include <string>

#include "game/screens/PressableButton.hpp"

namespace Engine {
class TextLabel;
}

// Plays: the saved level (the menu's play button), Endless from its start (playEndless), or the
// next level after a completed one (checkAndShowInterstitial with autoIncreaseToNextLevel), which
// sends the player to the levels view when the next world is not bought. With
// checkCharacterTriggerBuy the character offer may open instead, once. The label, when there is
// one, shows the level to be played or the best Endless score.
class PlayLevelButtonManager : public PressableButton {
public:
    Engine::TextLabel* levelValue = nullptr;
    bool playLastLevel = false;
    bool playEndless = false;
    bool autoIncreaseToNextLevel = false;
    bool checkAndShowInterstitial = false;
    bool checkCharacterTriggerBuy = false;
    std::string bestTextLanguageName;
    std::string levelTextLanguageName;

    void OnPress() override;
    void RefreshLabel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StartLevel();
};
