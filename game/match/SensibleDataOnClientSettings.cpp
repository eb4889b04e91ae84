/*
 * Keeps the state of the running match and raises the match events. A level load takes its indexes
 * from the saved progress, points at the matching world and level in the catalogues and starts
 * empty record lists. SetPreEventLaunchConditions updates counters and flags first and sends the
 * bus events afterwards, so listeners read the new values. CheckForLevelIncrease and
 * CharacterTriggerBuyCheck decide what follows from the saved progress, which has to be loaded
 * before these methods are used.
 */
#include "game/match/SensibleDataOnClientSettings.hpp"

#include <algorithm>

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Log.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/utils/SaturatingAdd.hpp"

namespace {

// An index counted from 0, so a world has eight levels; GetCurrentGlobalLevel relies on the same
// number.
constexpr int lastLevelOfAWorld = 7;
constexpr int characterOfferCoins = 149;

// Dereferences without a test; GameplaySceneManager::Awake throws before using this state if no
// progress is loaded.
SensibleData& Progress() {
    return *SensibleDataBaseClass::instanceData();
}
SensibleDataGeneral& General() {
    return *Progress().General();
}

// Adds the unit's offset to the x stored in the record. With offsets 0 from key 0 and 50 from key
// 10, record 12 at x 3.5 lies at 53.5. Without a matching offset the stored x counts as it is. The
// record list itself must be present.
template <class Record>
float PositionIn(const std::optional<SlidingList<Record>>& records,
                 const std::optional<SlidingKeyMap>& offsets, int index) {
    const float x = records->at(static_cast<std::size_t>(index)).xPosition;
    // The largest key not above the index: the unit this record belongs to.
    const float* offset = offsets ? offsets->Find(index) : nullptr;
    return offset != nullptr ? x + *offset : x;
}

void Send(GameEvent gameEvent) {
    SendGameEvent(gameEvent);
}

}  // namespace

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

    currentWorld = nullptr;
    currentLevel = nullptr;
    currentMaterialEnvironment = nullptr;
    // Leaves the lists absent, not merely empty: positions may be asked for only after
    // PrepareLevel has created them again.
    currentPillarCollection.reset();
    currentObstacleCollection.reset();
    currentCollectibleCollection.reset();
    currentPillarOffsetCollection.reset();
    currentObstacleOffsetCollection.reset();
    currentCollectibleOffsetCollection.reset();
}

void SensibleDataOnClientSettings::PrepareLevel(GameType gameType, int world, int level) {
    const bool endless = gameType == GameType::Endless;
    // The endless mode uses page 0 whatever its world index.
    currentLevelsPageToShow = endless ? 0 : world;
    const std::vector<WorldScriptable*>& worlds = endless ? endlessWorldCollection : worldCollection;
    // An index outside the catalogue makes at() throw std::out_of_range, here and for the level
    // below.
    currentWorld = worlds.at(static_cast<std::size_t>(world));
    currentLevel = currentWorld->levelCollection.at(static_cast<std::size_t>(level));
    currentMaterialEnvironment = currentWorld->environmentMaterialScriptable;
    currentParallaxEnvironment = currentWorld->environmentParallaxScriptable;

    // Room for the longest event's line, taken at the load.
    launchLine_.reserve(64);
    // Each emplace replaces the old list with an empty one, so no record or offset of the previous
    // level carries over.
    currentPillarCollection.emplace();
    currentObstacleCollection.emplace();
    currentCollectibleCollection.emplace();
    currentPillarOffsetCollection.emplace();
    currentObstacleOffsetCollection.emplace();
    currentCollectibleOffsetCollection.emplace();

    // Repeated from ResetToDefault because a LevelLoad prepares the next level without a full
    // reset.
    pillarReached = 0;
    collectiblesTaken = 0;
    coinsGained = 0;
    currentPerfectLandingStreak = 0;
    isPlayerAlive = false;
    reviveAvailable = true;
}

