/*
 * Puts a requested match into the live progress, then asks the game state to load it.
 */
#include "game/scenes/MatchLauncher.hpp"

#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"

void MatchLauncher::Start() {
    // A saved-level request leaves the progress's own type, world and level untouched.
    if (!request_.savedLevel) {
        SensibleDataGeneral& general = *SensibleDataBaseClass::instanceData()->General();
        general.currentGameType = request_.gameType;
        general.currentWorld = request_.world;
        general.currentLevel = request_.level;
    }
    GameplaySceneManager::sensibleDataOnClientSettings()->SetPreEventLaunchConditions(GameEvent::LevelLoad);
}
