/*
 * Optionally ends the running match, then asks the game state to load the level. The match is
 * resumed first, and isPlayerAlive is cleared before PlayerDeath goes out, so its listeners
 * already find the player dead.
 */
#include "game/screens/RestartButtonManager.hpp"

#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

void RestartButtonManager::OnPress() {
    SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr) {
        return;
    }
    if (withDeathIncluded) {
        SendGameEvent(GameEvent::MatchResumed);
        state->isPlayerAlive = false;
        SendGameEvent(GameEvent::PlayerDeath);
    }
    state->SetPreEventLaunchConditions(GameEvent::LevelLoad);
}
