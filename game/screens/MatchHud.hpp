#pragma once

#include <string>

#include "engine/core/Component.hpp"

namespace Engine {
class ScreenLabel;
class TextLabel;
}  // namespace Engine

// The heads-up line of a running match: the score (pillars reached) large at the top, the player's
// coins under it, and a short "Perfect!" on perfect landings. Shown from the match start until the
// match ends; texts change only when their numbers do.
class MatchHud : public Engine::Component {
public:
    // Seconds a "Perfect!" stays, fading out over its second half.
    static constexpr float PerfectShowSeconds = 0.9f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void AnswerToMatchStarted();
    void AnswerToMatchOver();
    void AnswerToPerfectLanding();
    void SetShown(bool shown);
    void Refresh();

    Engine::TextLabel* score_ = nullptr;
    Engine::TextLabel* coins_ = nullptr;
    Engine::ScreenLabel* perfect_ = nullptr;
    std::string coinsPrefix_;
    std::string coinsText_;
    int shownScore_ = -1;
    int shownCoins_ = -1;
    float perfectLeft_ = 0.0f;
    bool shown_ = false;
};
