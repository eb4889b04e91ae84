#pragma once

#include "game/match/ChallengeType.hpp"

// The state of the running game: match counters, menu position and the level being played.
// One instance lives for the whole run, across reloads of the gameplay scene; it is never saved.
class SensibleDataOnClientSettings {
public:
    // Clears the match and menu state; the seed and the authored catalogues are kept.
    void ResetToDefault();

    int pillarReached = 0;
    int collectiblesTaken = 0;
    int coinsGained = 0;
    int currentPerfectLandingStreak = 0;
    bool isPlayerAlive = false;
    bool reviveAvailable = false;
    bool inputAvailable = false;
    bool onCharacterSelection = false;
    bool characterTriggerBuyActivated = false;

    int lastEndlessScore = 0;
    int currentOnUiSelectedCharacter = 0;
    int currentCharactersPageToShow = 0;
    bool onLevelsFromPlayNextLevel = false;
    bool onCharactersFromTutorial = false;
    ChallengeType latestChallengeCompleted = ChallengeType::None;
    int latestSeedUsed = 0;
    int currentLevelsPageToShow = 0;
};
