#pragma once

#include "engine/core/Component.hpp"

namespace Engine {
class TextLabel;
class View;
}  // namespace Engine

// The coins just won, a moment over the match: "+1" for a golden coin, "+" and the streak for a
// perfect landing (the coins that landing paid). Each event restarts it; "Match Started" hides it.
class CoinFeedbackPopupManager : public Engine::Component {
public:
    // Authored.
    Engine::View* view = nullptr;
    Engine::TextLabel* value = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToCollectibleTaken();
    void AnswerToPerfectLanding();
    void AnswerToMatchStarted();
    void ShowCoins(int coins);
};
