#pragma once

#include "engine/core/Component.hpp"

namespace Engine {
class View;
}

// The plain game-over view (restart and menu): shown (animated) when the game-over view opens with
// no revive left, or when a Story match's revive is refused; hidden at once while the revive is
// offered and when it is taken or traded for a video.
class GameoverStandardUiManager : public Engine::Component {
public:
    // Authored.
    Engine::View* view = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToGameoverViewOpened();
    void AnswerToPlayerResurrectionFailed();
    void AnswerToReviveTaken();
};
