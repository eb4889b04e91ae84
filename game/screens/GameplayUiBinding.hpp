#pragma once

#include <filesystem>

#include "engine/ui/UiSprite.hpp"

namespace Engine {
class GameObject;
}
class CoinCounterUiManager;
class CoinFeedbackPopupManager;
class DoubleCoinsButtonManager;
class GameoverReviveUiManager;
class GameoverStandardUiManager;
class LastEndlessScorePopupManager;
class LevelEndEndlessButtonUiManager;
class LevelEndEndlessResultUiManager;
class LevelEndEndlessScoreSettings;
class LevelEndStoryButtonUiManager;
class LevelEndStoryResultUiManager;
class LevelEndStoryScoreSettings;
class MatchEndlessUiManager;
class MatchScreensSettings;
class MatchStoryUiManager;
class PerfectLandingPopupManager;
class PolicyAndAdsPopupManager;
class ReviveAcceptButtonManager;
class ReviveRefuseButtonManager;

// Puts the logic of the match's screens on an authored UI tree: the level end and its offer, the
// game-over views and the revive buttons, the two HUDs, the coin counter and the popups. Every
// element is found by its agreed name under its view (see AttachMatchScreens); the components go
// on the root itself, which stays active while the views show and hide.
class GameplayUiBinding {
public:
    // The pictures the screens switch between, as pieces of the UI atlas.
    struct Pictures {
        Engine::UiSprite collectibleTaken;
        Engine::UiSprite collectibleNotTaken;
        Engine::UiSprite levelReached;
        Engine::UiSprite levelNotReached;
        Engine::UiSprite perfectLandingEnglish;
        Engine::UiSprite perfectLandingFrench;

        // The pictures the settings name.
        static Pictures Of(const MatchScreensSettings& settings);
    };

    struct Setup {
        const LevelEndStoryScoreSettings* storyScoreSettings = nullptr;
        const LevelEndEndlessScoreSettings* endlessScoreSettings = nullptr;
        const MatchScreensSettings* screensSettings = nullptr;
        Pictures pictures;
        // Where a policy page shipped with the game is found.
        std::filesystem::path contentFolder;
    };

    // What was attached, for the scene builder and tests.
    struct MatchScreens {
        LevelEndStoryResultUiManager* storyResult = nullptr;
        LevelEndEndlessResultUiManager* endlessResult = nullptr;
        LevelEndStoryButtonUiManager* storyButtons = nullptr;
        LevelEndEndlessButtonUiManager* endlessButtons = nullptr;
        DoubleCoinsButtonManager* doubleCoins = nullptr;
        GameoverReviveUiManager* reviveView = nullptr;
        GameoverStandardUiManager* standardView = nullptr;
        ReviveAcceptButtonManager* reviveAccept = nullptr;
        ReviveRefuseButtonManager* reviveRefuse = nullptr;
        MatchStoryUiManager* storyHud = nullptr;
        MatchEndlessUiManager* endlessHud = nullptr;
        CoinCounterUiManager* coinCounter = nullptr;
        CoinFeedbackPopupManager* coinPopup = nullptr;
        PerfectLandingPopupManager* perfectPopup = nullptr;
        LastEndlessScorePopupManager* scorePopup = nullptr;
        PolicyAndAdsPopupManager* policyPopup = nullptr;
    };

    // Finds, under uiRoot, the views "LevelEndView", "GameoverReviveView", "GameoverStandardView",
    // "MatchStoryHud", "MatchEndlessHud", "CoinFeedbackPopup", "PerfectLandingPopup",
    // "LastEndlessScorePopup", "PolicyPopup" and the element "CoinCounter", then each one's
    // elements by name inside it (see the agreed names), and attaches the components. An element
    // missing, or lacking what it must carry (a label, an image, a button, a view), is an
    // Engine::InvalidOperationException naming it and where it was looked for; nothing is
    // attached then. Missing canvas groups are added.
    static MatchScreens AttachMatchScreens(Engine::GameObject& uiRoot, const Setup& setup);
};