void SensibleDataOnClientSettings::SetPreLoadLevelVariables() {
    const SensibleDataGeneral& general = General();
    currentOnUiSelectedCharacter = general.currentCharacter;
    PrepareLevel(general.currentGameType, general.currentWorld, general.currentLevel);
}

// Takes the start from the progress passed in, not from the loaded save, and leaves the selected
// character alone.
void SensibleDataOnClientSettings::SetPreLoadLevelVariables(const SensibleDataOnServerSettings& progress) {
    const SensibleDataGeneral& general = *progress.general;
    PrepareLevel(general.currentGameType, general.currentWorld, general.currentLevel);
}

// Compares addresses, not contents, and gives -1 for a character outside the collection.
int SensibleDataOnClientSettings::GetCharacterIndex(const CharacterScriptable* character) const {
    for (std::size_t i = 0; i < characterCollection.size(); ++i) {
        if (characterCollection[i] == character) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SensibleDataOnClientSettings::GetCurrentGlobalLevel() const {
    const SensibleDataGeneral& general = General();
    // Numbers the levels from 1 across worlds: world 2, level 3 gives 3 + 16 + 1 = 20. The game
    // type plays no part.
    return general.currentLevel + 8 * general.currentWorld + 1;
}

float SensibleDataOnClientSettings::GetPillarPosition(int index) const {
    return PositionIn(currentPillarCollection, currentPillarOffsetCollection, index);
}

float SensibleDataOnClientSettings::GetObstaclePosition(int index) const {
    return PositionIn(currentObstacleCollection, currentObstacleOffsetCollection, index);
}

float SensibleDataOnClientSettings::GetCollectiblePosition(int index) const {
    return PositionIn(currentCollectibleCollection, currentCollectibleOffsetCollection, index);
}

// Handles just the events listed in the switch; others throw after being logged.
void SensibleDataOnClientSettings::SetPreEventLaunchConditions(GameEvent gameEvent) {
    if (Engine::Log::Enabled(Engine::LogLevel::Info)) {
        // Reuses the buffer reserved in PrepareLevel, so a line that fits needs no new allocation
        // during play.
        launchLine_.assign("Event Launched => ").append(ToMemberName(gameEvent)).append("\n \n");
        Engine::Log::Info(launchLine_);
    }
    SensibleDataGeneral& general = General();
    switch (gameEvent) {
        case GameEvent::LevelLoad:
            // Must precede the sends: the answers to LevelLoad read currentLevel, and those to
            // MatchStarted need the level in place.
            SetPreLoadLevelVariables();
            Send(GameEvent::LevelLoad);
            Send(GameEvent::MatchViewOpened);
            Send(GameEvent::MatchStarted);
            return;
        case GameEvent::MatchCompleted:
            // The match and the saved total each gain a pillar before the listeners and the level
            // end view read them.
            AddSaturating(pillarReached, 1);
            AddSaturating(general.pillarsReached, 1);
            Send(GameEvent::MatchCompleted);
            Send(GameEvent::LevelEndViewOpened);
            return;
        case GameEvent::PlayerDeath: {
            const bool firstLevel = general.currentLevel == 0 && general.currentWorld == 0 &&
                                    general.currentGameType == GameType::Story;
            isPlayerAlive = false;
            if (firstLevel) {
                // The very first level never ends in a death: the bird is revived at once and
                // the automatic revive does not count as one used.
                Engine::SoundGroupPlayer::PlaySound("UI Purchase Failed", 1.0f);
                Send(GameEvent::PlayerDeath);
                // Put back rather than taken off again: at the limit the count did not rise.
                const int revivesUsed = general.revivesUsed;
                // Runs the full revive, including its events, so listeners see the raised count
                // until the next line restores it: 4 becomes 5, then 4 again.
                SetPreEventLaunchConditions(GameEvent::PlayerResurrectSuccess);
                General().revivesUsed = revivesUsed;
                return;
            }
            // Story offers the game over view after each death past the first level, Endless only
            // while its one revive is unused.
            if (reviveAvailable || general.currentGameType == GameType::Story) {
                Send(GameEvent::PlayerDeath);
                Send(GameEvent::GameoverViewOpened);
                return;
            }
            // Sent directly and not through the MatchCompleted case above, so a death that ends
            // the match adds no pillar.
            Send(GameEvent::MatchCompleted);
            Send(GameEvent::LevelEndViewOpened);
            return;
        }
        case GameEvent::CollectibleTaken:
            AddSaturating(collectiblesTaken, 1);
            // The coin goes into the saved progress at once, while collectiblesTaken counts for
            // this match alone.
            AddSaturating(general.currentCoins, 1);
            Send(GameEvent::CollectibleTaken);
            return;
        case GameEvent::PlayerResurrectSuccess:
            // Cleared before the events go out; PrepareLevel or ResetToDefault makes the revive
            // available again.
            reviveAvailable = false;
            AddSaturating(general.revivesUsed, 1);
            Send(GameEvent::PlayerResurrectSuccess);
            Send(GameEvent::MatchViewOpened);
            return;
        default:
            throw Engine::ArgumentOutOfRangeException("gameEvent",
                                                      std::to_string(static_cast<int>(gameEvent)));
    }
}

int SensibleDataOnClientSettings::LastStoryWorld() const {
    // A saved list may hold more records than there are worlds (a save from other content).
    return static_cast<int>(std::min(Progress().WorldCollection()->size(), worldCollection.size())) - 1;
}

// Moves the saved start on by one level and returns true, or returns false and leaves it
// unchanged. From world 0, level 7 it goes to world 1, level 0 if that world is bought.
bool SensibleDataOnClientSettings::CheckForLevelIncrease() {
    SensibleDataGeneral& general = General();
    const WorldRecordList& worlds = *Progress().WorldCollection();
    if (general.currentLevel != lastLevelOfAWorld) {
        general.currentLevel += 1;
        return true;
    }
    // Also the bounds check for the lookup of the next world below.
    if (general.currentWorld >= LastStoryWorld()) {
        return false;
    }
    if (!worlds[static_cast<std::size_t>(general.currentWorld + 1)]->Bought()) {
        // The next world is still locked: the flag and the page point the levels view at it.
        onLevelsFromPlayNextLevel = true;
        currentLevelsPageToShow = general.currentWorld + 1;
        return false;
    }
    general.currentLevel = 0;
    general.currentWorld += 1;
    return true;
}

bool SensibleDataOnClientSettings::CharacterTriggerBuyCheck() {
    const CharacterFlagList& owned = *Progress().CharacterCollection();
    int paidOwned = 0;
    // Leaves out the first character and those that cost nothing. A saved list shorter than the
    // catalogue counts the rest as not owned.
    for (std::size_t i = 1; i < characterCollection.size(); ++i) {
        if (characterCollection[i]->valueToUnlock != 0 && i < owned.size() && owned[i]) {
            ++paidOwned;
        }
    }
    if (Engine::Log::Enabled(Engine::LogLevel::Info)) {
        Engine::Log::Info(std::to_string(paidOwned));
    }
    // True at most once until ResetToDefault clears the flag.
    if (characterTriggerBuyActivated) {
        return false;
    }
    const SensibleDataGeneral& general = General();
    // The offer needs no paid character owned and at least 149 coins; 148 are not enough.
    if (paidOwned != 0 || general.currentCoins < characterOfferCoins) {
        return false;
    }
    characterTriggerBuyActivated = true;
    const WorldRecordList& worlds = *Progress().WorldCollection();
    // The first test keeps the index in range, so the order matters. Unlike CheckForLevelIncrease,
    // this sets the flag without changing the page.
    if (general.currentWorld < LastStoryWorld() &&
        !worlds[static_cast<std::size_t>(general.currentWorld + 1)]->Bought()) {
        onLevelsFromPlayNextLevel = true;
    }
    return true;
}
