#pragma once

#include "engine/core/Component.hpp"
#include "game/screens/ButtonPress.hpp"

// Takes the revive on the press itself: the game state revives the bird and reopens the match.
class ReviveAcceptButtonManager : public Engine::Component {
public:
    // Authored.
    Engine::Button* hitbox = nullptr;

protected:
    void Start() override;

private:
    ButtonPress press_;
};
