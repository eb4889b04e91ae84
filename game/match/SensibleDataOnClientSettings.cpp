#include "game/match/SensibleDataOnClientSettings.hpp"

void SensibleDataOnClientSettings::ResetToDefault() {
    isPlayerAlive = false;
    characterTriggerBuyActivated = false;
    inputAvailable = false;
    onCharacterSelection = false;
    onLevelsFromPlayNextLevel = false;
    onCharactersFromTutorial = false;
    reviveAvailable = true;

    pillarReached = 0;
    collectiblesTaken = 0;
    coinsGained = 0;
    currentPerfectLandingStreak = 0;
    lastEndlessScore = 0;
    currentOnUiSelectedCharacter = 0;
    currentCharactersPageToShow = 0;
    currentLevelsPageToShow = 0;
    latestChallengeCompleted = ChallengeType::None;
}
