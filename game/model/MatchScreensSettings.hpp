#pragma once

#include <string>

#include "engine/assets/Asset.hpp"

namespace Engine {
class Sprite;
}

// The authored times, address and pictures of the match's screens: how long the coin counter rolls for
// each cause, how long each short popup stays, and the privacy policy page.
class MatchScreensSettings : public Engine::Asset {
public:
    // Seconds of the coin counter's roll, by the cause of the change.
    float collectibleTakenScrambleTime = 0.0f;
    float perfectLandingScrambleTime = 0.0f;
    float levelUnlockedScrambleTime = 0.0f;
    float characterUnlockedScrambleTime = 0.0f;
    float endLevelScrambleTime = 0.0f;
    float freeCoinScrambleTime = 0.0f;
    // Seconds each popup stays shown before it hides itself.
    float coinFeedbackPopupTime = 0.0f;
    float perfectLandingPopupTime = 0.0f;
    float lastEndlessScorePopupTime = 0.0f;
    // An http or https address, or a page shipped in the content folder (a path relative to it).
    std::string policyLinkUrl;
    // The pictures the screens switch between, pieces of the UI atlas: a golden coin taken or not,
    // a level badge reached or not, and the "Perfect!" badge in each language.
    const Engine::Sprite* collectibleTakenSprite = nullptr;
    const Engine::Sprite* collectibleNotTakenSprite = nullptr;
    const Engine::Sprite* levelReachedSprite = nullptr;
    const Engine::Sprite* levelNotReachedSprite = nullptr;
    const Engine::Sprite* perfectLandingEnglishSprite = nullptr;
    const Engine::Sprite* perfectLandingFrenchSprite = nullptr;
};
