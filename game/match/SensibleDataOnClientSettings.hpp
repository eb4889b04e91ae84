#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/render/Sprite.hpp"
#include "game/model/ChallengeType.hpp"
#include "game/model/CollectibleLevelSaveData.hpp"
#include "game/model/GameEvent.hpp"
#include "game/model/GameType.hpp"
#include "game/model/ObstacleLevelSaveData.hpp"
#include "game/model/PillarLevelSaveData.hpp"
#include "game/utils/SlidingList.hpp"

class ChallengeScriptable;
class CharacterScriptable;
class EnvironmentMaterialScriptable;
class LanguageSettings;
class LevelScriptable;
class LogicUnitScriptable;
class ParallaxUnitScriptable;
class ParallaxWorldScriptable;
class SensibleDataOnServerSettings;
class WorldScriptable;

// The state of the running game: match counters, menu position, the level being played with
// its course, and the authored catalogues the screens browse. One instance (a data asset)
// lives for the whole run, across reloads of the gameplay scene; it is never saved.
class SensibleDataOnClientSettings : public Engine::Asset {
public:
    // Clears the match and menu state; the seed, the parallax world and the catalogues are kept.
    void ResetToDefault();
    // Prepares the saved current level: world, level, looks, empty course, zeroed counters.
    void SetPreLoadLevelVariables();
    // The same from a default-progress record, keeping the character shown (preview tool).
    void SetPreLoadLevelVariables(const SensibleDataOnServerSettings& progress);

    // -1 when the character is not in the catalogue.
    int GetCharacterIndex(const CharacterScriptable* character) const;
    // currentLevel + 8 * currentWorld + 1, from the saved progress.
    int GetCurrentGlobalLevel() const;
    // Absolute x of the course object at that index: its record's x plus the offset of the
    // unit it belongs to (none for the opening unit).
    float GetPillarPosition(int index) const;
    float GetObstaclePosition(int index) const;
    float GetCollectiblePosition(int index) const;

    // Updates the game state and the saved progress for the event, then announces its names in
    // order. Accepts LevelLoad, MatchCompleted, PlayerDeath, CollectibleTaken and
    // PlayerResurrectSuccess; anything else is an ArgumentOutOfRangeException ("gameEvent").
    void SetPreEventLaunchConditions(GameEvent gameEvent);
    // Moves the saved level on to the next playable one; false when there is none (last
    // world) or the next world is not bought (the levels view is then pointed at it).
    bool CheckForLevelIncrease();
    // Whether to make the character offer now (once per gameplay scene, at 149 coins and more
    // with no paid character owned).
    bool CharacterTriggerBuyCheck();

    // Match counters and flags.
    int pillarReached = 0;
    int collectiblesTaken = 0;
    int coinsGained = 0;
    int currentPerfectLandingStreak = 0;
    bool isPlayerAlive = false;
    bool reviveAvailable = false;
    bool inputAvailable = false;
    bool onCharacterSelection = false;
    bool characterTriggerBuyActivated = false;

    // Menu position.
    int lastEndlessScore = 0;
    int currentOnUiSelectedCharacter = 0;
    int currentCharactersPageToShow = 0;
    bool onLevelsFromPlayNextLevel = false;
    bool onCharactersFromTutorial = false;
    ChallengeType latestChallengeCompleted = ChallengeType::None;
    int latestSeedUsed = 0;
    int currentLevelsPageToShow = 0;

    // The level being played, set at level load. The record lists and offset maps are absent
    // (null) after a reset and empty right after a level load. They hold a window of the course:
    // the level generator drops what lies behind the bird and has been despawned (the pillar the
    // bird stands on is always held), and appends planned units as they come within reach.
    WorldScriptable* currentWorld = nullptr;
    LevelScriptable* currentLevel = nullptr;
    EnvironmentMaterialScriptable* currentMaterialEnvironment = nullptr;
    ParallaxWorldScriptable* currentParallaxEnvironment = nullptr;
    std::optional<SlidingList<PillarLevelSaveData>> currentPillarCollection;
    std::optional<SlidingList<ObstacleLevelSaveData>> currentObstacleCollection;
    std::optional<SlidingList<CollectibleLevelSaveData>> currentCollectibleCollection;
    // List index at which a unit's records begin -> x offset of that unit; keys increase.
    std::optional<SlidingKeyMap> currentPillarOffsetCollection;
    std::optional<SlidingKeyMap> currentObstacleOffsetCollection;
    std::optional<SlidingKeyMap> currentCollectibleOffsetCollection;

    // Authored catalogues.
    LanguageSettings* languageSettings = nullptr;
    Engine::Sprite* collectibleNotTakenSprite = nullptr;
    Engine::Sprite* collectibleTakenSprite = nullptr;
    std::vector<WorldScriptable*> worldCollection;
    std::vector<WorldScriptable*> endlessWorldCollection;
    std::vector<LogicUnitScriptable*> logicUnitCollection;
    std::vector<ParallaxWorldScriptable*> parallaxWorldCollection;
    std::vector<ParallaxUnitScriptable*> parallaxUnitCollection;
    std::vector<CharacterScriptable*> characterCollection;
    std::map<ChallengeType, ChallengeScriptable*> challengeCollection;

private:
    void PrepareLevel(GameType gameType, int world, int level);
    // The last Story world both the content and the saved progress have.
    int LastStoryWorld() const;

    // The line logged for each event launched, built in place: events launch from contact
    // callbacks in the middle of a physics step.
    std::string launchLine_;
};
