/*
 * Sends its events in a fixed order on each press; autoIncreaseToNextLevel has no effect unless
 * checkAndShowInterstitial is set too, while the levels view event is always sent.
 */
#include "game/screens/LevelsButtonManager.hpp"

#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

void LevelsButtonManager::OnPress() {
    if (checkAndShowInterstitial) {
        SendGameEvent(GameEvent::MatchExit);
        if (SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
            autoIncreaseToNextLevel && state != nullptr) {
            state->CheckForLevelIncrease();
        }
    }
    SendGameEvent(GameEvent::LevelsViewOpened);
}
