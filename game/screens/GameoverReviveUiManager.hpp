#pragma once

#include "engine/core/Component.hpp"

namespace Engine {
class View;
}

// The game-over view that offers the match's one revive: shown (animated) when the game-over view
// opens with the revive still available, hidden at once otherwise and as soon as the revive is
// refused, taken or traded for a video.
class GameoverReviveUiManager : public Engine::Component {
public:
    // Authored.
    Engine::View* view = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToGameoverViewOpened();
    void AnswerToReviveSettled();
};
