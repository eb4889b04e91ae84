#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SystemRandom.hpp"
#include "game/utils/SlidingList.hpp"

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
class ObjectPool;
class ObjectTemplate;
}  // namespace Engine
class LogicUnitLevelElement;
class LogicUnitScriptable;
class SensibleDataOnClientSettings;
struct CollectibleLevelSaveData;
struct ObstacleLevelSaveData;
struct PillarLevelSaveData;

// Generates the course of the current level and keeps it alive around the bird. At a level load
// it plans the opening logic unit and ten more, chained end to end with a seeded random choice
// within the level's difficulty groups, and spawns from the pools what lies within
// spawnRelativeOffset; after each landing it plans one more unit (until a "Final" one has been
// placed), spawns what came within reach and despawns what lies deSpawnRelativeOffset behind.
// The planned records go to the game state, which resolves their absolute positions; the state
// holds them from a little before the bird to the spawning reach.
// Listens for the whole scene, from creation.
class EnvironmentLoader : public Engine::Component {
public:
    struct PoolEntry {
        const Engine::ObjectTemplate* objectTemplate = nullptr;
        Engine::ObjectPool* pool = nullptr;
    };

    // Between the last pillar of one unit and the local origin of the next.
    static constexpr float gapBetweenUnits = 25.0f;

    // Authored.
    float spawnRelativeOffset = 0.0f;
    float deSpawnRelativeOffset = 0.0f;
    // Replaces the first pillar's own template in every course.
    const Engine::ObjectTemplate* pillarInitialTemplate = nullptr;
    Engine::Material* obstacleSpecialMaterial = nullptr;
    // One pool per template, for the initial pillar's and every template the records use.
    std::vector<PoolEntry> poolerCollection;
    // No obstacle's drawn shape rises above obstacleCeiling (world y); obstacleReach is how far
    // that shape reaches from the obstacle's origin at scale 1, in any direction its turns take
    // it. Unset, nothing is held down.
    float obstacleCeiling = std::numeric_limits<float>::infinity();
    float obstacleReach = 0.0f;

    // Where an obstacle rests and how much of its move it makes so that its top stays at or under
    // the ceiling: a resting place too high comes down to it, and a move that climbs is shortened
    // along its own direction until its highest point touches it. A move that climbs loop after
    // loop (incremental) could only pass it, so it is not made. Moves that stay low are untouched.
    struct ObstacleFit {
        float y = 0.0f;
        float moveScale = 1.0f;
    };
    static ObstacleFit FitUnderCeiling(const ObstacleLevelSaveData& record, float reach, float ceiling);

    // Course indices: the next record of each kind to spawn, and the oldest spawned one still out.
    int nextPillarToSpawn = 0;
    int nextPillarToDeSpawn = 0;
    int nextObstableToSpawn = 0;
    int nextObstacleToDeSpawn = 0;
    int nextCollectibleToSpawn = 0;
    int nextCollectibleToDeSpawn = 0;

    SensibleDataOnClientSettings* sensibleDataOnClientSettings = nullptr;
    std::int32_t currentSeed = 0;
    std::optional<Engine::SystemRandom> numberGenerator;
    int currentDifficulty = 0;
    // Units placed at each difficulty reached so far.
    std::map<int, int> currentDifficultyUnitsSpawnedCollection;
    const LogicUnitLevelElement* lastLogicUnitLevelElement = nullptr;

    void AnswerToLevelLoad();
    void AnswerToPillarReached();
    void AnswerToMatchExit();

    // Builds the course; -1 spawns around the pillar the bird stands on, any other value is the
    // reference x of the first spawn.
    void LoadLevel(int positionToConsider);
    void CalculateNextLogicUnit();
    void CalculateDifficultyLeap();
    void SpawnNextPieceOfLevel(float currentPosition);
    void DeSpawnOldestPieceOfLevel();
    void SpawnPillar(const PillarLevelSaveData& record, int index);
    void SpawnObstacle(const ObstacleLevelSaveData& record, int index);
    void SpawnCollectible(const CollectibleLevelSaveData& record, int index);
    void DeSpawnPillar(int index);
    void DeSpawnObstacle(int index);
    void DeSpawnCollectible(int index);
    void ResetToDefault();

    // The pool of a template; KeyNotFoundException when there is none.
    Engine::ObjectPool& PoolOf(const Engine::ObjectTemplate* objectTemplate) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    SensibleDataOnClientSettings& State();
    void AppendRecords(const LogicUnitScriptable& unit);
    // Planned units are laid out (their records appended, their offsets keyed) only when they
    // come within spawning reach, so an endless course holds a window, not every unit planned.
    void PlaceNextPlannedUnit();
    void PlacePlannedUnitsWithin(float currentPosition);
    // Where the next unit placed will begin: 25 past the last pillar laid out.
    float NextUnitOrigin();
    // Drops the records despawned behind the bird from the game state.
    void ForgetPassedRecords();
    // Gives the course's record lists, the spawn lists and the spawned objects' names their
    // widest room at a level load, so the match itself allocates none of it.
    void ReserveCourseRoom();

    // "<kind><index>", built in a buffer kept from spawn to spawn: long indices would otherwise
    // allocate a name at every spawn.
    std::string_view NameOf(std::string_view kind, int index);
    std::string nameBuffer_;

    // The object each spawned course index got, null when its pool was empty, from the oldest
    // not yet despawned.
    SlidingList<Engine::GameObject*> spawnedPillars_;
    SlidingList<Engine::GameObject*> spawnedObstacles_;
    SlidingList<Engine::GameObject*> spawnedCollectibles_;

    // Units drawn and not yet laid out. One is drawn at every landing but most landings lay out
    // less than one, so the units waiting would pile up without end if each were kept: the
    // layout instead draws them again, in order, from its own copy of the generator, taken at
    // the level load and always the draws behind the planner's (the draws depend on nothing
    // but the generator and the content). Its counts are a list sized at the load.
    struct LayoutDraws {
        std::optional<Engine::SystemRandom> generator;
        int difficulty = 0;
        std::vector<int> unitsAtDifficulty;
        const LogicUnitLevelElement* last = nullptr;
    };
    // The first unit waiting, drawn by the layout on first ask; null when none waits.
    const LogicUnitScriptable* NextWaitingUnit();
    LayoutDraws layout_;
    int unitsWaiting_ = 0;
    const LogicUnitScriptable* nextWaiting_ = nullptr;

    // Reused for the renderers of each obstacle spawned, so spawning allocates nothing.
    std::vector<Engine::MeshRenderer*> obstacleRenderers_;
};
