/*
 * Looks the game state up at the press, not at Start, so the state has to exist by the time the
 * button is pressed.
 */
#include "game/screens/ReviveAcceptButtonManager.hpp"

#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

void ReviveAcceptButtonManager::Start() {
    press_.Connect(*hitbox, [] {
        GameplaySceneManager::sensibleDataOnClientSettings()->SetPreEventLaunchConditions(
            GameEvent::PlayerResurrectSuccess);
    });
}
