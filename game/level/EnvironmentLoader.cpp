/*
 * Plans, lays out, spawns and clears the course as the bird advances. A planner draws logic units
 * and keeps only their count; the layout later repeats the same draws from a copy of the generator
 * and appends the units' records to the shared game state. Records within reach ahead take objects
 * from the pools, and those far enough behind give them back. A level load runs this for the
 * opening stretch and each landing moves it on by one step. Planner and layout must draw in the
 * same order, or the units laid out would not be those planned.
 */
#include "game/level/EnvironmentLoader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/assets/ObjectTemplate.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/RigidbodyTweens.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/ObstacleManager.hpp"
#include "game/level/PillarManager.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ActiveObjectEffectScriptable.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/utils/GameSeeds.hpp"

namespace {

// Units planned at a level load after the opening one.
constexpr int unitsPlannedAtLoad = 10;
// The part of an obstacle that special templates dress in the special material.
constexpr std::string_view specialObstaclePartName = "Body (1)";

// The bird's pillar and the two after it are always laid out.
constexpr int pillarsLookedAhead = 3;
// The longest name a spawn gives: the longest kind and the digits of any int.
constexpr std::size_t longestSpawnName = sizeof("Collectible ") - 1 + 11;

// The least authored x of any record of the unit, relative to its origin.
float LeastX(const LogicUnitScriptable& unit) {
    // Starting from 0 means the result is never positive: records at 2 and 5 give 0, a record at
    // -3 gives -3.
    float least = 0.0f;
    for (const PillarLevelSaveData& record : unit.pillarLevelSaveDataCollection) {
        least = std::min(least, record.xPosition);
    }
    for (const ObstacleLevelSaveData& record : unit.obstacleLevelSaveDataCollection) {
        least = std::min(least, record.xPosition);
    }
    for (const CollectibleLevelSaveData& record : unit.collectibleLevelSaveDataCollection) {
        least = std::min(least, record.xPosition);
    }
    return least;
}

// Which object each course index got from its pool, null when the pool was empty.
void RememberSpawn(SlidingList<Engine::GameObject*>& spawned, int index, Engine::GameObject* object) {
    const auto at = static_cast<std::size_t>(index);
    // Indexes count from the start of the course, so a gap is filled with nulls: with three
    // entries, index 5 adds entries 3, 4 and 5 before the last one is set.
    while (spawned.size() <= at) {
        spawned.push_back(nullptr);
    }
    spawned.at(at) = object;
}

// Whether the index has an object out, forgetting it and every index before it. An index whose
// spawn failed has none: despawning the pool's oldest for it would take a later index's object.
bool ForgetSpawn(SlidingList<Engine::GameObject*>& spawned, int index) {
    const auto at = static_cast<std::size_t>(index);
    const bool out = at >= spawned.firstIndex() && at < spawned.size() && spawned.at(at) != nullptr;
    // Dropped after the answer is worked out, since the entry asked about goes too. A second call
    // for the same index then answers false.
    spawned.DropBefore(at + 1);
    return out;
}

// Height grows by twice the rise in y: -4 gives 21 and 0 gives 29. The scale is positive only for
// y above -14.5.
float PillarHeightScale(float yPosition) {
    return 2.0f * yPosition + 29.0f;
}

// Templates whose name holds any of these mark obstacles with a special part.
bool IsSpecialObstacleTemplate(std::string_view name) {
    // Matched anywhere in the name, so a name with 13 counts because of its 3. 10 needs its own
    // entry as it holds none of the single digits, while 1, 2, 11 and 12 stay ordinary.
    for (const std::string_view mark : {"3", "4", "5", "6", "7", "8", "9", "10"}) {
        if (name.find(mark) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Units placed at a difficulty so far: the planner keeps them in a map, the layout in a list
// with an entry for every group.
int UnitsPlacedAt(const std::map<int, int>& counts, int difficulty) {
    // Looked up with find, so that asking about a difficulty does not add an entry for it; one not
    // there counts as 0.
    const auto placed = counts.find(difficulty);
    return placed != counts.end() ? placed->second : 0;
}
int UnitsPlacedAt(const std::vector<int>& counts, int difficulty) {
    return counts.at(static_cast<std::size_t>(difficulty));
}
// A difficulty seen for the first time gets an entry that starts at 0.
int& UnitsAt(std::map<int, int>& counts, int difficulty) {
    return counts[difficulty];
}
// The list has its size from LoadLevel, one entry per group, and at throws for a difficulty beyond
// it.
int& UnitsAt(std::vector<int>& counts, int difficulty) {
    return counts.at(static_cast<std::size_t>(difficulty));
}

// The leap to the next difficulty group: once the group has had rangeLeapMin units, a draw in
// [rangeLeapMin, rangeLeapMax] not above the units placed moves on.
template <class Counts>
void LeapDifficulty(const LevelScriptable& level, Engine::SystemRandom& generator, int& difficulty,
                    Counts& counts) {
    // With a range of 3 to 5, a group leaps after 3 units with a chance of 1 in 3, after 4 with 2
    // in 3, and after 5 for certain, since the draw cannot exceed 5.
    const int units = UnitsPlacedAt(counts, difficulty);
    const auto& groups = level.logicUnitDifficultyGroupCollection;
    // The last group has nowhere to leap to. This return and the next come before the draw, so
    // they use up no random number; planner and layout stay in step because both take the same
    // returns.
    if (difficulty >= static_cast<int>(groups.size()) - 1) {
        return;
    }
    const LogicUnitDifficultyGroup& group = groups[static_cast<std::size_t>(difficulty)];
    if (units < group.rangeLeapMin || units > group.rangeLeapMax) {
        return;
    }
    // The upper bound of Next is exclusive, hence the + 1 to let rangeLeapMax be drawn.
    if (generator.Next(group.rangeLeapMin, group.rangeLeapMax + 1) > units) {
        return;
    }
    ++difficulty;
    // The new group starts at 0 because DrawUnit counts the unit it is about to pick, which makes
    // the count 1.
    UnitsAt(counts, difficulty) = 0;
}

// The next unit of the course after last, or null after a final one. The candidates are the
// group's elements not excluded by the last one; counting them and then walking to the drawn one
// picks exactly what a list of them would, without building it.
template <class Counts>
const LogicUnitLevelElement* DrawUnit(const LevelScriptable& level, Engine::SystemRandom& generator,
                                      int& difficulty, Counts& counts, const LogicUnitLevelElement*& last) {
    // Nothing follows a final unit. Returning before any draw leaves the generator, the difficulty
    // and the counts as they were, so further calls keep giving null.
    if (last->logicUnitScriptable->IsFinal()) {
        return nullptr;
    }
    // The leap comes first, so the unit is picked from the group that the course has just moved
    // into.
    LeapDifficulty(level, generator, difficulty, counts);
    const auto& elements = level.logicUnitDifficultyGroupCollection.at(static_cast<std::size_t>(difficulty))
                               .logicUnitLevelElementCollection;
    int candidates = 0;
    for (const LogicUnitLevelElement& element : elements) {
        candidates += last->Excludes(element.logicUnitScriptable) ? 0 : 1;
    }
    int drawn = generator.Next(0, candidates);
    const LogicUnitLevelElement* chosen = nullptr;
    for (const LogicUnitLevelElement& element : elements) {
        // drawn goes down only at candidates, because an excluded element ends the test before the
        // decrement. With A, an excluded B, and C, a draw of 1 passes A, skips B and picks C.
        if (!last->Excludes(element.logicUnitScriptable) && drawn-- == 0) {
            chosen = &element;
            break;
        }
    }
    // Reached when the last unit excludes the whole group or the group is empty. The last unit and
    // the unit count of the difficulty are then still unchanged, though a leap may already have
    // taken place.
    if (chosen == nullptr) {
        throw Engine::ArgumentOutOfRangeException("index", std::to_string(drawn),
                                                  "No logic unit of difficulty group " +
                                                      std::to_string(difficulty) + " may follow '" +
                                                      last->logicUnitScriptable->name() + "'.");
    }
    // The choice becomes the last unit at once, as its exclusions decide what may follow on the
    // next call.
    last = chosen;
    ++UnitsAt(counts, difficulty);
    return chosen;
}

}  // namespace

// Held from creation to destruction, so disabling the component does not stop it from following
// the course.
void EnvironmentLoader::Awake() {
    ListenTo<&EnvironmentLoader::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    ListenTo<&EnvironmentLoader::AnswerToPillarReached>(GameEvent::NormalLanding, this);
    ListenTo<&EnvironmentLoader::AnswerToPillarReached>(GameEvent::PerfectLanding, this);
    ListenTo<&EnvironmentLoader::AnswerToMatchExit>(GameEvent::MatchExit, this);
}

void EnvironmentLoader::OnDestroy() {
    StopListeningTo<&EnvironmentLoader::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    StopListeningTo<&EnvironmentLoader::AnswerToPillarReached>(GameEvent::NormalLanding, this);
    StopListeningTo<&EnvironmentLoader::AnswerToPillarReached>(GameEvent::PerfectLanding, this);
    StopListeningTo<&EnvironmentLoader::AnswerToMatchExit>(GameEvent::MatchExit, this);
}

void EnvironmentLoader::Start() {
    sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
}

SensibleDataOnClientSettings& EnvironmentLoader::State() {
    // An event may come before this component's first frame.
    if (sensibleDataOnClientSettings == nullptr) {
        sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    }
    return *sensibleDataOnClientSettings;
}

// The reset must come first: LoadLevel counts and appends from a fresh start and does not clear
// the loader's own progress. The value -1 means to spawn from the pillar reached.
void EnvironmentLoader::AnswerToLevelLoad() {
    ResetToDefault();
    LoadLevel(-1);
}

// The order matters. The new unit is planned before the layout looks for waiting units, and
// records are forgotten last, because despawning still reads each record for its position and its
// template.
void EnvironmentLoader::AnswerToPillarReached() {
    CalculateNextLogicUnit();
    SpawnNextPieceOfLevel(State().GetPillarPosition(State().pillarReached));
    DeSpawnOldestPieceOfLevel();
    ForgetPassedRecords();
}

void EnvironmentLoader::AnswerToMatchExit() {
    ResetToDefault();
}

// Starts a course from a new seed, which is also left in the state. positionToConsider is an x to
// spawn from, or -1 for the position of the pillar reached. The record lists are appended to and
// not emptied here, so they must be empty on entry for index 0 to be the opening pillar.
void EnvironmentLoader::LoadLevel(int positionToConsider) {
    SensibleDataOnClientSettings& state = State();
    currentSeed = GameSeeds::NextSeed();
    numberGenerator.emplace(currentSeed);
    state.latestSeedUsed = currentSeed;

    // Room is made before the first records go in, so the lists need not grow while the course is
    // played.
    ReserveCourseRoom();
    // The opening unit is fixed, not drawn: the first element of the first group. An empty level
    // or an empty first group throws here.
    lastLogicUnitLevelElement =
        &state.currentLevel->logicUnitDifficultyGroupCollection.at(0).logicUnitLevelElementCollection.at(0);
    AppendRecords(*lastLogicUnitLevelElement->logicUnitScriptable);
    // The opening unit counts towards its group's leap range, although DrawUnit did not pick it.
    currentDifficultyUnitsSpawnedCollection[currentDifficulty] = 1;
    // Copied after seeding but before the first draw. From here the two generators run apart yet
    // give the same numbers, as long as the layout's difficulty, counts and last unit also start
    // out equal, which the next lines see to.
    layout_.generator = numberGenerator;
    layout_.difficulty = currentDifficulty;
    layout_.unitsAtDifficulty.assign(state.currentLevel->logicUnitDifficultyGroupCollection.size(), 0);
    layout_.unitsAtDifficulty.at(static_cast<std::size_t>(currentDifficulty)) = 1;
    layout_.last = lastLogicUnitLevelElement;

    // A final unit cuts the plan short: if it is the fourth drawn, the other six calls add nothing
    // and four units wait.
    for (int unit = 0; unit < unitsPlannedAtLoad; ++unit) {
        CalculateNextLogicUnit();
    }
    // The whole opening plan is laid out at once; later units wait until they come within reach.
    while (unitsWaiting_ > 0) {
        PlaceNextPlannedUnit();
    }
    SpawnNextPieceOfLevel(positionToConsider != -1 ? static_cast<float>(positionToConsider)
                                                   : state.GetPillarPosition(state.pillarReached));
}

// Only the count is kept, not the unit; NextWaitingUnit finds out which one it was by repeating
// the draw. After a final unit the count stays as it is.
void EnvironmentLoader::CalculateNextLogicUnit() {
    if (DrawUnit(*State().currentLevel, *numberGenerator, currentDifficulty,
                 currentDifficultyUnitsSpawnedCollection, lastLogicUnitLevelElement) != nullptr) {
        ++unitsWaiting_;
    }
}

// Peeks at the next unit to lay out without using it up. The draw is kept in nextWaiting_ until
// the unit is placed, because a second draw for the same unit would move the layout's generator
// ahead of the planner's sequence. Null means that nothing waits.
const LogicUnitScriptable* EnvironmentLoader::NextWaitingUnit() {
    if (unitsWaiting_ == 0) {
        return nullptr;
    }
    if (nextWaiting_ == nullptr) {
        // The planner made this draw already, from the same generator state: it cannot fail.
        const LogicUnitLevelElement* drawn =
            DrawUnit(*State().currentLevel, *layout_.generator, layout_.difficulty, layout_.unitsAtDifficulty,
                     layout_.last);
        nextWaiting_ = drawn->logicUnitScriptable;
    }
    return nextWaiting_;
}

// Needs at least one waiting unit, since the result of NextWaitingUnit is used without a check;
// both callers see to that.
void EnvironmentLoader::PlaceNextPlannedUnit() {
    SensibleDataOnClientSettings& state = State();
    const LogicUnitScriptable& unit = *NextWaitingUnit();
    // Clearing the pointer makes the next peek draw anew. The unit itself belongs to the level's
    // content, so the reference above stays good.
    nextWaiting_ = nullptr;
    --unitsWaiting_;
    // Taken before the records go in, the three sizes are the indexes that the unit's first
    // pillar, obstacle and coin will get. With 7 pillars so far, the unit's offset is filed under
    // 7.
    const int pillars = static_cast<int>(state.currentPillarCollection->size());
    const int obstacles = static_cast<int>(state.currentObstacleCollection->size());
    const int collectibles = static_cast<int>(state.currentCollectibleCollection->size());
    // Must be worked out before AppendRecords, as it measures from the last pillar in the list,
    // which has to be the previous unit's.
    const float unitOffset = NextUnitOrigin();
    state.currentPillarOffsetCollection->emplace(pillars, unitOffset);
    if (!unit.obstacleLevelSaveDataCollection.empty()) {
        (*state.currentObstacleOffsetCollection)[obstacles] = unitOffset;
    }
    // An offset is filed only for a unit that has such records; otherwise the index would belong
    // to the first coin of some later unit.
    if (!unit.collectibleLevelSaveDataCollection.empty()) {
        (*state.currentCollectibleOffsetCollection)[collectibles] = unitOffset;
    }
    AppendRecords(unit);
}

// A unit starts one gap after the last pillar laid out: with that pillar at 40 and a gap of 10, at
// 50. At least one pillar must be in the list, which the opening unit provides.
float EnvironmentLoader::NextUnitOrigin() {
    SensibleDataOnClientSettings& state = State();
    return state.GetPillarPosition(static_cast<int>(state.currentPillarCollection->size()) - 1) +
           gapBetweenUnits;
}

// Lays out waiting units until one lies wholly out of reach. The test uses the unit's leftmost
// record and the same limit as the spawning loops: from 50 with a reach of 100, a unit starting at
// 152 with a record at -3 is 99 away and is placed. Pillars looked ahead to override distance: on
// pillar 4, units are added until pillars 5 and 6 exist.
void EnvironmentLoader::PlacePlannedUnitsWithin(float currentPosition) {
    SensibleDataOnClientSettings& state = State();
    while (const LogicUnitScriptable* waiting = NextWaitingUnit()) {
        const LogicUnitScriptable& unit = *waiting;
        // The camera, the landing judge and the autoplay bot look up to two pillars past the one
        // the bird stands on, and the last of those tells whether the course ends there.
        const bool lookedAt = static_cast<int>(state.currentPillarCollection->size()) <
                              state.pillarReached + pillarsLookedAhead;
        // Each later unit starts further on (no record stands a gap before its own unit's
        // origin), so when this one is out of reach, so are all that follow.
        if (!lookedAt && NextUnitOrigin() + LeastX(unit) - currentPosition >= spawnRelativeOffset) {
            return;
        }
        // This uses up the peeked unit, so the loop moves on to another one or ends when none
        // waits.
        PlaceNextPlannedUnit();
    }
}

// Drops the records that neither the objects still out nor a revive need. If pillars before 5 have
// been despawned but the bird stands on 4, pillar 4 stays. Indexes keep counting from the start of
// the course, so the spawn and despawn counters need no change.
void EnvironmentLoader::ForgetPassedRecords() {
    SensibleDataOnClientSettings& state = State();
    // The pillar the bird stands on stays: a revive puts it back there.
    const int pillars = std::min(nextPillarToDeSpawn, state.pillarReached);
    state.currentPillarCollection->DropBefore(static_cast<std::size_t>(pillars));
    state.currentPillarOffsetCollection->DropBefore(pillars);
    state.currentObstacleCollection->DropBefore(static_cast<std::size_t>(nextObstacleToDeSpawn));
    state.currentObstacleOffsetCollection->DropBefore(nextObstacleToDeSpawn);
    state.currentCollectibleCollection->DropBefore(static_cast<std::size_t>(nextCollectibleToDeSpawn));
    state.currentCollectibleOffsetCollection->DropBefore(nextCollectibleToDeSpawn);
}

void EnvironmentLoader::ReserveCourseRoom() {
    SensibleDataOnClientSettings& state = State();
    // The content check makes every pool hold the most records of its template that a stretch
    // from the despawning to the spawning reach can hold, so the pools together bound the records
    // out at once; past them the lists hold the unit laid out beyond the reach, and at the load
    // the opening plan.
    std::size_t pooled = 0;
    for (const PoolEntry& entry : poolerCollection) {
        // Capacities are summed over the kinds of object, which makes this a generous bound for
        // any single list.
        pooled += entry.pool->capacity();
        entry.pool->ReserveNames(longestSpawnName);
    }
    // Any course object can carry a moving or turning effect.
    Engine::RigidbodyTweens::Prewarm(pooled);
    std::size_t largestUnit = 0;
    for (const auto& group : state.currentLevel->logicUnitDifficultyGroupCollection) {
        for (const LogicUnitLevelElement& element : group.logicUnitLevelElementCollection) {
            const LogicUnitScriptable& unit = *element.logicUnitScriptable;
            // The largest number of records of one kind in one unit, since each kind has a list of
            // its own.
            largestUnit = std::max({largestUnit, unit.pillarLevelSaveDataCollection.size(),
                                    unit.obstacleLevelSaveDataCollection.size(),
                                    unit.collectibleLevelSaveDataCollection.size()});
        }
    }
    // The + 1 is the opening unit. With 40 pooled objects and at most 6 records, the choice is
    // between 46 and 11 * 6 = 66, so 66 is reserved.
    const std::size_t window =
        std::max(pooled + largestUnit, static_cast<std::size_t>(unitsPlannedAtLoad + 1) * largestUnit);
    state.currentPillarCollection->ReserveWindow(window, largestUnit);
    state.currentObstacleCollection->ReserveWindow(window, largestUnit);
    state.currentCollectibleCollection->ReserveWindow(window, largestUnit);
    state.currentPillarOffsetCollection->ReserveWindow(window);
    state.currentObstacleOffsetCollection->ReserveWindow(window);
    state.currentCollectibleOffsetCollection->ReserveWindow(window);
    // These lists grow by one entry per spawn, not by a whole unit, hence the 1.
    spawnedPillars_.ReserveWindow(window, 1);
    spawnedObstacles_.ReserveWindow(window, 1);
    spawnedCollectibles_.ReserveWindow(window, 1);
    // Holds the 12 characters of the longest kind and up to 11 for the number, so NameOf need not
    // allocate during play.
    nameBuffer_.reserve(longestSpawnName);
}

void EnvironmentLoader::CalculateDifficultyLeap() {
    LeapDifficulty(*State().currentLevel, *numberGenerator, currentDifficulty,
                   currentDifficultyUnitsSpawnedCollection);
}

// The records are added with the positions authored in their unit; the offsets filed by
// PlaceNextPlannedUnit place them on the course.
void EnvironmentLoader::AppendRecords(const LogicUnitScriptable& unit) {
    SensibleDataOnClientSettings& state = State();
    state.currentPillarCollection->Append(unit.pillarLevelSaveDataCollection);
    state.currentObstacleCollection->Append(unit.obstacleLevelSaveDataCollection);
    state.currentCollectibleCollection->Append(unit.collectibleLevelSaveDataCollection);
}

void EnvironmentLoader::SpawnNextPieceOfLevel(float currentPosition) {
    // Layout goes first, so that the loops below find a record for whatever should stand within
    // reach.
    PlacePlannedUnitsWithin(currentPosition);
    SensibleDataOnClientSettings& state = State();
    const auto& pillars = *state.currentPillarCollection;
    // Stops at the first record out of reach and goes on from there next time, so records are
    // taken strictly in list order.
    while (nextPillarToSpawn < static_cast<int>(pillars.size()) &&
           state.GetPillarPosition(nextPillarToSpawn) - currentPosition < spawnRelativeOffset) {
        // The counter moves on before the spawn, so a record that found its pool empty is not
        // tried again.
        const int index = nextPillarToSpawn++;
        SpawnPillar(pillars[static_cast<std::size_t>(index)], index);
    }
    const auto& obstacles = *state.currentObstacleCollection;
    while (nextObstableToSpawn < static_cast<int>(obstacles.size()) &&
           state.GetObstaclePosition(nextObstableToSpawn) - currentPosition < spawnRelativeOffset) {
        const int index = nextObstableToSpawn++;
        SpawnObstacle(obstacles[static_cast<std::size_t>(index)], index);
    }
    const auto& collectibles = *state.currentCollectibleCollection;
    while (nextCollectibleToSpawn < static_cast<int>(collectibles.size()) &&
           state.GetCollectiblePosition(nextCollectibleToSpawn) - currentPosition < spawnRelativeOffset) {
        const int index = nextCollectibleToSpawn++;
        SpawnCollectible(collectibles[static_cast<std::size_t>(index)], index);
    }
}

void EnvironmentLoader::DeSpawnOldestPieceOfLevel() {
    SensibleDataOnClientSettings& state = State();
    // Distances behind are measured from the pillar reached, not from the bird's own position.
    const float reference = state.GetPillarPosition(state.pillarReached);
    // Records leave in course order: the first one still close enough keeps the later ones.
    for (int live = nextPillarToSpawn - nextPillarToDeSpawn; live > 0; --live) {
        // With a limit of 60 and the bird's pillar at 200, a pillar at 130 is 70 behind and goes,
        // while one at 150 is 50 behind and stays. The count in the loop head keeps despawning
        // from overtaking spawning.
        if (reference - state.GetPillarPosition(nextPillarToDeSpawn) < deSpawnRelativeOffset) {
            break;
        }
        DeSpawnPillar(nextPillarToDeSpawn++);
    }
    for (int live = nextObstableToSpawn - nextObstacleToDeSpawn; live > 0; --live) {
        if (reference - state.GetObstaclePosition(nextObstacleToDeSpawn) < deSpawnRelativeOffset) {
            break;
        }
        // The index is passed on even if its spawn failed; DeSpawnObstacle then leaves the pool
        // alone, but the counter still advances.
        DeSpawnObstacle(nextObstacleToDeSpawn++);
    }
    for (int live = nextCollectibleToSpawn - nextCollectibleToDeSpawn; live > 0; --live) {
        if (reference - state.GetCollectiblePosition(nextCollectibleToDeSpawn) < deSpawnRelativeOffset) {
            break;
        }
        DeSpawnCollectible(nextCollectibleToDeSpawn++);
    }
}

void EnvironmentLoader::SpawnPillar(const PillarLevelSaveData& record, int index) {
    SensibleDataOnClientSettings& state = State();
    // The first pillar comes from its own template whatever its record says. DeSpawnPillar makes
    // the same choice, so the pillar goes back to the pool it came from.
    Engine::ObjectPool& pool = PoolOf(index == 0 ? pillarInitialTemplate : record.templateReference);
    Engine::GameObject* pillar = pool.Spawn({state.GetPillarPosition(index), record.yPosition, 0.0f},
                                            Engine::Quaternion::identity(), &pool.poolTransform());
    // Noted before the null check, so that a failed spawn is remembered as null and its despawn is
    // skipped.
    RememberSpawn(spawnedPillars_, index, pillar);
    if (pillar == nullptr) {
        Engine::Log::Error(pool.poolName() + " pillar index " + std::to_string(index));
        return;
    }
    pillar->SetName(NameOf("Pillar ", index));
    pillar->transform().SetLocalScale(
        {record.xzDimension, PillarHeightScale(record.yPosition), record.xzDimension});

    PillarManager& manager = pillar->GetRequiredComponent<PillarManager>();
    // Both effects are set at each spawn, null included, because a pooled pillar still carries
    // those of its last use.
    manager.onMatchStartEffect.activeObjectEffectScriptable = record.onMatchStartedEffect;
    manager.onPillarReachedEffect.activeObjectEffectScriptable = record.onPillarReachedEffect;

    const EnvironmentMaterialScriptable& look = *state.currentMaterialEnvironment;
    // A pillar with both effects gets the material for the one on reaching it; the match-start
    // material is used only when there is no reached effect.
    Engine::Material* material = look.pillarStandardMaterial;
    if (record.onPillarReachedEffect != nullptr) {
        material = look.pillarMovingOnPillarReachedMaterial;
    } else if (record.onMatchStartedEffect != nullptr) {
        material = look.pillarMovingOnMatchStartedMaterial;
    }
    pillar->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    // Comes last, once the position, scale and effects it may build on are in place.
    manager.InitializeBehaviour();
}

void EnvironmentLoader::SpawnObstacle(const ObstacleLevelSaveData& record, int index) {
    SensibleDataOnClientSettings& state = State();
    Engine::ObjectPool& pool = PoolOf(record.templateReference);
    // The authored height is only a wish: the fit may lower the obstacle and shorten its climb to
    // stay under the ceiling.
    const ObstacleFit fit = FitUnderCeiling(record, obstacleReach, obstacleCeiling);
    Engine::GameObject* obstacle = pool.Spawn({state.GetObstaclePosition(index), fit.y, 0.0f},
                                              Engine::Quaternion::identity(), &pool.poolTransform());
    RememberSpawn(spawnedObstacles_, index, obstacle);
    if (obstacle == nullptr) {
        Engine::Log::Error(pool.poolName() + " pillar index " + std::to_string(index));
        return;
    }
    obstacle->SetName(NameOf("Obstacle ", index));
    obstacle->transform().SetLocalScale({record.xzyDimension, record.xzyDimension, record.xzyDimension});

    ObstacleManager& manager = obstacle->GetRequiredComponent<ObstacleManager>();
    manager.onMatchStartEffect.activeObjectEffectScriptable = record.onMatchStartedEffect;
    // Set even when it is 1, which undoes the scale left by an earlier use of the pooled object.
    manager.onMatchStartEffect.effectOnInstanceData.moveScale = fit.moveScale;

    const bool special = IsSpecialObstacleTemplate(record.templateReference->name());
    // The list is a member reused from spawn to spawn, so the previous obstacle's renderers must
    // go first.
    obstacleRenderers_.clear();
    obstacle->GetComponentsInChildren(obstacleRenderers_, true);
    for (Engine::MeshRenderer* renderer : obstacleRenderers_) {
        // Both the template and the part must qualify: a special template changes only its one
        // named part, and a part of that name in an ordinary template looks like the rest.
        renderer->SetSharedMaterial(special && renderer->gameObject().name() == specialObstaclePartName
                                        ? obstacleSpecialMaterial
                                        : state.currentMaterialEnvironment->obstacleMaterial);
    }
    manager.InitializeBehaviour();
}

// Returns the height to spawn at and the share of the move that fits, counting the obstacle as a
// ball of its reach because it may be turned. The height is lowered first, and the move is then
// fitted into the room left.
EnvironmentLoader::ObstacleFit EnvironmentLoader::FitUnderCeiling(const ObstacleLevelSaveData& record,
                                                                  float reach, float ceiling) {
    // An infinite ceiling sets no limit. Without this return, a looping incremental climb would be
    // scaled to 0 below even then.
    if (std::isinf(ceiling)) {
        return {record.yPosition, 1.0f};
    }
    // With a reach of 1.5 and a dimension of 4 this is 6. Under a ceiling of 20 the origin may
    // stand at 14 at most, so 16 becomes 14 and 12 stays.
    const float top = reach * record.xzyDimension;
    ObstacleFit fit{std::min(record.yPosition, ceiling - top), 1.0f};
    const ActiveObjectEffectScriptable* effect = record.onMatchStartedEffect;
    if (effect == nullptr || !effect->objectTweenData.moveEffect) {
        return fit;
    }
    const float climb = effect->objectTweenData.moveTweenData.value.y;
    // A move that is level or goes down cannot take the obstacle above where it starts.
    if (climb <= 0.0f) {
        return fit;
    }
    // Each loop of an incremental move starts where the last one ended, so it climbs without end
    // and no share above 0 would fit.
    if (effect->inLoop && effect->objectTweenData.moveTweenData.loopType == Engine::LoopType::Incremental) {
        fit.moveScale = 0.0f;
        return fit;
    }
    // At height 12, with a top of 6 and a ceiling of 20, the room is 2, so a climb of 5 is scaled
    // to 0.4. A climb that fits stays at 1, and with no room left the share is 0.
    fit.moveScale = std::clamp((ceiling - top - fit.y) / climb, 0.0f, 1.0f);
    return fit;
}

void EnvironmentLoader::SpawnCollectible(const CollectibleLevelSaveData& record, int index) {
    SensibleDataOnClientSettings& state = State();
    Engine::ObjectPool& pool = PoolOf(record.templateReference);
    Engine::GameObject* coin = pool.Spawn({state.GetCollectiblePosition(index), record.yPosition, 0.0f},
                                          Engine::Quaternion::identity(), &pool.poolTransform());
    RememberSpawn(spawnedCollectibles_, index, coin);
    if (coin == nullptr) {
        Engine::Log::Error(pool.poolName() + " pillar index " + std::to_string(index));
        return;
    }
    coin->SetName(NameOf("Collectible ", index));
    coin->transform().SetLocalScale({record.xzyDimension, record.xzyDimension, record.xzyDimension});

    CollectibleManager& manager = coin->GetRequiredComponent<CollectibleManager>();
    manager.onMatchStartEffect.activeObjectEffectScriptable = record.onMatchStartedEffect;
    // Reached through the manager because the coin's renderer is on its child, not on the root as
    // with a pillar.
    manager.ownRenderer->SetSharedMaterial(state.currentMaterialEnvironment->coinMaterial);
    manager.InitializeBehaviour();
}

// The pool is asked for its oldest object, not for this pillar by name. That is the right one
// because pillars are spawned and despawned in index order and failed spawns are skipped.
void EnvironmentLoader::DeSpawnPillar(int index) {
    if (!ForgetSpawn(spawnedPillars_, index)) {
        return;
    }
    const auto& pillars = *State().currentPillarCollection;
    PoolOf(index == 0 ? pillarInitialTemplate : pillars.at(static_cast<std::size_t>(index)).templateReference)
        .DespawnOldest();
}

void EnvironmentLoader::DeSpawnObstacle(int index) {
    if (!ForgetSpawn(spawnedObstacles_, index)) {
        return;
    }
    // The record must still be in the list to tell the pool, which is why records are dropped only
    // after despawning.
    PoolOf(State().currentObstacleCollection->at(static_cast<std::size_t>(index)).templateReference)
        .DespawnOldest();
}

void EnvironmentLoader::DeSpawnCollectible(int index) {
    if (!ForgetSpawn(spawnedCollectibles_, index)) {
        return;
    }
    PoolOf(State().currentCollectibleCollection->at(static_cast<std::size_t>(index)).templateReference)
        .DespawnOldest();
}

// Returns the objects to their pools and takes the loader back to its state before a load. The
// records and offsets in the shared state are not touched. Until LoadLevel runs again there is no
// generator and no last unit, so CalculateNextLogicUnit must not be called.
void EnvironmentLoader::ResetToDefault() {
    for (const PoolEntry& entry : poolerCollection) {
        entry.pool->DespawnAll();
    }
    nextPillarToSpawn = 0;
    nextPillarToDeSpawn = 0;
    nextObstableToSpawn = 0;
    nextObstacleToDeSpawn = 0;
    nextCollectibleToSpawn = 0;
    nextCollectibleToDeSpawn = 0;
    currentSeed = 0;
    numberGenerator.reset();
    currentDifficulty = 0;
    currentDifficultyUnitsSpawnedCollection.clear();
    lastLogicUnitLevelElement = nullptr;
    layout_.generator.reset();
    layout_.difficulty = 0;
    layout_.last = nullptr;
    // With nothing waiting, NextWaitingUnit gives null before it touches the emptied layout.
    unitsWaiting_ = 0;
    nextWaiting_ = nullptr;
    // Cleared along with DespawnAll, so no index still points at an object that is back in its
    // pool.
    spawnedPillars_.clear();
    spawnedObstacles_.clear();
    spawnedCollectibles_.clear();
}

// Builds a name such as "Pillar 12" in the shared buffer. The view returned is good only until the
// next call, so it must be used or copied at once.
std::string_view EnvironmentLoader::NameOf(std::string_view kind, int index) {
    nameBuffer_.assign(kind);
    char digits[16];
    // 16 characters hold any int with its sign, so the conversion cannot run out of room. It
    // writes no terminator; written.ptr marks the end.
    const auto written = std::to_chars(std::begin(digits), std::end(digits), index);
    nameBuffer_.append(digits, written.ptr);
    return nameBuffer_;
}

// Finds the pool by the template's address, checking the entries in turn. A template without a
// pool throws with its name, and a null one with the word null unless an entry is null itself.
Engine::ObjectPool& EnvironmentLoader::PoolOf(const Engine::ObjectTemplate* objectTemplate) const {
    for (const PoolEntry& entry : poolerCollection) {
        if (entry.objectTemplate == objectTemplate) {
            return *entry.pool;
        }
    }
    throw Engine::KeyNotFoundException(objectTemplate != nullptr ? objectTemplate->name() : "null");
}
