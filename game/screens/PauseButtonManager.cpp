/*
 * Asks for a living player first, then sends the pause event ahead of the one that opens the pause
 * view, the same pair and order as ScreenNavigationManager::PauseMatch.
 */
#include "game/screens/PauseButtonManager.hpp"

#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

void PauseButtonManager::OnPress() {
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr || !state->isPlayerAlive) {
        return;
    }
    SendGameEvent(GameEvent::MatchPaused);
    SendGameEvent(GameEvent::PauseViewOpened);
}
