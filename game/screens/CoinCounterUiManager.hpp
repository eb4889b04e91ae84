#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/tween/Tweener.hpp"

namespace Engine {
class TextLabel;
}

// The saved coins, shown everywhere in the gameplay scene. Set at once on the first frame and on
// "Switch Account Completed"; on every event that changes the coins it rolls to the new value, the
// digits not yet reached shown scrambled, over the authored time of that cause. The one text tween
// is made at creation and restarted for each roll.
class CoinCounterUiManager : public Engine::Component {
public:
    // Authored.
    Engine::TextLabel* coinValue = nullptr;
    float collectibleTakenScrambleTime = 0.0f;
    float perfectLandingScrambleTime = 0.0f;
    float levelUnlockedScrambleTime = 0.0f;
    float characterUnlockedScrambleTime = 0.0f;
    float endLevelScrambleTime = 0.0f;
    float freeCoinScrambleTime = 0.0f;

    Engine::Tweener<std::string> scrambleEffect;

    // Rolls to the saved coins over `seconds`.
    void Roll(float seconds);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AnswerToCollectibleTaken() { Roll(collectibleTakenScrambleTime); }
    void AnswerToPerfectLanding() { Roll(perfectLandingScrambleTime); }
    void AnswerToLevelUnlocked() { Roll(levelUnlockedScrambleTime); }
    void AnswerToCharacterUnlocked() { Roll(characterUnlockedScrambleTime); }
    void AnswerToEndLevelBonusCoinGained() { Roll(endLevelScrambleTime); }
    void AnswerToFreeCoinVideoSeen() { Roll(freeCoinScrambleTime); }
    void AnswerToSwitchAccountCompleted();
    // The saved coins in decimal, in the reused buffer.
    const std::string& CoinsText();

    std::string coinsText_;
};
