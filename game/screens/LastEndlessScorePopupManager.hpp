#pragma once

#include "engine/core/Component.hpp"

namespace Engine {
class TextLabel;
class View;
}  // namespace Engine

// In Endless, the points a landing just scored ("+" and the streak plus one), restarted on every
// landing.
class LastEndlessScorePopupManager : public Engine::Component {
public:
    // Authored.
    Engine::View* view = nullptr;
    Engine::TextLabel* score = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToLanding();
};
