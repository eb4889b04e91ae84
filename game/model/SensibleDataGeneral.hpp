#pragma once

#include "engine/platform/SystemLanguage.hpp"
#include "game/model/GameType.hpp"
#include "game/model/SensibleDataBaseClass.hpp"

// The counters and choices of the saved progress. Callers read and change the fields directly.
// A record made empty (as a save that lacks the key reads) holds zeros, false, Story and the
// language numbered 0.
class SensibleDataGeneral : public SensibleDataBaseClass {
public:
    // Stored and loaded unchanged; nothing compares it.
    int currentVersion = 0;
    int matchesCompleted = 0;
    int revivesUsed = 0;
    int pillarsReached = 0;
    int perfectLandingsDone = 0;
    int bestEndlessScore = 0;
    // The sum of every level's coin record, as last recomputed.
    int totalLevelCoinsCollected = 0;
    bool expertLevelsReached = false;
    Engine::SystemLanguage systemLanguage{};
    int currentCoins = 0;
    // In the Story list, or in the Endless list while the game type is Endless.
    int currentWorld = 0;
    GameType currentGameType = GameType::Story;
    // 0 to 7, within the current world.
    int currentLevel = 0;
    int currentCharacter = 0;
};
